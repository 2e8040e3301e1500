/*
 * Keeps a per-user folder through which windows in separate processes find each other and send
 * each other messages. Each window binds a datagram unix socket named after its number, and a
 * shared text index lists the windows' records. Every change to the index takes the folder's
 * flock, reads the index afresh, edits it and replaces it atomically. Lookups read without the
 * lock: a record whose socket refuses connection counts as dead and is dropped under the lock
 * along the way. Messages are fixed 24-byte datagrams led by a four-byte magic, sent without
 * blocking and read until none is pending.
 */
#include "platform/window_directory.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/beneath.h"
#include "platform/files.h"
#include "platform/window_records.h"

namespace zl {

namespace fs = std::filesystem;

namespace {

constexpr char kIndexName[] = "windows";
constexpr char kLockName[] = ".lock";
constexpr std::size_t kIndexLimit = 4u << 20;

// A message on the wire: magic, number, two parameters.
constexpr char kMagic[4] = {'Z', 'L', 'W', 'M'};
// Layout: the magic at 0, the 4-byte number at 4, wParam at 8 and lParam at 16, in the host's byte
// order.
constexpr std::size_t kWireSize = 4 + 4 + 8 + 8;

using Index = WindowIndex;

// Held while the index is read, changed and replaced.
class IndexLock {
 public:
  explicit IndexLock(const fs::path& folder) {
    // O_NOFOLLOW refuses a symbolic link in the lock file's place; when the open fails, Held()
    // reports false.
    fd_ = ::open((folder / kLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ >= 0) {
      // The wait for the lock is retried when a signal interrupts it.
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  ~IndexLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  IndexLock(const IndexLock&) = delete;
  IndexLock& operator=(const IndexLock&) = delete;
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

Index ReadIndex(const fs::path& folder) {
  // When the file cannot be read, the result is an empty Index.
  auto bytes = ReadFileBytes(folder / kIndexName, kIndexLimit);
  return bytes ? ParseWindowIndex(*bytes) : Index{};
}

// The index lists the windows that run now: after a restart every record is
// stale, so a save need not wait for the disk (the rename alone keeps readers
// from ever seeing half an index). A start-up saves it three times before
// its window shows.
bool WriteIndex(const fs::path& folder, const Index& index) {
  return WriteFileAtomic(folder / kIndexName, WindowIndexText(index), FileFlush::kInMemory);
}

fs::path SocketPath(const fs::path& folder, WindowId id) {
  // The socket file is named by the decimal window number, for example "17.sock".
  return folder / (std::to_string(id) + ".sock");
}

// The address of window `id`'s socket. A unix socket address holds at most
// 107 bytes; when the folder's path is longer, the address names the socket
// through the folder's descriptor ("/proc/self/fd/N/ID.sock"), which the
// address keeps open for as long as it lives.
class SocketAddress {
 public:
  SocketAddress(const fs::path& folder, WindowId id) {
    std::memset(&address_, 0, sizeof address_);
    address_.sun_family = AF_UNIX;
    std::string path = SocketPath(folder, id).native();
    // sun_path holds 108 bytes with the terminator, so a path of 108 or more takes the /proc
    // route. When the folder cannot be opened or that path is still too long, Usable() stays
    // false.
    if (path.size() >= sizeof address_.sun_path) {
      folder_ = UniqueFd(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
      if (!folder_) return;
      path = "/proc/self/fd/" + std::to_string(folder_.Get()) + "/" + std::to_string(id) + ".sock";
      if (path.size() >= sizeof address_.sun_path) return;
    }
    std::memcpy(address_.sun_path, path.c_str(), path.size() + 1);
    usable_ = true;
  }
  bool Usable() const { return usable_; }
  const sockaddr* Get() const { return reinterpret_cast<const sockaddr*>(&address_); }
  socklen_t Size() const { return sizeof address_; }

 private:
  sockaddr_un address_;
  UniqueFd folder_;
  bool usable_ = false;
};

// False only when the window's socket is certainly gone: nobody bound to it
// any more, or the socket file removed.
bool Answers(const fs::path& folder, WindowId id) {
  const SocketAddress address(folder, id);
  if (!address.Usable()) return false;
  int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  // When no socket can be made, the window counts as alive, so a local shortage does not drop
  // records.
  if (fd < 0) return true;
  int rc = ::connect(fd, address.Get(), address.Size());
  int error = errno;
  ::close(fd);
  // Only refusal, a missing file or a non-socket count as gone; any other error, such as a denied
  // permission, keeps the record.
  return rc == 0 || (error != ECONNREFUSED && error != ENOENT && error != ENOTSOCK);
}

// Removes the given windows' records and sockets.
void Drop(const fs::path& folder, const std::vector<WindowId>& dead) {
  if (dead.empty()) return;
  IndexLock lock(folder);
  if (!lock.Held()) return;
  Index index = ReadIndex(folder);
  auto gone = [&](const WindowRecord& r) {
    // Each candidate is probed again under the lock, so a window that a lock-free reader judged
    // dead but that answers now keeps its record.
    return std::find(dead.begin(), dead.end(), r.id) != dead.end() && !Answers(folder, r.id);
  };
  std::vector<WindowId> removed;
  for (const auto& r : index.records) {
    if (gone(r)) removed.push_back(r.id);
  }
  if (removed.empty()) return;
  std::erase_if(index.records, [&](const WindowRecord& r) {
    return std::find(removed.begin(), removed.end(), r.id) != removed.end();
  });
  // Sockets are unlinked only after the shortened index is saved, so a failed save leaves both the
  // record and the socket in place.
  if (WriteIndex(folder, index)) {
    for (WindowId id : removed) ::unlink(SocketPath(folder, id).c_str());
  }
}

// The live records, dead ones dropped on the way.
std::vector<WindowRecord> LiveRecords(const fs::path& folder) {
  Index index = ReadIndex(folder);
  std::vector<WindowRecord> live;
  std::vector<WindowId> dead;
  for (auto& r : index.records) {
    // Each record costs one connect probe; the dead ids are removed together in one locked pass by
    // Drop.
    if (Answers(folder, r.id)) {
      live.push_back(std::move(r));
    } else {
      dead.push_back(r.id);
    }
  }
  Drop(folder, dead);
  // A higher order means registered or brought to front more recently, so the front window comes
  // first.
  std::stable_sort(live.begin(), live.end(),
                   [](const WindowRecord& a, const WindowRecord& b) { return a.order > b.order; });
  return live;
}

bool SameNoCase(TextView a, TextView b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char16_t x, char16_t y) { return LowerChar(x) == LowerChar(y); });
}

// Changes one record of this process's window under the lock; `change`
// says whether it changed anything, and the file is rewritten only then.
template <typename Change>
bool ChangeRecord(const fs::path& folder, WindowId id, Change change) {
  IndexLock lock(folder);
  if (!lock.Held()) return false;
  Index index = ReadIndex(folder);
  auto it = std::find_if(index.records.begin(), index.records.end(),
                         [&](const WindowRecord& r) { return r.id == id; });
  if (it == index.records.end()) return false;
  // True without a write when `change` reports nothing changed; false when the lock, the record or
  // the save fails.
  return !change(*it, index) || WriteIndex(folder, index);
}

}  // namespace

fs::path WindowDirectory::DefaultFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // Otherwise a per-user folder under /tmp is used: for uid 1000, "/tmp/zelmor-1000".
  if (runtime && runtime[0] == '/') return fs::path(runtime) / "zelmor";
  return fs::path("/tmp") / ("zelmor-" + std::to_string(::getuid()));
}

std::optional<WindowDirectory> WindowDirectory::Open(const fs::path& folder) {
  if (folder.empty()) return std::nullopt;
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  struct stat st {};
  // lstat rather than stat, so a symbolic link in the folder's place fails the directory test.
  if (::lstat(folder.c_str(), &st) != 0) return std::nullopt;
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return std::nullopt;
  // Whether it was just made or already existed, the folder must belong to the effective user,
  // with full access for the owner and none for group or others.
  if ((st.st_mode & 077) != 0 || (st.st_mode & 0700) != 0700) return std::nullopt;
  return WindowDirectory(folder);
}

std::unique_ptr<RegisteredWindow> WindowDirectory::Register(TextView className, TextView title,
                                                            bool visible, WindowId parent,
                                                            std::optional<std::int32_t> bottom) const {
  IndexLock lock(folder_);
  if (!lock.Held()) return nullptr;
  Index index = ReadIndex(folder_);
  WindowRecord record;
  // A socket that still answers belongs to a live window whose record was
  // lost (a damaged index); its number is not given out again.
  do {
    // The id and the order draw from the same counter, so each registration advances next by at
    // least two. An id whose socket file exists but no longer answers is taken again.
    record.id = index.next++;
  } while (::access(SocketPath(folder_, record.id).c_str(), F_OK) == 0 && Answers(folder_, record.id));
  record.order = index.next++;
  record.pid = static_cast<int>(::getpid());
  record.className = Text(className);
  record.title = Text(title);
  record.visible = visible;
  record.parent = parent;
  record.bottom = bottom;

  const fs::path path = SocketPath(folder_, record.id);
  const SocketAddress address(folder_, record.id);
  if (!address.Usable()) return nullptr;
  int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return nullptr;
  ::unlink(path.c_str());
  if (::bind(fd, address.Get(), address.Size()) != 0) {
    ::close(fd);
    return nullptr;
  }
  // The record enters the index only after the socket is bound, so a listed window can already
  // receive; when the save fails, the socket is closed and unlinked again.
  index.records.push_back(record);
  if (!WriteIndex(folder_, index)) {
    ::close(fd);
    ::unlink(path.c_str());
    return nullptr;
  }
  // The returned window owns fd and unregisters in its destructor.
  return std::unique_ptr<RegisteredWindow>(new RegisteredWindow(*this, record.id, fd));
}

std::vector<WindowRecord> WindowDirectory::TopLevelWindows() const {
  auto all = LiveRecords(folder_);
  std::erase_if(all, [](const WindowRecord& r) { return r.parent != kNoWindow; });
  return all;
}

std::vector<WindowRecord> WindowDirectory::ChildWindows(WindowId parent) const {
  auto all = LiveRecords(folder_);
  // Asking for the children of kNoWindow gives nothing, not the top-level windows.
  std::erase_if(all, [&](const WindowRecord& r) { return parent == kNoWindow || r.parent != parent; });
  return all;
}

std::optional<WindowRecord> WindowDirectory::FindWindow(TextView className,
                                                        std::optional<TextView> title) const {
  for (auto& r : TopLevelWindows()) {
    // The first match in front-to-back order wins; with no title given, any title matches.
    if (SameNoCase(r.className, className) && (!title || SameNoCase(r.title, *title))) return r;
  }
  return std::nullopt;
}

std::optional<WindowRecord> WindowDirectory::Window(WindowId id) const {
  for (auto& r : LiveRecords(folder_)) {
    if (r.id == id) return r;
  }
  return std::nullopt;
}

bool WindowDirectory::Post(WindowId id, const WindowMessage& message) const {
  if (id == kNoWindow) return false;
  const SocketAddress address(folder_, id);
  if (!address.Usable()) return false;
  char wire[kWireSize];
  std::memcpy(wire, kMagic, 4);
  std::memcpy(wire + 4, &message.number, 4);
  std::memcpy(wire + 8, &message.wParam, 8);
  std::memcpy(wire + 16, &message.lParam, 8);
  int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  ssize_t sent;
  // Non-blocking: a full receive queue makes sendto fail at once instead of waiting, and the
  // message is lost with false returned.
  do {
    sent = ::sendto(fd, wire, sizeof wire, MSG_DONTWAIT | MSG_NOSIGNAL, address.Get(), address.Size());
  } while (sent < 0 && errno == EINTR);
  const int error = errno;
  ::close(fd);
  if (sent == static_cast<ssize_t>(sizeof wire)) return true;
  // Refusal or a missing socket means the receiver is gone, so its record is dropped now; other
  // errors, such as a full queue, leave it.
  if (sent < 0 && (error == ECONNREFUSED || error == ENOENT)) Drop(folder_, {id});
  return false;
}

RegisteredWindow::~RegisteredWindow() { Unregister(); }

std::vector<WindowMessage> RegisteredWindow::ReadMessages() {
  std::vector<WindowMessage> messages;
  if (fd_ < 0) return messages;
  while (true) {
    // One byte larger than a message, so an oversized datagram shows as a different length and is
    // skipped instead of being read cut short as valid.
    char wire[kWireSize + 1];
    ssize_t n = ::recv(fd_, wire, sizeof wire, MSG_DONTWAIT);
    if (n < 0) {
      if (errno == EINTR) continue;
      break;  // nothing more pending
    }
    // Datagrams of another size or without the magic are skipped, and the loop reads on.
    if (n != static_cast<ssize_t>(kWireSize) || std::memcmp(wire, kMagic, 4) != 0) continue;
    WindowMessage m;
    std::memcpy(&m.number, wire + 4, 4);
    std::memcpy(&m.wParam, wire + 8, 8);
    std::memcpy(&m.lParam, wire + 16, 8);
    messages.push_back(m);
  }
  return messages;
}

bool RegisteredWindow::SetTitle(TextView title) {
  if (fd_ < 0) return false;
  return ChangeRecord(directory_.folder_, id_, [&](WindowRecord& r, Index&) {
    // An unchanged title writes nothing.
    if (r.title == title) return false;
    r.title = Text(title);
    return true;
  });
}

bool RegisteredWindow::SetVisible(bool visible) {
  if (fd_ < 0) return false;
  return ChangeRecord(directory_.folder_, id_, [&](WindowRecord& r, Index&) {
    if (r.visible == visible) return false;
    r.visible = visible;
    return true;
  });
}

bool RegisteredWindow::BringToFront() {
  if (fd_ < 0) return false;
  // Activating the window that is already in front changes no order, and
  // writes nothing.
  return ChangeRecord(directory_.folder_, id_, [](WindowRecord& r, Index& index) {
    // The window is in front when no record has a higher order. Otherwise it takes the counter's
    // next number, which is above every order given out so far.
    const bool inFront = std::all_of(index.records.begin(), index.records.end(),
                                     [&](const WindowRecord& other) { return other.order <= r.order; });
    if (inFront) return false;
    r.order = index.next++;
    return true;
  });
}

void RegisteredWindow::Unregister() {
  if (fd_ < 0) return;
  {
    IndexLock lock(directory_.folder_);
    Index index = ReadIndex(directory_.folder_);
    // The record is removed and saved only when it is still listed; the socket and its file are
    // removed in any case, after the index stops naming the window.
    if (std::erase_if(index.records, [&](const WindowRecord& r) { return r.id == id_; }) > 0) {
      WriteIndex(directory_.folder_, index);
    }
  }
  ::close(fd_);
  // With fd_ at -1, a second Unregister, including the destructor's, does nothing, and the setters
  // return false.
  fd_ = -1;
  ::unlink(SocketPath(directory_.folder_, id_).c_str());
}

}  // namespace zl
