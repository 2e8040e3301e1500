/*
 * Starts programs detached from the caller and finds programs to start, either in a companion
 * folder that defaults to the executable's own folder or along PATH. StartProcess forks twice so
 * the program is no child of the caller, and learns of a failed exec through a close-on-exec pipe.
 * The companion folder lives in a function-local slot written by SetCompanionFolder and read by
 * CompanionFolder and FindCompanionProgram.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace zl {

namespace fs = std::filesystem;

namespace {

// Empty until a folder is set; CompanionFolder then falls back to the executable's folder.
std::optional<fs::path>& CompanionSlot() {
  static std::optional<fs::path> folder;
  return folder;
}

bool Executable(const fs::path& path) {
  std::error_code ec;
  // Requires a regular file the process may execute; a folder with an execute bit does not count.
  return fs::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

bool StartProcess(const fs::path& program, const std::vector<std::string>& arguments) {
  // Everything the children need is prepared before forking: after fork only
  // async-signal-safe calls are made.
  const std::string path = program.string();
  // argv points into `path` and `arguments`, which outlive the exec; the casts only fit execv's
  // signature.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  int report[2];
  // Close-on-exec, so a successful exec closes the grandchild's write end and the parent reads end
  // of file.
  if (::pipe2(report, O_CLOEXEC) != 0) return false;
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(report[0]);
    ::close(report[1]);
    return false;
  }
  if (child == 0) {
    // The intermediate child starts the program and ends at once, so the
    // program is adopted by init and never left as a zombie of the caller.
    ::close(report[0]);
    // A failed second fork sends its errno through the pipe; the intermediate child exits 0 either
    // way.
    const pid_t grandchild = ::fork();
    if (grandchild != 0) {
      if (grandchild < 0) {
        int error = errno;
        (void)!::write(report[1], &error, sizeof error);
      }
      ::_exit(0);
    }
    ::setsid();
    // After setsid puts it in its own session, the grandchild clears the signal mask and restores
    // SIGPIPE, since exec keeps the mask and ignored signals.
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
    ::execv(argv[0], argv.data());
    // Reached only when execv fails; 127 is the shell's code for a program that could not run.
    int error = errno;
    (void)!::write(report[1], &error, sizeof error);
    ::_exit(127);
  }
  ::close(report[1]);
  int status = 0;
  // Reaps the intermediate child, which exits at once.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // The report pipe closes on a successful exec; an error number means the
  // program could not be started.
  int error = 0;
  ssize_t n;
  do {
    // Blocks until the grandchild's write end closes, by exec or exit, or an errno arrives.
    n = ::read(report[0], &error, sizeof error);
  } while (n < 0 && errno == EINTR);
  ::close(report[0]);
  // Zero bytes means no error was sent; a read errno or a read failure gives false.
  return n == 0;
}

fs::path ExecutableFolder() {
  std::error_code ec;
  // Linux names the running executable through this link.
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  // If the link cannot be read, the current folder stands in, or an empty path if that fails too.
  return ec ? fs::current_path(ec) : self.parent_path();
}

fs::path CompanionFolder() {
  const auto& folder = CompanionSlot();
  return folder ? *folder : ExecutableFolder();
}

void SetCompanionFolder(fs::path folder) {
  // An empty path restores the default.
  if (folder.empty()) {
    CompanionSlot().reset();
  } else {
    CompanionSlot() = std::move(folder);
  }
}

std::optional<fs::path> FindCompanionProgram(std::string_view name) {
  // A name containing "/" is refused, so only a file directly in the companion folder is found.
  if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
  fs::path candidate = CompanionFolder() / std::string(name);
  if (Executable(candidate)) return candidate;
  return std::nullopt;
}

std::optional<fs::path> FindProgramOnPath(std::string_view name) {
  if (name.empty()) return std::nullopt;
  // A name with "/" is taken as given, relative to the current folder when not absolute, without
  // searching PATH.
  if (name.find('/') != std::string_view::npos) {
    fs::path direct{std::string(name)};
    return Executable(direct) ? std::optional<fs::path>(direct) : std::nullopt;
  }
  const char* env = std::getenv("PATH");
  // Without PATH a fixed list of folders is searched.
  std::string_view folders = env ? env : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    std::size_t colon = folders.find(':');
    std::string_view folder = folders.substr(0, colon);
    // Empty entries, as in "a::b" or after a trailing colon, are skipped.
    if (!folder.empty()) {
      fs::path candidate = fs::path(std::string(folder)) / std::string(name);
      if (Executable(candidate)) return candidate;
    }
    if (colon == std::string_view::npos) break;
    folders.remove_prefix(colon + 1);
  }
  return std::nullopt;
}

}  // namespace zl
