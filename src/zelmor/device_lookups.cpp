/*
 * Memoizes FileKind and ProgramFileOf in two maps keyed by the exact path text, so two spellings
 * of one path are each asked once. The first query calls through and stores the answer; later ones
 * return it until Forget clears both maps.
 */
#include "zelmor/device_lookups.h"

#include "zelmor/menu_model.h"

namespace zl::zelmor {

int DeviceLookups::Kind(TextView path) {
  Text key(path);
  auto it = kinds_.find(key);
  if (it == kinds_.end()) it = kinds_.emplace(std::move(key), FileKind(path)).first;
  return it->second;
}

const std::optional<Text>& DeviceLookups::ProgramFile(TextView path) {
  Text key(path);
  auto it = programs_.find(key);
  if (it == programs_.end()) it = programs_.emplace(std::move(key), ProgramFileOf(path)).first;
  return it->second;
}

void DeviceLookups::Forget() {
  kinds_.clear();
  programs_.clear();
}

}  // namespace zl::zelmor
