#include "shell/ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QIcon>
#include <QMenuBar>
#include <QScreen>
#include <QSocketNotifier>
#include <cmath>

#include "config/config_reader.h"
#include "config/configuration.h"
#include "config/font_families.h"
#include "dialogs/editor_state.h"
#include "dialogs/ui/help.h"
#include "dialogs/ui/menu_bar.h"
#include "dialogs/ui/questions.h"
#include "locale/menu_bars.h"
#include "locale/program_settings.h"
#include "locale/registry_ops.h"
#include "locale/text_lookup.h"
#include "menus/ui/start_choice.h"
#include "platform/device.h"
#include "settings/settings_pages.h"
#include "settings/ui/property_list.h"
#include "settings/ui/row_actions.h"
#include "settings/ui/settings_commands.h"
#include "shell/ui/file_commands.h"
#include "shell/ui/lazy_file_icon.h"
#include "shell/ui/live_preview.h"
#include "shell/ui/main_window_menus.h"
#include "shell/ui/save_shortcut_window.h"
#include "dialogs/ui/window_title.h"

// The page icons are compiled into the ui library; a static library's
// resources must be registered by hand.
static void InitPageIcons() { Q_INIT_RESOURCE(main_window_icons); }

namespace zl::ui {
namespace {

MainWindow* mainWindow = nullptr;

// The editor's key under the spelling the file dialog's value has always
// used (key names ignore case: it is the same key).
constexpr char16_t kFileDialogKey[] = u"Software\\qv\\zelmor";
constexpr char16_t kLastFileValue[] = u"lastfile";
constexpr char16_t kFirstColumnValue[] = u"firstcw";
constexpr char16_t kFileDialogValue[] = u"lastFDPath";
constexpr unsigned kHintText = 20041;       // "Tap on item in list below"
constexpr int kPropertyListFontSize = 10;  // points

// Scaled sizes: (v x dpi + 48) / 96.
int Sx(int v) { return (v * Editor().dpiX + 48) / 96; }
int Sy(int v) { return (v * Editor().dpiY + 48) / 96; }

// The page's icon, drawn at 16, 32 and 64 pixels so that it stays sharp at
// every scale. Only the drawing the tab uses at `pixels` device pixels is
// read: the smallest that is at least that large, else the largest, which is
// the one the icon would pick among all three.
QIcon PageIcon(unsigned resource, int pixels) {
  static const bool registered = (InitPageIcons(), true);
  (void)registered;
  int size = 64;
  for (int drawn : {16, 32}) {
    if (drawn >= pixels) {
      size = drawn;
      break;
    }
  }
  // Read when first drawn: most tabs start out of sight.
  return LazyFileIcon(QStringLiteral(":/icons/page_%1_%2.png").arg(resource).arg(size), size);
}

// A menu command and what handles it.
struct CommandEntry {
  unsigned id;
  void (*handler)(MainWindow&);
};

constexpr CommandEntry kCommands[] = {
    {kCmdOk, ExitEditor},
    {kCmdExit, ExitEditor},
    {kCmdOpen, OpenConfiguration},
    {kCmdSave, [](MainWindow& w) { SaveConfigurationCommand(w); }},
    {kCmdSaveAs, [](MainWindow& w) { SaveConfigurationAs(w); }},
    {kCmdSetAsDefault, SetAsDefault},
    {kCmdRestoreDefault, RestoreDefault},
    {kCmdConfigurationAsText, ConfigurationAsTextFile},
    {kCmdSaveShortcut, [](MainWindow& w) { SaveShortcut(&w); }},
    {kCmdHelp, [](MainWindow& w) { Help(0, &w); }},
    {kCmdMenuEditor, OpenMenuEditor},
    {kCmdLivePreview, OpenLivePreview},
    {kCmdIgnoreList, OpenIgnoreTasksList},
    {kCmdNotCloseList, OpenNotCloseTasksList},
};

}  // namespace

QString PlainFamilyName(const QString& family) {
  // A last "[...]" (no brackets inside) names the foundry; it goes with the
  // blanks before it.
  if (!family.endsWith(QLatin1Char(']'))) return family;
  const qsizetype open = family.lastIndexOf(QLatin1Char('['));
  if (open < 0 || family.indexOf(QLatin1Char(']'), open) != family.size() - 1) return family;
  qsizetype end = open;
  while (end > 0 && family.at(end - 1).isSpace()) --end;
  return family.left(end);
}

MainWindow* TheMainWindow() { return mainWindow; }
PropertyList* MainPropertyList() { return mainWindow ? mainWindow->Properties() : nullptr; }

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  mainWindow = this;
  setObjectName(QStringLiteral("ZelmorCFG"));
  setWindowTitle(QStringLiteral("ZelmorCFG"));
  setAccessibleName(QStringLiteral("ZelmorCFG"));
  RegisterWindow();

