// Pictures the menu program draws from the device: icons of icon libraries
// ("path?id", the default library "deficons.dll") and image files (menu
// background, activation area image). What cannot be read gives a null
// picture, which the painter shows as a placeholder.
#pragma once

#include <QImage>
#include <QPixmap>
#include <map>
#include <optional>
#include <tuple>

#include "dialogs/icon_library.h"
#include "zelmor/menu_model.h"

namespace zl::zelmor::ui {

// Images larger than this a side are not decoded.
inline constexpr int kMaxImageSide = 4096;

// An image file named by a device path, or by a name in the program folder.
// Null when it is missing, cannot be decoded or is too large; `problem`,
// when given, then says which file and why.
QImage LoadDeviceImage(TextView name, QString* problem = nullptr);

// The library of default icons that the configuration's `bitmaps` names:
// the name as a device path, or in the program folder, each also with
// ".dll" added; "deficons.dll" in the program folder when it names no
// file (as the default "defbitmaps" does). The device is asked through
// `lookups`.
Text DefaultIconLibrary(TextView bitmaps, DeviceLookups& lookups);

class IconCache {
 public:
  // The icon at `size` pixels; null when the library or the icon cannot be
  // read. An empty library is the default library.
  QPixmap Icon(const IconRef& ref, int size);
  // A program's own icon: the first icon group of its file; null when the
  // file has none.
  QPixmap ProgramIcon(const Text& program, int size);
  // Empties the cache and sets the default library.
  void Clear(Text defaultLibrary = {});
  // Sets the default library; the cache is emptied only when it changes.
  void UseDefaultLibrary(Text defaultLibrary);
  const Text& DefaultLibrary() const { return defaultLibrary_; }

 private:
  const IconLibrary* Library(const Text& path);

  Text defaultLibrary_;
  std::map<Text, std::optional<IconLibrary>> libraries_;
  std::map<std::tuple<Text, unsigned, int>, QPixmap> icons_;
};

}  // namespace zl::zelmor::ui
