// The handheld's windows carried onto the desktop: a per-user window
// directory in which every window of the editor, of the stand-in menu program
// and of tests is registered with its class, title, visibility, parent and
// place in the window order, and owns a local socket through which other
// processes post it messages (number and two parameters, never waiting).
//
// The folder is $XDG_RUNTIME_DIR/zelmor, or /tmp/zelmor-UID when that is
// unset. It must be a real folder owned by the user with mode 0700; any other
// folder is refused, so no other user can read the records or post messages.
//
// Inside the folder, "windows" holds one record a line and is replaced
// atomically under the lock of ".lock"; window N listens on "N.sock", a unix
// datagram socket. A record whose socket no longer answers (its process has
// ended without unregistering) is dropped when a walk or a post finds it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/text.h"

namespace zl {

using WindowId = std::uint64_t;  // 0: no window
constexpr WindowId kNoWindow = 0;

// One posted message.
struct WindowMessage {
  std::uint32_t number = 0;
  std::int64_t wParam = 0;
  std::int64_t lParam = 0;
  bool operator==(const WindowMessage&) const = default;
};

// What the directory knows of one window.
struct WindowRecord {
  WindowId id = kNoWindow;
  int pid = 0;
  Text className;
  Text title;
  bool visible = false;
  WindowId parent = kNoWindow;  // kNoWindow for a top-level window
  std::uint64_t order = 0;      // larger: nearer the front
  // The window's bottom edge in device pixels, when whoever registered it
  // gave one (the task bar does, for the position presets).
  std::optional<std::int32_t> bottom;
};

class RegisteredWindow;

class WindowDirectory {
 public:
  // $XDG_RUNTIME_DIR/zelmor, or /tmp/zelmor-UID.
  static std::filesystem::path DefaultFolder();
  // Opens the folder, creating it with mode 0700 when missing. Nothing when
  // it is refused (not a folder, a link, another owner, open to others) or
  // cannot be created.
  static std::optional<WindowDirectory> Open(const std::filesystem::path& folder);
  static std::optional<WindowDirectory> OpenDefault() { return Open(DefaultFolder()); }

  const std::filesystem::path& Folder() const { return folder_; }

  // Registers a window; nothing when the directory cannot be written. The
  // new window stands in front of all others. `bottom` is its bottom edge in
  // device pixels, for windows whose place others read (the task bar).
  std::unique_ptr<RegisteredWindow> Register(TextView className, TextView title, bool visible,
                                             WindowId parent = kNoWindow,
                                             std::optional<std::int32_t> bottom = std::nullopt) const;

  // Top-level windows, front first (the platform's window order).
  std::vector<WindowRecord> TopLevelWindows() const;
  // Child windows of `parent`, front first.
  std::vector<WindowRecord> ChildWindows(WindowId parent) const;
  // The front-most top-level window whose class (and title, when given)
  // equals the text without regard to case, as the platform's window search
  // compares them.
  std::optional<WindowRecord> FindWindow(TextView className,
                                         std::optional<TextView> title = std::nullopt) const;
  std::optional<WindowRecord> Window(WindowId id) const;

  // Posts a message without waiting: a full queue or a closed window gets
  // nothing. False when nothing was delivered; a window whose socket no
  // longer answers is dropped from the directory.
  bool Post(WindowId id, const WindowMessage& message) const;

 private:
  friend class RegisteredWindow;
  explicit WindowDirectory(std::filesystem::path folder) : folder_(std::move(folder)) {}

  std::filesystem::path folder_;
};

// A window registered by this process. It unregisters when destroyed.
class RegisteredWindow {
 public:
  ~RegisteredWindow();
  RegisteredWindow(const RegisteredWindow&) = delete;
  RegisteredWindow& operator=(const RegisteredWindow&) = delete;

  WindowId Id() const { return id_; }
  // Readable when messages are pending; non-blocking, for a poll loop or a
  // socket notifier.
  int Fd() const { return fd_; }
  // Every message pending now, in arrival order.
  std::vector<WindowMessage> ReadMessages();

  bool SetTitle(TextView title);
  bool SetVisible(bool visible);
  // Moves the window in front of all others.
  bool BringToFront();
  // Removes the record and the socket; also done by the destructor.
  void Unregister();

 private:
  friend class WindowDirectory;
  RegisteredWindow(WindowDirectory directory, WindowId id, int fd)
      : directory_(std::move(directory)), id_(id), fd_(fd) {}

  WindowDirectory directory_;
  WindowId id_;
  int fd_;
};

}  // namespace zl
