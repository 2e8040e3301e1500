// The icon chooser on real libraries: the default library, a library chosen
// through the file dialog, what Save, Cancel and the OK button give back,
// and files that are not libraries at all.
#include <QCheckBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <filesystem>

#include "../../locale/pe_image_builder.h"
#include "dialogs/editor_state.h"
#include "dialogs/ui/icon_chooser.h"
#include "dialogs/ui/scripted_questions.h"
#include "platform/files.h"
#include "test_support.h"

using namespace zl;
using zl::ui::IconChooser;

namespace {

namespace fs = std::filesystem;

// Reads the default icon library from the build's data folder; a missing or unreadable file gives
// an empty string, which init rejects before any test runs.
std::string BuiltLibrary() {
  return ReadFileBytes(fs::path(ZL_BUILD_DATA) / "device" / "Program Files" / "Zelmor" / "deficons.dll")
      .value_or(std::string());
}

// Copies the builder's byte vector into a std::string, the form the device writer and
// QByteArray::fromStdString take.
std::string AsString(const test::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A library of a few groups, each pointing at the default library's first
// icon image, with ids out of order and some from 65000 up.
std::string SmallLibrary(const std::vector<std::uint16_t>& ids, const test::Bytes& image) {
  // Each id gets its own group-icon resource with the same fixed entry bytes, and one icon
  // resource with id 1 holds the given image; a caller can pass bytes that are no picture at all
  // to build a broken library.
  std::vector<test::PeResource> resources;
  for (std::uint16_t id : ids) {
    resources.push_back({kRtGroupIcon, id, {0, 0, 1, 0, 1, 0, 16, 16, 0, 0, 1, 0, 32, 0, 0, 0, 0, 0, 1, 0}});
  }
  resources.push_back({kRtIcon, 1, image});
  return AsString(test::BuildPe(resources).bytes);
}

// Moves the current index of the view named iconList to the given row; the tests read the result
// through Preview and, after Save, through ChosenId.
void Choose(IconChooser& chooser, int row) {
  auto* list = chooser.findChild<QListView*>("iconList");
  list->setCurrentIndex(list->model()->index(row, 0));
}

}  // namespace

// Each test gets a fresh temporary device and fresh scripted answers, so a library written or a
// file dialog answered in one test never reaches the next.
class IconChooserTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<test::TempDevice> device_;
  std::unique_ptr<ui::ScriptedQuestions> questions_;
  // Bytes of the first image of group 1 in the default library, reused by SmallLibrary so its
  // groups point at a real picture.
  test::Bytes firstImage_;

 private slots:
  // The default library must sit on the device at its usual path, because ticking Use default
  // library loads it from there rather than from the build folder.
  void init() {
    device_ = std::make_unique<test::TempDevice>();
    questions_ = std::make_unique<ui::ScriptedQuestions>();
    const std::string library = BuiltLibrary();
    QVERIFY(!library.empty());
    device_->Write(u"\\Program Files\\Zelmor\\deficons.dll", library);
    auto parsed = PeResources::Parse(test::Bytes(library.begin(), library.end()));
    QVERIFY(parsed);
    const auto group = parsed->IconGroup(1);
    QVERIFY(group);
    const auto image = parsed->Icon((*group)[0].iconId);
    firstImage_.assign(image->begin(), image->end());
    // The file dialog's start folder comes from the editor state;
    // browsingListsTheChosenFilesGroupsInOrder checks that this value reaches the request.
    Editor().fileDialogFolder = u"\\Windows\\";
  }
  // Any question the chooser asked that no script answered fails the test here; the answers are
  // dropped before the device they may name.
  void cleanup() {
    QVERIFY(questions_->Unexpected().isEmpty());
    questions_.reset();
    device_.reset();
  }

  // Nothing is loaded until the box is ticked or a file is browsed, so the list and preview start
  // empty and Browse is usable.
  void opensEmpty() {
    IconChooser chooser;
    QVERIFY(chooser.ListedIds().isEmpty());
    QVERIFY(chooser.findChild<QLineEdit*>("libraryPath")->text().isEmpty());
    QVERIFY(!chooser.findChild<QCheckBox*>("defaultLibrary")->isChecked());
    QVERIFY(chooser.findChild<QPushButton*>("browse")->isEnabled());
    QVERIFY(chooser.Preview().isNull());
    QCOMPARE(chooser.windowTitle(), QString("Select icon"));
    QCOMPARE(chooser.findChild<QPushButton*>("save")->text(), QString("Save"));
    QCOMPARE(chooser.findChild<QPushButton*>("cancel")->text(), QString("Cancel"));
    QCOMPARE(chooser.findChild<QCheckBox*>("defaultLibrary")->text(), QString("Use default library"));
  }

