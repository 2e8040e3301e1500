// The main window on a temporary device: the pages in the page table's
// order, the choice rows through the real widgets, the editor state stored
// on close and restored at the next start, the start choice message, and
// accessible names on every control.
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>

#include "config/configuration.h"
#include "config/font_families.h"
#include "dialogs/editor_state.h"
#include "dialogs/ui/scripted_questions.h"
#include "locale/program_settings.h"
#include "locale/registry_ops.h"
#include "locale/text_lookup.h"
#include "platform/device.h"
#include "settings/settings_pages.h"
#include "settings/ui/property_list.h"
#include "settings/ui/value_panel.h"
#include "shell/ui/main_window.h"

using namespace zl;
using namespace zl::ui;

namespace {

const Text kConfigPath = u"\\Program Files\\Zelmor\\test.zcf";

// Turns the program's UTF-16 Text into a QString, for comparing with what Qt widgets report.
QString Q(const Text& text) { return QString::fromStdU16String(text); }

// Reads a string value from the current user's hive; the call's result is not checked, and out
// starts empty, so a missing value compares as whatever the call leaves in out.
Text RegText(TextView key, TextView name) {
  Text out;
  RegGetString(Hive::CurrentUser, key, name, out, 260);
  return out;
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  // Given to XDG_RUNTIME_DIR in initTestCase, so Qt has its own runtime folder for the whole run.
  QTemporaryDir runtime_;
  // A fresh device root for each test function; init makes it before the device, and cleanup
  // deletes it only after the device is unset.
  std::unique_ptr<QTemporaryDir> root_;
  // Scripted answers for the questions the window asks; cleanup fails the test if any question
  // came without a scripted answer.
  std::unique_ptr<ScriptedQuestions> questions_;

  void WriteDeviceFile(const Text& devicePath, const std::string& bytes) {
    // HostPath's result is dereferenced without a check, so the device path must map to a host
    // path; parent folders are created so the write can succeed on a fresh device.
    const auto host = *CurrentDevice().HostPath(devicePath);
    std::filesystem::create_directories(host.parent_path());
    std::ofstream(host, std::ios::binary) << bytes;
  }

  // Binds the row at `index` of the page shown by tapping it.
  static void Tap(PropertyList& list, int index) {
    // Scrolls first so the row's visual rect is on screen, then clicks its center; the wait only
    // proves that some row got bound, not which one.
    QListView* view = list.List();
    const QModelIndex item = view->model()->index(index, 0);
    view->scrollTo(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
    QTRY_VERIFY(list.Panel().BoundRow() != nullptr);
  }

  // Matches rows by the looked-up text for the label id, returning the first match or -1, so
  // callers need the row to be on the page that is shown.
  static int RowIndex(PropertyList& list, unsigned label) {
    for (std::size_t i = 0; i < list.Rows().size(); ++i) {
      if (list.Rows()[i].label == LookupText(label)) return static_cast<int>(i);
    }
    return -1;
  }

  // Shows the page with that label by tapping its tab.
  static void ShowPage(PropertyList& list, unsigned label) {
    // The tab position comes from the page table for the device's platform version, the same one
    // the window built its tabs from; a label missing on that platform fails the check.
    const int position = PagePosition(label, CurrentDevice().screen.platformMajorVersion);
    QVERIFY(position >= 0);
    QTabBar* tabs = list.Tabs();
    // The index is set directly rather than clicked, and QTRY_COMPARE waits until the list reports
    // that page as current.
    tabs->setCurrentIndex(position);
    QTRY_COMPARE(list.CurrentPage(), position);
  }

 private slots:
  void initTestCase() {
    qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8());
  }

  void init() {
    root_ = std::make_unique<QTemporaryDir>();
    // Every MainWindow reads the current device, so it is replaced before any window is made; the
    // program folder's host folder is created as well.
    SetCurrentDevice(std::make_unique<Device>(root_->path().toStdString()));
    std::filesystem::create_directories(*CurrentDevice().HostPath(CurrentDevice().ProgramFolder()));
    // Configuration, editor state and switches are globals read by each window, so each one is
    // reset to its defaults here.
    Config() = DefaultConfiguration();
    Editor() = EditorState();
    Switches() = ProgramSwitches();
    // With notask set, the start choice is not asked, as startChoiceIsAskedOnlyWithoutNotask
    // shows, so tests that script no start answer get no unexpected question.
    Switches().notask = 1;
    questions_ = std::make_unique<ScriptedQuestions>();
  }

  void cleanup() {
    // Unexpected questions are checked before teardown; the device is unset before its root folder
    // is deleted.
    QVERIFY2(questions_->Unexpected().isEmpty(), qPrintable(questions_->Unexpected().join("; ")));
    questions_.reset();
    SetCurrentDevice(nullptr);
    root_.reset();
  }

  void pagesFollowThePageTable_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<QStringList>("titles");
    const QStringList all = {"General Settings", "Menu", "Activation Area", "Indicator",
                             "Traybar icons", "Close Button", "Task switch panel", "Colors",
                             "Fonts", "Hardware Buttons"};
    QStringList withoutPanel = all;
    // Index 6 is "Task switch panel", which the version 3 row expects to be absent while the order
    // of the rest stays the same.
    withoutPanel.removeAt(6);
    QTest::newRow("version 5") << 5 << all;
    QTest::newRow("version 3") << 3 << withoutPanel;
  }

