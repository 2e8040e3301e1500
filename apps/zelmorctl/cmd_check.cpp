// zelmorctl check: every reference of a configuration, of the menus it
// reaches and of the hardware-button commands that does not resolve on the
// device, one finding a line as compilers print them.
#include <iostream>

#include "check/reference_check.h"
#include "ctl.h"
#include "menus/handoff.h"
#include "platform/text_ops.h"

namespace zl::ctl {

namespace {

// The configuration to check: a host path (by its form, or marked with
// --host) as it stands; a device path is the file itself when it
// names one, else the name in the program folder, as the editor opens it.
std::optional<std::filesystem::path> StartFile(const std::string& arg, bool host) {
  if (host || IsHostPathArg(arg)) return std::filesystem::path(arg);
  Device& device = CurrentDevice();
  const Text name = arg.empty() ? Text(handoff::kConfigurationFile) : FromUtf8(arg);
  if (device.FileKind(name) == kFile) return device.HostPath(name);
  return device.HostPath(JoinDevicePath(device.ProgramFolder(), name));
}

}  // namespace

int RunCheck(const Args& args) {
  bool host = false;
  bool json = false;
  std::optional<std::string> file;
  for (const std::string& a : args) {
    if (a == "--host") {
      host = true;
    } else if (a == "--json") {
      json = true;
    } else if (a.rfind("-", 0) == 0 || file) {
      return Usage("check: unexpected " + a);
    } else {
      file = a;
    }
  }
  if (host && !file) return Usage("check: --host needs a FILE");
  const std::string shown = file.value_or(ToUtf8(handoff::kConfigurationFile));
  auto start = StartFile(file.value_or(std::string()), host);
  std::optional<std::vector<Finding>> findings;
  if (start) findings = CheckConfigurationReferences(*start);
  if (!findings) {
    std::cerr << "zelmorctl: check: " << (host ? "cannot read " + shown : CannotRead(shown)) << "\n";
    return kUsage;
  }
  if (json) {
    std::cout << "[";
    const char* separator = "\n";
    for (const Finding& finding : *findings) {
      std::cout << separator << "  {\"file\": " << JsonString(finding.file.string())
                << ", \"line\": " << finding.line << ", \"severity\": \""
                << (finding.severity == Finding::kError ? "error" : "warning")
                << "\", \"message\": " << JsonString(finding.message) << "}";
      separator = ",\n";
    }
    std::cout << (findings->empty() ? "]\n" : "\n]\n");
  } else {
    for (const Finding& finding : *findings) std::cout << FindingText(finding) << '\n';
  }
  return findings->empty() ? kOk : kFileError;
}

}  // namespace zl::ctl