  // Ticking the box disables Browse and lists the default library with its first icon selected;
  // Save then gives the id of the chosen row and an empty library path.
  void defaultLibraryGivesAnEmptyPath() {
    IconChooser chooser;
    chooser.show();
    auto* box = chooser.findChild<QCheckBox*>("defaultLibrary");
    box->click();
    QVERIFY(!chooser.findChild<QPushButton*>("browse")->isEnabled());
    QVERIFY(chooser.ListedIds().size() >= 7);
    QCOMPARE(chooser.ListedIds().first(), QString("1"));
    QVERIFY(!chooser.Preview().isNull());  // the first icon, selected
    QCOMPARE(chooser.Preview().size(), QSize(16, 16));
    QVERIFY(chooser.findChild<QLineEdit*>("libraryPath")->text().isEmpty());
    // Row 4 is the fifth id listed; in the default library that is id 5.
    Choose(chooser, 4);
    chooser.findChild<QPushButton*>("save")->click();
    QCOMPARE(chooser.ChosenId(), 5);
    QVERIFY(chooser.LibraryPath().isEmpty());  // the caller stores "?5"

    // Unticking loads nothing again.
    IconChooser again;
    // Two clicks tick and then untick the box; the list stays empty and Browse is enabled again.
    auto* box2 = again.findChild<QCheckBox*>("defaultLibrary");
    box2->click();
    box2->click();
    QVERIFY(again.ListedIds().isEmpty());
    QVERIFY(again.findChild<QPushButton*>("browse")->isEnabled());
  }

  void browsingListsTheChosenFilesGroupsInOrder() {
    // Of the ids 40, 0, 7, 65000, 12, 64999 and 65535, the list keeps 7, 12, 40 and 64999 in
    // ascending order, leaving out 0, 65000 and 65535; so row 2 is id 40.
    device_->Write(u"\\Windows\\tools.dll", SmallLibrary({40, 0, 7, 65000, 12, 64999, 65535}, firstImage_));
    // The answer is queued before Browse is clicked; the dialog is asked exactly once and the
    // request it got is checked field by field.
    questions_->AnswerFile("\\Windows\\tools.dll");
    IconChooser chooser;
    chooser.show();
    chooser.findChild<QPushButton*>("browse")->click();
    QCOMPARE(questions_->Asked().size(), 1);
    const FileRequest& asked = questions_->Asked()[0].request;
    QVERIFY(asked.mustExist);
    QVERIFY(!asked.folderChoice);
    QVERIFY(!asked.fixedFolder);
    QCOMPARE(asked.startFolder, Text(u"\\Windows\\"));
    QCOMPARE(asked.filter, Text(u"*.dll;*.exe;*.cpl"));
    QCOMPARE(chooser.ListedIds(), (QStringList{"7", "12", "40", "64999"}));
    QCOMPARE(chooser.findChild<QLineEdit*>("libraryPath")->text(), QString("\\Windows\\tools.dll"));
    // Id 0 is not offered: the first id listed, 7, is the one selected.
    QCOMPARE(chooser.findChild<QListView*>("iconList")->currentIndex().row(), 0);
    Choose(chooser, 2);
    QVERIFY(!chooser.Preview().isNull());
    chooser.findChild<QPushButton*>("save")->click();
    QCOMPARE(chooser.ChosenId(), 40);
    QCOMPARE(chooser.LibraryPath(), QString("\\Windows\\tools.dll"));
  }

  // Each id is shown beside its icon; the text stays the bare id.
  void theListShowsEachIconBesideItsId() {
    // Row by row, the listed id must follow the library's own id order and its icon must equal the
    // 16 pixel image LoadIconImage gives for that id.
    IconChooser chooser;
    chooser.show();
    chooser.findChild<QCheckBox*>("defaultLibrary")->click();
    const QStringList ids = chooser.ListedIds();
    QVERIFY(ids.size() >= 7);
    const auto library = IconLibrary::Open(IconLibrary::DefaultLibraryPath());
    QVERIFY(library);
    for (int row = 0; row < ids.size(); ++row) {
      QCOMPARE(ids[row], QString::number(library->Ids()[static_cast<std::size_t>(row)]));
      const QPixmap icon = chooser.ListedIcon(row);
      QVERIFY2(!icon.isNull(), qPrintable(ids[row]));
      QCOMPARE(icon.toImage(), ui::LoadIconImage(*library, library->Ids()[static_cast<std::size_t>(row)], 16).toImage());
    }
    QCOMPARE(chooser.findChild<QListView*>("iconList")->iconSize(), QSize(16, 16));
  }