  void pagesFollowThePageTable() {
    QFETCH(int, version);
    QFETCH(QStringList, titles);
    // Set before the window is made, because the tabs are built from this version when the window
    // is constructed.
    CurrentDevice().screen.platformMajorVersion = version;
    MainWindow window;
    PropertyList* list = window.Properties();
    QVERIFY(list);
    QTabBar* tabs = list->Tabs();
    QStringList shown;
    for (int i = 0; i < tabs->count(); ++i) {
      shown << tabs->tabText(i);
      // Each tab must also carry an icon; the tab text names the failing one.
      QVERIFY2(!tabs->tabIcon(i).isNull(), qPrintable(tabs->tabText(i)));
    }
    QCOMPARE(shown, titles);
    QCOMPARE(list->CurrentPage(), 0);
    QCOMPARE(list->Panel().HintText(), QStringLiteral("Tap on item in list below"));
    QCOMPARE(Editor().helpTopic, kMainHelpTopic);
  }

  void menuBarCarriesFileAndEdit() {
    MainWindow window;
    QMenuBar* bar = window.menuBar();
    QStringList menus;
    for (QAction* action : bar->actions()) menus << action->text();
    // The expected menu texts end in a space, and the comparison is exact.
    QCOMPARE(menus, QStringList({"File ", "Edit "}));
    QStringList file;
    for (QAction* action : bar->actions().first()->menu()->actions()) {
      if (!action->isSeparator()) file << action->text();
    }
    QCOMPARE(file.last(), QStringLiteral("Exit"));
    // Seven entries are counted without separators, with Exit as the last one.
    QCOMPARE(file.size(), 7);
  }

  void stateIsStoredOnCloseAndRestoredAtTheNextStart() {
    // The file sets font size 14, unlike the default of 10 that aQuotedCommandLineKeepsTheDefaults
    // expects, so a loaded file is visible in Config().
    WriteDeviceFile(kConfigPath, "#FontSize 14\r\n");
    // The window is expected to read the file dialog folder from this value at start, and later to
    // write the new folder back under kEditorKey.
    RegSetString(Hive::CurrentUser, u"Software\\qv\\zelmor", u"lastFDPath", u"\\Windows");
    Editor().currentFile = kConfigPath;
    int width = 0;
    {
      // The window lives in its own block, so it is destroyed before the stored values are read
      // back.
      MainWindow window;
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      QCOMPARE(window.windowTitle(), Q(kConfigPath));
      QCOMPARE(Config().fontSize, 14);
      QCOMPARE(Editor().fileDialogFolder, Text(u"\\Windows"));
      Editor().fileDialogFolder = u"\\Program Files";
      // Answering No to the save question lets Exit close the window without writing the
      // configuration file.
      questions_->AnswerMessage(kAnswerNo);  // "Save configuration?"
      window.Command(kCmdExit);
      QTRY_VERIFY(!window.isVisible());
      width = window.Properties()->FirstColumnWidth();
    }
    QVERIFY(width > 0);
    QCOMPARE(RegText(kEditorKey, u"lastfile"), kConfigPath);
    QCOMPARE(RegText(kEditorKey, u"lastFDPath"), Text(u"\\Program Files"));
    std::uint32_t stored = 0;
    QVERIFY(RegGetDword(Hive::CurrentUser, kEditorKey, u"firstcw", stored));
    QCOMPARE(static_cast<int>(stored), width);

    // The next start without a command line opens the stored file.
    Config() = DefaultConfiguration();
    Editor() = EditorState();
    MainWindow next;
    QCOMPARE(next.windowTitle(), Q(kConfigPath));
    QCOMPARE(Config().fontSize, 14);
    QCOMPARE(Editor().fileDialogFolder, Text(u"\\Program Files"));
    QCOMPARE(next.Properties()->FirstColumnWidth(), width);
  }

