// The editor's main window: the menu bar, the main property list with the
// settings pages, and the editor state it restores at creation and stores
// when it closes. It is registered in the window directory as "ZelmorCFG",
// so that a second start hands over to it.
#pragma once

#include <QMainWindow>
#include <memory>

#include "platform/window_directory.h"

class QSocketNotifier;

namespace zl {
class RegisteredWindow;
}

namespace zl::ui {

class PropertyList;
class SettingsCommands;
class LivePreview;

inline constexpr char16_t kMainWindowClass[] = u"ZelmorCFG";

// Messages the main window takes from the window directory.
inline constexpr std::uint32_t kActivateMessage = 0x0006;  // WM_ACTIVATE
inline constexpr std::uint32_t kCloseMessage = 0x0010;     // WM_CLOSE
inline constexpr std::uint32_t kCommandMessage = 0x0111;   // WM_COMMAND
// A second start asks the running copy to come to the front.
inline constexpr WindowMessage kBringToFrontMessage{kActivateMessage, 1, 0};
// Sent by the window to itself at the end of its creation, unless `notask`.
inline constexpr unsigned kStartChoiceMessage = 1769;  // WM_USER + 745

// Command ids of the main menu bar, and the title bar's OK button.
enum MainCommand : unsigned {
  kCmdOk = 1,
  kCmdOpen = 20001,
  kCmdSave = 20002,
  kCmdSaveAs = 20003,
  kCmdRestoreDefault = 20004,
  kCmdExit = 20005,
  kCmdSetAsDefault = 20009,
  kCmdMenuEditor = 20016,
  kCmdHelp = 20060,
  kCmdNotCloseList = 20075,
  kCmdIgnoreList = 20076,
  kCmdConfigurationAsText = 20078,
  kCmdSaveShortcut = 20082,
  kCmdLivePreview = 20719,
};

// A family name of the font database without the foundry it may carry
// ("Nimbus Sans [urw]" is "Nimbus Sans").
QString PlainFamilyName(const QString& family);

// Help topics of the main window and of the menu editor.
inline constexpr unsigned kMainHelpTopic = 99;
inline constexpr unsigned kMenuEditorHelpTopic = 73;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // The creation steps: menu bar, editor state from the registry, the
  // configuration file, the page icons, the font families, the property
  // list with its pages, the title, and the start choice.
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // The main property list; nothing when the menu bar could not be made
  // (the window then stays empty).
  PropertyList* Properties() const { return properties_; }
  // Search, marks, resets and undo of the settings; nothing without a
  // property list.
  SettingsCommands* Settings() const { return commands_; }
  // True when the start choice ended the editor before the window showed.
  bool Ended() const { return ended_; }
  // True when creation sent the start choice message.
  bool StartChoiceSent() const { return startChoiceSent_; }

  // The live preview of the configuration being edited (made when first
  // asked for; it closes with the window).
  LivePreview& Preview();

  // A command of the menu bar (or one posted through the window directory).
  void Command(unsigned id);
  // Exit: asks whether to save, then closes the window (which stores the
  // editor state) unless the user cancelled.
  void Exit();
  // WM_CLOSE: closes the window without a question.
  void CloseWithoutQuestion();

 signals:
  // A second start asked the window to come to the front.
  void broughtToFront();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool CreateMenuBar();
  void RestoreState();
  void AddPages();
  void RegisterWindow();
  // Leaves the window directory: the notifier first, then the socket.
  void Unregister();
  void ReadPostedMessages();
  void BringToFront();
  void StartChoice();
  // The saving steps; they run once, however the window closes.
  void SaveState();

  PropertyList* properties_ = nullptr;
  SettingsCommands* commands_ = nullptr;
  LivePreview* preview_ = nullptr;
  std::unique_ptr<RegisteredWindow> registered_;
  QSocketNotifier* notifier_ = nullptr;
  bool ended_ = false;
  bool startChoiceSent_ = false;
  bool saved_ = false;
  bool closing_ = false;
};

// The main window and its property list, for the other parts of the
// editor; nothing while there is none.
MainWindow* TheMainWindow();
PropertyList* MainPropertyList();

}  // namespace zl::ui
