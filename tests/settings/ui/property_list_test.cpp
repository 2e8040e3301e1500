// The property list and its value panel driven through their real widgets:
// binding rows by tap and keys, typing into every editor with the value
// committed at each change, page switching by tab and by Left/Right, and
// the layout at two resolutions.
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTabBar>
#include <QAccessible>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>

#include "dialogs/ui/scripted_questions.h"
#include "settings/property_page.h"
#include "settings/ui/property_list.h"
#include "settings/ui/property_list_delegate.h"

namespace zl::ui {
namespace {

// The variables the test pages bind their rows to.
struct Values {
  // The starting values are what the bind tests expect the editors to show: the path verbatim, 250
  // in the number box, flag 1 as "Yes", and hours 7 with minutes 30 as "07:30".
  Text path = u"\\Windows\\Infend.wav";
  std::int32_t delay = 250;
  std::int32_t flag = 1;
  std::int32_t corner = 0;
  std::int32_t hours = 7;
  std::int32_t minutes = 30;
  // A file time of 0 shows in the picker as "1601/01/01 00:00", so the stored count starts at that
  // moment.
  std::uint64_t fileTime = 0;
  // Kept in points; the size row stores it as an index into the "4/5/.../12" choices, so 10
  // becomes index 6.
  std::int32_t fontSize = 10;
  std::int32_t other = 5;
  // Counts runs of the size row's after-commit operation, so a test can see it ran exactly once
  // per commit.
  int afterCommits = 0;
  // Counts runs of page 0's leave operation, which runs when another page replaces page 0.
  int leaves = 0;
};

// The positions follow the order in which AddTestPages adds page 0's rows, so kCaptionRow is 0 and
// kLongRow 9. Adding or reordering a row there shifts every test that taps by these names.
enum Row { kCaptionRow, kPathRow, kDelayRow, kFlagRow, kCornerRow, kSizeRow, kColourRow, kClockRow,
           kDateRow, kLongRow };

// Page 0 has a row of every editor; pages 1 and 2 have one number row each.
void AddTestPages(PropertyList& list, Values& v) {
  // Every lambda captures v by reference, so the Values passed in must outlive the list. The fill
  // runs again each time the page is shown, so it re-reads the current variables.
  list.AddPage(QStringLiteral("Every kind"), [&v](PageRows& rows) {
    // A caption row binds no variable and has capacity 0; the tap test expects no editor to be
    // visible while it is bound.
    rows.AddRow(MakeBoundRow(RowKind::kCaption, RowValue{}, 0,
                             u"A caption row whose label is long enough to wrap over the item"));
    // Capacity 80 bounds the text, so typing 100 characters stores 79. The file-chooser action
    // gives the row the panel's button and makes Down in the text box run the action handler.
    auto path = MakeBoundRow(RowKind::kText, &v.path, 80, u"Sound for screenshot");
    path->action = RowAction::kFileChooser;
    rows.AddRow(std::move(path));
    rows.AddRow(MakeBoundRow(RowKind::kNumber21, &v.delay, 0, u"Delay (ms)"));
    // The choices "No/Yes" are listed by value, so flag 1 shows "Yes".
    rows.AddRow(MakeBoundRow(RowKind::kYesNo9, &v.flag, 0, u"Show indicator", std::nullopt,
                             u"No/Yes"));
    // The second text is the description the panel shows for this row in place of its label; rows
    // without one show the label.
    rows.AddRow(MakeBoundRow(RowKind::kChoice10, &v.corner, 0, u"Corner", u"Corner of the menu",
                             u"Left-Top/Left-Bottom/Right-Bottom/Right-Top"));
    // This row keeps its value in its own smallValue, not in a bound variable. The after-commit
    // lambda turns the chosen index back into points (index 8 gives 8 + 4 = 12) and counts the
    // commit.
    auto size = MakeOwnStorageRow(RowKind::kByteChoice, RowStorage::kSmallValue, 0,
                                  u"Menu font size", std::nullopt, u"4/5/6/7/8/9/10/11/12",
                                  [&v](PropertyRow& r) {
                                    v.fontSize = r.smallValue + 4;
                                    ++v.afterCommits;
                                    return 0;
                                  });
    // Seeds the index from the current size at every fill. A size outside 4..12, such as 60, gives
    // index 56, which lies outside the nine choices.
    size->smallValue = static_cast<std::int8_t>(v.fontSize - 4);
    rows.AddRow(std::move(size));
    // The colour row keeps its text in ownText; colourFlag makes the panel paint the chooser
    // button in the parsed colour.
    auto colour = MakeOwnStorageRow(RowKind::kText, RowStorage::kOwnText, 0, u"Menu text");
    colour->ownText = u"0,200,255";
    colour->colourFlag = 1;
    colour->action = RowAction::kColourChooser;
    rows.AddRow(std::move(colour));
    // A time-of-day row needs two variables: the hours are bound here and the minutes through
    // secondValue, and the picker writes both.
    auto clock = MakeBoundRow(RowKind::kTimeOfDay, &v.hours, 0, u"Time of day");
    clock->secondValue = &v.minutes;
    rows.AddRow(std::move(clock));
    rows.AddRow(MakeBoundRow(RowKind::kDateTime, &v.fileTime, 0, u"Date and time"));
    // The label is too long for the item, so longLabelsAreShortened can check its shortened form.
    rows.AddRow(MakeBoundRow(RowKind::kNumber, &v.other, 0,
                             u"A label far too long to be shown whole in the narrow list item"));
    return 0;
  }, QIcon(), [&v](PageRows&) { ++v.leaves; });
  // Pages 1 and 2 bind one number row each. Page 2 reuses delay under the label "Delay again", and
  // that label identifies the page after a switch.
  list.AddPage(QStringLiteral("Second"), [&v](PageRows& rows) {
    rows.AddRow(MakeBoundRow(RowKind::kNumber, &v.other, 0, u"Other"));
    return 0;
  });
  list.AddPage(QStringLiteral("Third"), [&v](PageRows& rows) {
    rows.AddRow(MakeBoundRow(RowKind::kNumber, &v.delay, 0, u"Delay again"));
    return 0;
  });
}

// Where screenshots go when ZL_SHOT_DIR names a folder.
void Shot(QWidget& widget, const char* name) {
  // With the variable unset or empty nothing is written, so a normal run saves no files.
  const QByteArray dir = qgetenv("ZL_SHOT_DIR");
  if (!dir.isEmpty()) widget.grab().save(QString::fromUtf8(dir) + '/' + name + ".png");
}

}  // namespace

// Each slot gets a fresh 240x480 host with the three test pages, page 0 shown and nothing bound.
// init builds this state and cleanup destroys it.
class PropertyListTest : public QObject {
  Q_OBJECT

