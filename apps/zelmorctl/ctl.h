// Shared pieces of zelmorctl's commands.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/device.h"

namespace zl::ctl {

enum ExitCode : int { kOk = 0, kFileError = 1, kUsage = 2 };

using Args = std::vector<std::string>;

// One command group ("config", "reg", ...): given the words after the group
// name, returns the exit code. Messages go to stderr, one line.
using GroupHandler = int (*)(const Args& args);

struct Group {
  const char* name;
  GroupHandler run;
  const char* usage;  // lines shown by the usage text
};

// A FILE argument: an existing host path is taken as it is; otherwise it is a
// device path, used as given when it names a file, else looked for in the
// program folder. For output files the device path is mapped without the
// existence test. Nothing when it would leave the device root.
std::optional<std::filesystem::path> InputFile(const std::string& arg);
std::optional<std::filesystem::path> OutputFile(const std::string& arg);

// Device path of a FILE argument, for operations that take device paths.
Text DeviceFileArg(const std::string& arg);

int Fail(const std::string& message);   // prints "zelmorctl: message", returns kFileError
int Usage(const std::string& message);  // prints the message and the usage, returns kUsage

// Each command group, defined in its own file.
int RunConfig(const Args& args);
int RunColour(const Args& args);
int RunReg(const Args& args);
int RunLang(const Args& args);
int RunText(const Args& args);
int RunPe(const Args& args);
int RunDefs(const Args& args);
int RunMenu(const Args& args);
int RunCommands(const Args& args);
int RunNotify(const Args& args);
int RunCheck(const Args& args);

}  // namespace zl::ctl
