/*
 * Passes a second start's request to the running menu program as a file plus a posted message.
 * HandOver writes the root, the program folder and the words as NUL-separated UTF-8 into
 * request.<pid> in the window directory's folder, then posts kRequestMessage carrying that pid.
 * The receiver passes the number to TakeRequest, which reads, deletes and splits the file.
 * RunningMenuProgram finds the window to send to.
 */
#include "zelmor/handover.h"

#include <unistd.h>

#include <string>

#include "menus/handoff.h"
#include "platform/entry_ops.h"
#include "platform/files.h"

namespace zl::zelmor {

namespace {

// Fields are separated by NUL bytes, which no path or word holds: root,
// program folder, then the words.
constexpr std::size_t kMostRequestBytes = 64 * 1024;

}  // namespace

std::filesystem::path RequestFile(const WindowDirectory& directory, std::int64_t sender) {
  return directory.Folder() / ("request." + std::to_string(sender));
}

std::filesystem::path PictureFile(const WindowDirectory& directory, std::int64_t requester) {
  return directory.Folder() / ("picture." + std::to_string(requester) + ".png");
}

bool HandOver(const WindowDirectory& directory, WindowId window, const HandedRequest& request) {
  std::string bytes = request.root.string() + '\0' + ToUtf8(request.programFolder);
  for (const Text& word : request.words) bytes += '\0' + ToUtf8(word);
  const std::int64_t self = ::getpid();
  const auto file = RequestFile(directory, self);
  if (!WriteFileAtomic(file, bytes)) return false;
  // If the post fails, the file is removed again, so no request waits for a window that never
  // reads it.
  if (directory.Post(window, {kRequestMessage, self, 0})) return true;
  RemoveFile(file);
  return false;
}

std::optional<HandedRequest> TakeRequest(const WindowDirectory& directory, std::int64_t sender) {
  const auto file = RequestFile(directory, sender);
  const auto bytes = ReadFileBytes(file, kMostRequestBytes);
  // The file is removed before anything is checked, so a request is read at most once, even a
  // malformed one.
  RemoveFile(file);
  if (!bytes) return std::nullopt;
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const auto end = bytes->find('\0', start);
    // Empty fields are kept. For example, "root\0folder\0a" gives three fields and one word, and a
    // request without words gives exactly two fields.
    fields.push_back(bytes->substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // A missing program-folder field or an empty root makes the request invalid.
  if (fields.size() < 2 || fields[0].empty()) return std::nullopt;
  HandedRequest request{fields[0], FromUtf8(fields[1]), {}};
  for (std::size_t i = 2; i < fields.size(); ++i) request.words.push_back(FromUtf8(fields[i]));
  return request;
}

std::optional<WindowRecord> RunningMenuProgram(const WindowDirectory& directory) {
  for (const WindowRecord& window : directory.TopLevelWindows()) {
    if (window.className == handoff::kMenuProgramClass) return window;
  }
  return std::nullopt;
}

}  // namespace zl::zelmor