 private:
  // Owns the list: list_ is created as its child, so resetting host_ deletes the list too.
  std::unique_ptr<QWidget> host_;
  PropertyList* list_ = nullptr;
  // Held through a pointer so its address stays fixed for the page lambdas that capture it by
  // reference.
  std::unique_ptr<Values> values_;
  // Records the bound row at each run of the action handler, in order, so a test can tell which
  // row's action ran and how often.
  QList<PropertyRow*> actionRows_;

  // Null while no row is bound, which is the state after init and after every page change.
  PropertyRow* Bound() const { return list_->Panel().BoundRow(); }
  PropertyRow& RowOf(int index) const { return *list_->Rows().At(index); }

  // Clicks the centre of the item like a finger tap. scrollTo first brings a row below the
  // viewport into view, so that its visual rectangle lies inside the viewport.
  void Tap(int index) {
    QListView* view = list_->List();
    const QModelIndex item = view->model()->index(index, 0);
    view->scrollTo(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
  }

 private slots:
  // The Values are made before the pages because AddTestPages binds rows to their addresses.
  void init() {
    values_ = std::make_unique<Values>();
    host_ = std::make_unique<QWidget>();
    host_->resize(240, 480);
    // 96x96 dpi gives scale one, so the layout numbers below are plain pixels. The 10 is the point
    // size the bold font comes from: 10 * 96 / 72 = 13 pixels.
    list_ = new PropertyList(host_.get(), ScreenScale{96, 96}, 10);
    list_->SetHintText(QStringLiteral("Tap on item in list below"));
    actionRows_.clear();
    // The handler returns 0; the tests only look at the recorded rows.
    list_->SetActionHandler([this](ValuePanel& panel) {
      actionRows_.push_back(panel.BoundRow());
      return 0;
    });
    AddTestPages(*list_, *values_);
    // ShowPage returns 0 for an existing page and fails for indexes outside 0..2, as the first
    // test checks.
    QCOMPARE(list_->ShowPage(0), 0);
    host_->show();
    QVERIFY(QTest::qWaitForWindowExposed(host_.get()));
    // Lays out again once the window is exposed, so the geometry reflects the size actually shown.
    list_->LayOut();
  }

  void cleanup() {
    // Deleting the host deletes the list; clearing list_ keeps the stale pointer out of the next
    // slot.
    host_.reset();
    list_ = nullptr;
  }

  void showsThePageRowsWithNothingBound() {
    QCOMPARE(list_->CurrentPage(), 0);
    // Page 0 adds ten rows, one per Row entry.
    QCOMPARE(list_->List()->model()->rowCount(), 10);
    QVERIFY(Bound() == nullptr);
    QCOMPARE(list_->Panel().HintText(), QStringLiteral("Tap on item in list below"));
    QVERIFY(!list_->Panel().TextBox()->isVisible());
    // Only three pages exist, so 3 and -1 are out of range and fail without changing the current
    // page.
    QCOMPARE(list_->ShowPage(3), kFail);
    QCOMPARE(list_->ShowPage(-1), kFail);
    QCOMPARE(list_->CurrentPage(), 0);
    // A null row is refused instead of being added.
    QCOMPARE(list_->AddRow(nullptr), kFail);
    // Each row's item is as high as two lines of the bold font and a little.
    const int height = list_->List()->visualRect(list_->List()->model()->index(1, 0)).height();
    // Measured on the path row, whose item is not the caption.
    QCOMPARE(height, list_->RowHeight());
    // The 4 is a fixed margin at scale one; the layout test checks that it scales with the dpi.
    QCOMPARE(list_->RowHeight(), 4 + 2 * QFontMetrics(list_->Panel().BoldFont()).height());
    Shot(*host_, "unbound");
  }

  void tapBindsTheRowWithItsEditor() {
    // Each case taps a row and names the one editor that must be visible and the text it shows;
    // the caption case expects no editor at all.
    struct Case {
      int row;
      QWidget* editor;
      QString shown;
    };
    ValuePanel& panel = list_->Panel();
    const Case cases[] = {
        {kPathRow, panel.TextBox(), QStringLiteral("\\Windows\\Infend.wav")},
        {kDelayRow, panel.NumberBox(), QStringLiteral("250")},
        {kFlagRow, panel.DropDown(), QStringLiteral("Yes")},
        {kSizeRow, panel.DropDown(), QStringLiteral("10")},
        {kClockRow, panel.Picker(), QStringLiteral("07:30")},
        {kDateRow, panel.Picker(), QStringLiteral("1601/01/01 00:00")},
        {kCaptionRow, nullptr, QString()},
    };
    // All four editors belong to the one panel, and binding a row shows only its own editor and
    // hides the other three.
    const QList<QWidget*> editors = {panel.TextBox(), panel.NumberBox(), panel.DropDown(),
                                     panel.Picker()};
    // The taps move from one editor kind to another, so each bind must also hide the editor of the
    // previous row.
    for (const Case& c : cases) {
      Tap(c.row);
      QCOMPARE(Bound(), &RowOf(c.row));
      QVERIFY(list_->List()->selectionModel()->isSelected(list_->List()->model()->index(c.row, 0)));
      for (QWidget* editor : editors) QCOMPARE(editor->isVisible(), editor == c.editor);
      // Only the editor that is shown has its text compared. qobject_cast picks the check that
      // fits its type and yields null for the other types and for the caption case.
      if (auto* box = qobject_cast<QLineEdit*>(c.editor)) QCOMPARE(box->text(), c.shown);
      if (auto* combo = qobject_cast<QComboBox*>(c.editor)) QCOMPARE(combo->currentText(), c.shown);
      if (auto* picker = qobject_cast<QDateTimeEdit*>(c.editor))
        QCOMPARE(picker->text(), c.shown);
    }
    // Leaves the Corner choice bound so the screenshot shows a drop-down.
    Tap(kCornerRow);
    Shot(*host_, "choice-bound");
  }

  void navigationKeysBindAfterTheSelectionMoved() {
    QListView* view = list_->List();
    view->setFocus();
    // The tap binds at once; the keys after it bind only once the event loop runs.
    Tap(kPathRow);
    QTest::keyClick(view, Qt::Key_Down);
    // Posted, not sent: the binding runs once the queued events are handled.
    QCOMPARE(Bound(), &RowOf(kPathRow));
    QTRY_COMPARE(Bound(), &RowOf(kDelayRow));
    // End goes to the last row, kLongRow. Up from there lands on kDateRow, and Home goes back to
    // the caption.
    QTest::keyClick(view, Qt::Key_End);
    QTRY_COMPARE(Bound(), &RowOf(kLongRow));
    QTest::keyClick(view, Qt::Key_Up);
    QTRY_COMPARE(Bound(), &RowOf(kDateRow));
    QTest::keyClick(view, Qt::Key_Home);
    QTRY_COMPARE(Bound(), &RowOf(kCaptionRow));
  }

  // Tab rebinds and keeps the focus in the list: the arrows that follow
  // move the selection and never change a value through an editor.
  void tabRebindsAndKeepsTheFocusInTheList() {
    QListView* view = list_->List();
    view->setFocus();
    // The tap leaves the focus on the list, which must hold before Tab is sent.
    Tap(kCornerRow);
    QTRY_VERIFY(view->hasFocus());
    QTest::keyClick(view, Qt::Key_Tab);
    QTRY_COMPARE(Bound(), &RowOf(kCornerRow));
    QVERIFY(view->hasFocus());
    // Sent to whatever widget holds the focus. Had Tab moved the focus into the drop-down, these
    // arrows would change the corner or size, and the value checks below would fail.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    // Two Downs from kCornerRow pass kSizeRow and stop at kColourRow.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTRY_COMPARE(Bound(), &RowOf(kColourRow));
    QVERIFY(view->hasFocus());
    // Both choice rows that were crossed keep their values, so the arrows went to the list and not
    // to an editor.
    QCOMPARE(values_->corner, 0);
    QCOMPARE(values_->fontSize, 10);
  }

  // After a page change nothing is selected: Down and Up select the first
  // row, as Home does.
  void firstArrowAfterAPageChangeSelectsTheFirstRow() {
    QListView* view = list_->List();
    // Each key starts from a fresh switch away and back, which clears the selection.
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Home}) {
      // Going to page 1 and back to page 0 fills page 0 again and leaves no row selected.
      list_->ShowPage(1);
      list_->ShowPage(0);
      view->setFocus();
      QTRY_VERIFY(view->hasFocus());
      QVERIFY(!view->selectionModel()->hasSelection());
      QTest::keyClick(view, key);
      QTRY_COMPARE(Bound(), &RowOf(kCaptionRow));
      QVERIFY(view->selectionModel()->isSelected(view->model()->index(kCaptionRow, 0)));
      // Once the first row is selected, Down moves on to the next row as usual.
      QTest::keyClick(view, Qt::Key_Down);
      QTRY_COMPARE(Bound(), &RowOf(kPathRow));
    }
  }

