/*
 * Helpers for the shell's file commands: naming configuration files, storing the default
 * configuration for the current user in the registry, writing shortcut files on the connected
 * device and opening a file in a text editor. Device paths are turned into host paths through
 * CurrentDevice. Failures come back as false, with errno set to EXDEV when a device path has no
 * host path, or a message on stderr when no editor can be started.
 */
#include "shell/file_commands.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "dialogs/editor_state.h"
#include "locale/registry_ops.h"
#include "locale/text_lookup.h"
#include "menus/handoff.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/text_ops.h"

namespace zl {

Text WithExtension(TextView path, TextView extension) {
  Text out(path);
  // The extension is searched for anywhere in the path without regard to case, so "a.CFG.bak" with
  // ".cfg" gets nothing added; truncation then comes after the append.
  if (!FindNoCase(path, extension)) out += extension;
  return Truncated(out, EditorState::kPathCapacity);
}

std::optional<Text> ExistingConfigurationFile(TextView currentFile) {
  // The name as given is tried first, then the same name joined to the program folder with a
  // backslash.
  if (FileKind(currentFile) == kFile) return Text(currentFile);
  Text inProgramFolder = ProgramFolder() + u'\\' + Text(currentFile);
  if (FileKind(inProgramFolder) == kFile) return inProgramFolder;
  return std::nullopt;
}

Text DefaultConfigurationValue(TextView path) { return FillText(handoff::kDefaultConfigurationForm, path); }

bool StoreDefaultConfiguration(TextView path) {
  return RegSetString(Hive::CurrentUser, handoff::kRegistryKey, handoff::kDefaultConfigurationValue,
                      DefaultConfigurationValue(path)) == kRegOk;
}

bool StoreStandardConfiguration() {
  // An empty string is written under the same value rather than deleting it.
  return RegSetString(Hive::CurrentUser, handoff::kRegistryKey, handoff::kDefaultConfigurationValue,
                      u"") == kRegOk;
}

bool WriteShortcutFile(TextView devicePath, TextView command) {
  const auto host = CurrentDevice().HostPath(devicePath);
  if (!host) {
    errno = EXDEV;
    return false;
  }
  // Replaced as a whole, so that a failed write leaves the old file; a
  // read-only one is kept, as the handheld keeps it.
  return WriteFileAtomic(*host, ToTextMode(ToAnsi(FillText(kShortcutForm, command))));
}

std::vector<std::string> TextEditorCommand(std::string_view visual, const std::string& hostFile) {
  std::vector<std::string> command;
  std::istringstream words{std::string(visual)};
  // Split on whitespace with no quoting, so "code --wait" gives {"code", "--wait", file}.
  for (std::string word; words >> word;) command.push_back(word);
  if (command.empty()) command.push_back("xdg-open");
  command.push_back(hostFile);
  return command;
}

bool StartTextEditor(TextView devicePath) {
  const auto host = CurrentDevice().HostPath(devicePath);
  const char* visual = std::getenv("VISUAL");
  std::vector<std::string> command = TextEditorCommand(visual ? visual : "", host ? host->string() : "");
  std::optional<std::filesystem::path> program;
  // With no host path the lookup is skipped, so the call fails even though an empty file argument
  // was appended.
  if (host) program = FindProgramOnPath(command.front());
  if (program && StartProcess(*program, std::vector<std::string>(command.begin() + 1, command.end()))) {
    return true;
  }
  std::fprintf(stderr, "zlmcfg: the text editor \"%s\" could not be started for %s\n", command.front().c_str(),
               ToUtf8(devicePath).c_str());
  return false;
}

}  // namespace zl
