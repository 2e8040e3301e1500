// Shared pieces of zelmorctl's commands.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device.h"

namespace zl::ctl {

enum ExitCode : int { kOk = 0, kFileError = 1, kUsage = 2 };

using Args = std::vector<std::string>;

// One command group ("config", "reg", ...): given the words after the group
// name, returns the exit code. Messages go to stderr, one line.
using GroupHandler = int (*)(const Args& args);

// The usage lines are the one description of the command line: --help
// prints them and the bash completion is made from them. A line is the
// group's name, then an optional sub-command word, then operands (upper-case
// placeholders; "a|b" lists the words allowed; "..." repeats) and options
// ("[-o OUT]"); FILE, IN, OUT and DEFS name files.
struct Group {
  const char* name;
  GroupHandler run;
  const char* usage;  // lines shown by the usage text
};

std::span<const Group> Groups();

// The bash completion script, made from the usage lines of Groups().
std::string CompletionScript();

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
// Prints "zelmorctl: message; see zelmorctl --help" (one line), returns kUsage.
int Usage(const std::string& message);

// "cannot read ARG" with what helps: a device path names the device root it
// was looked for under, and a bare name that is not on the device but is a
// file of the working folder gets "did you mean ./ARG?".
std::string CannotRead(const std::string& arg);

// Writes an output: OUT "-" is standard output, any other OUT a file as
// OutputFile finds it. `save` writes a host file; false from it, or an OUT
// outside the root, ends with "cannot write OUT" and kFileError.
int WriteOutput(const std::string& arg, const std::function<bool(const std::filesystem::path&)>& save);

// Takes every `flag` out of `args`; true when there was one.
bool TakeFlag(Args& args, std::string_view flag);

// A JSON string literal of UTF-8 text.
std::string JsonString(std::string_view utf8);
inline std::string JsonString(TextView text) { return JsonString(ToUtf8(text)); }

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
