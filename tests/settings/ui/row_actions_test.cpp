// The row actions driven through the real property list: a tap binds a row,
// a click on its "..." button runs the action, and the scripted questions
// answer the popups and dialogs. One table holds every action's main path,
// its dismissal and the edge cases; the cases differ only in data.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <filesystem>

#include "config/config_fields.h"
#include "config/configuration.h"
#include "dialogs/editor_state.h"
#include "dialogs/ui/scripted_questions.h"
#include "locale/registry_ops.h"
#include "locale/text_lookup.h"
#include "platform/device.h"
#include "platform/device_screen.h"
#include "settings/hardware_buttons_page.h"
#include "settings/settings_pages.h"
#include "settings/ui/property_list.h"
#include "settings/ui/row_actions.h"
#include "test_support.h"

namespace zl::ui {
namespace {

// Position maps this value to the last page, where MakeList adds the Save shortcut page after all
// of the platform's pages.
constexpr unsigned kShortcutPage = 1;  // the test's stand-in for the Save shortcut window
// On several rows, a file chosen in this folder is stored by its bare name, such as "tools.zmm";
// the hardware-button rows keep the full path.
const QString kFolder = QStringLiteral("\\Program Files\\Zelmor\\");

// The command lines of the Save shortcut window's two rows.
struct ShortcutValues {
  // Bound to the page's two text rows of capacity 260; init seeds the command and empties the
  // file.
  Text command;
  Text file;
};

// Joins the buttons key and a subkey such as "40C1", as the key read under the local machine hive.
Text ButtonKey(const QString& subkey) { return Text(kButtonsKey) + u"\\" + subkey.toStdU16String(); }

// "Default/Flags" of a button's key; "-" for a missing Flags.
QString ButtonState(const QString& subkey) {
  // An empty or missing Default gives an empty part before the slash, as in "/9".
  Text command;
  // Reads at most 256 units.
  RegGetString(Hive::LocalMachine, ButtonKey(subkey), u"Default", command, 256);
  std::uint32_t flags = 0;
  const bool hasFlags = RegGetDword(Hive::LocalMachine, ButtonKey(subkey), u"Flags", flags);
  return QString::fromStdU16String(command) + "/" + (hasFlags ? QString::number(flags) : "-");
}

// Request flags as letters (m must exist, f fixed folder, d folder choice),
// the start folder, the filter.
QString RequestText(const FileRequest& r) {
  // For example, a must-exist folder choice that starts in \My Documents with the filter *.* gives
  // "md;\My Documents;*.*".
  QString flags;
  if (r.mustExist) flags += 'm';
  if (r.fixedFolder) flags += 'f';
  if (r.folderChoice) flags += 'd';
  return flags + ";" + QString::fromStdU16String(r.startFolder) + ";" + QString::fromStdU16String(r.filter);
}

// What `zelmorctl reg get` prints for a value of a button's key.
QString RegGet(const std::filesystem::path& root, const QString& subkey, const QString& name) {
  // Runs the separate command-line tool on the temporary device's root, so the check reads what
  // was actually stored.
  QProcess ctl;
  ctl.start(ZELMORCTL, {"--root", QString::fromStdString(root.string()), "reg", "get",
                        "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shell\\Keys\\" + subkey, name});
  // A tool that hangs yields a text that fails any comparison, so the run does not block.
  if (!ctl.waitForFinished(30000)) return "zelmorctl did not finish";
  // The output is trimmed, for example "REG_SZ xy" or "REG_DWORD 0x00000009 (9)"; an empty string
  // value prints just "REG_SZ".
  return QString::fromUtf8(ctl.readAllStandardOutput()).trimmed();
}

// Gives entry ids with their texts, as in "1 Menu...|2 File...", so ids that are out of display
// order show in the comparison.
QString EntriesText(const QList<PopupEntry>& entries) {
  QStringList texts;
  for (const PopupEntry& e : entries) texts << QString::number(e.id) + " " + e.text;
  return texts.join('|');
}

class RowActionsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::TempDevice> device_;
  // Has no parent and is shown as its own window; cleanup resets it before the device.
  std::unique_ptr<PropertyList> list_;
  // The Save shortcut page binds its rows to these members through this, so they must outlive
  // every fill of that page.
  ShortcutValues shortcut_;

  // Every settings page of the platform, as the main window adds them, then
  // the stand-in for the Save shortcut window.
  void MakeList(int version) {
    // 96x96 dpi, so chooser positions and preset sizes come out in plain pixels.
    list_ = std::make_unique<PropertyList>(nullptr, ScreenScale{96, 96});
    for (const SettingsPage* page : PagesForPlatform(version)) {
      // Each tab shows the page's numeric label as text; only the screenshots slot looks up the
      // real titles.
      list_->AddPage(QString::number(page->label), page->fill);
    }
    list_->AddPage(QStringLiteral("Save shortcut"), [this](PageRows& rows) {
      auto command = MakeBoundRow(RowKind::kText, &shortcut_.command, 260, u"Zelmor command");
      command->action = RowAction::kCommandChooser;
      rows.AddRow(std::move(command));
      auto file = MakeBoundRow(RowKind::kText, &shortcut_.file, 260, u"Shortcut filename");
      file->action = RowAction::kShortcutFileChooser;
      rows.AddRow(std::move(file));
      return 0;
    });
    // Installs the real action handler, so each click on the button runs the choosers, and the
    // scripted answers take their questions.
    list_->SetActionHandler(RunRowAction);
    list_->resize(480, 640);
    list_->show();
  }

