/*
 * Reads the default string of each sub-key of the New-menu key in the local machine hive, up to
 * kNewMenuNameCapacity, and keeps only those that are not empty, in enumeration order.
 */
#include "menus/new_menu.h"

#include "locale/registry_ops.h"
#include "platform/device.h"

namespace zl {

std::vector<Text> NewMenuNames() {
  std::vector<Text> names;
  const RegistryStore& registry = CurrentDevice().Registry();
  for (const Text& subkey : registry.SubKeys(Hive::LocalMachine, kNewMenuKey)) {
    Text name;
    RegGetString(Hive::LocalMachine, JoinDevicePath(kNewMenuKey, subkey), u"", name,
                 kNewMenuNameCapacity);
    if (!name.empty()) names.push_back(std::move(name));
  }
  return names;
}

}  // namespace zl
