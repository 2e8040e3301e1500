// Creating, renaming and deleting entries of the device for the file
// dialog. Every path is a device path and stays under the device root; none
// of these replaces or removes anything it was not asked to.
#pragma once

#include "platform/text.h"

namespace zl {

// Creates a folder; false when anything of that name (in any case) exists
// or the folder cannot be made.
bool CreateDeviceFolder(TextView devicePath);

// Moves an entry to a new path. Never replaces an existing entry: false when
// the target exists, unless it is the same entry spelled in another case,
// which only changes the spelling.
bool MoveDeviceEntry(TextView from, TextView to);

// Deletes a file, or removes an empty folder. Read-only files and storage
// cards are kept. False when nothing was removed.
bool DeleteDeviceEntry(TextView devicePath);

}  // namespace zl
