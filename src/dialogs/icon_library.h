// An icon library for the icon chooser: a program or library file of the
// platform's executable format, read as data (nothing in it runs), with the
// ids of its icon groups and the image data that suits a size best.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "locale/pe_resources.h"
#include "platform/text.h"

namespace zl {

class IconLibrary {
 public:
  // Icon group ids offered run from 1 up to, not including, this one.
  static constexpr unsigned kIdLimit = 65000;
  static constexpr char16_t kDefaultLibraryName[] = u"deficons.dll";

  // Opens the file at a device path; nothing when it cannot be read as a
  // library, and then `error`, when given, says why.
  static std::optional<IconLibrary> Open(TextView devicePath, PeFileError* error = nullptr);
  static std::optional<IconLibrary> FromBytes(std::vector<std::uint8_t> bytes);

  // The default icon library: "deficons.dll" in the program folder.
  static Text DefaultLibraryPath();

  // Ids of the icon groups from 1 to below kIdLimit, ascending.
  const std::vector<unsigned>& Ids() const { return ids_; }
  // Names of the icon groups named by a string: the chooser, which offers
  // groups by number, cannot list them.
  std::vector<Text> GroupNames() const { return resources_.IconGroupNames(); }

  // The image data of the group's image that suits a square of `size`
  // pixels best; nothing when the group or that image cannot be read.
  std::optional<std::span<const std::uint8_t>> ImageData(unsigned groupId, int size) const;

 private:
  explicit IconLibrary(PeResources resources);

  PeResources resources_;
  std::vector<unsigned> ids_;
};

}  // namespace zl
