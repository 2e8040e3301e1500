/*
 * Derives the favourites file from a program path and resets the favourites by deleting that file
 * and notifying the menu program.
 */
#include "menus/favourites.h"

#include "dialogs/device_entry_ops.h"
#include "dialogs/editor_state.h"
#include "menus/handoff.h"
#include "platform/device.h"
#include "platform/text_ops.h"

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
  // A missing file is skipped; the notice goes out either way.
  if (FileKind(file) == kFile) DeleteDeviceEntry(file);
  handoff::SendFavouritesNotice();
}

}  // namespace zl
