// The main window's settings commands on a temporary device, through the real
// widgets: the search over all pages, the marks of changed rows, resets from
// the context menus, and undo and redo of every kind of commit.
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>

#include "config/colour.h"
#include "config/config_reader.h"
#include "config/configuration.h"
#include "locale/menu_bars.h"
#include "locale/program_settings.h"
#include "locale/registry_ops.h"
#include "locale/text_lookup.h"
#include "platform/device.h"
#include "settings/settings_pages.h"
#include "settings/ui/property_list.h"
#include "settings/ui/settings_context_menu.h"
#include "settings/ui/settings_search.h"
#include "settings/ui/settings_commands.h"
#include "settings/ui/settings_tracker.h"
#include "settings/ui/value_panel.h"
#include "dialogs/editor_state.h"
#include "shell/ui/file_commands.h"
#include "shell/ui/main_window.h"
#include "dialogs/ui/scripted_questions.h"

using namespace zl;
using namespace zl::ui;

namespace {

// Device-side path of the configuration file that marksFollowEditsAndSave and
// historyEndsAtOpenAndOutlivesSave write with WriteDeviceFile and then make the editor's current
// file, so the window opens it at start.
const Text kConfigPath = u"\\Program Files\\Zelmor\\test.zcf";
// Registry key under the local machine hive that holds one hardware button's values, Name,
// Default, ResetCmd and Flags, in the form WriteButton writes them and ButtonText and ButtonFlags
// read them back.
const Text kButtonKey = u"SOFTWARE\\Microsoft\\Shell\\Keys\\40C1";

// Converts UTF-16 Text to QString so lookups and configuration values can be compared with widget
// text and item text.
QString Q(const Text& text) { return QString::fromStdU16String(text); }

// Maps a page label to its tab position for the current device's platform major version; ShowPage
// fails the test on a negative position.
int Position(unsigned pageLabel) {
  return PagePosition(pageLabel, CurrentDevice().screen.platformMajorVersion);
}

// Linear search of the shown page's rows for the first whose label equals the looked-up text of
// `label`; gives -1 when no row of that page carries it.
int RowIndex(PropertyList& list, unsigned label) {
  for (std::size_t i = 0; i < list.Rows().size(); ++i) {
    if (list.Rows()[i].label == LookupText(label)) return static_cast<int>(i);
  }
  return -1;
}

// Returns the string value `name` of the button key; after the chooser's Clear the tests expect
// Text() here, the empty string.
Text ButtonText(TextView name) {
  Text out;
  RegGetString(Hive::LocalMachine, kButtonKey, name, out, 256);
  return out;
}

// Starts at 99, which none of the tests expect (they compare with 0 and 9), so a read that leaves
// `flags` as it was cannot pass for a stored value.
std::uint32_t ButtonFlags() {
  std::uint32_t flags = 99;
  RegGetDword(Hive::LocalMachine, kButtonKey, u"Flags", flags);
  return flags;
}

// Reads the stored twocol switch of the editor key under the current user; the same 99 start tells
// an untouched value apart from the 0 and 1 the switch test expects.
std::uint32_t StoredTwocol() {
  std::uint32_t stored = 99;
  RegGetDword(Hive::CurrentUser, kEditorKey, kTwocolValue, stored);
  return stored;
}

}  // namespace

// Each test runs on a fresh temporary device: init builds the device and resets the global
// configuration, editor state and switches, the test opens a MainWindow, and cleanup drops the
// window while the device it was built on still exists. Questions the code would put to a user are
// answered from ScriptedQuestions, which the test fills before the action that asks them.
class SettingsCommandsTest : public QObject {
  Q_OBJECT

 private:
  // Lives for the whole run and serves as XDG_RUNTIME_DIR; being a member, it outlasts every
  // window the tests make.
  QTemporaryDir runtime_;
  // Per-test device root, made again in init and removed in cleanup only after the current device
  // is set to null.
  std::unique_ptr<QTemporaryDir> root_;
  // Holds the queued answers; cleanup fails the test if Unexpected() reports any question, joining
  // the entries with "; " for the failure text.
  std::unique_ptr<ScriptedQuestions> questions_;
  std::unique_ptr<MainWindow> window_;