  // On a screen of twice the pixels the preview takes the 32 pixel image of
  // the group, not the 16 pixel one enlarged.
  void previewTakesTheImageForTheScreensPixels() {
    // With a pixel ratio of 2.0 the 16 pixel request yields a 32 x 32 pixmap that still counts as
    // 16 x 16 on screen.
    const auto library = IconLibrary::Open(IconLibrary::DefaultLibraryPath());
    QVERIFY(library);
    const QPixmap sharp = ui::LoadIconImage(*library, 1, 16, 2.0);
    QCOMPARE(sharp.size(), QSize(32, 32));
    QCOMPARE(sharp.deviceIndependentSize(), QSizeF(16, 16));
    QImage got = sharp.toImage();
    // The ratio is reset to 1 so the grabbed pixels can be set against the plain 32 pixel image;
    // converting to the other image's format leaves only the pixels to decide.
    got.setDevicePixelRatio(1);
    const QImage wanted = ui::LoadIconImage(*library, 1, 32).toImage();
    QCOMPARE(got.convertToFormat(wanted.format()), wanted);
    const QImage enlarged = ui::LoadIconImage(*library, 1, 16).toImage().scaled(32, 32);
    QVERIFY(got.convertToFormat(enlarged.format()) != enlarged);
  }

  // A cancelled file dialog leaves the list and path as they were, here empty.
  void cancelledBrowsingKeepsTheLibrary() {
    IconChooser chooser;
    questions_->CancelFile();
    chooser.findChild<QPushButton*>("browse")->click();
    QVERIFY(chooser.ListedIds().isEmpty());
    QVERIFY(chooser.findChild<QLineEdit*>("libraryPath")->text().isEmpty());
  }

  // RunIconChooser blocks in the dialog's own loop, so each script is queued with a zero timer and
  // runs once that loop shows the modal chooser.
  void onlySaveAccepts() {
    // The OK button at the top right gives nothing, even with an icon selected.
    QTimer::singleShot(0, [] {
      auto* chooser = qobject_cast<IconChooser*>(QApplication::activeModalWidget());
      QVERIFY(chooser);
      chooser->findChild<QCheckBox*>("defaultLibrary")->click();
      Choose(*chooser, 1);
      chooser->findChild<QPushButton*>("doneButton")->click();
    });
    QCOMPARE(ui::RunIconChooser(nullptr, "\\x.dll", 3), std::nullopt);

    QTimer::singleShot(0, [] {
      auto* chooser = qobject_cast<IconChooser*>(QApplication::activeModalWidget());
      QVERIFY(chooser);
      chooser->findChild<QCheckBox*>("defaultLibrary")->click();
      QTest::keyClick(chooser, Qt::Key_Escape);
    });
    QCOMPARE(ui::RunIconChooser(nullptr, QString(), 0), std::nullopt);

    // Save with an empty list gives nothing either.
    QTimer::singleShot(0, [] {
      // With the box left unticked the list is empty, so Save has no id to give and the run
      // returns nothing.
      auto* chooser = QApplication::activeModalWidget();
      QVERIFY(chooser);
      chooser->findChild<QPushButton*>("save")->click();
    });
    QCOMPARE(ui::RunIconChooser(nullptr, QString(), 0), std::nullopt);

    QTimer::singleShot(0, [] {
      auto* chooser = qobject_cast<IconChooser*>(QApplication::activeModalWidget());
      QVERIFY(chooser);
      chooser->findChild<QCheckBox*>("defaultLibrary")->click();
      Choose(*chooser, 2);
      chooser->findChild<QPushButton*>("save")->click();
    });
    // Row 2 of the default library is id 3, and the empty library path stands for the default
    // library.
    const auto chosen = ui::RunIconChooser(nullptr, QString(), 0);
    QVERIFY(chosen);
    QCOMPARE(chosen->id, 3);
    QVERIFY(chosen->library.isEmpty());
  }