  int Position(unsigned page) const {
    // Every other page's position depends on the platform version of the current device screen.
    if (page == kShortcutPage) return list_->PageCount() - 1;
    return PagePosition(page, CurrentDevice().screen.platformMajorVersion);
  }

  // Shows the page and taps its row.
  void Tap(unsigned page, int row) {
    QCOMPARE(list_->SwitchToPage(Position(page)), 0);
    QListView* view = list_->List();
    // Setting the current index and then calling BindSelectedRow binds at once, without waiting
    // for the queued binding that a real tap goes through.
    view->setCurrentIndex(view->model()->index(row, 0));
    list_->BindSelectedRow();
    QVERIFY(list_->Panel().BoundRow());
  }

  // The value of a field name: a configuration field, "button:KEY" (the
  // button's Default/Flags), "shortcut:command" or "shortcut:file".
  QString Value(const QString& name) {
    // "button:" is 7 characters long, so mid(7) leaves the subkey, such as "40C2".
    if (name.startsWith("button:")) return ButtonState(name.mid(7));
    if (name == "shortcut:command") return QString::fromStdU16String(shortcut_.command);
    if (name == "shortcut:file") return QString::fromStdU16String(shortcut_.file);
    const ConfigField* field = FindConfigField(name.toStdString());
    // An unknown name gives a text that cannot equal any expected value, so a misspelt field in
    // the table fails visibly.
    if (!field) return "no field " + name;
    // Field values come back in the configuration's text form; colours, for example, read as
    // "0x001E140A".
    return QString::fromStdString(FieldValueText(Config(), *field));
  }
  QString Values(const QStringList& names) {
    QStringList values;
    for (const QString& n : names) values << Value(n);
    // Joined with "," in the order of the names, to match the table's expected column.
    return values.join(',');
  }

  // Each answer is "kind|arg|arg". "popup|N" answers a popup with entry id N, and 0 dismisses it.
  // "file|PATH" answers a file dialog, where an empty PATH is an empty answer and not a cancel.
  // "icon|LIB|N" answers the icon chooser, and the "no" forms cancel.
  static void Queue(ScriptedQuestions& script, const QStringList& answers) {
    for (const QString& answer : answers) {
      const QStringList a = answer.split('|');
      // Answers are queued in order; the case later checks that none is left unused.
      if (a[0] == "popup") script.AnswerPopup(a[1].toInt());
      else if (a[0] == "file") script.AnswerFile(a[1]);
      else if (a[0] == "nofile") script.CancelFile();
      else if (a[0] == "icon") script.AnswerIcon(a[1], a[2].toInt());
      else if (a[0] == "noicon") script.CancelIcon();
      else if (a[0] == "colour") script.AnswerColour(a[1]);
      else if (a[0] == "nocolour") script.CancelColour();
      else if (a[0] == "message") script.AnswerMessage(a[1].toInt());
      else QFAIL(qPrintable("bad script entry " + answer));
    }
  }

 private slots:
  void init() {
    // A fresh temporary device for each case, so registry writes and files do not carry over from
    // one case to the next.
    device_ = std::make_unique<test::TempDevice>();
    // The global configuration is reset for every case, and again in cleanup.
    Config() = DefaultConfiguration();
    // The folder where file requests start, as the "\My Documents" in the expected requests shows.
    Editor().fileDialogFolder = u"\\My Documents";
    shortcut_ = {u":ZELMOR #TASKS", u""};
    // Two buttons: one with a reset command, one without.
    RegSetString(Hive::LocalMachine, ButtonKey("40C1"), u"Name", u"Button 1");
    RegSetString(Hive::LocalMachine, ButtonKey("40C1"), u"Default", u"\\Windows\\tasks.exe");
    RegSetString(Hive::LocalMachine, ButtonKey("40C1"), u"ResetCmd", u"\\Windows\\calendar.exe");
    RegSetString(Hive::LocalMachine, ButtonKey("40C2"), u"Name", u"Button 2");
    RegSetString(Hive::LocalMachine, ButtonKey("40C2"), u"Default", u"x");
    // These two names are what the "New" item's popup lists; answer 2 picks "Contact".
    RegSetString(Hive::LocalMachine, u"\\Software\\Microsoft\\Shell\\Extensions\\NewMenu\\{1}", u"",
                 u"Appointment");
    RegSetString(Hive::LocalMachine, u"\\Software\\Microsoft\\Shell\\Extensions\\NewMenu\\{2}", u"",
                 u"Contact");
  }
  void cleanup() {
    // The list goes first, while the device it was built over still exists.
    list_.reset();
    device_.reset();
    Config() = DefaultConfiguration();
  }

