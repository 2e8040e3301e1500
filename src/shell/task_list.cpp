/*
 * Converts task lists between file bytes and lowercased entries, and reads and writes them through
 * the current device's host paths. It also picks, from a window list, the windows a user may add.
 * ParseTaskList and TaskListBytes are the two directions of the file format; ReadTaskList and
 * WriteTaskList wrap them with file access.
 */
#include "shell/task_list.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "platform/device.h"
#include "platform/entry_ops.h"
#include "platform/files.h"
#include "platform/text_ops.h"

namespace zl {
namespace {

// Classes of the platform's own windows and of the menu program and editor.
constexpr std::u16string_view kIgnoredClasses[] = {
    u"HHTaskBar", u"SipWndClass", u"SipBackDropWndClass", u"menu_worker",
    u"Desktop",   u"Explore",     u"MSPOutlook",          u"MS_SIPBUTTON",
    u"ZLMBatt",   u"ZelmorCFG",   u"ZLMClose",            u"Zelmor",
};
constexpr char16_t kDesktopTitle[] = u"Desktop";
constexpr char16_t kSoftKeyClass[] = u"MS_SOFTKEY";

}  // namespace

std::vector<Text> ParseTaskList(std::string_view bytes) {
  std::vector<Text> entries;
  for (const std::string& raw : SplitLines(bytes)) {
    Text line = FromAnsi(raw);
    // Every CR and LF in the line is removed, not only a trailing one, so CR LF and LF files give
    // the same entries.
    std::erase_if(line, [](char16_t c) { return c == u'\r' || c == u'\n'; });
    if (line.empty() || line.front() == u';') continue;
    // Cut before lowering: a 300-character line keeps its first 259 characters.
    if (line.size() > kTaskEntryLimit) line.resize(kTaskEntryLimit);
    entries.push_back(LowerText(line));
  }
  return entries;
}

std::string TaskListBytes(const std::vector<Text>& entries) {
  std::string bytes;
  for (const Text& entry : entries) {
    bytes += ToAnsi(entry);
    bytes += "\r\n";
  }
  return bytes;
}

std::vector<Text> ReadTaskList(TextView devicePath) {
  const auto host = CurrentDevice().HostPath(devicePath);
  // An unmapped path, or one that is not a regular file, reads as an empty list, just like an
  // empty file.
  if (!host || FileKind(devicePath) != kFile) return {};
  // The file must allow reading and writing, as the handheld opened it.
  struct stat st {};
  // 0222 tests the write bits of owner, group and others; a file that none of them may write is
  // read as empty.
  if (StatEntry(*host, st) != 0 || (st.st_mode & 0222) == 0) return {};
  const auto bytes = ReadFileBytes(*host);
  return bytes ? ParseTaskList(*bytes) : std::vector<Text>{};
}

bool WriteTaskList(TextView devicePath, const std::vector<Text>& entries) {
  const auto host = CurrentDevice().HostPath(devicePath);
  if (!host) {
    // An unmappable path sets no errno of its own, so EXDEV is set here for the caller's report.
    errno = EXDEV;
    return false;
  }
  return WriteFileAtomic(*host, TaskListBytes(entries));
}

bool AddTaskEntry(std::vector<Text>& entries, TextView text) {
  if (text.empty()) return false;
  // Unlike ParseTaskList, the entry is kept as typed, not lowered; the duplicate test ignores
  // case, so "Word" is refused when "word" is listed.
  const Text entry = Truncated(text, kTaskEntryLimit + 1);
  if (std::any_of(entries.begin(), entries.end(),
                  [&](const Text& e) { return CompareNoCase(e, entry) == 0; })) {
    return false;
  }
  entries.push_back(entry);
  return true;
}

bool OfferedWindow(const WindowRecord& window) {
  if (!window.visible || window.title == kDesktopTitle) return false;
  for (std::u16string_view ignored : kIgnoredClasses) {
    if (window.className == ignored) return false;
  }
  // A case-blind substring test: any class containing the soft-key name is left out, whereas the
  // classes listed above must match exactly, with case.
  return !FindNoCase(window.className, kSoftKeyClass);
}

std::vector<Text> OfferedWindowTexts(const std::vector<WindowRecord>& windows) {
  std::vector<Text> texts;
  for (const WindowRecord& window : windows) {
    if (!OfferedWindow(window)) continue;
    // The title wins over the class name; a window whose title and class are both empty gives an
    // empty text and is skipped below.
    Text text = Truncated(window.title.empty() ? window.className : window.title, kTaskEntryLimit + 1);
    if (!text.empty()) texts.push_back(std::move(text));
  }
  return texts;
}

}  // namespace zl