  void selectionKeyBindsAtOnce() {
    QListView* view = list_->List();
    // Setting the current index from code moves the selection without binding the row.
    view->setCurrentIndex(view->model()->index(kDelayRow, 0));
    QVERIFY(Bound() == nullptr);
    // Key_Select binds synchronously, unlike the arrows, so a plain compare follows it.
    QTest::keyClick(view, Qt::Key_Select);
    QCOMPARE(Bound(), &RowOf(kDelayRow));
  }

  void typingIntoTheTextBoxCommitsEveryChange() {
    Tap(kPathRow);
    QLineEdit* box = list_->Panel().TextBox();
    box->setFocus();
    // Select-all followed by Delete empties the box, and the empty text is committed at once.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QCOMPARE(values_->path, Text());
    const QString typed = QStringLiteral("\\My Documents\\beep.wav");
    // After every character the bound variable already holds the prefix typed so far; after three
    // keys, for example, it is "\My".
    for (int i = 0; i < typed.size(); ++i) {
      QTest::keyClick(box, typed[i].toLatin1());
      QCOMPARE(QString::fromStdU16String(values_->path), typed.left(i + 1));
    }
    // The row's display text follows the commits, so the list item shows the new path.
    QCOMPARE(QString::fromStdU16String(RowOf(kPathRow).display), typed);
    // Switching the page right after the last keystroke keeps the value.
    QTest::keyClick(box, 'X');
    // A tab switch straight after a keystroke must not lose that last character.
    list_->Tabs()->setCurrentIndex(1);
    QCOMPARE(QString::fromStdU16String(values_->path), typed + 'X');
  }