  // These three accessors dereference window_ without a check, so they are valid only between
  // OpenWindow and cleanup.
  PropertyList& List() { return *window_->Properties(); }
  SettingsCommands& Settings() { return *window_->Settings(); }
  SettingsSearch& Search() { return Settings().Search(); }

  // Maps the device path to its host path under the temporary root, creates the parent folders,
  // and writes in binary mode so the "\r\n" line ends reach the file exactly as given.
  void WriteDeviceFile(const Text& devicePath, const std::string& bytes) {
    const auto host = *CurrentDevice().HostPath(devicePath);
    std::filesystem::create_directories(host.parent_path());
    std::ofstream(host, std::ios::binary) << bytes;
  }

  // Waits until the window is both exposed and active, so the key clicks and focus checks that
  // follow reach this window.
  void OpenWindow() {
    window_ = std::make_unique<MainWindow>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }

  // QTRY_COMPARE polls while processing events, so the page change may land after setCurrentIndex
  // returns.
  void ShowPage(unsigned label) {
    const int position = Position(label);
    QVERIFY(position >= 0);
    List().Tabs()->setCurrentIndex(position);
    QTRY_COMPARE(List().CurrentPage(), position);
  }

  // Binds the row at `index` of the page shown by tapping it.
  void Tap(int index) {
    QListView* view = List().List();
    const QModelIndex item = view->model()->index(index, 0);
    // Scrolls first so that visualRect gives an on-screen rectangle; for a row outside the
    // viewport the click at its centre would miss it.
    view->scrollTo(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
    // Compares addresses, so the panel must be bound to that very element of Rows(), not to an
    // equal copy.
    QTRY_VERIFY(List().Panel().BoundRow() == &List().Rows()[static_cast<std::size_t>(index)]);
  }

  // Types `text` over the bound row's text or number box, then leaves the
  // box with Return, as a user ends typing.
  void TypeOver(QLineEdit* box, const QString& text) {
    box->setFocus();
    // Selecting everything makes the typed text replace the old value instead of being appended to
    // it.
    box->selectAll();
    QTest::keyClicks(box, text);
    // Leaving the box ends the typing's undo step, as typingIsOneStepUntilTheBoxIsLeft relies on;
    // without Return, the next typing in the same box would join that step.
    QTest::keyClick(box, Qt::Key_Return);
  }

  // A right click on the row at `index`: the press binds it, the context
  // menu event opens its menu.
  void RightClick(int index) {
    QListView* view = List().List();
    const QModelIndex item = view->model()->index(index, 0);
    view->scrollTo(item);
    const QPoint at = view->visualRect(item).center();
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, at);
    // QTest's right click delivers only a press and a release, so the context menu event is built
    // by hand, with its global position mapped from the viewport.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &event);
  }

  // Reads a boolean role of the row's model index; a role with no data converts to false, which
  // the tests read as "not marked".
  bool Marked(int index, int role) {
    return List().Model().index(index, 0).data(role).toBool();
  }

