// zelmorctl: the editor's core without a window.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

#include "ctl.h"
#include "platform/device_setup.h"

namespace zl::ctl {
namespace {

// The command table. Its order gives the order of --help and of the completed command list. main's
// lookup takes the last entry of a matching name.
const Group kGroups[] = {
    {"config", RunConfig,
     "config dump FILE... [--json]\n"
     "config save IN... -o OUT [--module FILE]\n"
     "config set FILE NAME=VALUE... [-o OUT]\n"
     "config defaults -o OUT"},
    {"colour", RunColour, "colour TEXT"},
    {"reg", RunReg,
     "reg get KEY NAME [--json]\n"
     "reg set KEY NAME sz|dword|binary VALUE\n"
     "reg export [KEY] [--json]"},
    {"lang", RunLang, "lang list"},
    {"text", RunText, "text ID [--module FILE]"},
    {"pe", RunPe, "pe dump FILE"},
    {"defs", RunDefs, "defs dump FILE"},
    {"menu", RunMenu,
     "menu dump FILE --defs DEFS [--hide-types] [--json]\n"
     "menu save IN --defs DEFS -o OUT"},
    {"commands", RunCommands, "commands menu|button|row"},
    {"notify", RunNotify, "notify reload|favourites"},
    {"check", RunCheck, "check [--host] [FILE] [--json]"},
    {"fs", RunFs,
     "fs ls DEVPATH\n"
     "fs rm DEVPATH\n"
     "fs mv FROM TO\n"
     "fs mkdir DEVPATH"},
};

// Each usage string is split at '\n' and printed one line per row, indented by two spaces.
void PrintUsage(std::ostream& out) {
  out << "usage: zelmorctl [--root DIR] [--program-folder DEVPATH] [--host] COMMAND ...\n"
         "       zelmorctl --help | --version | --completion\n"
         "FILE and -o arguments starting with /, ./ or ../ (all of them with --host) are\n"
         "host paths; any other is a device path, a bare name in the program folder.\n"
         "commands:\n";
  for (const auto& group : kGroups) {
    const char* p = group.usage;
    while (*p) {
      const char* end = std::strchr(p, '\n');
      // On the last line strchr finds no '\n', so len is the rest of the string and p then lands
      // on its terminating NUL, which ends the loop.
      std::size_t len = end ? static_cast<std::size_t>(end - p) : std::strlen(p);
      out << "  " << std::string(p, len) << "\n";
      p += len + (end ? 1 : 0);
    }
  }
}

}  // namespace

// A view of the static table, valid for the whole run.
std::span<const Group> Groups() { return kGroups; }

int Usage(const std::string& message) {
  std::cerr << "zelmorctl: " << message << "; see zelmorctl --help\n";
  return kUsage;
}

int Fail(const std::string& message) {
  std::cerr << "zelmorctl: " << message << "\n";
  return kFileError;
}

namespace {
// Set only by --host in main's option loop, before any command runs.
bool allHost = false;
}  // namespace

void SetAllFilesHostPaths(bool host) { allHost = host; }

bool IsHostPathArg(const std::string& arg) {
  // With --host every non-empty argument is a host path. An empty one still goes to
  // LooksLikeHostPath.
  return (allHost && !arg.empty()) || LooksLikeHostPath(arg);
}

std::optional<std::filesystem::path> InputFile(const std::string& arg) {
  if (IsHostPathArg(arg)) return std::filesystem::path(arg);
  Device& device = CurrentDevice();
  const Text path = FromUtf8(arg);
  // A device path naming an existing file wins. Anything else, including a folder of that name, is
  // looked for in the program folder, e.g. "cfg.ini" missing at the root becomes
  // ProgramFolder\cfg.ini.
  if (device.FileKind(path) == kFile) return device.HostPath(path);
  return device.HostPath(JoinDevicePath(device.ProgramFolder(), path));
}

std::optional<std::filesystem::path> OutputFile(const std::string& arg) {
  if (IsHostPathArg(arg)) return std::filesystem::path(arg);
  Device& device = CurrentDevice();
  const Text path = FromUtf8(arg);
  // "a.ini" goes to the program folder, while "sub\a.ini" or "sub/a.ini" counts from the root.
  const bool bareName = path.find_first_of(u"\\/") == Text::npos;
  return device.HostPath(bareName ? JoinDevicePath(device.ProgramFolder(), path) : path);
}

std::string CannotRead(const std::string& arg) {
  if (IsHostPathArg(arg)) return "cannot read " + arg;
  std::string message = "cannot read " + arg + " on the device root " + CurrentDevice().Root().string();
  std::error_code ec;
  if (!arg.empty() && std::filesystem::is_regular_file(arg, ec)) message += "; did you mean ./" + arg + "?";  // host path: a file of the working folder, for the hint
  return message;
}

int WriteOutput(const std::string& arg, const std::function<bool(const std::filesystem::path&)>& save) {
  if (arg != "-") {
    const auto file = OutputFile(arg);
    // save runs only when OutputFile found a path inside the root.
    return file && save(*file) ? kOk : Fail("cannot write " + arg);
  }
  // The writers replace a file as a whole; standard output gets a copy of
  // what they wrote into a private folder.
  std::error_code ec;
  // mkdtemp replaces the trailing XXXXXX in place, so pattern then holds the created folder's
  // name.
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "zelmorctl-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return Fail("cannot write to standard output: no temporary folder");
  const std::filesystem::path folder(pattern);
  const std::filesystem::path file = folder / "out";
  int rc = kOk;
  if (save(file)) {
    std::ifstream in(file, std::ios::binary);  // host path: a private temporary folder outside every device root
    std::cout << in.rdbuf();
    std::cout.flush();
    if (!std::cout) rc = Fail("cannot write to standard output");
  } else {
    rc = Fail("cannot write to standard output");
  }
  // Reached on every path after mkdtemp succeeded. Removal errors are ignored.
  std::filesystem::remove_all(folder, ec);  // host path: the private temporary folder
  return rc;
}

bool TakeFlag(Args& args, std::string_view flag) {
  const auto size = args.size();
  // std::erase removes every copy, so "--json --json" is removed twice and gives true once.
  std::erase(args, std::string(flag));
  return args.size() != size;
}

std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  // Reading bytes as unsigned char passes UTF-8 bytes of 0x80 and above through unchanged, and
  // keeps them out of the < 0x20 test.
  for (unsigned char c : utf8) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
  }
  return out + "\"";
}