  void textLongerThanTheCapacityIsCut() {
    Tap(kPathRow);
    QLineEdit* box = list_->Panel().TextBox();
    box->setFocus();
    box->selectAll();
    // 100 characters typed into a row of capacity 80 keep only the first 79.
    QTest::keyClicks(box, QString(100, QLatin1Char('y')));
    QCOMPARE(values_->path, Text(79, u'y'));
  }

  void numberBoxTakesDigitsAndCommitsEachOne() {
    Tap(kDelayRow);
    QLineEdit* box = list_->Panel().NumberBox();
    // The number box right-aligns its digits.
    QVERIFY(box->alignment() & Qt::AlignRight);
    box->setFocus();
    box->selectAll();
    // With the text selected, '1' replaces "250", so the stored delay becomes 1.
    QTest::keyClick(box, '1');
    QCOMPARE(values_->delay, 1);
    QTest::keyClick(box, 'a');  // refused
    QTest::keyClick(box, '2');
    QCOMPARE(box->text(), QStringLiteral("12"));
    QCOMPARE(values_->delay, 12);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(values_->delay, 0);  // an empty box stores 0
  }

  void dropDownCommitsTheChosenEntry() {
    Tap(kCornerRow);
    QComboBox* combo = list_->Panel().DropDown();
    // Four entries, from "Left-Top/Left-Bottom/Right-Bottom/Right-Top".
    QCOMPARE(combo->count(), 4);
    combo->setFocus();
    // Down steps the closed drop-down by one entry and commits it: the value goes from 0 to 1,
    // shown as "Left-Bottom".
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(values_->corner, 1);
    QCOMPARE(QString::fromStdU16String(RowOf(kCornerRow).display), QStringLiteral("Left-Bottom"));
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(values_->corner, 2);

    // An own-storage choice row converts through its after-commit operation.
    Tap(kSizeRow);
    const int before = values_->afterCommits;
    // Index 8 is "12" in the 4..12 list; the after-commit operation writes 8 + 4 = 12 into
    // fontSize.
    combo->setCurrentIndex(8);
    QCOMPARE(values_->fontSize, 12);
    QCOMPARE(values_->afterCommits, before + 1);
  }

  void leavingAChoiceRowStoresTheShownEntry() {
    // A font size outside the choices shows the first one; tapping the row
    // and then another stores what was shown.
    values_->fontSize = 60;
    // Showing the page again reruns its fill, which seeds smallValue with 56 from the size 60.
    // That index lies outside the nine choices, so the display falls back to the first entry, "4".
    list_->ShowPage(0);
    QCOMPARE(QString::fromStdU16String(RowOf(kSizeRow).display), QStringLiteral("4"));
    QCOMPARE(values_->fontSize, 60);
    Tap(kSizeRow);
    QCOMPARE(values_->fontSize, 60);  // binding alone stores nothing
    // Moving to another row commits the index shown, 0, which converts to 0 + 4 = 4.
    Tap(kDelayRow);
    QCOMPARE(values_->fontSize, 4);
  }

  // The wheel turned over a drop-down or a time box that has not the focus
  // leaves its value alone and goes on to the widgets beneath; with the
  // focus it steps the value.
  void wheelStepsAnEditorOnlyWithTheFocus_data() {
    // One data row per editor kind that takes wheel events.
    QTest::addColumn<int>("row");
    QTest::newRow("drop-down") << int(kCornerRow);
    QTest::newRow("time of day") << int(kClockRow);
  }

