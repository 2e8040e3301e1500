// The shortcut chooser over a Start Menu folder: the rows' texts and order,
// check boxes, double taps, OK with and without a choice, "Other...",
// Cancel, the keys and the layout.
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "config/configuration.h"
#include "dialogs/editor_state.h"
#include "dialogs/ui/dialog_frame.h"
#include "menus/ui/shortcut_chooser.h"
#include "test_support.h"

using namespace zl;
using zl::ui::ShortcutChooser;

namespace {

const QString kStart = "\\Windows\\Start Menu";

// Ticks the nth row (counting from 0) whose text is `text`, so twin rows can be told apart. `nth`
// drops only on a matching row: with nth 1, the first "Notes.lnk" is passed over and the second is
// ticked. If fewer rows match, the test fails and names the missing row.
void Tick(ShortcutChooser& chooser, const QString& text, int nth = 0) {
  auto* list = chooser.List();
  for (int i = 0; i < list->count(); ++i) {
    if (list->item(i)->text() == text && nth-- == 0) {
      list->item(i)->setCheckState(Qt::Checked);
      return;
    }
  }
  QFAIL(qPrintable("no row " + text));
}

}  // namespace

class ShortcutChooserTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<test::TempDevice> device_;

 private slots:
  void init() {
    device_ = std::make_unique<test::TempDevice>();
    // Two "Notes.lnk" files in different folders give twin rows. The expected rows below leave out
    // ".hidden.lnk".
    for (const char16_t* path : {u"\\Notes.lnk", u"\\Programs\\Calculator.lnk", u"\\Programs\\Games\\Notes.lnk",
                                 u"\\Programs\\.hidden.lnk", u"\\alarm.lnk", u"\\Programs\\Word.exe"}) {
      device_->Write(Text(u"\\Windows\\Start Menu") + path, "");
    }
    // Rows show file extensions, and 96 dpi makes the scaled sizes equal to the design sizes.
    // Tests that change either start again from these values.
    Config().hideFileTypes = 0;
    Editor().dpiX = Editor().dpiY = 96;
  }
  void cleanup() { device_.reset(); }

  void listsFileNamesSortedWithTwinRows() {
    ShortcutChooser chooser(nullptr, false);
    // Rows hold bare file names, sorted without regard to case, so "alarm.lnk" comes before
    // "Calculator.lnk". Without several, rows carry no check box.
    QCOMPARE(chooser.RowTexts(), QStringList({"alarm.lnk", "Calculator.lnk", "Notes.lnk", "Notes.lnk", "Word.exe"}));
    QCOMPARE(chooser.List()->item(0)->flags() & Qt::ItemIsUserCheckable, Qt::ItemFlags());
    Config().hideFileTypes = 1;
    ShortcutChooser hidden(nullptr, false);
    QCOMPARE(hidden.RowTexts(), QStringList({"alarm", "Calculator", "Notes", "Notes", "Word"}));
  }

  void severalGivesTheTickedRowsInListOrder() {
    ShortcutChooser chooser(nullptr, true);
    QVERIFY(chooser.List()->item(0)->flags() & Qt::ItemIsUserCheckable);
    Tick(chooser, "Word.exe");
    // The second "Notes.lnk" row is the one under Programs\Games; the first is the file at the top
    // of the Start Menu.
    Tick(chooser, "Notes.lnk", 1);
    Tick(chooser, "alarm.lnk");
    chooser.findChild<QPushButton*>("ok")->click();
    QCOMPARE(chooser.result(), 1);
    QCOMPARE(chooser.Choice().result, 1);
    // Paths come back in list order, not in the order the rows were ticked.
    QCOMPARE(chooser.Choice().paths, QStringList({kStart + "\\alarm.lnk", kStart + "\\Programs\\Games\\Notes.lnk",
                                                  kStart + "\\Programs\\Word.exe"}));
  }

  void doubleTapGivesThatRowOnlyEvenWithSeveral() {
    ShortcutChooser chooser(nullptr, true);
    chooser.show();
    Tick(chooser, "alarm.lnk");
    auto* list = chooser.List();
    // Row 1 is "Calculator.lnk". The double tap gives only that row, although "alarm.lnk" is
    // ticked.
    const QRect rect = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(chooser.Choice().result, 1);
    QCOMPARE(chooser.Choice().paths, QStringList({kStart + "\\Programs\\Calculator.lnk"}));
  }

  void okWithoutAChoiceAndTheOtherButtons() {
    struct Case {
      const char* name;
      bool several;
      std::function<void(ShortcutChooser&)> act;
      int result;
      QStringList paths;
    };
    // Result 0 means nothing chosen or cancelled, 1 means paths were given, and 2 means
    // "Other...". Each case gets a fresh, shown chooser.
    const Case cases[] = {
        {"ok, nothing selected", false, [](ShortcutChooser& c) { c.RunCommand(ShortcutChooser::kOk); }, 0, {}},
        {"ok, nothing ticked", true, [](ShortcutChooser& c) {
           // With several, only ticks count: a current row with no tick gives result 0.
           c.List()->setCurrentRow(1);
           c.RunCommand(ShortcutChooser::kOk);
         }, 0, {}},
        {"ok, one selected", false, [](ShortcutChooser& c) {
           c.List()->setCurrentRow(4);
           // The "doneButton" acts as OK and gives the current row.
           c.findChild<QPushButton*>("doneButton")->click();
         }, 1, {kStart + "\\Programs\\Word.exe"}},
        {"other", true, [](ShortcutChooser& c) { c.findChild<QPushButton*>("other")->click(); }, 2, {}},
        {"cancel", false, [](ShortcutChooser& c) {
           c.List()->setCurrentRow(1);
           c.findChild<QPushButton*>("cancel")->click();
         }, 0, {}},
        {"escape", false, [](ShortcutChooser& c) {
           c.List()->setCurrentRow(1);
           QTest::keyClick(c.List(), Qt::Key_Escape);
         }, 0, {}},
        {"return on a row", false, [](ShortcutChooser& c) {
           c.List()->setCurrentRow(0);
           QTest::keyClick(c.List(), Qt::Key_Return);
         }, 1, {kStart + "\\alarm.lnk"}},
        // Return is OK: every ticked row in list order, not the current row.
        {"return with ticks", true, [](ShortcutChooser& c) {
           Tick(c, "Word.exe");
           Tick(c, "alarm.lnk");
           c.List()->setCurrentRow(1);
           QTest::keyClick(c.List(), Qt::Key_Return);
         }, 1, {kStart + "\\alarm.lnk", kStart + "\\Programs\\Word.exe"}},
        {"space ticks, enter", true, [](ShortcutChooser& c) {
           // Space ticks row 2 (the top-level Notes.lnk). Two Downs reach row 4 (Word.exe), which
           // Space also ticks, and keypad Enter then acts as Return.
           c.List()->setCurrentRow(2);
           QTest::keyClick(c.List(), Qt::Key_Space);
           QTest::keyClick(c.List(), Qt::Key_Down);
           QTest::keyClick(c.List(), Qt::Key_Down);
           QTest::keyClick(c.List(), Qt::Key_Space);
           QTest::keyClick(c.List(), Qt::Key_Enter);
         }, 1, {kStart + "\\Notes.lnk", kStart + "\\Programs\\Word.exe"}},
        {"return, nothing ticked", true, [](ShortcutChooser& c) {
           c.List()->setCurrentRow(1);
           QTest::keyClick(c.List(), Qt::Key_Return);
         }, 0, {}},
    };
    for (const Case& c : cases) {
      ShortcutChooser chooser(nullptr, c.several);
      chooser.show();
      c.act(chooser);
      // Whatever the result, every case must close the dialog.
      QVERIFY2(!chooser.isVisible(), c.name);
      QVERIFY2(chooser.Choice().result == c.result, c.name);
      QVERIFY2(chooser.Choice().paths == c.paths, c.name);
    }
  }

  void emptyStartMenuStillOffersOther() {
    // Swaps in an empty device, so there are no Start Menu files: the list is empty and OK gives
    // result 0.
    device_.reset();
    device_ = std::make_unique<test::TempDevice>();
    ShortcutChooser chooser(nullptr, true);
    QCOMPARE(chooser.List()->count(), 0);
    chooser.RunCommand(ShortcutChooser::kOk);
    QCOMPARE(chooser.Choice().result, 0);
  }

  void layoutScalesAndEveryControlIsNamed() {
    for (int dpi : {96, 192}) {
      Editor().dpiX = Editor().dpiY = dpi;
      ShortcutChooser chooser(nullptr, false);
      chooser.resize(dpi * 3, dpi * 4);
      chooser.show();
      QVERIFY(QTest::qWaitForWindowExposed(&chooser));
      auto* list = chooser.List();
      auto* other = chooser.findChild<QPushButton*>("other");
      auto* ok = chooser.findChild<QPushButton*>("ok");
      auto* cancel = chooser.findChild<QPushButton*>("cancel");
      // Design sizes scale as (n * dpi + 48) / 96, which rounds to the nearest pixel. A 2-unit
      // margin gives 2 at 96 dpi and 4 at 192. Button height is 16 units times 1.5: 24 at 96 dpi,
      // 48 at 192.
      const int s2 = (2 * dpi + 48) / 96;
      QCOMPARE(list->geometry().left(), s2);
      QCOMPARE(other->height(), (16 * dpi + 48) / 96 * 3 / 2);
      // From left to right the buttons are Other, OK, Cancel, all below the list.
      QVERIFY(other->geometry().right() < ok->geometry().left());
      QVERIFY(ok->geometry().right() < cancel->geometry().left());
      QVERIFY(list->geometry().bottom() < other->geometry().top());
      // Each visible control that can take focus needs an accessible name. A failure reports the
      // control's object name.
      for (QWidget* w : chooser.findChildren<QWidget*>()) {
        if (w->isVisibleTo(&chooser) && w->focusPolicy() != Qt::NoFocus) {
          QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
        }
      }
      // Focus starts on the list, and Tab moves it to "Other..." first.
      QVERIFY(list->hasFocus());
      QTest::keyClick(list, Qt::Key_Tab);
      QVERIFY(other->hasFocus());
    }
    // Editor() is state shared by all tests, so the dpi goes back to 96 for the tests after this
    // one.
    Editor().dpiX = Editor().dpiY = 96;
  }

  void screenshots() {
    const QString dir = qEnvironmentVariable("ZL_SCREENSHOTS");
    // Runs only when ZL_SCREENSHOTS names an output folder. The file name carries the dpi.
    if (dir.isEmpty()) QSKIP("ZL_SCREENSHOTS names no folder");
    ShortcutChooser chooser(nullptr, true);
    chooser.resize(ui::ScaledX(240), ui::ScaledY(320));
    Tick(chooser, "Calculator.lnk");
    Tick(chooser, "Word.exe");
    chooser.List()->setCurrentRow(2);
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    QTest::qWait(200);
    QVERIFY(chooser.grab().save(dir + QString("/shortcut_chooser_%1.png").arg(Editor().dpiX)));
  }
};

QTEST_MAIN(ShortcutChooserTest)
#include "shortcut_chooser_test.moc"
