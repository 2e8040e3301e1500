/*
 * Hands the editor's requests and notices to the separate menu program. StartMenuProgram turns a
 * request into an argument vector through RequestWords. Preview and FollowPreview both write the
 * list to preview.tmp in the program folder: the first then starts the program, and the second
 * posts kMenuFilesChanged through SendNotice, whose windows come from NoticeTargets.
 * CloseEditorWindow posts kCloseWindow to the windows titled for one owner.
 */
#include "menus/handoff.h"

#include "menus/menu_file.h"
#include "platform/device.h"
#include "platform/process.h"
#include "platform/text_ops.h"

namespace zl::handoff {

namespace {

bool IsMenuProgramClass(TextView className) {
  // Only the first kClassNameLength characters of a class name are compared, and since the menu
  // program's class is shorter, only a name equal to it matches.
  return className.substr(0, kClassNameLength) == TextView(kMenuProgramClass);
}

}  // namespace

std::vector<std::string> RequestWords(TextView request) {
  std::vector<std::string> words;
  Text word;
  // Blanks split words only at depth 0, and parentheses stay in the word: "#MENU(My file)
  // #DISPLAY" gives "#MENU(My file)" and "#DISPLAY". Runs of blanks add no empty word, and a stray
  // ")" leaves depth at 0.
  int depth = 0;
  for (char16_t c : request) {
    if (c == u' ' && depth == 0) {
      if (!word.empty()) words.push_back(ToUtf8(word));
      word.clear();
      continue;
    }
    if (c == u'(') ++depth;
    if (c == u')' && depth > 0) --depth;
    word.push_back(c);
  }
  if (!word.empty()) words.push_back(ToUtf8(word));
  return words;
}

Text EditorWindowTitle(int owner) { return Text(kMenuProgramClass) + u" for " + FromUtf8(std::to_string(owner)); }

bool StartMenuProgram(TextView request, const std::optional<EditorWindow>& forEditor) {
  auto program = FindCompanionProgram(kMenuProgram);
  if (!program) return false;
  Device& device = CurrentDevice();
  std::vector<std::string> arguments = {"--root", device.Root().string(), "--program-folder",
                                        ToUtf8(device.ProgramFolder())};
  if (forEditor) {
    arguments.insert(arguments.end(), {"--at", std::to_string(forEditor->x) + "," + std::to_string(forEditor->y),
                                       "--owner", std::to_string(forEditor->owner)});
  }
  for (auto& word : RequestWords(request)) arguments.push_back(std::move(word));
  return StartProcess(*program, arguments);
}

bool Preview(MenuList& list, const std::optional<EditorWindow>& forEditor) {
  const Text path = JoinDevicePath(ProgramFolder(), kPreviewFile);
  if (list.empty()) return false;
  SaveMenuFile(list, path);
  return StartMenuProgram(kPreviewRequest, forEditor);
}

bool CloseEditorWindow(const WindowDirectory& directory, int owner) {
  const Text title = EditorWindowTitle(owner);
  bool closed = false;
  for (const WindowRecord& window : directory.TopLevelWindows()) {
    if (window.className == kMenuProgramClass && window.title == title) {
      // Every matching window gets the message, not only the first; the result is true when any
      // post succeeded.
      closed = directory.Post(window.id, {kCloseWindow, 0, 0}) || closed;
    }
  }
  return closed;
}

bool CloseEditorWindow(int owner) {
  auto directory = WindowDirectory::OpenDefault();
  return directory && CloseEditorWindow(*directory, owner);
}

bool FollowPreview(MenuList& list) {
  if (list.empty()) return false;
  if (!SaveMenuFile(list, JoinDevicePath(ProgramFolder(), kPreviewFile))) return false;
  SendNotice(kMenuFilesChanged);
  return true;
}

std::vector<WindowId> NoticeTargets(const WindowDirectory& directory) {
  std::vector<WindowId> targets;
  auto collect = [&](const std::vector<WindowRecord>& windows) {
    for (const auto& w : windows) {
      // The limit spans both lists, so task-bar children fill only what the top-level windows
      // left.
      if (targets.size() >= kMostNoticeWindows) return;
      if (IsMenuProgramClass(w.className)) targets.push_back(w.id);
    }
  };
  collect(directory.TopLevelWindows());
  if (auto bar = directory.FindWindow(kTaskBarClass)) collect(directory.ChildWindows(bar->id));
  // The lookup by class is the fallback for when no window qualified.
  if (targets.empty()) {
    if (auto found = directory.FindWindow(kMenuProgramClass)) targets.push_back(found->id);
  }
  return targets;
}

std::size_t SendNotice(const WindowDirectory& directory, std::uint32_t message) {
  std::size_t posted = 0;
  for (WindowId id : NoticeTargets(directory)) {
    if (directory.Post(id, {message, 0, 0})) ++posted;
  }
  return posted;
}

std::size_t SendNotice(std::uint32_t message) {
  auto directory = WindowDirectory::OpenDefault();
  return directory ? SendNotice(*directory, message) : 0;
}

}  // namespace zl::handoff