  void wheelStepsAnEditorOnlyWithTheFocus() {
    QFETCH(int, row);
    Tap(row);
    ValuePanel& panel = list_->Panel();
    // The drop-down for the Corner row, the picker for the time-of-day row.
    QWidget* editor = row == kCornerRow ? static_cast<QWidget*>(panel.DropDown()) : panel.Picker();
    QVERIFY(editor->isVisible());
    // Reads the variable behind the editor: corner for the drop-down, hours for the picker.
    const auto value = [&] { return row == kCornerRow ? values_->corner : values_->hours; };
    const int before = value();
    // Installed on the panel, it counts the wheel events that reach the panel after an editor
    // passed them on. It never consumes them, so delivery goes on unchanged.
    struct WheelCount : QObject {
      int count = 0;
      bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Wheel;
        return false;
      }
    } beneath;
    panel.installEventFilter(&beneath);
    const auto turn = [&] {
      // A point just inside the editor's left edge at mid height; a delta of -120 is one notch of
      // downward scrolling.
      const QPointF at(4, editor->height() / 2);
      QWheelEvent wheel(at, editor->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
      QApplication::sendEvent(editor, &wheel);
    };
    // The list takes the focus, so the editor has none for the first turn.
    list_->List()->setFocus();
    turn();
    QCOMPARE(value(), before);
    QVERIFY(!editor->hasFocus());
    // The editor without focus passed the event on, so the panel saw it once.
    QCOMPARE(beneath.count, 1);
    editor->setFocus();
    turn();
    QVERIFY(value() != before);
    // The focused editor used the event itself, so the count stays at 1.
    QCOMPARE(beneath.count, 1);
  }

  void dropDownLeavesOnLeftAndRight() {
    Tap(kFlagRow);
    QComboBox* combo = list_->Panel().DropDown();
    combo->setFocus();
    // Left in the drop-down hands the focus back to the list and, unlike Left on the list, does
    // not change the page.
    QTest::keyClick(combo, Qt::Key_Left);
    QVERIFY(list_->List()->hasFocus());
    QCOMPARE(list_->CurrentPage(), 0);
  }

  void pickerCommitsTimeOfDayAndDate() {
    Tap(kClockRow);
    QDateTimeEdit* picker = list_->Panel().Picker();
    picker->setFocus();
    // Selecting the hour section makes Up add one hour: 07:30 becomes 08:30, and the minutes stay
    // as they were.
    picker->setSelectedSection(QDateTimeEdit::HourSection);
    QTest::keyClick(picker, Qt::Key_Up);
    QCOMPARE(values_->hours, 8);
    QCOMPARE(values_->minutes, 30);
    QCOMPARE(QString::fromStdU16String(RowOf(kClockRow).display), QStringLiteral("08:30"));
    // Return leaves the picker and gives the focus to the list.
    QTest::keyClick(picker, Qt::Key_Return);
    QVERIFY(list_->List()->hasFocus());

    // The same picker serves the date row, with a date-and-time format.
    Tap(kDateRow);
    QCOMPARE(picker->displayFormat(), QStringLiteral("yyyy/MM/dd HH:mm"));
    picker->setDateTime(QDateTime(QDate(2024, 2, 29), QTime(13, 45)));
    // The stored count starts from the moment at which a fileTime of 0 shows, "1601/01/01 00:00".
    QCOMPARE(values_->fileTime, 133536879000000000ull);
    QCOMPARE(QString::fromStdU16String(RowOf(kDateRow).display),
             QStringLiteral("2024/02/29 13:45"));
  }

  void enterLeavesTheTextBoxAndUpDownRunTheAction() {
    Tap(kPathRow);
    QLineEdit* box = list_->Panel().TextBox();
    box->setFocus();
    // On a row with an action, Down in the text box runs the action once for that row.
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(actionRows_, QList<PropertyRow*>{&RowOf(kPathRow)});
    box->setFocus();
    // Return then sends the focus back to the list.
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(list_->List()->hasFocus());
    // A row without action: Up and Down do nothing beyond the box's own keys.
    Tap(kDelayRow);
    QLineEdit* number = list_->Panel().NumberBox();
    number->setFocus();
    // Up on a row without an action does not reach the handler, and the focus stays in the box.
    QTest::keyClick(number, Qt::Key_Up);
    QCOMPARE(actionRows_.size(), 1);
    QVERIFY(number->hasFocus());
  }

