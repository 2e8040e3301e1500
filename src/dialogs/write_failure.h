// Why a file could not be written, as the one message that says so: the
// file's name and the reason (read-only, disk full, folder missing, ...).
#pragma once

#include <cerrno>

#include "platform/text.h"

namespace zl {

// Label ids of the reasons.
inline constexpr unsigned kCannotSaveText = 20530;        // "Can't save %s!"
inline constexpr unsigned kReasonReadOnly = 20720;        // "The file is read-only."
inline constexpr unsigned kReasonDiskFull = 20721;        // "The disk is full."
inline constexpr unsigned kReasonFolderMissing = 20722;   // "The folder does not exist."
inline constexpr unsigned kReasonReadOnlyDisk = 20723;    // "The disk is read-only."
inline constexpr unsigned kReasonNoPermission = 20724;    // "You may not write in this folder."
inline constexpr unsigned kReasonIsFolder = 20725;        // "A folder has this name."
inline constexpr unsigned kReasonOutsideRoot = 20726;     // "The path leads outside the device."

// What a write came to: the error number it left when it failed.
struct WriteResult {
  bool written = false;
  int error = 0;
};

// Runs `write` (returning whether the file was written) and keeps the error
// number it left.
template <class Write>
WriteResult AttemptWrite(Write&& write) {
  errno = 0;
  const bool written = write();
  return {written, written ? 0 : errno};
}

// The reason a write of `devicePath` failed with `error`, as a text: a
// target that is there without any write bit is read-only whatever the
// error; an error without a reason of its own is the system's text; empty
// when nothing is known.
Text WriteFailureReason(TextView devicePath, int error);

// "Can't save PATH!" and, on the next line, the reason.
Text WriteFailureText(TextView devicePath, int error);

}  // namespace zl
