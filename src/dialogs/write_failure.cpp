/*
 * Turns a failed write's error number into the user's message, and prefers a read-only target over
 * whatever error was reported.
 */
#include "dialogs/write_failure.h"

#include <sys/stat.h>

#include <cstring>

#include "locale/text_lookup.h"
#include "platform/device.h"
#include "platform/entry_ops.h"

namespace zl {

namespace {

struct ErrorReason {
  int error;
  unsigned label;
};

// The first match wins, and several errors share one reason, so quota and file-size limits both
// read as a full disk.
constexpr ErrorReason kReasons[] = {
    {ENOSPC, kReasonDiskFull},       {EDQUOT, kReasonDiskFull},      {EFBIG, kReasonDiskFull},
    {ENOENT, kReasonFolderMissing},  {ENOTDIR, kReasonFolderMissing}, {EROFS, kReasonReadOnlyDisk},
    {EACCES, kReasonNoPermission},   {EPERM, kReasonNoPermission},   {EISDIR, kReasonIsFolder},
    {EXDEV, kReasonOutsideRoot},
};

bool ReadOnlyFile(TextView devicePath) {
  const auto host = CurrentDevice().HostPath(devicePath);
  struct stat st {};
  // Only a regular file with none of the owner, group and other write bits counts; a missing file
  // or a folder does not.
  return host && StatEntry(*host, st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0;
}

}  // namespace

Text WriteFailureReason(TextView devicePath, int error) {
  if (ReadOnlyFile(devicePath)) return LookupText(kReasonReadOnly);
  // Error 0 with a writable target gives no reason, so the message is the path line alone.
  if (error == 0) return {};
  for (const ErrorReason& reason : kReasons) {
    if (reason.error == error) return LookupText(reason.label);
  }
  // Errors outside the table fall back to the system's text.
  return FromUtf8(std::strerror(error));
}

Text WriteFailureText(TextView devicePath, int error) {
  Text text = LookupFilled(kCannotSaveText, devicePath);
  const Text reason = WriteFailureReason(devicePath, error);
  if (!reason.empty()) text += u"\n" + reason;
  return text;
}

}  // namespace zl
