// One measured operation of the core and its floor, for bench/run-benchmarks.py.
// Each mode does its work once and prints "ns N" (the monotonic time of the
// measured part alone, so process start is left out on both sides) and
// "peak_kb N" (the process's peak resident memory). Under callgrind with
// --collect-atstart=no only the measured part is counted.
//
//   probe_core bytes FILE            read the file's bytes, as cat does
//   probe_core lines FILE            read the bytes and find every line end
//   probe_core config FILE           read it as a configuration file
//   probe_core menu FILE DEFS        read it as a menu file with the templates of DEFS
//   probe_core readdir FOLDER        opendir/readdir and stat every entry
//   probe_core listing ROOT DEVPATH  the file dialog's listing of a device folder
//   probe_core undo FILE DEFS        the menu read into the menu editor's edits, then
//                                    200 moves: prints "menu_kb N" (resident memory the
//                                    menu added) and "undo_bytes N" (heap the moves added)
#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "config/config_reader.h"
#include "config/configuration.h"
#include "dialogs/file_dialog_model.h"
#include "menus/definitions.h"
#include "menus/menu_edits.h"
#include "menus/menu_file.h"
#include "platform/device.h"

namespace {

long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

long StatusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
  }
  return -1;
}

long PeakKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

// Runs `work` as the measured part and prints its figures.
template <typename Work>
int Measure(Work work) {
  const long long start = MonotonicNs();
  CALLGRIND_TOGGLE_COLLECT;
  const long long result = work();
  CALLGRIND_TOGGLE_COLLECT;
  const long long ns = MonotonicNs() - start;
  std::printf("ns %lld\npeak_kb %ld\nresult %lld\n", ns, PeakKb(), result);
  return 0;
}

long long ReadBytes(const char* file, bool lines) {
  const int fd = ::open(file, O_RDONLY);
  if (fd < 0) return -1;
  static char buffer[128 * 1024];
  long long count = 0;
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
    if (!lines) {
      count += n;
      continue;
    }
    for (const char* p = buffer; (p = static_cast<const char*>(std::memchr(p, '\n', buffer + n - p)));) {
      ++count;
      ++p;
    }
  }
  ::close(fd);
  return count;
}

long long ReadFolder(const char* folder) {
  DIR* dir = ::opendir(folder);
  if (!dir) return -1;
  long long count = 0;
  struct stat st {};
  while (dirent* entry = ::readdir(dir)) {
    if (::fstatat(::dirfd(dir), entry->d_name, &st, 0) == 0) ++count;
  }
  ::closedir(dir);
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "bytes" && argc == 3) return Measure([&] { return ReadBytes(argv[2], false); });
  if (mode == "lines" && argc == 3) return Measure([&] { return ReadBytes(argv[2], true); });
  if (mode == "config" && argc == 3) {
    zl::Configuration config;
    return Measure([&] { return zl::LoadConfigurationFile(config, argv[2]) ? config.trayCount : -1; });
  }
  if (mode == "menu" && argc == 4) {
    zl::TemplateSet templates;
    if (zl::LoadDefinitionsHostFile(templates, argv[3]) == 0) return 1;
    zl::MenuList list;
    return Measure([&] {
      zl::LoadMenuHostFile(list, argv[2], templates);
      return static_cast<long long>(list.size());
    });
  }
  if (mode == "undo" && argc == 4) {
    zl::TemplateSet templates;
    if (zl::LoadDefinitionsHostFile(templates, argv[3]) == 0) return 1;
    const long rss = StatusKb("VmRSS:");
    zl::MenuEdits edits;
    {
      zl::MenuList list;
      zl::LoadMenuHostFile(list, argv[2], templates);
      edits.Load(std::move(list));
    }
    const long menuKb = StatusKb("VmRSS:") - rss;
    const std::size_t heap = mallinfo2().uordblks;
    const std::size_t size = edits.Size();
    for (std::size_t i = 0; i < zl::MenuEdits::kUndoDepth; ++i) {
      const std::size_t from = (i * 7919) % size;
      edits.Move(from, i % 2 ? (from + 1) % size : (from + size / 3) % size);
    }
    const long long undo = static_cast<long long>(mallinfo2().uordblks) - static_cast<long long>(heap);
    std::printf("menu_kb %ld\nundo_bytes %lld\nsteps %zu\n", menuKb, undo, edits.UndoSteps());
    return 0;
  }
  if (mode == "readdir" && argc == 3) return Measure([&] { return ReadFolder(argv[2]); });
  if (mode == "listing" && argc == 4) {
    zl::SetCurrentDevice(std::make_unique<zl::Device>(argv[2]));
    zl::FileRequest request;
    request.startFolder = zl::FromUtf8(argv[3]);
    request.filter = u"*.lnk;*.exe";
    return Measure([&] {
      zl::FileDialogModel model(request);
      model.Refill();
      return static_cast<long long>(model.Items().size());
    });
  }
  std::fprintf(stderr, "usage: probe_core bytes|lines|config FILE, menu FILE DEFS, readdir FOLDER, "
                       "listing ROOT DEVPATH\n");
  return 2;
}