  // A change through the button chooser shows the Hardware Buttons page
  // again at its position: 9 with the Task switch panel page, 8 without.
  void buttonChooserShowsThePageAgainAtItsPosition_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("position");
    QTest::newRow("with task switch panel") << 5 << 9;
    QTest::newRow("platform 3") << 3 << 8;
  }
  void buttonChooserShowsThePageAgainAtItsPosition() {
    QFETCH(int, version);
    QFETCH(int, position);
    // The version must be in the device screen key before LoadDeviceScreen, since Position reads
    // it from the current device.
    RegSetDword(Hive::LocalMachine, kDeviceScreenKey, u"PlatformMajorVersion", static_cast<std::uint32_t>(version));
    LoadDeviceScreen(CurrentDevice());
    MakeList(version);
    QCOMPARE(Position(kHardwareButtonsPage), position);
    // Row 1 is button 40C2, whose Default is "x".
    Tap(kHardwareButtonsPage, 1);
    ScriptedQuestions questions;
    questions.AnswerPopup(4);  // Clear
    // Clearing empties Default and writes Flags 9, and the page is shown again with no row bound.
    QTest::mouseClick(list_->Panel().Button(), Qt::LeftButton);
    QCOMPARE(list_->CurrentPage(), position);
    QCOMPARE(list_->Panel().BoundRow(), nullptr);
    QCOMPARE(ButtonState("40C2"), QStringLiteral("/9"));
    QCOMPARE(RegGet(device_->Root(), "40C2", "Default"), QStringLiteral("REG_SZ"));
    QCOMPARE(RegGet(device_->Root(), "40C2", "Flags"), QStringLiteral("REG_DWORD 0x00000009 (9)"));
    // The rows were read anew: the cleared button shows an empty command.
    QCOMPARE(list_->Rows().size(), std::size_t{2});
    // Row 1 now shows the cleared command; row 0 still shows its registry Default.
    QCOMPARE(list_->Rows()[1].display, Text());
    QCOMPARE(list_->Rows()[0].display, Text(u"\\Windows\\tasks.exe"));
  }