  // The window's place: the default size, scaled, within the screen.
  QSize size(Sx(480), Sy(640));
  if (QScreen* screen = QApplication::primaryScreen()) {
    size = size.boundedTo(screen->availableGeometry().size());
  }
  resize(size);

  // F1: help with the current topic.
  auto* help = new QAction(this);
  help->setShortcut(QKeySequence::HelpContents);
  help->setShortcutContext(Qt::WindowShortcut);
  connect(help, &QAction::triggered, this, [this] { zl::ui::Help(0, this); });
  addAction(help);
  // F5: the live preview.
  auto* preview = new QAction(this);
  preview->setShortcut(QKeySequence(Qt::Key_F5));
  preview->setShortcutContext(Qt::WindowShortcut);
  connect(preview, &QAction::triggered, this, [this] { Command(kCmdLivePreview); });
  addAction(preview);

  connect(qApp, &QCoreApplication::aboutToQuit, this, &MainWindow::SaveState);

  // 1. The menu bar; without it the window stays empty.
  if (!CreateMenuBar()) return;
  // 3-5. The file-dialog folder, the current file and its configuration.
  RestoreState();
  // 6-10. The font families, the property list and its pages.
  AddPages();
  // 11. The title is the current file path.
  setWindowTitle(QString::fromStdU16String(Editor().currentFile));
  // 12. The start choice, before the window shows.
  StartChoice();
}

MainWindow::~MainWindow() {
  SaveState();
  Unregister();
  if (mainWindow == this) mainWindow = nullptr;
}

bool MainWindow::CreateMenuBar() {
  auto* bar = new QMenuBar(this);
  bar->setAccessibleName(QStringLiteral("menu bar"));
  if (!FillMenuBar(*bar, MainMenuBar(), [this](unsigned id) { Command(id); })) {
    delete bar;
    return false;
  }
  setMenuBar(bar);
  return true;
}

void MainWindow::RestoreState() {
  EditorState& editor = Editor();
  RegGetString(Hive::CurrentUser, kFileDialogKey, kFileDialogValue, editor.fileDialogFolder,
               EditorState::kPathCapacity);
  if (editor.currentFile.empty()) {
    RegGetString(kEditorHive, kEditorKey, kLastFileValue, editor.currentFile,
                 EditorState::kPathCapacity);
  }
  if (!editor.currentFile.empty()) LoadConfiguration(Config(), editor.currentFile);
}

