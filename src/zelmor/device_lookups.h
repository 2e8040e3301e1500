// What the menus ask of the device about the paths their entries name
// (whether a file or folder is there, which program a shortcut starts),
// answered once and kept until Forget(). The menu program keeps one across
// a change of values only, so that a committed change does not look every
// entry up on the device again; a full reload forgets it, so that a file
// changed on the device shows.
#pragma once

#include <optional>
#include <unordered_map>

#include "platform/text_ops.h"

namespace zl::zelmor {

class DeviceLookups {
 public:
  // FileKind of a device path.
  int Kind(TextView path);
  // ProgramFileOf a device path.
  const std::optional<Text>& ProgramFile(TextView path);
  void Forget();

 private:
  std::unordered_map<Text, int> kinds_;
  std::unordered_map<Text, std::optional<Text>> programs_;
};

}  // namespace zl::zelmor
