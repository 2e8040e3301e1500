// zelmorctl: the editor's core without a window.
#include <cstring>
#include <iostream>

#include "ctl.h"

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
};

void PrintUsage(std::ostream& out) {
  out << "usage: zelmorctl [--root DIR] [--program-folder DEVPATH] COMMAND ...\n"
         "       zelmorctl --help | --version\n"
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

int Fail(const std::string& message) {
  std::cerr << "zelmorctl: " << message << "\n";
  return kFileError;
}

std::optional<std::filesystem::path> InputFile(const std::string& arg) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(arg, ec)) return std::filesystem::path(arg);
  Device& device = CurrentDevice();
  const Text path = FromUtf8(arg);
  if (device.FileKind(path) == kFile) return device.HostPath(path);
  return device.HostPath(JoinDevicePath(device.ProgramFolder(), path));
}

std::optional<std::filesystem::path> OutputFile(const std::string& arg) {
  std::error_code ec;
  std::filesystem::path host(arg);
  if (std::filesystem::exists(host, ec) ||
      (host.has_parent_path() && std::filesystem::is_directory(host.parent_path(), ec)) ||
      (!host.has_parent_path() && arg.find('\\') == std::string::npos)) {
    return host;
  }
  return CurrentDevice().HostPath(FromUtf8(arg));
}

Text DeviceFileArg(const std::string& arg) {
  Device& device = CurrentDevice();
  std::error_code ec;
  if (std::filesystem::exists(arg, ec)) {
    if (auto dev = device.DevicePath(std::filesystem::absolute(arg, ec))) return *dev;
  }
  return FromUtf8(arg);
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
