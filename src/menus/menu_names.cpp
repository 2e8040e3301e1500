/*
 * Lists the menu files in the program folder on the current device and turns a menu name into the
 * paths that saving and deleting use. A listed name is the file name cut at the first match of the
 * menu extension, found without regard to case. The save path keeps a name that already holds a
 * "\" as it stands. The delete path takes only bare names and always appends the extension.
 */
#include "menus/menu_names.h"

#include <algorithm>

#include "dialogs/device_entry_ops.h"
#include "dialogs/wildcard.h"
#include "menus/handoff.h"
#include "platform/device.h"
#include "platform/text_ops.h"

namespace zl {

std::vector<Text> MenuNames() {
  std::vector<Text> names;
  const std::vector<Text> patterns{LowerText(handoff::kMenuFilePattern)};
  for (const DeviceEntry& entry : CurrentDevice().List(ProgramFolder())) {
    if (entry.folder || !MatchesAnyPattern(patterns, entry.name)) continue;
    Text name = entry.name;
    // A name with the extension twice loses both, since the cut falls at the first match.
    if (const auto at = FindNoCase(name, handoff::kMenuFileExtension)) name.resize(*at);
    names.push_back(std::move(name));
  }
  // Stable, so names equal apart from case keep the order the device listed them in.
  std::stable_sort(names.begin(), names.end(),
                   [](const Text& a, const Text& b) { return CompareNoCase(a, b) < 0; });
  return names;
}

Text MenuFileName(TextView name) {
  Text file(name);
  if (!FindNoCase(file, handoff::kMenuFileExtension)) file += handoff::kMenuFileExtension;
  return file;
}

Text MenuSavePath(TextView name) {
  Text file = MenuFileName(name);
  if (file.find(u'\\') == Text::npos) file = JoinDevicePath(ProgramFolder(), file);
  return file;
}

std::optional<Text> MenuDeletePath(TextView name) {
  // Without this, a name with either slash could reach a file outside the program folder.
  if (name.empty() || name.find_first_of(u"\\/") != TextView::npos) return std::nullopt;
  return JoinDevicePath(ProgramFolder(), Text(name) + handoff::kMenuFileExtension);
}

bool DeleteMenuFile(TextView name) {
  const auto path = MenuDeletePath(name);
  // A folder or a missing entry gives false without any delete being tried.
  if (!path || FileKind(*path) != kFile) return false;
  return static_cast<bool>(DeleteDeviceEntry(*path));
}

}  // namespace zl
