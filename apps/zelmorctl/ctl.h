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

// FILE and -o arguments. An argument is a host path when it starts with
// "/", "./" or "../", or when --host was given; any other argument is a
// device path, whether or not a host file of that name exists. An input
// device path is the file it names when there is one, else the name in the
// program folder; an output device path without any "\" or "/" is a name in
// the program folder, any other counts from the root. Nothing when the path
// would leave the device root.
void SetAllFilesHostPaths(bool host);
bool IsHostPathArg(const std::string& arg);
std::optional<std::filesystem::path> InputFile(const std::string& arg);
std::optional<std::filesystem::path> OutputFile(const std::string& arg);

// Device path of a FILE argument, for operations that take device paths.
Text DeviceFileArg(const std::string& arg);

int Fail(const std::string& message);   // prints "zelmorctl: message", returns kFileError
// Makes every Fail name a --root that is not an existing folder, and why.
void NoteRootProblem(const std::filesystem::path& root);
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
int RunFs(const Args& args);

}  // namespace zl::ctl
