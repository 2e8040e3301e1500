#include "menus/favourites.h"

#include "config/text_ops.h"
#include "menus/handoff.h"
#include "platform/device.h"
#include "shell/device_entry_ops.h"
#include "shell/editor_state.h"

namespace zl {

Text FavouritesFile(TextView programPath) {
  Text path = LowerText(programPath);
  ReplaceNoCase(path, EditorState::kPathCapacity, u".exe", u".zmr");
  return path;
}

void ResetFavourites() {
  const Text programPath =
      Editor().programPath.empty() ? CurrentDevice().ProgramPath() : Editor().programPath;
  const Text file = FavouritesFile(programPath);
  if (FileKind(file) == kFile) DeleteDeviceEntry(file);
  handoff::SendFavouritesNotice();
}

}  // namespace zl