  // Falls back to the window when nothing has focus, so the shortcut keys below always have a
  // widget to go to.
  QWidget* Focused() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : window_.get();
  }
  // Ctrl+Z and Ctrl+Y go to whichever widget holds focus, as a user's keys would, so the tests
  // cover the shortcuts from inside the text boxes and from the list alike.
  void UndoKey() { QTest::keyClick(Focused(), Qt::Key_Z, Qt::ControlModifier); }
  void RedoKey() { QTest::keyClick(Focused(), Qt::Key_Y, Qt::ControlModifier); }

  // The panel's button exists for rows with a chooser; the check makes a test fail here rather
  // than click a hidden button.
  void PressButton() {
    QPushButton* button = List().Panel().Button();
    QVERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
  }

  // Sets up one button with its command and reset command and Flags 0; the tests then expect Flags
  // back at 0 after an undo or a reset, and 9 after the chooser's Clear.
  void WriteButton(TextView command, TextView reset) {
    RegSetString(Hive::LocalMachine, kButtonKey, u"Name", u"Button 1");
    RegSetString(Hive::LocalMachine, kButtonKey, u"Default", command);
    RegSetString(Hive::LocalMachine, kButtonKey, u"ResetCmd", reset);
    RegSetDword(Hive::LocalMachine, kButtonKey, u"Flags", 0);
  }

 private slots:
  // Points the runtime directory at a private temporary folder for the whole run, before any
  // window is made.
  void initTestCase() { qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8()); }

  void init() {
    root_ = std::make_unique<QTemporaryDir>();
    SetCurrentDevice(std::make_unique<Device>(root_->path().toStdString()));
    // The program folder must exist on the host side before a window is built on this device.
    std::filesystem::create_directories(*CurrentDevice().HostPath(CurrentDevice().ProgramFolder()));
    // Configuration, editor state and switches are globals that persist from test to test, so each
    // one is reset to its default here.
    Config() = DefaultConfiguration();
    Editor() = EditorState();
    Switches() = ProgramSwitches();
    // Its default is 0, so this switch shows as changed in the changed-only filter; that is why
    // the filter tests count one more row than they set themselves.
    Switches().notask = 1;
    questions_ = std::make_unique<ScriptedQuestions>();
  }

  void cleanup() {
    // The window goes before the scripted questions are checked, so anything it asks while closing
    // is counted too.
    window_.reset();
    QVERIFY2(questions_->Unexpected().isEmpty(), qPrintable(questions_->Unexpected().join("; ")));
    questions_.reset();
    SetCurrentDevice(nullptr);
    root_.reset();
  }

  // --- Search -------------------------------------------------------------

  void searchFindsLabelsAndValuesOnEveryPage_data() {
    // Each row gives a query, the page expected to hold the single match, and the label of the
    // matching row.
    QTest::addColumn<QString>("query");
    QTest::addColumn<unsigned>("page");
    QTest::addColumn<unsigned>("label");
    // A label on another page than the one shown, typed in another case.
    QTest::newRow("label") << "SEPARATOR HEIGHT" << unsigned{kMenuPage} << 28u;
    // A shown value: the sound file's name.
    QTest::newRow("value") << "klänge" << unsigned{kGeneralSettingsPage} << 37u;
    // A colour row's value.
    QTest::newRow("colour") << "1,2,3" << unsigned{kColorsPage} << 41u;
  }

  void searchFindsLabelsAndValuesOnEveryPage() {
    QFETCH(QString, query);
    QFETCH(unsigned, page);
    QFETCH(unsigned, label);
    // These values make the "value" and "colour" rows match on shown values rather than on labels.
    Config().notifySound = u"\\Windows\\Klänge\\shot.wav";
    Config().htColor = ColourFromText(u"1,2,3");
    OpenWindow();
    // Starts on another page with a row bound, so the search must switch pages and rebind.
    ShowPage(kFontsPage);
    Tap(0);

    // Ctrl+F is sent to the list, not to a box, and must both open the search and move focus into
    // its box.
    QTest::keyClick(List().List(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(Search().IsOpen());
    QCOMPARE(QApplication::focusWidget(), Search().Box());
    // Typed as an input method enters it (key clicks carry ASCII only).
    Search().Box()->insert(query);

    QListWidget* results = Search().Results();
    QCOMPARE(results->count(), 1);
    const QString pageTitle = Q(LookupText(page));
    // A result's text is the row label, a newline, the page title and ": ", followed by the row's
    // shown value, which this check leaves open.
    QVERIFY2(results->item(0)->text().startsWith(Q(LookupText(label)) + "\n" + pageTitle + ": "),
             qPrintable(results->item(0)->text()));
    QVERIFY(!Search().NoMatch()->isVisible());

    // Return goes to the page and binds the row, as a tap on it would.
    QTest::keyClick(Search().Box(), Qt::Key_Return);
    QVERIFY(!Search().IsOpen());
    // After Return the shown page, the bound row, the list's current row and the focus all have to
    // agree on the found row.
    QCOMPARE(List().CurrentPage(), Position(page));
    const int row = RowIndex(List(), label);
    QVERIFY(List().Panel().BoundRow() == &List().Rows()[static_cast<std::size_t>(row)]);
    QCOMPARE(List().List()->currentIndex().row(), row);
    QCOMPARE(QApplication::focusWidget(), List().List());
  }

  void searchWithoutMatchAndEscapeLeaveEverythingAsItWas() {
    OpenWindow();
    ShowPage(kIndicatorPage);
    Tap(1);
    QLineEdit* text = List().Panel().TextBox();
    text->setFocus();
    // The typing is committed at once, so before already holds "abc"; the final comparison shows
    // the search changed nothing further.
    QTest::keyClicks(text, "abc");
    const Text before = Config().batteryMenu;

    QTest::keyClick(text, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(Search().IsOpen());
    QTest::keyClicks(Search().Box(), "no such setting");
    QCOMPARE(Search().Results()->count(), 0);
    QVERIFY(Search().NoMatch()->isVisible());
    QTest::keyClick(Search().Box(), Qt::Key_Return);  // nothing to go to
    // Return with no results has nowhere to go, so the search stays open.
    QVERIFY(Search().IsOpen());

    QTest::keyClick(Search().Box(), Qt::Key_Escape);
    QVERIFY(!Search().IsOpen());
    QCOMPARE(List().CurrentPage(), Position(kIndicatorPage));
    QVERIFY(List().Panel().BoundRow() == &List().Rows()[1]);
    // Escape gives focus back to the very box that had it, with the typed text kept.
    QCOMPARE(QApplication::focusWidget(), text);
    QCOMPARE(text->text(), QStringLiteral("abc"));
    QCOMPARE(Config().batteryMenu, before);
  }

  // --- Marks --------------------------------------------------------------

  void marksFollowEditsAndSave() {
    // The file sets row 0's colour away from its default, so row 0 differs from the default while
    // nothing has changed since the file was opened.
    WriteDeviceFile(kConfigPath, "#bgcolor 1,2,3\r\n");
    Editor().currentFile = kConfigPath;
    OpenWindow();
    ShowPage(kColorsPage);
    using M = PropertyListModel;
    // The file's value differs from the default, but is not changed since
    // it was opened.
    QVERIFY(Marked(0, M::kDiffersFromDefaultRole));
    QVERIFY(!Marked(0, M::kChangedSinceSaveRole));
    QVERIFY(!Marked(1, M::kDiffersFromDefaultRole));
    const QString defaultText = Q(ColourToText(DefaultConfiguration().bgColor));
    // A row that differs from its default shows the default in its tooltip; a row at its default
    // has no tooltip at all.
    QCOMPARE(List().Model().index(0, 0).data(Qt::ToolTipRole).toString(), "Default: " + defaultText);
    QVERIFY(!List().Model().index(1, 0).data(Qt::ToolTipRole).isValid());

    Tap(1);
    // No selection first, so "9" is appended to row 1's text and the value leaves both the default
    // and the value at open.
    QTest::keyClicks(List().Panel().TextBox(), "9");
    QVERIFY(Marked(1, M::kDiffersFromDefaultRole));
    QVERIFY(Marked(1, M::kChangedSinceSaveRole));
    QVERIFY(List().Model().index(1, 0).data(Qt::ToolTipRole).toString().contains(
        "Changed since the file was opened or saved"));

    // Saving clears the changed-since-save mark but keeps the differs-from-default mark, since the
    // value is still not the default.
    QCOMPARE(SaveConfigurationCommand(*window_), SaveOutcome::kWritten);
    QVERIFY(Marked(1, M::kDiffersFromDefaultRole));
    QVERIFY(!Marked(1, M::kChangedSinceSaveRole));

    // Back at the value of the save: no mark of a change.
    QLineEdit* box = List().Panel().TextBox();
    // Backspace then '9' returns the text to the saved value, so the mark comes from comparing
    // with the saved value, not from whether an edit happened.
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, '9');
    QVERIFY(!Marked(1, M::kChangedSinceSaveRole));
  }

  void changedOnlyFilterListsMarkedRowsOfAllPages() {
    Config().windowX = 5;
    Config().fontSize = 12;
    Config().menuFile = u"other.zmm";  // no default: never listed as changed
    OpenWindow();
    QAction* filter = nullptr;
    // The action is found by its data, the command number, rather than by its text; the last match
    // wins if several carry it.
    for (QAction* action : window_->menuBar()->findChildren<QAction*>()) {
      if (action->data().toUInt() == kChangedOnlyCommand) filter = action;
    }
    QVERIFY(filter && filter->isCheckable());
    // Triggering the checkable action opens the search with the changed-only box already checked.
    filter->trigger();
    QVERIFY(Search().IsOpen());
    QVERIFY(Search().ChangedOnlyBox()->isChecked());
    QStringList shown;
    for (int i = 0; i < Search().Results()->count(); ++i) shown << Search().Results()->item(i)->text();
    // The start switch the tests set counts too: its default is 0.
    QCOMPARE(shown, QStringList({"Open settings editor without ask\nGeneral Settings: Yes",
                                 "Position (x-axis)\nActivation Area: 5", "Menu font size\nFonts: 12"}));
    // Typing narrows the filtered rows.
    QTest::keyClicks(Search().Box(), "font");
    QCOMPARE(Search().Results()->count(), 1);
    // A second trigger unchecks the filter again.
    filter->trigger();
    QVERIFY(!Search().ChangedOnlyBox()->isChecked());
  }

  // --- Reset --------------------------------------------------------------

  void resetColourRowCommitsTheDefault() {
    Config().slColor = ColourFromText(u"9,9,9");
    OpenWindow();
    ShowPage(kColorsPage);
    // The answer is queued before the right click, because the menu is shown through the scripted
    // questions, which pick the queued entry.
    questions_->AnswerPopup(SettingsContextMenu::kResetRow);
    RightClick(2);
    QCOMPARE(questions_->Asked().size(), 1);
    const auto& entries = questions_->Asked().front().entries;
    // Three entries: the row reset first and the page reset last; only those two are checked here.
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries[0].text, QStringLiteral("Reset to default"));
    QVERIFY(entries[0].enabled);
    QCOMPARE(entries[2].text, QStringLiteral("Reset page to defaults"));
    QCOMPARE(Config().slColor, DefaultConfiguration().slColor);
    // The reset updates the bound panel's text box as well as the configuration.
    QCOMPARE(List().Panel().TextBox()->text(), Q(ColourToText(DefaultConfiguration().slColor)));
    QVERIFY(!Marked(2, PropertyListModel::kDiffersFromDefaultRole));

    // A row at its default offers no reset.
    questions_->AnswerPopup(0);
    RightClick(3);
    QVERIFY(!questions_->Asked().last().entries[0].enabled);
  }

  void resetHardwareButtonWritesItsResetCommand() {
    WriteButton(u"\\Windows\\game.exe", u"\\Windows\\calendar.exe");
    OpenWindow();
    ShowPage(kHardwareButtonsPage);
    QVERIFY(Marked(0, PropertyListModel::kDiffersFromDefaultRole));
    // For a button, the default shown in the tooltip is its reset command, not a fixed value.
    QCOMPARE(List().Model().index(0, 0).data(Qt::ToolTipRole).toString(),
             QStringLiteral("Default: \\Windows\\calendar.exe"));
    // Flags are changed after the window opened, so the reset must write Flags 0 back itself.
    RegSetDword(Hive::LocalMachine, kButtonKey, u"Flags", 9);
    questions_->AnswerPopup(SettingsContextMenu::kResetRow);
    Tap(0);
    // The Menu key opens the menu of the bound row without any click.
    QTest::keyClick(List().List(), Qt::Key_Menu);
    QCOMPARE(questions_->Asked().size(), 1);
    QCOMPARE(ButtonText(u"Default"), Text(u"\\Windows\\calendar.exe"));
    QCOMPARE(ButtonFlags(), 0u);
    QCOMPARE(List().Rows()[0].display, Text(u"\\Windows\\calendar.exe"));
  }

  void resetPresetRowAndPageAfterTheQuestion() {
    Config().windowX = 40;
    Config().windowY = 50;
    OpenWindow();
    ShowPage(kActivationAreaPage);
    const int x = RowIndex(List(), 5);
    const int y = RowIndex(List(), 6);
    questions_->AnswerPopup(SettingsContextMenu::kResetRow);
    // The row reset touches only its own row: windowX returns to the default while windowY keeps
    // 50.
    RightClick(x);
    QCOMPARE(Config().windowX, DefaultConfiguration().windowX);
    QCOMPARE(Config().windowY, 50);

    // The page's reset asks first; No keeps every value.
    questions_->AnswerPopup(SettingsContextMenu::kResetPage);
    // No is queued for the page reset's question, so every value stays.
    questions_->AnswerMessage(kAnswerNo);
    RightClick(y);
    QCOMPARE(questions_->Asked().last().text,
             QStringLiteral("Reset every setting of the page \"Activation Area\" to its default?"));
    QCOMPARE(Config().windowY, 50);
    // From the tab strip, Yes resets the page.
    questions_->AnswerPopup(SettingsContextMenu::kResetPage);
    questions_->AnswerMessage(kAnswerYes);
    // A context menu event on the tab strip at (5, 5) opens the page menu; the queued Yes then
    // lets the reset go through.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), List().Tabs()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(List().Tabs(), &event);
    QCOMPARE(Config().windowY, DefaultConfiguration().windowY);
    // Every queued answer has been used, so each question above was really asked.
    QCOMPARE(questions_->Pending(), std::size_t{0});
  }

  void tapAndHoldOpensTheRowMenu() {
    OpenWindow();
    QListView* view = List().List();
    const QPoint at = view->visualRect(view->model()->index(1, 0)).center();
    questions_->AnswerPopup(0);
    // Press without release: QTRY_COMPARE keeps processing events while the button is held, until
    // the hold opens the row menu.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
    QTRY_COMPARE(questions_->Asked().size(), 1);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
    // The hold also binds the row it was made on.
    QVERIFY(List().Panel().BoundRow() == &List().Rows()[1]);
  }

  // --- Undo and redo ------------------------------------------------------

  void typingIsOneStepUntilTheBoxIsLeft() {
    OpenWindow();
    ShowPage(kIndicatorPage);
    Tap(1);  // "Indicator menu (optional)"
    QLineEdit* box = List().Panel().TextBox();
    box->setFocus();
    QTest::keyClicks(box, "abc");
    QCOMPARE(Config().batteryMenu, Text(u"abc"));
    QVERIFY(Settings().Tracker().CanUndo());
    // Ctrl+Z in the box takes back the whole typing, not one keystroke.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Config().batteryMenu, Text());
    QCOMPARE(List().Panel().TextBox()->text(), QString());
    // Nothing is left to undo, so the three keystrokes made a single step.
    QVERIFY(!Settings().Tracker().CanUndo());
    RedoKey();
    QCOMPARE(Config().batteryMenu, Text(u"abc"));
    QCOMPARE(List().Panel().TextBox()->text(), QStringLiteral("abc"));

    // Typing in two rows gives two steps.
    Tap(10);  // "Draw border for indicator"... a choice
    Tap(11);  // "Refresh interval (seconds)"
    TypeOver(List().Panel().NumberBox(), "30");
    Tap(1);
    TypeOver(List().Panel().TextBox(), "m.zmm");
    UndoKey();
    // The first undo takes back "m.zmm" and returns the text to "abc", the value the redo
    // restored; the interval is still 30.
    QCOMPARE(Config().batteryMenu, Text(u"abc"));
    QCOMPARE(Config().batteryInterval, 30);
    UndoKey();
    QCOMPARE(Config().batteryInterval, DefaultConfiguration().batteryInterval);
    // Undoing a step binds the row the step belongs to again, here row 11.
    QCOMPARE(List().Panel().BoundRow(), &List().Rows()[11]);
  }

  void switchChoiceIsWrittenBackAtOnce() {
    OpenWindow();
    Tap(RowIndex(List(), 20057));  // "Full command in menu editor"
    // Index 1 of the drop-down stores 1, written to the registry at once, not at save.
    List().Panel().DropDown()->setCurrentIndex(1);
    QCOMPARE(StoredTwocol(), 1u);
    UndoKey();
    QCOMPARE(Switches().twocol, 0u);
    // Undo writes the earlier value back to the registry as well as to Switches().
    QCOMPARE(StoredTwocol(), 0u);
    QCOMPARE(List().Panel().DropDown()->currentIndex(), 0);
    RedoKey();
    QCOMPARE(Switches().twocol, 1u);
    QCOMPARE(StoredTwocol(), 1u);
  }

  void presetIsOneStep() {
    // A bitmap is set so that the preset's clearing of it shows, and its return on undo.
    Config().windowBitmap = u"area.png";
    OpenWindow();
    ShowPage(kActivationAreaPage);
    Tap(RowIndex(List(), 5));
    questions_->AnswerPopup(2);  // "Left line"
    PressButton();
    QCOMPARE(Config().windowX, 0);
    QCOMPARE(Config().windowWidth, 1);
    QCOMPARE(Config().windowBorder, 0);
    // One preset sets position, width, border and bitmap together.
    QCOMPARE(Config().windowBitmap, Text());

    // The command path gives the same undo as the shortcut keys.
    Settings().Command(kUndoCommand);
    const Configuration defaults = DefaultConfiguration();
    QCOMPARE(Config().windowX, defaults.windowX);
    QCOMPARE(Config().windowY, defaults.windowY);
    QCOMPARE(Config().windowWidth, defaults.windowWidth);
    QCOMPARE(Config().windowHeight, defaults.windowHeight);
    QCOMPARE(Config().windowBorder, defaults.windowBorder);
    QCOMPARE(Config().windowBitmap, Text(u"area.png"));
    // All of the preset's changes came back in one undo, so no step is left.
    QVERIFY(!Settings().Tracker().CanUndo());
    Settings().Command(kRedoCommand);
    QCOMPARE(Config().windowX, 0);
    QCOMPARE(Config().windowWidth, 1);
    QCOMPARE(Config().windowBitmap, Text());
  }

  void colourChooserIsOneStep() {
    OpenWindow();
    ShowPage(kColorsPage);
    Tap(4);  // "Icon background"
    // The colour is queued before the button is pressed, because the chooser asks through the
    // scripted questions.
    questions_->AnswerColour(QStringLiteral("7,8,9"));
    PressButton();
    QCOMPARE(Config().ibColor, ColourFromText(u"7,8,9"));
    UndoKey();
    QCOMPARE(Config().ibColor, DefaultConfiguration().ibColor);
    QCOMPARE(List().Panel().TextBox()->text(), Q(ColourToText(DefaultConfiguration().ibColor)));
    RedoKey();
    QCOMPARE(Config().ibColor, ColourFromText(u"7,8,9"));
    // Redo updates the row's shown value as well as the configuration.
    QCOMPARE(List().Rows()[4].display, Text(u"7,8,9"));
  }

  void chooserAndResetOfAButtonUndoInTheRegistry() {
    WriteButton(u"\\Windows\\game.exe", u"\\Windows\\calendar.exe");
    OpenWindow();
    ShowPage(kHardwareButtonsPage);
    Tap(0);
    questions_->AnswerPopup(4);  // "Clear"
    // Clear empties Default and sets Flags to 9.
    PressButton();
    QCOMPARE(ButtonText(u"Default"), Text());
    QCOMPARE(ButtonFlags(), 9u);
    // Undo restores both registry values, the command and Flags 0, and the row's shown value too.
    UndoKey();
    QCOMPARE(ButtonText(u"Default"), Text(u"\\Windows\\game.exe"));
    QCOMPARE(ButtonFlags(), 0u);
    QCOMPARE(List().Rows()[0].display, Text(u"\\Windows\\game.exe"));

    questions_->AnswerPopup(SettingsContextMenu::kResetRow);
    // A reset through the row menu is a step of its own, undone and redone in the registry like
    // the chooser.
    RightClick(0);
    QCOMPARE(ButtonText(u"Default"), Text(u"\\Windows\\calendar.exe"));
    UndoKey();
    QCOMPARE(ButtonText(u"Default"), Text(u"\\Windows\\game.exe"));
    RedoKey();
    QCOMPARE(ButtonText(u"Default"), Text(u"\\Windows\\calendar.exe"));
  }

  void historyEndsAtOpenAndOutlivesSave() {
    // The file opens with font size 14, so 14 is the value an undo returns to.
    WriteDeviceFile(kConfigPath, "#FontSize 14\r\n");
    Editor().currentFile = kConfigPath;
    OpenWindow();
    ShowPage(kFontsPage);
    Tap(1);  // "Menu font size"
    // The drop-down's entries start at size 4, so index 16 stands for size 20, as the next line
    // checks.
    List().Panel().DropDown()->setCurrentIndex(20 - 4);
    QCOMPARE(Config().fontSize, 20);
    QCOMPARE(SaveConfigurationCommand(*window_), SaveOutcome::kWritten);
    // Saving does not clear the history: the change made before the save can still be undone.
    QVERIFY(Settings().Tracker().CanUndo());
    UndoKey();
    QCOMPARE(Config().fontSize, 14);
    RedoKey();
    QCOMPARE(Config().fontSize, 20);

    // Reopening asks for the file and then a yes-or-no question, answered No here.
    questions_->AnswerFile(Q(kConfigPath));
    questions_->AnswerMessage(kAnswerNo);  // not as default
    OpenConfiguration(*window_);
    // The reopened file holds the saved 20, and opening clears both undo and redo.
    QCOMPARE(Config().fontSize, 20);
    QVERIFY(!Settings().Tracker().CanUndo());
    QVERIFY(!Settings().Tracker().CanRedo());
  }

  // --- Keyboard and accessibility ----------------------------------------

  void keyboardAloneReachesSearchFilterAndContextMenu() {
    // A value off its default, so the filter finds it alongside the start switch.
    Config().topNums = 3;
    OpenWindow();
    QListView* view = List().List();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), Search().Box());
    // Tab reaches the filter; Space turns it on.
    QTest::keyClick(Search().Box(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Search().ChangedOnlyBox());
    QTest::keyClick(Search().ChangedOnlyBox(), Qt::Key_Space);
    QVERIFY(Search().ChangedOnly());
    // Two results: this row and the start switch set in init.
    QCOMPARE(Search().Results()->count(), 2);  // with the switch the tests set
    // Back in the box, Down reaches the results, Return goes there.
    QTest::keyClick(Search().ChangedOnlyBox(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), Search().Box());
    // Down from the box moves focus into the results; the next Down selects the second result,
    // whose row the checks below expect on the Menu page.
    QTest::keyClick(Search().Box(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), Search().Results());
    QTest::keyClick(Search().Results(), Qt::Key_Down);
    QTest::keyClick(Search().Results(), Qt::Key_Return);
    QCOMPARE(List().CurrentPage(), Position(kMenuPage));
    const int row = RowIndex(List(), 20043);
    QCOMPARE(List().Panel().BoundRow(), &List().Rows()[static_cast<std::size_t>(row)]);
    QCOMPARE(QApplication::focusWidget(), view);
    // The Menu key opens the bound row's menu; resetting it is a step.
    questions_->AnswerPopup(SettingsContextMenu::kResetRow);
    QTest::keyClick(view, Qt::Key_Menu);
    QCOMPARE(Config().topNums, DefaultConfiguration().topNums);
    // After the menu closes, focus is back on the list.
    QCOMPARE(QApplication::focusWidget(), view);
    UndoKey();
    QCOMPARE(Config().topNums, 3);
  }

  void searchControlsAndEditEntriesAreNamed() {
    OpenWindow();
    Settings().Command(kFindSettingCommand);
    for (QWidget* widget : {static_cast<QWidget*>(Search().Box()), static_cast<QWidget*>(Search().Results()),
                            static_cast<QWidget*>(Search().ChangedOnlyBox())}) {
      QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
      QVERIFY(face);
      // Every search control must carry an accessible name; the widget's object name identifies a
      // failure.
      QVERIFY2(!face->text(QAccessible::Name).isEmpty(), qPrintable(widget->objectName()));
    }
    QStringList edit;
    // The edit entries are looked for in the menu bar's second menu.
    QMenu* menu = window_->menuBar()->actions().at(1)->menu();
    for (QAction* action : menu->actions()) {
      // Separators are skipped, so the positions below count only real entries.
      if (!action->isSeparator()) edit << action->text();
    }
    QCOMPARE(edit.mid(0, 4), QStringList({"Undo", "Redo", "Find setting...", "Show changed settings only"}));
    QCOMPARE(edit.at(4), QStringLiteral("Menu editor"));
  }
};

// Creates the application and runs every private slot in order, with init and cleanup around each
// test.
QTEST_MAIN(SettingsCommandsTest)
#include "settings_commands_test.moc"
