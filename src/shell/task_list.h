// The task lists of the menu program's task panel: "ignoretasks.txt" (windows
// it does not show) and "notclosetasks.txt" (windows it only minimises), one
// window title or class name a line, and the windows offered for adding.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"
#include "platform/window_directory.h"

namespace zl {

// Longest entry: longer lines and titles are cut to it.
inline constexpr std::size_t kTaskEntryLimit = 259;

// The entries of a task list's bytes: line ends removed; empty lines and
// lines beginning with ";" skipped; every other line in lower case, cut to
// kTaskEntryLimit characters.
std::vector<Text> ParseTaskList(std::string_view bytes);
// The file's bytes: every entry followed by CR LF.
std::string TaskListBytes(const std::vector<Text>& entries);

// Reads a task list file (a device path); empty when it is missing or
// cannot be both read and written.
std::vector<Text> ReadTaskList(TextView devicePath);
// Replaces the file atomically; false when it could not be written.
bool WriteTaskList(TextView devicePath, const std::vector<Text>& entries);

// Appends `text` unless it is empty or an entry equals it without regard to
// case; true when it was appended (as typed).
bool AddTaskEntry(std::vector<Text>& entries, TextView text);

// Whether a window is offered for the lists: visible, not titled
// "Desktop", not of a class of the platform or of the menu program, and no
// "MS_SOFTKEY" in its class.
bool OfferedWindow(const WindowRecord& window);
// The texts offered: for each top-level window in window order that is
// offered, its title, or its class when it has none; empty texts left out.
std::vector<Text> OfferedWindowTexts(const std::vector<WindowRecord>& windows);

}  // namespace zl
