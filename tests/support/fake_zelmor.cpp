// A stand-in for the menu program's window, for tests that watch what the
// editor posts from another process: it registers a top-level window of
// class "Zelmor", prints "ready", then prints every message it receives as
// "message NUMBER" on a line of its own until a message numbered 0x12
// (WM_QUIT) arrives or ten seconds pass without one.
#include <poll.h>

#include <cstdio>

#include "platform/window_directory.h"

int main() {
  auto directory = zl::WindowDirectory::OpenDefault();
  if (!directory) return 2;
  auto window = directory->Register(u"Zelmor", u"Zelmor", true);
  if (!window) return 2;
  std::printf("ready\n");
  std::fflush(stdout);
  constexpr std::uint32_t kQuit = 0x12;
  while (true) {
    pollfd waiting{window->Fd(), POLLIN, 0};
    if (::poll(&waiting, 1, 10000) <= 0) return 1;
    for (const zl::WindowMessage& message : window->ReadMessages()) {
      std::printf("message %u\n", message.number);
      std::fflush(stdout);
      if (message.number == kQuit) return 0;
    }
  }
}