  void anEmptyFilePathNeverClearsTheStoredOne() {
    RegSetString(Hive::CurrentUser, kEditorKey, u"lastfile", u"\\keep.zcf");
    RegSetString(Hive::CurrentUser, kEditorKey, u"lastFDPath", u"\\old");
    {
      MainWindow window;
      // Both fields are cleared after construction, so close stores from the emptied state: the
      // file value must stay as it was, while the folder value is overwritten with an empty
      // string.
      Editor().currentFile.clear();
      Editor().fileDialogFolder.clear();
      window.close();
    }
    QCOMPARE(RegText(kEditorKey, u"lastfile"), Text(u"\\keep.zcf"));
    QCOMPARE(RegText(kEditorKey, u"lastFDPath"), Text());  // written also when empty
  }

  // WM_CLOSE from another program closes at once, and the state is stored.
  void closeFromOutsideStoresTheState() {
    Editor().currentFile = kConfigPath;
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The window is looked up by its class in the default window directory, the way another
    // program would find it, and is closed by posting the close message to it.
    auto directory = WindowDirectory::OpenDefault();
    QVERIFY(directory);
    auto found = directory->FindWindow(kMainWindowClass);
    QVERIFY(found);
    QCOMPARE(found->title, kConfigPath);
    QVERIFY(found->visible);
    QVERIFY(directory->Post(found->id, WindowMessage{kCloseMessage, 0, 0}));
    QTRY_VERIFY(!window.isVisible());
    QCOMPARE(RegText(kEditorKey, u"lastfile"), kConfigPath);
    // A file is open, yet no question is asked: a close from outside ends the window without the
    // save question.
    QVERIFY(questions_->Asked().isEmpty());
  }

  void aQuotedCommandLineKeepsTheDefaults() {
    WriteDeviceFile(kConfigPath, "#FontSize 14\r\n");
    // A path in quotes becomes the title just as given, but no file is loaded, so the font size
    // stays at the default 10.
    Editor().currentFile = u"\"" + kConfigPath + u"\"";
    MainWindow window;
    QCOMPARE(window.windowTitle(), Q(Editor().currentFile));
    QCOMPARE(Config().fontSize, 10);
  }

  // The Fonts page offers each family once, by the plain family name that a
  // font request takes, never "Family [Foundry]".
  void fontFamiliesAreListedOncePlain() {
    // A bracketed foundry suffix is dropped whatever its case or trailing space, but brackets
    // inside a name are kept.
    const QList<QPair<QString, QString>> names = {
        {"Nimbus Sans [urw]", "Nimbus Sans"},
        {"Nimbus Sans [URW ]", "Nimbus Sans"},
        {"DejaVu Sans", "DejaVu Sans"},
        {"Odd [Name] Sans", "Odd [Name] Sans"},
    };
    for (const auto& [reported, plain] : names) QCOMPARE(PlainFamilyName(reported), plain);

    MainWindow window;
    QSet<QString> seen;
    QVERIFY(FontFamilyCount() > 0);
    for (std::size_t i = 0; i < FontFamilyCount(); ++i) {
      const QString family = Q(FontFamily(i));
      QVERIFY2(!family.contains(" ["), qPrintable(family));
      // Names are compared lowercased, so two families that differ only in case count as
      // duplicates.
      QVERIFY2(!seen.contains(family.toLower()), qPrintable(family));
      seen.insert(family.toLower());
    }
  }

