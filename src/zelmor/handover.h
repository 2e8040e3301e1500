// How a second start of the menu program hands its request to the running
// window instead of opening another one, and the other private messages of
// that window. A request does not fit into a message's two numbers, so the
// starting copy writes it into the window directory's folder (which only
// its user can reach), named by its process id, and posts the number.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "menus/handoff.h"
#include "platform/window_directory.h"

namespace zl::zelmor {

// A request is waiting in "request.<wParam>" of the window directory.
inline constexpr std::uint32_t kRequestMessage = 74;  // WM_COPYDATA
// Save the picture now shown as "picture.<wParam>.png" in the window
// directory's folder (for tests and screenshots).
inline constexpr std::uint32_t kPictureMessage = 791;  // WM_PRINT
inline constexpr std::uint32_t kCloseMessage = handoff::kCloseWindow;

struct HandedRequest {
  std::filesystem::path root;
  Text programFolder;
  std::vector<Text> words;
  bool operator==(const HandedRequest&) const = default;
};

std::filesystem::path RequestFile(const WindowDirectory& directory, std::int64_t sender);
std::filesystem::path PictureFile(const WindowDirectory& directory, std::int64_t requester);

// Writes the request for the window and posts it kRequestMessage with this
// process's id. False when the file cannot be written or the window does
// not answer (the file is then removed).
bool HandOver(const WindowDirectory& directory, WindowId window, const HandedRequest& request);

// Reads and removes the request a sender left; nothing when there is none
// or it is malformed.
std::optional<HandedRequest> TakeRequest(const WindowDirectory& directory, std::int64_t sender);

// The running menu program's window: the front-most top-level window of
// class exactly "Zelmor".
std::optional<WindowRecord> RunningMenuProgram(const WindowDirectory& directory);

}  // namespace zl::zelmor