void MainWindow::AddPages() {
  // The font families of the Fonts page, by the names fonts are asked for:
  // the font database tells families of several foundries apart as
  // "Family [Foundry]", which no font request takes.
  std::vector<Text> families;
  for (const QString& family : QFontDatabase::families()) {
    families.push_back(PlainFamilyName(family).toStdU16String());
  }
  CollectFontFamilies(families);

  // The property list fills the window below the menu bar, on a grey ground.
  auto* host = new QWidget(this);
  host->setObjectName(QStringLiteral("settingsHost"));
  host->setAccessibleName(QStringLiteral("Settings area"));
  QPalette ground = host->palette();
  ground.setColor(QPalette::Window, QColor(196, 196, 196));
  host->setPalette(ground);
  host->setAutoFillBackground(true);
  host->installEventFilter(this);
  setCentralWidget(host);

  properties_ = new PropertyList(host, StartupScale(), kPropertyListFontSize);
  std::uint32_t firstColumn = 0;
  RegGetDword(kEditorHive, kEditorKey, kFirstColumnValue, firstColumn);
  properties_->SetFirstColumnWidth(static_cast<int>(firstColumn));
  properties_->SetActionHandler(RunRowAction);

  // The tabs draw their icons 16 pixels high, scaled.
  const int iconPixels = static_cast<int>(std::ceil(std::max(Sx(16), Sy(16)) * qApp->devicePixelRatio()));
  const std::vector<const SettingsPage*> pages = PagesForPlatform(CurrentDevice().screen.platformMajorVersion);
  for (const SettingsPage* page : pages) {
    PageLeave leave;
    if (page->leave) leave = [](PageRows&) {};
    properties_->AddPage(QString::fromStdU16String(LookupText(page->label)), page->fill,
                         PageIcon(page->icon, iconPixels), leave);
  }
  properties_->ShowPage(0);
  properties_->SetHintText(QString::fromStdU16String(LookupText(kHintText)));
  properties_->EnableAndShow();

  commands_ = new SettingsCommands(*properties_, pages, this);
  if (menuBar()) commands_->AttachActions(*menuBar(), *this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (properties_ && watched == centralWidget() && event->type() == QEvent::Resize) {
    properties_->LayOut();
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::StartChoice() {
  if (Switches().notask != 0) return;
  // The start-up benchmark and the package check time and watch the
  // settings window itself: no question stands in their way.
  if (qEnvironmentVariableIsSet("ZLMCFG_QUIT_AFTER_SHOW")) return;
  // Message 1769, handled before the window shows: every answer but the
  // settings ends the editor after its action, with the saving steps.
  startChoiceSent_ = true;
  if (!ReactToStartChoice(this, Ask().ChooseStart(this))) {
    ended_ = true;
    SaveState();
  }
}

void MainWindow::Command(unsigned id) {
  if (commands_ && commands_->Command(id)) return;
  for (const CommandEntry& entry : kCommands) {
    if (entry.id == id) {
      entry.handler(*this);
      return;
    }
  }
}

LivePreview& MainWindow::Preview() {
  if (!preview_) {
    preview_ = new LivePreview(this);
    // A committed row reaches the preview at once; other changes with its
    // next look.
    if (properties_) {
      connect(&properties_->Panel(), &ValuePanel::rowEdited, preview_, &LivePreview::Sync, Qt::QueuedConnection);
    }
  }
  return *preview_;
}

void MainWindow::Exit() { ExitEditor(*this); }

void MainWindow::CloseWithoutQuestion() {
  closing_ = true;
  close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The window's close button is Exit; a close asked for by the program
  // (Exit itself, or WM_CLOSE from outside) closes without a question.
  if (!closing_ && event->spontaneous()) {
    event->ignore();
    Exit();
    return;
  }
  SaveState();
  event->accept();
}

void MainWindow::SaveState() {
  if (saved_) return;
  saved_ = true;
  const EditorState& editor = Editor();
  if (properties_) {
    properties_->DisableAndHide();
    RegSetDword(kEditorHive, kEditorKey, kFirstColumnValue,
                static_cast<std::uint32_t>(properties_->FirstColumnWidth()));
  }
  if (!editor.currentFile.empty()) {
    RegSetString(kEditorHive, kEditorKey, kLastFileValue, editor.currentFile);
  }
  RegSetString(Hive::CurrentUser, kFileDialogKey, kFileDialogValue, editor.fileDialogFolder);
  Unregister();
}

void MainWindow::Unregister() {
  // The notifier lets go of the socket before the registration closes it.
  delete notifier_;
  notifier_ = nullptr;
  registered_.reset();
}

void MainWindow::RegisterWindow() {
  auto directory = WindowDirectory::OpenDefault();
  if (!directory) {
    qWarning("zlmcfg: the window directory %s cannot be used; a second start will not find "
             "this window",
             qPrintable(QString::fromStdString(WindowDirectory::DefaultFolder().string())));
    return;
  }
  registered_ = directory->Register(kMainWindowClass, Text(kMainWindowClass), false);
  if (!registered_) {
    qWarning("zlmcfg: this window cannot be registered in %s; a second start will not find it "
             "and notices will not arrive",
             qPrintable(QString::fromStdString(directory->Folder().string())));
    return;
  }
  notifier_ = new QSocketNotifier(registered_->Fd(), QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &MainWindow::ReadPostedMessages);
}

void MainWindow::ReadPostedMessages() {
  if (!registered_) return;
  for (const WindowMessage& message : registered_->ReadMessages()) {
    switch (message.number) {
      case kActivateMessage:
        if (message.wParam != 0) BringToFront();
        break;
      case kCloseMessage:
        CloseWithoutQuestion();
        break;
      case kCommandMessage:
        Command(static_cast<unsigned>(message.wParam & 0xFFFF));
        break;
      default:
        break;
    }
  }
}

void MainWindow::BringToFront() {
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
  if (registered_) registered_->BringToFront();
  emit broughtToFront();
}

void MainWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowTitleChange) {
    // Accessibility tools name the window by its title.
    setAccessibleName(windowTitle());
    if (registered_) registered_->SetTitle(windowTitle().toStdU16String());
    KeepEmptyTitleEmpty(*this);
  }
  QMainWindow::changeEvent(event);
}

void MainWindow::showEvent(QShowEvent* event) {
  if (registered_) registered_->SetVisible(true);
  QMainWindow::showEvent(event);
  KeepEmptyTitleEmpty(*this);
}

}  // namespace zl::ui