  // With no file path the title is empty, and the window's accessible name
  // follows the title.
  void anEmptyFilePathGivesAnEmptyTitle() {
    {
      MainWindow window;
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      QCOMPARE(window.windowTitle(), QString());
      // The native window handle must exist before its title can be checked as well.
      QVERIFY(window.windowHandle());
      QCOMPARE(window.windowHandle()->title(), QString());
      QCOMPARE(window.accessibleName(), QString());
    }
    Editor().currentFile = kConfigPath;
    MainWindow named;
    QCOMPARE(named.windowTitle(), Q(kConfigPath));
    QCOMPARE(named.accessibleName(), Q(kConfigPath));
  }

  // Ending the window leaves no complaint of Qt's about its socket.
  void closingLeavesNoSocketWarning() {
    // Static, so the lambda without captures, which has to convert to a plain function pointer for
    // qInstallMessageHandler, can reach the list.
    static QStringList messages;
    messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { messages << message; });
    {
      MainWindow window;
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      // Closed from outside: the state is stored and the window leaves the
      // directory while the event loop still runs.
      auto directory = WindowDirectory::OpenDefault();
      QVERIFY(directory);
      auto found = directory->FindWindow(kMainWindowClass);
      QVERIFY(found);
      QVERIFY(directory->Post(found->id, WindowMessage{kCloseMessage, 0, 0}));
      QTRY_VERIFY(!window.isVisible());
      // The short wait, and the processEvents after the block, let pending work from the close and
      // the destruction run while the handler still records messages.
      QTest::qWait(100);
    }
    QCoreApplication::processEvents();
    // The previous handler comes back before any check, so a failure is logged in the normal way.
    qInstallMessageHandler(previous);
    for (const QString& message : messages) QVERIFY2(!message.contains("QSocketNotifier"), qPrintable(message));
  }

  void startChoiceIsAskedOnlyWithoutNotask() {
    Switches().notask = 1;
    {
      MainWindow window;
      QVERIFY(!window.StartChoiceSent());
    }
    Switches().notask = 0;
    // The start answer is scripted before the window is made, because the question comes during
    // construction once notask is 0.
    questions_->AnswerStart(2);
    MainWindow window;
    QVERIFY(window.StartChoiceSent());
    QVERIFY(!window.Ended());
  }

  void fontSizeRowThroughTheDropDown() {
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PropertyList& list = *window.Properties();
    ShowPage(list, kFontsPage);
    // Rows are found by their label id, so the test follows a row wherever the page places it.
    Tap(list, RowIndex(list, 12));
    QComboBox* combo = list.Panel().DropDown();
    QVERIFY(combo->isVisible());
    QCOMPARE(combo->currentText(), QStringLiteral("10"));
    // Choosing an item stores the size at once, without leaving the row.
    combo->setCurrentIndex(combo->findText(QStringLiteral("12")));
    QCOMPARE(Config().fontSize, 12);

    // A size outside the list shows "4"; leaving the bound row stores it.
    ShowPage(list, kMenuPage);
    // Changed while another page is shown, so showing Fonts again rebuilds its rows from the new
    // value.
    Config().fontSize = 60;
    ShowPage(list, kFontsPage);
    QCOMPARE(list.Rows()[RowIndex(list, 12)].display, Text(u"4"));
    Tap(list, RowIndex(list, 12));
    // Binding another row makes the panel store the shown value 4 into the configuration.
    Tap(list, RowIndex(list, 15));
    QCOMPARE(Config().fontSize, 4);
  }

  void fontTypeRowThroughTheDropDown() {
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PropertyList& list = *window.Properties();
    ShowPage(list, kFontsPage);
    Tap(list, RowIndex(list, 13));
    QComboBox* combo = list.Panel().DropDown();
    QCOMPARE(combo->currentText(), QStringLiteral("Bold"));
    // One step down from Bold selects Italic, and the configuration stores the letter 'I'.
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentText(), QStringLiteral("Italic"));
    QCOMPARE(Config().fontType, u'I');
  }

  void separatorHeightThroughTheNumberBox() {
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PropertyList& list = *window.Properties();
    ShowPage(list, kMenuPage);
    Tap(list, RowIndex(list, 28));
    QLineEdit* box = list.Panel().NumberBox();
    QVERIFY(box->isVisible());
    QCOMPARE(box->text(), QStringLiteral("1"));
    box->selectAll();
    // The typed digit replaces the selected text; the expected 7 for a typed 5 means the box and
    // the stored height differ by 2 here.
    QTest::keyClick(box, '5');
    QCOMPARE(Config().sepLineHeight, 7);
  }

  void menuLanguageNotInstalledIsStoredAsDefault() {
    // A language value set before the window exists, which the Menu page is expected to show as
    // "Default".
    Config().language = 0x0419;
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PropertyList& list = *window.Properties();
    ShowPage(list, kMenuPage);
    const int row = RowIndex(list, 24);
    QCOMPARE(list.Rows()[row].display, Text(u"Default"));
    Tap(list, row);
    QCOMPARE(Config().language, 0x0419u);  // binding alone stores nothing yet
    // Binding another row stores the shown choice, so the language becomes 0.
    Tap(list, RowIndex(list, 25));
    QCOMPARE(Config().language, 0u);
  }

  void switchRowsStoreTheirSwitch() {
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PropertyList& list = *window.Properties();
    Tap(list, RowIndex(list, 20057));  // "Full command in menu editor"
    list.Panel().DropDown()->setCurrentIndex(1);
    // The switch changes in memory and in the registry at once, without leaving the row.
    QCOMPARE(Switches().twocol, 1u);
    std::uint32_t stored = 0;
    QVERIFY(RegGetDword(Hive::CurrentUser, kEditorKey, kTwocolValue, stored));
    QCOMPARE(stored, 1u);
  }

  void hardwareButtonsPageShowsTheRegistryButtons() {
    // The button is written to the local machine hive before the window is made, so the page can
    // list it.
    const Text key = u"SOFTWARE\\Microsoft\\Shell\\Keys\\40C1";
    RegSetString(Hive::LocalMachine, key, u"Name", u"Button 1");
    RegSetString(Hive::LocalMachine, key, u"Default", u"\\Windows\\calendar.exe");
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PropertyList& list = *window.Properties();
    ShowPage(list, kHardwareButtonsPage);
    // The page is expected to list just the one button written here.
    QCOMPARE(list.Rows().size(), std::size_t{1});
    QCOMPARE(list.Rows()[0].label, Text(u"Button 1"));
    Tap(list, 0);
    QVERIFY(list.Panel().Button()->isVisible());
    QLineEdit* box = list.Panel().TextBox();
    box->selectAll();
    // Typing writes through at once: the selection is replaced by "x" and the registry's Default
    // value reads back "x".
    QTest::keyClicks(box, "x");
    Text command;
    RegGetString(Hive::LocalMachine, key, u"Default", command, 256);
    QCOMPARE(command, Text(u"x"));
  }

  // Every widget of every page, and every menu, has a name that
  // accessibility tools can read.
  void everyControlHasAnAccessibleName() {
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PropertyList& list = *window.Properties();
    for (int page = 0; page < list.PageCount(); ++page) {
      // Labels are taken from the version 5 page table by index, in step with the tab positions.
      ShowPage(list, PagesForPlatform(5)[page]->label);
      for (int row = 0; row < static_cast<int>(list.Rows().size()); ++row) {
        // Binding each row in turn shows each kind of panel control, so every visible widget is
        // checked at least once.
        list.Panel().BindRow(&list.Rows()[row]);
        for (QWidget* widget : window.findChildren<QWidget*>()) {
          // Parts that Qt makes inside a control (scroll area viewports,
          // scroll bar containers) belong to that control.
          if (!widget->isVisible() || widget->objectName().startsWith("qt_")) continue;
          QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
          QVERIFY(face);
          // The class and object name of a widget without an accessible name appear in the failure
          // message.
          QVERIFY2(!face->text(QAccessible::Name).isEmpty(),
                   qPrintable(QStringLiteral("%1 (%2)").arg(
                       widget->metaObject()->className(), widget->objectName())));
        }
      }
      // Unbinding before the next page keeps a row of the old page from staying bound.
      list.Panel().BindRow(nullptr);
    }
    for (QMenu* menu : window.menuBar()->findChildren<QMenu*>()) {
      QVERIFY(!menu->accessibleName().isEmpty());
    }
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