  // Files the user may pick that are no libraries, or broken ones.
  void badFilesGiveAnEmptyListOrPreview_data() {
    // The second column is how many ids the chooser must still list for that file; a file that
    // cannot be read as a library lists none.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("listed");
    const std::string good = BuiltLibrary();
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("text") << QByteArray("not a program at all") << 0;
    // The first 700 bytes of the real library make a file that breaks off partway.
    QTest::newRow("cut short") << QByteArray::fromStdString(good.substr(0, 700)) << 0;
    QTest::newRow("no icons") << QByteArray::fromStdString(AsString(test::BuildPe({{kRtString, 1, {0, 0}}}).bytes))
                              << 0;
    QTest::newRow("huge count")
        << QByteArray::fromStdString(AsString(test::BuildPe({{kRtGroupIcon, 9, {0, 0, 1, 0, 0xFF, 0xFF, 16}}}).bytes))
        << 1;
    {
      // The first type's directory points back at the root.
      auto looped = test::BuildPe({{kRtGroupIcon, 9, {0, 0, 1, 0, 1, 0}}});
      // The listed count of 0 shows that the chooser stops on this cycle instead of following it.
      test::Put32(looped.bytes, looped.resources + 20, 0x80000000u);
      QTest::newRow("loop") << QByteArray::fromStdString(AsString(looped.bytes)) << 0;
    }
    QTest::newRow("broken image")
        << QByteArray::fromStdString(SmallLibrary({3}, test::Bytes(64, 0xFF))) << 1;
    test::Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                       0, 1, 0, 0, 0, 1, 0, 0, 8, 6, 0, 0, 0};
    QTest::newRow("huge png") << QByteArray::fromStdString(SmallLibrary({4}, png)) << 1;
    // The same bytes, grown to 40 with three of them changed, give the broken png row.
    png.resize(40, 0);
    png[17] = 0;
    png[19] = 16;
    png[23] = 16;
    QTest::newRow("broken png") << QByteArray::fromStdString(SmallLibrary({5}, png)) << 1;
  }
  // Whatever the file holds, the preview stays empty, yet Save still gives the first listed id: 3
  // for the broken image, 4 for the huge png, or -1 when nothing is listed.
  void badFilesGiveAnEmptyListOrPreview() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, listed);
    device_->Write(u"\\Windows\\bad.dll", bytes.toStdString());
    questions_->AnswerFile("\\Windows\\bad.dll");
    IconChooser chooser;
    chooser.findChild<QPushButton*>("browse")->click();
    QCOMPARE(chooser.ListedIds().size(), listed);
    QVERIFY(chooser.Preview().isNull());
    // An icon without a picture can still be chosen.
    const int expected = listed ? chooser.ListedIds().first().toInt() : -1;
    chooser.findChild<QPushButton*>("save")->click();
    QCOMPARE(chooser.ChosenId(), expected);
  }

  // Only buttons, line edits and item views are checked; labels and layout widgets may stay
  // unnamed.
  void everyControlHasAnAccessibleName() {
    IconChooser chooser;
    for (QWidget* widget : chooser.findChildren<QWidget*>()) {
      if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
          qobject_cast<QAbstractItemView*>(widget)) {
        QVERIFY2(!widget->accessibleName().isEmpty(), widget->metaObject()->className());
      }
    }
  }

  // With ZL_SCREENSHOTS naming a folder, the chooser is saved there as a PNG
  // picture (run on a real display, e.g. under Xvfb).
  void screenshots() {
    // Skipped unless ZL_SCREENSHOTS names a folder; setting ZL_SCREENSHOT_PAUSE keeps the window
    // open three more seconds after the picture is saved.
    const QString dir = qEnvironmentVariable("ZL_SCREENSHOTS");
    if (dir.isEmpty()) QSKIP("ZL_SCREENSHOTS names no folder");
    IconChooser chooser;
    chooser.resize(320, 420);
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    chooser.findChild<QCheckBox*>("defaultLibrary")->click();
    Choose(chooser, 4);
    QTest::qWait(200);
    QVERIFY(chooser.grab().save(dir + "/icon_chooser.png"));
    if (qEnvironmentVariableIsSet("ZL_SCREENSHOT_PAUSE")) QTest::qWait(3000);
  }
};

// Builds the test's main function, which starts the QApplication these widgets need and runs each
// private slot in turn.
QTEST_MAIN(IconChooserTest)
#include "icon_chooser_test.moc"
