// The menu program's window on the desktop: the device screen at the host's
// size of the device (times a zoom), a status line saying what a tap would
// start, and the window of class "Zelmor" in the window directory through
// which the editor's requests and notices arrive.
#pragma once

#include <QLabel>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <memory>

#include "platform/window_directory.h"
#include "zelmor/ui/clock_text.h"
#include "zelmor/ui/menu_program.h"

namespace zl::zelmor::ui {

// Reload notices closer together than this are taken as one: a flood of
// notices reads the configuration at most four times a second.
inline constexpr int kReloadDelayMs = 250;

class ScreenView : public QWidget {
  Q_OBJECT
 public:
  ScreenView(ScreenState& state, double zoom, QWidget* parent = nullptr);
  void SetState(ScreenState& state);
  // Device pixels per logical pixel of the window.
  double Factor() const;
  QSize sizeHint() const override;
  QPoint ToDevice(QPointF point) const;

 signals:
  void Said(const QString& status);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  ScreenState* state_;
  double zoom_;
};

class ZelmorWindow : public QWidget {
  Q_OBJECT
 public:
  ZelmorWindow(std::optional<int> dpi, double zoom, QWidget* parent = nullptr);
  ~ZelmorWindow() override;

  MenuProgram& Program() { return *program_; }
  ScreenView* View() { return view_; }
  QString Status() const { return status_->text(); }
  // Registers the window as class "Zelmor"; false when the window directory
  // is refused (the window then works alone). A window opened for an
  // editor (`owner`, a process id) is titled for it there and closes when
  // the editor ends.
  bool Register(const WindowDirectory& directory, std::optional<int> owner = std::nullopt);
  // Makes the window the live preview of the configuration in `file`,
  // registered as its own class with the file's name as title; it closes
  // when the file goes or its editor (`owner`, a process id) ends.
  bool RegisterLive(const WindowDirectory& directory, const std::filesystem::path& file, std::optional<int> owner);
  WindowId Id() const { return registered_ ? registered_->Id() : kNoWindow; }

  // What the window does with a message from the window directory.
  void Handle(const WindowMessage& message);
  void Apply(const Request& request);
  // Reads the configuration again now, with the device's files it uses
  // (the reload notice waits a moment).
  void ReloadNow();
  // How often the configuration was read again since the window opened.
  int Reloads() const { return reloads_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ReadMessages();
  // Reads the configuration again, and the device's files it uses when
  // `deviceFiles` (MenuProgram::Reload).
  void Reread(bool deviceFiles);
  void Show(const QString& status);
  // What could not be read (the configuration, its images) and the notice
  // of a font that stands in, or nothing.
  void ShowProblems();
  void SavePicture(std::int64_t requester);
  void TakeHandedRequest(std::int64_t sender);
  bool Listen(const WindowDirectory& directory, TextView className, TextView title);
  // Closes the window when the owner ends (checked every second).
  void FollowOwner(std::optional<int> owner);
  void CheckOwner();

  std::optional<int> dpi_;
  std::unique_ptr<MenuProgram> program_;
  ScreenView* view_;
  QLabel* status_;
  QTimer reloadTimer_;
  QTimer clockTimer_;
  QTimer ownerTimer_;
  std::optional<std::filesystem::path> liveFile_;
  std::optional<int> owner_;
  std::optional<WindowDirectory> directory_;
  std::unique_ptr<RegisteredWindow> registered_;
  std::unique_ptr<QSocketNotifier> notifier_;
  int reloads_ = 0;
};

}  // namespace zl::zelmor::ui