  void enterOnTheListFocusesTheBoundEditor() {
    QListView* view = list_->List();
    view->setFocus();
    // With no row bound, Return has no editor to focus.
    QTest::keyClick(view, Qt::Key_Return);  // nothing bound: nothing happens
    QVERIFY(view->hasFocus());
    Tap(kPathRow);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Return);
    QVERIFY(list_->Panel().TextBox()->hasFocus());
    // The whole text is selected on entry, so typing replaces it.
    QCOMPARE(list_->Panel().TextBox()->selectedText(), QStringLiteral("\\Windows\\Infend.wav"));
  }

  void buttonAppearsOnlyForRowsWithAnAction() {
    ValuePanel& panel = list_->Panel();
    Tap(kDelayRow);
    QVERIFY(!panel.Button()->isVisible());
    // A row without an action gets an empty button rectangle, and its editor line runs to the
    // panel's right end.
    QVERIFY(panel.LastLayout().button.isEmpty());
    const int fullRight = panel.LastLayout().editorLine.right();
    // The 240-pixel host minus a 2-pixel margin and 6 more puts the line's right end at 232 at 96
    // dpi.
    QCOMPARE(panel.LastLayout().editorLine.x() + panel.LastLayout().editorLine.width(),
             240 - 2 - 6);
    Tap(kPathRow);
    QVERIFY(panel.Button()->isVisible());
    // With the button shown, the editor line ends further left to make room for it.
    QVERIFY(panel.LastLayout().editorLine.right() < fullRight);
    QTest::mouseClick(panel.Button(), Qt::LeftButton);
    QCOMPARE(actionRows_, QList<PropertyRow*>{&RowOf(kPathRow)});
    // Clicking the button runs the path row's action and gives the focus back to the list.
    QVERIFY(list_->List()->hasFocus());
  }

  void colourRowPaintsTheButtonInItsColour() {
    Tap(kColourRow);
    QPushButton* button = list_->Panel().Button();
    QVERIFY(button->isVisible());
    // The button's style sheet carries the row's colour, with "0,200,255" written as rgb(0, 200,
    // 255).
    QVERIFY(button->styleSheet().contains(QStringLiteral("rgb(0, 200, 255)")));
    Shot(*host_, "colour-row");
    QLineEdit* box = list_->Panel().TextBox();
    box->setFocus();
    box->selectAll();
    // Semicolons are accepted as separators. Each keystroke parses the text again, so the button
    // ends up red.
    QTest::keyClicks(box, QStringLiteral("255;0;0"));
    QVERIFY(button->styleSheet().contains(QStringLiteral("rgb(255, 0, 0)")));
    QCOMPARE(RowOf(kColourRow).ownText, Text(u"255;0;0"));
    const QImage image = button->grab().toImage();
    // A point inside the button, away from its edges, must show the parsed colour.
    QCOMPARE(image.pixelColor(image.width() / 5, image.height() / 3), QColor(255, 0, 0));
    // Rows without the colour flag keep the normal button.
    Tap(kPathRow);
    // Binding a row without colourFlag clears the style sheet of the shared button.
    QVERIFY(button->styleSheet().isEmpty());
  }

  void tabsSwitchPagesAndCommitTheBoundRow() {
    Tap(kDelayRow);
    QTabBar* tabs = list_->Tabs();
    // Clicks the third tab; the switch commits the bound delay row before page 0 is left.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    QCOMPARE(list_->CurrentPage(), 2);
    // Page 0's leave operation ran exactly once during the switch.
    QCOMPARE(values_->leaves, 1);  // the first page's leave operation ran
    QCOMPARE(list_->List()->model()->rowCount(), 1);
    QVERIFY(Bound() == nullptr);
    // The rows now come from the third page, which its only label identifies.
    QCOMPARE(list_->Rows()[0].label, Text(u"Delay again"));
    QVERIFY(list_->List()->hasFocus());
    Shot(*host_, "third-page");
  }

  void leftAndRightStepThroughThePages() {
    QListView* view = list_->List();
    view->setFocus();
    // On the first page there is no page before it, so Left does nothing.
    QTest::keyClick(view, Qt::Key_Left);  // first page: nothing
    QCOMPARE(list_->CurrentPage(), 0);
    Tap(kDelayRow);
    // Right on the list moves to the next page, keeps the tab bar in step and unbinds the row.
    QTest::keyClick(view, Qt::Key_Right);
    QCOMPARE(list_->CurrentPage(), 1);
    QCOMPARE(list_->Tabs()->currentIndex(), 1);
    QVERIFY(Bound() == nullptr);
    QTest::keyClick(view, Qt::Key_Right);
    QCOMPARE(list_->CurrentPage(), 2);
    // Right on the last page does nothing.
    QTest::keyClick(view, Qt::Key_Right);  // last page: nothing
    QCOMPARE(list_->CurrentPage(), 2);
    QTest::keyClick(view, Qt::Key_Left);
    QCOMPARE(list_->CurrentPage(), 1);
  }

  void longLabelsAreShortened() {
    const QFontMetrics metrics(list_->Panel().NormalFont());
    const QString longLabel = QString::fromStdU16String(RowOf(kLongRow).label);
    const int width = list_->List()->viewport()->width();
    // Fitting the long label into the width of the list viewport forces it to be shortened.
    const QString shown = ShortenedText(longLabel, metrics, width);
    QVERIFY(shown.endsWith(QStringLiteral("...")));
    QVERIFY(metrics.horizontalAdvance(shown) <= width);
    // The shortened form is a prefix of the label followed by "...".
    QVERIFY(longLabel.startsWith(shown.chopped(3)));
    // Six units or fewer are never shortened, however narrow the item.
    QCOMPARE(ShortenedText(QStringLiteral("Height"), metrics, 1), QStringLiteral("Height"));
    // Seven units at width 1 keep two units plus "...", five units in all.
    QCOMPARE(ShortenedText(QStringLiteral("Heights"), metrics, 1), QStringLiteral("He..."));
    // Leaves the long row bound for the screenshot.
    Tap(kLongRow);
    Shot(*host_, "long-label");
  }

  void everyControlHasAnAccessibleName() {
    ValuePanel& panel = list_->Panel();
    // The list itself, its list view and tab bar, the panel and every editor and button of the
    // panel.
    const QList<QWidget*> controls = {list_, list_->List(), list_->Tabs(), &panel,
                                      panel.TextBox(), panel.NumberBox(), panel.DropDown(),
                                      panel.Picker(), panel.Button()};
    // The object name labels the failure, so the control without a name can be found.
    for (QWidget* w : controls) QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
  }

  // The panel's text is in the accessibility tree, and the editor shown is
  // labelled by the bound row's label at every bind.
  void panelTextAndEditorLabelsReachAccessibilityTools() {
    ValuePanel& panel = list_->Panel();
    // While nothing is bound, the Description of the panel's accessible interface carries the hint
    // text.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&panel);
    QVERIFY(face);
    QCOMPARE(face->text(QAccessible::Description), QStringLiteral("Tap on item in list below"));
    const struct {
      int row;
      QWidget* editor;
      QString label;
      QString panelText;
    } cases[] = {
        {kPathRow, panel.TextBox(), "Sound for screenshot", "Sound for screenshot"},
        {kDelayRow, panel.NumberBox(), "Delay (ms)", "Delay (ms)"},
        {kCornerRow, panel.DropDown(), "Corner", "Corner of the menu"},
        {kFlagRow, panel.DropDown(), "Show indicator", "Show indicator"},
    };
    // The Corner row shows its description "Corner of the menu" on the panel while its editor's
    // label stays "Corner"; the rows without a description use the label for both.
    for (const auto& c : cases) {
      Tap(c.row);
      QTRY_COMPARE(Bound(), &RowOf(c.row));
      QCOMPARE(face->text(QAccessible::Description), c.panelText);
      QAccessibleInterface* editor = QAccessible::queryAccessibleInterface(c.editor);
      QVERIFY(editor);
      QStringList labels;
      // Collects the names of the objects that label the editor; exactly one is expected, the
      // row's label.
      for (const auto& [other, relation] : editor->relations(QAccessible::Label)) {
        labels << other->text(QAccessible::Name);
      }
      QCOMPARE(labels, QStringList{c.label});
    }
  }

  // A tab is as wide as its title in the strip's font: a larger font widens
  // every tab, a longer title its own.
  void tabWidthsFollowFontAndTitle() {
    // A 2000-pixel-wide host leaves room for every tab, so tab widths follow their text alone.
    QWidget host;
    host.resize(2000, 320);
    Values v;
    PropertyList list(&host, ScreenScale{96, 96}, 10);
    AddTestPages(list, v);
    list.ShowPage(0);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QTabBar* tabs = list.Tabs();
    const int first = tabs->tabRect(0).width();
    const int second = tabs->tabRect(1).width();
    QFont larger = tabs->font();
    // Tripling the pixel size widens both tabs.
    larger.setPixelSize(tabs->fontInfo().pixelSize() * 3);
    tabs->setFont(larger);
    QVERIFY(tabs->tabRect(0).width() > first);
    const int largerSecond = tabs->tabRect(1).width();
    QVERIFY(largerSecond > second);
    const int largerFirst = tabs->tabRect(0).width();
    // Lengthening the second title widens only the second tab; the first keeps its width under the
    // larger font.
    tabs->setTabText(1, tabs->tabText(1) + QStringLiteral(" and more"));
    QVERIFY(tabs->tabRect(1).width() > largerSecond);
    QCOMPARE(tabs->tabRect(0).width(), largerFirst);
  }

  // Pages whose tabs do not fit are each one choice away: wide scroll
  // arrows, and a button listing every page that shows the chosen one.
  void allPagesButtonReachesEveryPage_data() {
    QTest::addColumn<int>("dpi");
    QTest::newRow("96 dpi") << 96;
    QTest::newRow("192 dpi") << 192;
  }

  void allPagesButtonReachesEveryPage() {
    QFETCH(int, dpi);
    // Answers the pages popup in place of a real one and records what was asked.
    ScriptedQuestions questions;
    QWidget host;
    // 100 pixels wide at 96 dpi and 200 at 192, too narrow for the three tabs, so the pages button
    // appears.
    host.resize(100 * dpi / 96, 320 * dpi / 96);
    Values v;
    PropertyList list(&host, ScreenScale{dpi, dpi}, 10);
    AddTestPages(list, v);
    list.ShowPage(0);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QToolButton* button = list.PagesButton();
    QVERIFY(button->isVisible());
    QVERIFY(!button->accessibleName().isEmpty());
    // 32 pixels at 96 dpi, 64 at 192.
    const int arrowWidth = 32 * dpi / 96;
    const QRect strip = list.LastLayout().tabs;
    // The button takes the last arrowWidth pixels of the strip at full strip height, and the tab
    // bar ends one pixel before it.
    QCOMPARE(button->geometry(), QRect(strip.right() + 1 - arrowWidth, strip.top(), arrowWidth, strip.height()));
    QCOMPARE(list.Tabs()->geometry().right(), button->geometry().left() - 1);
    // The tab bar's own scroll arrows are widened to at least the same width.
    for (QToolButton* arrow : list.Tabs()->findChildren<QToolButton*>()) {
      if (arrow->isVisible()) QVERIFY2(arrow->width() >= arrowWidth, qPrintable(QString::number(arrow->width())));
    }

    // The popup answer is 1-based, so 3 picks the third entry, page index 2; an answer of 0
    // dismisses the popup.
    questions.AnswerPopup(3);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(questions.Asked().size(), 1);
    QStringList texts;
    for (const PopupEntry& entry : questions.Asked()[0].entries) texts << entry.text;
    QCOMPARE(texts, QStringList({"Every kind", "Second", "Third"}));
    // The entry for the page shown when the popup opened, the first, is ticked.
    QVERIFY(questions.Asked()[0].entries[0].checked);
    QCOMPARE(list.CurrentPage(), 2);
    QCOMPARE(list.Tabs()->currentIndex(), 2);
    // Leaving page 0 ran its leave operation once.
    QCOMPARE(v.leaves, 1);
    QCOMPARE(list.Rows()[0].label, Text(u"Delay again"));
    QVERIFY(list.List()->hasFocus());
    // The chosen tab is scrolled into the strip.
    QVERIFY(list.Tabs()->rect().intersects(list.Tabs()->tabRect(2)));

    // A dismissal picks no page, so page 2 stays.
    questions.AnswerPopup(0);  // dismissed: the page stays
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(list.CurrentPage(), 2);
    QVERIFY(questions.Unexpected().isEmpty());

    // Where every tab fits the button goes and the strip is whole.
    host.resize(1000 * dpi / 96, 320 * dpi / 96);
    // The layout is redone explicitly after the resize, before the checks.
    list.LayOut();
    QVERIFY(!button->isVisible());
    // Without the button, the tab bar takes the whole strip.
    QCOMPARE(list.Tabs()->geometry(), list.LastLayout().tabs);
  }

  void layoutScalesWithTheResolution_data() {
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("panelBottom");
    QTest::addColumn<int>("tabHeight");
    // At 96 dpi the panel ends at 56 and the tab strip is 22 high; both values double at 192.
    QTest::newRow("96 dpi") << 96 << 56 << 22;
    QTest::newRow("192 dpi") << 192 << 112 << 44;
  }

  void layoutScalesWithTheResolution() {
    QFETCH(int, dpi);
    QFETCH(int, panelBottom);
    QFETCH(int, tabHeight);
    QWidget host;
    // 240x320 at 96 dpi, 480x640 at 192.
    const int W = 240 * dpi / 96, H = 320 * dpi / 96;
    host.resize(W, H);
    Values v;
    PropertyList list(&host, ScreenScale{dpi, dpi}, 10);
    AddTestPages(list, v);
    list.ShowPage(0);
    host.show();
    list.LayOut();
    // One scaled pixel: 1 at 96 dpi, 2 at 192.
    const int one = dpi / 96;
    const ValuePanel::Layout& p = list.Panel().LastLayout();
    QCOMPARE(p.panel.y() + p.panel.height(), panelBottom);
    QCOMPARE(list.Panel().geometry(), p.panel);
    const PropertyList::Layout& l = list.LastLayout();
    // The list starts one scaled pixel below the panel (57 at 96 dpi) and ends where the tab strip
    // starts (320 - 22 = 298).
    QCOMPARE(l.list.y(), panelBottom + one);
    QCOMPARE(l.list.y() + l.list.height(), H - tabHeight);
    QCOMPARE(l.list.x(), one);
    QCOMPARE(l.list.x() + l.list.width(), W - one);
    QCOMPARE(list.Tabs()->geometry().y(), H - tabHeight);
    QCOMPARE(list.Tabs()->iconSize(), QSize(16 * dpi / 96, 16 * dpi / 96));
    // The editor line, and the button of a row with an action.
    QCOMPARE(p.editorLine, QRect(2 * one, 2 * one, W - 4 * one - 6 * one, 22 * dpi / 96));
    // Binding the path row, which has an action, puts a button on the editor line.
    list.Panel().BindRow(list.Rows().At(kPathRow));
    const ValuePanel::Layout& b = list.Panel().LastLayout();
    // At 96 dpi this is 240 - 2 - 6 - 32 = 200.
    const int editorRight = W - 2 * one - 6 * one - (26 + 6) * dpi / 96;
    QCOMPARE(b.editorLine.x() + b.editorLine.width(), editorRight);
    // The button starts 3 - 2 = 1 pixel after the editor line's end, at 201 at 96 dpi, and ends at
    // 232, where the line without a button ends.
    QCOMPARE(b.button.x(), editorRight + 3 * dpi / 96 - 2 * one);
    QCOMPARE(b.button.x() + b.button.width(), W - 2 * one - 6 * one);
    // At 96 dpi the description runs from 2 + 22 + 1 = 25 down to 55, one pixel above the panel's
    // bottom.
    QCOMPARE(b.description.y(), b.editorLine.y() + b.editorLine.height() + one);
    QCOMPARE(b.description.y() + b.description.height(), panelBottom - one);
    QCOMPARE(list.RowHeight(), 4 * dpi / 96 + 2 * QFontMetrics(list.Panel().BoldFont()).height());
    // Ten points at dpi/72 pixels per point give 13 pixels at 96 dpi and 26 at 192.
    QCOMPARE(list.Panel().BoldFont().pixelSize(), 10 * dpi / 72);
    Shot(host, dpi == 96 ? "layout-96" : "layout-192");
  }
};

}  // namespace zl::ui

// QTEST_MAIN creates the QApplication the widgets need and runs every private slot, with init and
// cleanup around each one.
QTEST_MAIN(zl::ui::PropertyListTest)
#include "property_list_test.moc"
