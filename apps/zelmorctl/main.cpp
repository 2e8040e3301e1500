// zelmorctl: the editor's core without a window.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "ctl.h"
#include "platform/entry_ops.h"

namespace zl::ctl {
namespace {

const Group kGroups[] = {
    {"config", RunConfig,
     "config dump FILE...\n"
     "config save IN... -o OUT [--module FILE]\n"
     "config set FILE NAME=VALUE... [-o OUT]\n"
     "config defaults -o OUT"},
    {"colour", RunColour, "colour TEXT"},
    {"reg", RunReg,
     "reg get KEY NAME\n"
     "reg set KEY NAME sz TEXT|dword N|binary HEX\n"
     "reg export [KEY]"},
    {"lang", RunLang, "lang list"},
    {"text", RunText, "text ID [--module FILE]"},
    {"pe", RunPe, "pe dump FILE"},
    {"defs", RunDefs, "defs dump FILE"},
    {"menu", RunMenu,
     "menu dump FILE --defs DEFS [--hide-types]\n"
     "menu save IN --defs DEFS -o OUT"},
    {"commands", RunCommands, "commands menu|button|row"},
    {"notify", RunNotify, "notify reload|favourites"},
    {"check", RunCheck, "check [--host] [FILE]"},
    {"fs", RunFs,
     "fs ls DEVPATH\n"
     "fs rm DEVPATH\n"
     "fs mv FROM TO\n"
     "fs mkdir DEVPATH"},
};

void PrintUsage(std::ostream& out) {
  out << "usage: zelmorctl [--root DIR] [--program-folder DEVPATH] [--host] COMMAND ...\n"
         "       zelmorctl --help | --version\n"
         "FILE and -o arguments starting with /, ./ or ../ (all of them with --host) are\n"
         "host paths; any other is a device path, a bare name in the program folder.\n"
         "commands:\n";
  for (const auto& group : kGroups) {
    const char* p = group.usage;
    while (*p) {
      const char* end = std::strchr(p, '\n');
      std::size_t len = end ? static_cast<std::size_t>(end - p) : std::strlen(p);
      out << "  " << std::string(p, len) << "\n";
      p += len + (end ? 1 : 0);
    }
  }
}

}  // namespace

int Usage(const std::string& message) {
  if (!message.empty()) std::cerr << "zelmorctl: " << message << "\n";
  PrintUsage(std::cerr);
  return kUsage;
}

namespace {

// Why the given device root cannot be used, when it cannot: every failure
// names it, since any device path misses then.
std::string rootProblem;

}  // namespace

void NoteRootProblem(const std::filesystem::path& root) {
  struct stat st {};
  int error = StatEntry(root, st);
  if (error == 0 && !S_ISDIR(st.st_mode)) error = ENOTDIR;
  rootProblem = error ? "device root " + root.string() + ": " + FileErrorText(error) : std::string();
}

int Fail(const std::string& message) {
  std::cerr << "zelmorctl: " << message;
  if (!rootProblem.empty()) std::cerr << " (" << rootProblem << ")";
  std::cerr << "\n";
  return kFileError;
}

namespace {
bool allHost = false;
}  // namespace

void SetAllFilesHostPaths(bool host) { allHost = host; }

bool IsHostPathArg(const std::string& arg) {
  return (allHost && !arg.empty()) || LooksLikeHostPath(arg);
}

std::optional<std::filesystem::path> InputFile(const std::string& arg) {
  if (IsHostPathArg(arg)) return std::filesystem::path(arg);
  Device& device = CurrentDevice();
  const Text path = FromUtf8(arg);
  if (device.FileKind(path) == kFile) return device.HostPath(path);
  return device.HostPath(JoinDevicePath(device.ProgramFolder(), path));
}

std::optional<std::filesystem::path> OutputFile(const std::string& arg) {
  if (IsHostPathArg(arg)) return std::filesystem::path(arg);
  Device& device = CurrentDevice();
  const Text path = FromUtf8(arg);
  const bool bareName = path.find_first_of(u"\\/") == Text::npos;
  return device.HostPath(bareName ? JoinDevicePath(device.ProgramFolder(), path) : path);
}

Text DeviceFileArg(const std::string& arg) {
  if (!IsHostPathArg(arg)) return FromUtf8(arg);
  std::error_code ec;
  return CurrentDevice().DevicePath(std::filesystem::absolute(arg, ec)).value_or(FromUtf8(arg));
}

}  // namespace zl::ctl

int main(int argc, char** argv) {
  using namespace zl::ctl;
  Args words(argv + 1, argv + argc);
  std::optional<std::filesystem::path> root;
  std::optional<zl::Text> programFolder;
  std::size_t i = 0;
  while (i < words.size() && words[i].rfind("-", 0) == 0) {
    if (words[i] == "--help" || words[i] == "-h") {
      PrintUsage(std::cout);
      return kOk;
    }
    if (words[i] == "--version") {
      std::cout << "zelmorctl " ZL_VERSION "\n";
      return kOk;
    }
    if (words[i] == "--host") {
      SetAllFilesHostPaths(true);
      ++i;
      continue;
    }
    if (words[i] == "--root" && i + 1 < words.size()) {
      root = words[i + 1];
    } else if (words[i] == "--program-folder" && i + 1 < words.size()) {
      programFolder = zl::FromUtf8(words[i + 1]);
    } else {
      return Usage("unknown option " + words[i]);
    }
    i += 2;
  }
  if (i >= words.size()) return Usage("no command given");
  // Host paths work without a device root; a failure names a root that is
  // given but not there.
  if (root) NoteRootProblem(*root);
  zl::SetCurrentDevice(std::make_unique<zl::Device>(
      root ? *root : zl::DefaultDeviceRoot(),
      programFolder ? *programFolder : zl::Text(zl::Device::kDefaultProgramFolder)));
  const std::string command = words[i];
  Args rest(words.begin() + static_cast<long>(i) + 1, words.end());
  for (const auto& group : kGroups) {
    if (command == group.name) return group.run(rest);
  }
  return Usage("unknown command " + command);
}