Text DeviceFileArg(const std::string& arg) {
  if (!IsHostPathArg(arg)) return FromUtf8(arg);
  std::error_code ec;
  // A host path outside the device root has no device path, so the argument is returned as
  // written.
  return CurrentDevice().DevicePath(std::filesystem::absolute(arg, ec)).value_or(FromUtf8(arg));
}

}  // namespace zl::ctl

int main(int argc, char** argv) {
  using namespace zl::ctl;
  Args words(argv + 1, argv + argc);
  std::optional<std::filesystem::path> root;
  std::optional<zl::Text> programFolder;
  std::size_t i = 0;
  // Only leading words starting with '-' are global options. The first other word is the command,
  // and any dash words after it go to the command's handler.
  while (i < words.size() && words[i].rfind("-", 0) == 0) {
    // --help, --version and --completion answer before the device is set up, so they need no
    // device root.
    if (words[i] == "--help" || words[i] == "-h") {
      PrintUsage(std::cout);
      return kOk;
    }
    if (words[i] == "--version") {
      std::cout << "zelmorctl " ZL_VERSION "\n";
      return kOk;
    }
    if (words[i] == "--completion") {
      std::cout << CompletionScript();
      return kOk;
    }
    if (words[i] == "--host") {
      SetAllFilesHostPaths(true);
      ++i;
      continue;
    }
    if (words[i] == "--root" || words[i] == "--program-folder") {
      if (i + 1 >= words.size()) return Usage(words[i] + " needs a value");
      if (words[i] == "--root") {
        root = words[i + 1];
      } else {
        programFolder = zl::FromUtf8(words[i + 1]);
      }
    } else {
      return Usage("unknown option " + words[i]);
    }
    // Each of --root and --program-folder consumes its value word too. --host has already
    // continued with ++i.
    i += 2;
  }
  if (i >= words.size()) return Usage("no command given");
  const std::string command = words[i];
  const Group* group = nullptr;
  for (const auto& g : kGroups) {
    if (command == g.name) group = &g;
  }
  if (!group) return Usage("unknown command " + command);
  // The device is set up only once the command is known, so usage errors leave it untouched. A
  // returned error message ends the run with kFileError.
  if (auto error = zl::SetUpCurrentDevice(root, programFolder, zl::RunningProgramDir())) return Fail(*error);
  // The handler gets the words after the command name, not the name itself.
  Args rest(words.begin() + static_cast<long>(i) + 1, words.end());
  return group->run(rest);
}