  // Tapping from row to row writes a button only when its text was changed:
  // a cleared button keeps Flags 9 when the user moves on, an edited one is
  // stored with Flags 0.
  void movingOnWritesAButtonOnlyWhenItsTextChanged() {
    MakeList(5);
    Tap(kHardwareButtonsPage, 1);
    ScriptedQuestions questions;
    questions.AnswerPopup(4);  // Clear
    QTest::mouseClick(list_->Panel().Button(), Qt::LeftButton);
    QCOMPARE(ButtonState("40C2"), QStringLiteral("/9"));
    QListView* view = list_->List();
    const auto tapRow = [&](int row) {
      // A real mouse tap rather than Tap(), so binding goes through the list's queued path, which
      // the QTRY waits for.
      QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, 0)).center());
      QTRY_COMPARE(list_->Panel().BoundRow(), &list_->Rows()[static_cast<std::size_t>(row)]);
    };
    // Leaving and binding the cleared row again must not write it back, so its Flags stay 9 and
    // 40C1 gains no Flags.
    tapRow(1);
    tapRow(0);
    tapRow(1);
    QCOMPARE(ButtonState("40C2"), QStringLiteral("/9"));
    QCOMPARE(ButtonState("40C1"), QStringLiteral("\\Windows\\tasks.exe/-"));
    // The box is empty after the clear, so one key makes the command "z" and writes Flags 0.
    QTest::keyClicks(list_->Panel().TextBox(), "z");
    QCOMPARE(ButtonState("40C2"), QStringLiteral("z/0"));
    tapRow(0);
    // Leaving the edited row changes nothing that the keystroke already wrote.
    QCOMPARE(ButtonState("40C2"), QStringLiteral("z/0"));
    QCOMPARE(ButtonState("40C1"), QStringLiteral("\\Windows\\tasks.exe/-"));
  }

  // Every keystroke in a button's row writes its command and Flags 0.
  void typingIntoAButtonRowWritesTheRegistryAtEveryKey() {
    MakeList(5);
    Tap(kHardwareButtonsPage, 1);
    // Flags 9 is set directly after binding; the first keystroke must reset it to 0.
    RegSetDword(Hive::LocalMachine, ButtonKey("40C2"), u"Flags", 9);
    QLineEdit* box = list_->Panel().TextBox();
    box->setFocus();
    // End puts the cursor after "x", so Y makes "xy".
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Y);
    QCOMPARE(ButtonState("40C2"), QStringLiteral("xy/0"));
    QCOMPARE(RegGet(device_->Root(), "40C2", "Default"), QStringLiteral("REG_SZ xy"));
    QCOMPARE(RegGet(device_->Root(), "40C2", "Flags"), QStringLiteral("REG_DWORD 0x00000000 (0)"));
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Backspace);
    // Two Backspaces empty the command, and an empty command typed this way still writes Flags 0,
    // unlike Clear.
    QCOMPARE(ButtonState("40C2"), QStringLiteral("/0"));
  }

  // A colour typed into a colour row reaches its field, so the file saved
  // carries it and the page shows it again after a page switch.
  void typingIntoAColourRowStoresItsField() {
    MakeList(5);
    Tap(kColorsPage, 1);  // "Menu text", fgColor
    const std::uint32_t otherColour = Config().bgColor;
    QLineEdit* box = list_->Panel().TextBox();
    box->setFocus();
    box->selectAll();
    // Each component takes its own byte with red in the lowest: 10, 20 and 30 become 0x0A, 0x14
    // and 0x1E, which read as 0x001E140A.
    QTest::keyClicks(box, "10,20,30");
    QCOMPARE(Value("fgColor"), QStringLiteral("0x001E140A"));
    QCOMPARE(Config().bgColor, otherColour);
    // Switching away and back fills the page again from the configuration, so the row shows the
    // stored text.
    QCOMPARE(list_->SwitchToPage(Position(kFontsPage)), 0);
    QCOMPARE(list_->SwitchToPage(Position(kColorsPage)), 0);
    QCOMPARE(list_->Rows()[1].display, Text(u"10,20,30"));
    // An emptied box holds no number: black, as the chooser's conversion gives.
    Tap(kColorsPage, 1);
    // clear() commits the empty text the same way a keystroke would.
    list_->Panel().TextBox()->clear();
    QCOMPARE(Value("fgColor"), QStringLiteral("0x00000000"));
  }

  // A store that cannot be parsed: the page says so and nothing is written.
  void aDamagedRegistryLeavesTheButtonsPageEmpty() {
    // The header line is followed by an unterminated key line, so parsing fails.
    const std::string damaged = "Windows Registry Editor Version 5.00\r\n[HKEY_LOCAL_MACHINE\\x\r\n";
    // Written as the device's registry file before the list is made, so the page reads it when it
    // fills.
    device_->Write(u"\\.registry.reg", damaged);
    MakeList(5);
    QCOMPARE(list_->SwitchToPage(Position(kHardwareButtonsPage)), 0);
    // The page holds only a caption row that reports the failure.
    QCOMPARE(list_->Rows().size(), std::size_t{1});
    QCOMPARE(list_->Rows()[0].kind, RowKind::kCaption);
    QVERIFY(QString::fromStdU16String(list_->Rows()[0].label).contains("registry cannot be read"));
    // The file is unchanged byte for byte, so nothing was written back over it.
    QCOMPARE(device_->Read(u"\\.registry.reg"), damaged);
  }

  // With ZL_SCREENSHOTS naming a folder (on a real display), saves the
  // second popup of the menu/command chooser open at its button, the
  // Activation Area page after the "Start Button" preset, and the icon
  // chooser opened from a tray icon row, with the real popups and dialogs.
  void screenshots() {
    const QString dir = qEnvironmentVariable("ZL_SCREENSHOTS");
    // The whole case is skipped when no folder is given, so a normal run never opens real popups.
    if (dir.isEmpty()) QSKIP("ZL_SCREENSHOTS names no folder");
    namespace fs = std::filesystem;
    // Copies the built device data so the real choosers have files and icons to show.
    fs::copy(fs::path(ZL_BUILD_DATA) / "device", device_->Root(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const char16_t* names[] = {u"Width", u"Height", u"Dpi", u"TaskBarBottom"};
    // A 480x640 device at 192 dpi whose task bar ends at 52.
    const std::uint32_t screen[] = {480, 640, 192, 52};
    for (int i = 0; i < 4; ++i) RegSetDword(Hive::LocalMachine, kDeviceScreenKey, names[i], screen[i]);
    const int dpi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
    // File names end in the physical dpi, the logical dpi times the device pixel ratio.
    const QString suffix = QString::number(qRound(dpi * QGuiApplication::primaryScreen()->devicePixelRatio()));
    Editor().dpiX = Editor().dpiY = dpi;
    // Unlike MakeList, this list uses the real dpi, the looked-up page titles and the hint text.
    list_ = std::make_unique<PropertyList>(nullptr, ScreenScale{dpi, dpi});
    for (const SettingsPage* page : PagesForPlatform(5)) {
      list_->AddPage(QString::fromStdU16String(LookupText(page->label)), page->fill);
    }
    list_->SetActionHandler(RunRowAction);
    list_->SetHintText(QString::fromStdU16String(LookupText(20041)));
    list_->resize(320 * dpi / 96, 480 * dpi / 96);
    list_->move(20, 20);
    list_->show();
    QVERIFY(QTest::qWaitForWindowExposed(list_.get()));

    // The screen around the list and whatever popup is open.
    auto shoot = [this, dir, suffix](const QString& name) {
      // Each shot covers the list together with any popup or modal dialog that is open.
      QRect area = list_->frameGeometry();
      if (QWidget* popup = QApplication::activePopupWidget()) area |= popup->frameGeometry();
      if (QWidget* modal = QApplication::activeModalWidget()) area |= modal->frameGeometry();
      QScreen* screen = QGuiApplication::primaryScreen();
      const QPixmap shot = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
      QVERIFY(shot.save(dir + "/" + name + "_" + suffix + ".png"));
    };
    // mouseClick does not return while a popup runs its own loop, so the steps for the popup are
    // posted with a zero timer and run once it is up.
    auto whenPopup = [](auto then) {
      QTimer::singleShot(0, [then] {
        QTRY_VERIFY(QApplication::activePopupWidget());
        then(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
      });
    };

    // "Command ..." (sixth entry) opens the second popup at the button.
    Tap(kActivationAreaPage, 2);
    whenPopup([&](QMenu* first) {
      // Six Downs reach the sixth entry, "Command ...", whose id is 6.
      for (int i = 0; i < 6; ++i) QTest::keyClick(first, Qt::Key_Down);
      QTest::qWait(300);
      shoot("row_popup_first");
      // Posted before Return, so it runs inside the second popup's loop and finds a popup other
      // than the first.
      QTimer::singleShot(0, [&, first] {
        QTRY_VERIFY(QApplication::activePopupWidget() && QApplication::activePopupWidget() != first);
        QWidget* second = QApplication::activePopupWidget();
        QTest::keyClick(second, Qt::Key_Down);
        QTest::keyClick(second, Qt::Key_Down);
        QTest::qWait(300);
        shoot("row_popup_second");
        // Escape dismisses the second popup, so no command is stored.
        QTest::keyClick(second, Qt::Key_Escape);
      });
      QTest::keyClick(first, Qt::Key_Return);
    });
    QTest::mouseClick(list_->Panel().Button(), Qt::LeftButton);

    // "Start Button" on a 192 dpi device whose task bar ends at pixel 52.
    Tap(kActivationAreaPage, 5);
    whenPopup([](QMenu* menu) {
      // One Down reaches the first entry, "Start Button".
      QTest::keyClick(menu, Qt::Key_Down);
      QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::mouseClick(list_->Panel().Button(), Qt::LeftButton);
    // 26 is also the width the table expects at 96 dpi with a task bar ending at 26.
    QCOMPARE(Config().windowWidth, 26);
    QTest::qWait(200);
    shoot("row_preset_applied");

    // The icon chooser over the first tray icon row.
    Tap(kTraybarIconsPage, 1);
    QTimer::singleShot(0, [&] {
      QTRY_VERIFY(QApplication::activeModalWidget());
      QWidget* chooser = QApplication::activeModalWidget();
      // The default library ticked and its fourth icon selected.
      if (auto* box = chooser->findChild<QCheckBox*>()) box->click();
      if (auto* icons = chooser->findChild<QListView*>()) {
        QTRY_VERIFY(icons->model()->rowCount() > 3);
        icons->setCurrentIndex(icons->model()->index(3, 0));
      }
      QTest::qWait(300);
      shoot("row_tray_icon_chooser");
      // Queued, so the reject runs after this callback returns and the modal loop can end.
      QMetaObject::invokeMethod(chooser, "reject", Qt::QueuedConnection);
    });
    QTest::mouseClick(list_->Panel().Button(), Qt::LeftButton);
  }

  // Each data row is one click on the bound row's button with queued answers; the other columns
  // state what must hold afterwards.
  void actions_data() {
    QTest::addColumn<unsigned>("page");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("before");   // name=value set first
    QTest::addColumn<QString>("screen");       // "W H DPI BOTTOM" of the device, or empty
    QTest::addColumn<QStringList>("script");   // the answers, in order
    QTest::addColumn<QStringList>("fields");   // what is checked afterwards
    QTest::addColumn<QString>("expected");     // their values joined by ","; "=": as before
    QTest::addColumn<bool>("rebuilt");         // the page was shown again, no row bound
    QTest::addColumn<QString>("entries");      // the first popup's entries, or empty
    QTest::addColumn<QString>("request");      // the file request, or empty

    const QStringList menuFile{"menuFile"};
    const QStringList tapHold{"tapHoldMenu"};
    // Popup ids are not positions: "Close task" has id 7 though it is listed fifth, so "popup|7"
    // picks it and "popup|5" picks "X".
    const QString menuEntries =
        "1 Menu...|2 File...|3 Top list|4 Tasks list|7 Menu \"Close task\"|6 Command ...|5 X";
    // The defaults leave entries and request empty, which skips those two checks for the row.
    auto row = [](const char* name, unsigned page, int r, QStringList before, QString screen,
                  QStringList script, QStringList fields, QString expected, bool rebuilt,
                  QString entries = {}, QString request = {}) {
      QTest::newRow(name) << page << r << before << screen << script << fields << expected << rebuilt
                          << entries << request;
    };

    // Menu/command chooser (Activation Area: menu, tap-and-hold menu).
    row("menu file in the program folder", kActivationAreaPage, 1, {}, {},
        {"popup|1", "file|" + kFolder + "tools.zmm"}, menuFile, "tools.zmm", false, menuEntries,
        "m;\\Program Files\\Zelmor;*.zmm");
    // Outside the program folder the full path is kept.
    row("menu file elsewhere keeps its path", kActivationAreaPage, 1, {}, {},
        {"popup|1", "file|\\Storage Card\\m.zmm"}, menuFile, "\\Storage Card\\m.zmm", false);
    row("menu file cancelled", kActivationAreaPage, 1, {}, {}, {"popup|1", "nofile"}, menuFile, "=", false);
    // An empty path from the file dialog leaves the field as it was, the same as a cancel.
    row("menu file dialog gives an empty path", kActivationAreaPage, 1, {}, {}, {"popup|1", "file|"},
        menuFile, "=", false);
    // A file that is not a menu is stored with "OPEN:" in front. Its request starts in the
    // editor's folder and has no fixed folder.
    row("file gets OPEN:", kActivationAreaPage, 2, {}, {},
        {"popup|2", "file|\\My Documents\\a.txt"}, tapHold, "OPEN:\\My Documents\\a.txt", false, {},
        "m;\\My Documents;*.*");
    // A name ending in .ZMM in any case counts as a menu and keeps its path.
    row("file holding .ZMM keeps its path", kActivationAreaPage, 2, {}, {},
        {"popup|2", "file|\\Menus\\TOOLS.ZMM"}, tapHold, "\\Menus\\TOOLS.ZMM", false);
    row("top list", kActivationAreaPage, 2, {}, {}, {"popup|3"}, tapHold, "#TOP", false);
    row("tasks list", kIndicatorPage, 1, {}, {}, {"popup|4"}, {"batteryMenu"}, "#TASKS", false,
        menuEntries);
    row("close task menu", kCloseButtonPage, 1, {}, {}, {"popup|7"}, {"closeButtonMenu"},
        "#CLOSETASKS", false);
    // "popup|6" opens the second popup, for commands, where entry 3 gives "#ROTATE".
    row("row command from the second popup", kTraybarIconsPage, 0, {}, {}, {"popup|6", "popup|3"},
        {"trayCommand[1]"}, "#ROTATE", false);
    // "X", id 5, empties a command that was set to "#TOP" beforehand.
    row("X empties the command", kActivationAreaPage, 2, {"tapHoldMenu=#TOP"}, {}, {"popup|5"},
        tapHold, "", false);
    row("menu popup dismissed", kActivationAreaPage, 2, {"tapHoldMenu=#TOP"}, {}, {"popup|0"}, tapHold,
        "=", false);
    row("second popup dismissed", kActivationAreaPage, 2, {"tapHoldMenu=#TOP"}, {},
        {"popup|6", "popup|0"}, tapHold, "=", false);

    // File and path choosers (General Settings).
    row("sound file", kGeneralSettingsPage, 3, {}, {}, {"file|\\Windows\\Infend.wav"}, {"notifySound"},
        "\\Windows\\Infend.wav", false, {}, "m;\\My Documents;*.*");
    // 254 - 14 for "#SNotifySound " leaves 240 characters: the backslash plus 239 a's.
    row("sound file cut to the row", kGeneralSettingsPage, 3, {}, {},
        // "#SNotifySound " and the value make one line of at most 254 characters.
        {"file|\\" + QString(300, 'a')}, {"notifySound"}, "\\" + QString(239, 'a'), false);
    row("sound file cancelled", kGeneralSettingsPage, 3, {"notifySound=\\a.wav"}, {}, {"nofile"},
        {"notifySound"}, "=", false);
    // A folder choice adds 'd' to the request. A trailing backslash is added only where there is
    // none, so the root "\" stays "\".
    row("save-screen path gets a trailing backslash", kGeneralSettingsPage, 4, {}, {},
        {"file|\\My Documents\\Shots"}, {"sscreenPath"}, "\\My Documents\\Shots\\", false, {},
        "md;\\My Documents;*.*");
    row("save-screen path of the root", kGeneralSettingsPage, 4, {}, {}, {"file|\\"}, {"sscreenPath"},
        "\\", false);
    // Answer 3 picks the third of the eight pictures.
    row("date picture", kGeneralSettingsPage, 10, {}, {}, {"popup|3"}, {"dateFormat"}, "MM/dd/yyyy",
        false,
        "1 dd/MM/yyyy|2 dd.MM.yyyy|3 MM/dd/yyyy|4 MM.dd.yyyy|5 dd/MM/yy|6 dd.MM.yy|7 MM/dd/yy|8 MM.dd.yy");
    row("time picture", kGeneralSettingsPage, 11, {}, {}, {"popup|4"}, {"timeFormat"}, "HH:mm:ss", false,
        "1 hh:mm|2 hh:mm:ss|3 HH:mm|4 HH:mm:ss");
    row("time picture dismissed", kGeneralSettingsPage, 11, {}, {}, {"popup|0"}, {"timeFormat"}, "=",
        false);

    // Background, image and skin choosers.
    row("background image in the program folder", kMenuPage, 1, {}, {},
        {"popup|1", "file|" + kFolder + "bg.png"}, {"background"}, "bg.png", false,
        "1 File...|2 /WALLPAPER|3 /TODAY|4 Clear",
        "m;\\Program Files\\Zelmor;*.gif;*.jpg;*.jpeg;*.png;*.bmp;*.2bp");
    // Wallpaper and Today write fixed words instead of a file name.
    row("background wallpaper", kMenuPage, 1, {}, {}, {"popup|2"}, {"background"}, "/WALLPAPER", false);
    row("background today", kMenuPage, 1, {}, {}, {"popup|3"}, {"background"}, "/TODAY", false);
    row("background cleared", kMenuPage, 1, {"background=/TODAY"}, {}, {"popup|4"}, {"background"}, "",
        false);
    row("activation area image elsewhere", kActivationAreaPage, 10, {}, {},
        {"file|\\Windows\\start.bmp"}, {"windowBitmap"}, "\\Windows\\start.bmp", false, {},
        "m;\\Program Files\\Zelmor;*.gif;*.jpg;*.jpeg;*.png;*.bmp;*.2bp");
    row("close button skin", kCloseButtonPage, 6, {}, {}, {"file|" + kFolder + "round.btn"},
        {"closeSkinImage"}, "round.btn", false, {}, "m;\\Program Files\\Zelmor;*.btn");

    // Tray icons and colours.
    row("tray icon of a library", kTraybarIconsPage, 1, {}, {}, {"icon|\\Windows\\shell.dll|3"},
        {"trayIcon[1]"}, "\\Windows\\shell.dll?3", false);
    row("tray icon of the default library", kTraybarIconsPage, 3, {}, {}, {"icon||17"},
        {"trayIcon[2]"}, "?17", false);
    row("tray icon cancelled", kTraybarIconsPage, 1, {"trayIcon[1]=?4"}, {}, {"noicon"},
        {"trayIcon[1]"}, "=", false);
    // Red 10, green 20 and blue 30 are stored with red in the low byte: 0x001E140A.
    row("colour", kColorsPage, 0, {}, {}, {"colour|10,20,30"}, {"bgColor"}, "0x001E140A", false);
    row("colour cancelled", kColorsPage, 0, {}, {}, {"nocolour"}, {"bgColor"}, "=", false);
    // The help message changes no field; its answer only closes it.
    row("template help", kIndicatorPage, 12, {"batteryTemplate=%P"}, {}, {"message|1"},
        {"batteryTemplate"}, "=", false);

    // Presets: the fields they write, the page shown again.
    const QStringList area{"windowX", "windowY", "windowWidth", "windowHeight", "windowBorder",
                           "windowFromBottom", "windowFromRight", "windowBitmap"};
    const QStringList indicator{"batteryX", "batteryY", "batteryWidth", "batteryHeight",
                                "batteryBorder", "batteryStyle"};
    // Seeds a bitmap and a fromRight value so each preset shows whether it keeps or clears them:
    // Small Box clears both, and Start Button keeps the bitmap but clears fromRight.
    const QStringList withImage{"windowBitmap=start.png", "windowFromRight=1"};
    row("small box", kActivationAreaPage, 5, withImage, {}, {"popup|4"}, area, "1,1,8,8,1,0,0,", true,
        "1 Start Button|2 Left line|3 Bottom Line|4 Small Box");
    // The screen string is "W H DPI BOTTOM". Both Start Button rows give 26x26.
    row("start button at 96 dpi", kActivationAreaPage, 3, withImage, "240 320 96 26", {"popup|1"}, area,
        "0,0,26,26,1,0,0,start.png", true);
    row("start button at 192 dpi", kActivationAreaPage, 4, withImage, "480 640 192 52", {"popup|1"},
        area, "0,0,26,26,1,0,0,start.png", true);
    row("left line without task bar", kActivationAreaPage, 6, withImage, "240 320 96 0", {"popup|2"},
        area, "0,29,1,292,0,0,0,", true);
    row("bottom line", kActivationAreaPage, 6, withImage, "480 640 192 52", {"popup|3"}, area,
        "0,1,240,1,0,1,0,", true);
    // A dismissed preset writes nothing and does not show the page again.
    row("area preset dismissed", kActivationAreaPage, 3, withImage, {}, {"popup|0"}, {"windowX"}, "=",
        false);
    // Entry texts are compared exactly, including the trailing space after "Small vertical".
    row("indicator top line", kIndicatorPage, 3, {}, {}, {"popup|1"}, indicator, "27,0,214,2,0,1", true,
        "1 Top line|2 Std.|3 Small vertical ");
    row("indicator small vertical", kIndicatorPage, 6, {}, {}, {"popup|3"}, indicator, "96,0,6,28,1,2",
        true);

    // The Save shortcut window's command and shortcut file.
    const QStringList command{"shortcut:command"};
    // The request adds 'f', which fixes the folder to the program folder, and the full path is
    // wrapped in a #MENU command.
    row("shortcut menu", kShortcutPage, 0, {}, {}, {"popup|1", "file|" + kFolder + "main.zmm"}, command,
        ":ZELMOR #DISPLAY #MENU(\\Program Files\\Zelmor\\main.zmm)", false,
        "1 Menu ...|2 Command ...|5 File ...|4 Clear", "mf;\\Program Files\\Zelmor;*.zmm");
    // Answer 3 in the command popup gives #TOP, wrapped as #MENU(#TOP).
    row("shortcut command", kShortcutPage, 0, {}, {}, {"popup|2", "popup|3"}, command,
        ":ZELMOR #DISPLAY #MENU(#TOP)", false);
    // A chosen file is wrapped in double quotes. The request has no 'm', so the file need not
    // exist.
    row("shortcut file in quotes", kShortcutPage, 0, {}, {}, {"popup|5", "file|\\My Documents\\a b.txt"},
        command, "\"\\My Documents\\a b.txt\"", false, {}, ";\\My Documents;*.*");
    // Clear, id 4, empties the command.
    row("shortcut command cleared", kShortcutPage, 0, {}, {}, {"popup|4"}, command, "", false);
    row("shortcut command dismissed", kShortcutPage, 0, {}, {}, {"popup|2", "popup|0"}, command, "=",
        false);
    // ".lnk" is appended to a name without it, and the request filters *.lnk.
    row("shortcut file gets .lnk", kShortcutPage, 1, {}, {}, {"file|\\Windows\\Start Menu\\zelmor"},
        {"shortcut:file"}, "\\Windows\\Start Menu\\zelmor.lnk", false, {}, ";\\My Documents;*.lnk");
    // A name that already holds ".LNK", anywhere and in any case, is kept as chosen.
    row("shortcut file holding .LNK stays", kShortcutPage, 1, {}, {}, {"file|\\Windows\\a.LNK.old"},
        {"shortcut:file"}, "\\Windows\\a.LNK.old", false);

    // The hardware-button chooser: the registry written, the page read anew.
    const QStringList button1{"button:40C1"};
    const QStringList button2{"button:40C2"};
    // Every button written gets Flags 0, and the page is read anew.
    row("button menu keeps the full path", kHardwareButtonsPage, 0, {}, {},
        {"popup|1", "file|" + kFolder + "main.zmm"}, button1,
        ":ZELMOR #DISPLAY #MENU(\\Program Files\\Zelmor\\main.zmm)/0", true,
        "1 Menu ...|2 Command ...|5 File ...|3 Restore default|6 Item of menu \"New\"|4 Clear",
        "mf;\\Program Files\\Zelmor;*.zmm");
    row("button command", kHardwareButtonsPage, 0, {}, {}, {"popup|2", "popup|3"}, button1,
        ":ZELMOR #DISPLAY #MENU(#TOP)/0", true);
    row("button file in quotes", kHardwareButtonsPage, 1, {}, {},
        {"popup|5", "file|\\My Documents\\a b.txt"}, button2, "\"\\My Documents\\a b.txt\"/0", true, {},
        ";\\My Documents;*.*");
    // The quoted path is cut to 255 characters, the opening quote, the backslash and 253 b's, so
    // no closing quote is left.
    row("button command cut to 255", kHardwareButtonsPage, 1, {}, {},
        {"popup|5", "file|\\" + QString(300, 'b')}, button2, "\"\\" + QString(253, 'b') + "/0", true);
    // Restore default writes the button's ResetCmd.
    row("button restored", kHardwareButtonsPage, 0, {}, {}, {"popup|3"}, button1,
        "\\Windows\\calendar.exe/0", true);
    // Without a ResetCmd the command is emptied, still with Flags 0.
    row("button restored without reset command", kHardwareButtonsPage, 1, {}, {}, {"popup|3"}, button2,
        "/0", true);
    // Entry 2 of the second popup is the second New-menu entry, "Contact".
    row("button new-menu item", kHardwareButtonsPage, 0, {}, {}, {"popup|6", "popup|2"}, button1,
        ":ZELMOR #MENUNEW #NAME(Contact)/0", true);
    // Dismissing the New-menu popup still shows the page again, unlike the other dismissals of the
    // button chooser.
    row("button new-menu dismissed", kHardwareButtonsPage, 0, {}, {}, {"popup|6", "popup|0"}, button1,
        "=", true);
    // Clear writes an empty command with Flags 9.
    row("button cleared", kHardwareButtonsPage, 1, {}, {}, {"popup|4"}, button2, "/9", true);
    // These dismissals and the cancelled file keep the row bound and write nothing.
    row("button popup dismissed", kHardwareButtonsPage, 0, {}, {}, {"popup|0"}, button1, "=", false);
    row("button menu cancelled", kHardwareButtonsPage, 0, {}, {}, {"popup|1", "nofile"}, button1, "=",
        false);
    row("button command dismissed", kHardwareButtonsPage, 0, {}, {}, {"popup|2", "popup|0"}, button1, "=",
        false);
  }

  void actions() {
    QFETCH(unsigned, page);
    QFETCH(int, row);
    QFETCH(QStringList, before);
    QFETCH(QString, screen);
    QFETCH(QStringList, script);
    QFETCH(QStringList, fields);
    QFETCH(QString, expected);
    QFETCH(bool, rebuilt);
    QFETCH(QString, entries);
    QFETCH(QString, request);

    // Each "name=value" goes through the field's text parser before the list is made, and the
    // parser must return false for the case to go on.
    for (const QString& assignment : before) {
      const QString name = assignment.section('=', 0, 0);
      const ConfigField* field = FindConfigField(name.toStdString());
      QVERIFY(field);
      QVERIFY(!SetFieldFromText(Config(), *field, assignment.section('=', 1).toStdString()));
    }
    // The device screen is written before MakeList, so the pages and presets read this case's
    // screen.
    if (!screen.isEmpty()) {
      const QStringList v = screen.split(' ');
      const char16_t* names[] = {u"Width", u"Height", u"Dpi", u"TaskBarBottom"};
      for (int i = 0; i < 4; ++i) RegSetDword(Hive::LocalMachine, kDeviceScreenKey, names[i], v[i].toUInt());
    }
    MakeList(5);
    Tap(page, row);
    // Taken after the tap, so "=" compares against what the page held just before the click.
    const QString old = Values(fields);
    ValuePanel& panel = list_->Panel();
    QPushButton* button = panel.Button();
    QVERIFY(button->isVisible());
    // Every popup must open at the button's bottom-left corner in screen coordinates.
    const QPoint corner = button->mapToGlobal(QPoint(0, button->height()));

    ScriptedQuestions questions;
    Queue(questions, script);
    QTest::mouseClick(button, Qt::LeftButton);

    // Any question that had no answer queued is listed in the failure message.
    QVERIFY2(questions.Unexpected().isEmpty(), qPrintable(questions.Unexpected().join('\n')));
    // Every queued answer was used.
    QCOMPARE(questions.Pending(), std::size_t{0});
    QCOMPARE(Values(fields), expected == "=" ? old : expected);
    if (fields[0].startsWith("button:") && expected != "=") {
      // zelmorctl reads what the chooser wrote.
      const QString command = expected.section('/', 0, -2);
      QCOMPARE(RegGet(device_->Root(), fields[0].mid(7), "Default"),
               command.isEmpty() ? QStringLiteral("REG_SZ") : "REG_SZ " + command);
    }

    bool sawPopup = false;
    for (const AskedQuestion& q : questions.Asked()) {
      if (q.kind == QuestionKind::Popup) {
        QCOMPARE(q.position, corner);
        // Only the first popup's entries are compared; a second popup is checked for its position
        // alone.
        if (!sawPopup && !entries.isEmpty()) QCOMPARE(EntriesText(q.entries), entries);
        sawPopup = true;
      }
      if (q.kind == QuestionKind::File && !request.isEmpty()) QCOMPARE(RequestText(q.request), request);
    }

    // After a rebuild nothing is bound, and the same page is shown at the same position.
    if (rebuilt) {
      QCOMPARE(panel.BoundRow(), nullptr);
      QCOMPARE(list_->CurrentPage(), Position(page));
    } else {
      QCOMPARE(list_->CurrentPage(), Position(page));
      QVERIFY(panel.BoundRow());
      const PropertyRow& bound = *panel.BoundRow();
      // Only a single field shown in a text box is compared as shown text, and only when it is not
      // a button or colour row and the case is not one of the cut cases.
      if (fields.size() == 1 && !fields[0].startsWith("button:") &&
          EditorOf(bound.kind) == RowEditor::kTextBox && bound.colourFlag == 0 &&
          !QByteArray(QTest::currentDataTag()).contains("cut")) {
        // The row shows what was stored, in the list and in the text box (a
        // path cut by the commit shows whole until the row is read again).
        const QString shown = expected == "=" ? old : expected;
        QCOMPARE(QString::fromStdU16String(panel.BoundRow()->display), shown);
        QCOMPARE(panel.TextBox()->text(), shown);
      }
    }
  }
};

}  // namespace
}  // namespace zl::ui

// QTEST_MAIN makes the application and runs every private slot, with each data row of actions run
// as its own case.
QTEST_MAIN(zl::ui::RowActionsTest)
#include "row_actions_test.moc"
