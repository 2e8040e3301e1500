// Creating, renaming and deleting entries of the device for the file
// dialog (and `zelmorctl fs`). Every path is a device path and stays under
// the device root, at the moment of use too (platform/entry_ops.h); none of
// these replaces or removes anything it was not asked to.
#pragma once

#include "platform/text.h"

namespace zl {

// Done, or the error number that says why not (FileErrorText in
// platform/entry_ops.h puts it in words).
struct EntryResult {
  int error = 0;
  explicit operator bool() const { return error == 0; }
};

// Creates a folder; EEXIST when anything of that name (in any case) exists.
EntryResult CreateDeviceFolder(TextView devicePath);

// Moves an entry to a new path. Never replaces an existing entry: EEXIST
// when the target exists, unless it is the same entry spelled in another
// case, which only changes the spelling.
EntryResult MoveDeviceEntry(TextView from, TextView to);

// Deletes a file, or removes an empty folder. Read-only files and storage
// cards are kept (EACCES).
EntryResult DeleteDeviceEntry(TextView devicePath);

}  // namespace zl
