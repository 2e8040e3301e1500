// Resources of a file in the platform's executable format (PE): the string
// tables and menus of language modules, and the icons of icon libraries.
//
// The reader takes a PE32 or PE32+ image of any machine type from bytes and
// never runs anything in it. It follows the resource tree type -> name ->
// language (the first language of each name); resources named by a string
// are listed by their names but not read. Files from
// outside may be malformed or hostile: every offset, size and count is
// checked against the bytes, and a file that cannot be read is rejected as a
// whole (Parse gives nothing); a single resource that cannot be read is left
// out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "locale/menu_entry.h"
#include "platform/text.h"

namespace zl {

// Resource type ids.
enum PeResourceType : std::uint16_t {
  kRtIcon = 3,
  kRtMenu = 4,
  kRtString = 6,
  kRtGroupIcon = 14,
};

// One image of an icon group (GRPICONDIR entry).
struct IconGroupEntry {
  unsigned width = 0;   // 0 in the file stands for 256
  unsigned height = 0;
  unsigned colorCount = 0;
  unsigned planes = 0;
  unsigned bitCount = 0;
  std::uint32_t bytesInRes = 0;
  unsigned iconId = 0;  // the RT_ICON resource holding the image
  bool operator==(const IconGroupEntry&) const = default;
};

// Why FromFile gave nothing.
enum class PeFileError { kNone, kUnreadable, kNotRegular, kTooLarge, kNotPe };

class PeImage;

class PeResources {
 public:
  // Largest file FromFile reads (1 GiB).
  static constexpr std::uintmax_t kMaxFileSize = std::uintmax_t{1} << 30;

  static std::optional<PeResources> Parse(std::span<const std::uint8_t> bytes);
  static std::optional<PeResources> Parse(std::vector<std::uint8_t> bytes);
  // Nothing when the file cannot be read, is larger than kMaxFileSize or is
  // not a PE file; `error`, when given, says which. Only the headers and the
  // sections the resources lie in are read (pread), into memory: a file
  // changed or cut short afterwards does not affect what was read.
  static std::optional<PeResources> FromFile(const std::filesystem::path& file, PeFileError* error = nullptr);

  // Numeric ids of one resource type, ascending.
  std::vector<unsigned> Ids(std::uint16_t type) const;
  // Raw bytes of a resource; nothing when absent.
  std::optional<std::span<const std::uint8_t>> Data(std::uint16_t type, unsigned id) const;

  // Every string of the string tables: id = (block - 1) * 16 + index.
  // One trailing NUL of a string is dropped; empty strings are absent.
  std::map<unsigned, Text> Strings() const;
  // A menu template (standard format, popups at most 8 deep, at most 4096
  // entries); nothing when absent or malformed.
  std::optional<std::vector<MenuEntry>> Menu(unsigned id) const;
  // Names of the resources of one type that carry a string in place of a
  // numeric id, each once, ascending; their data is not read.
  std::vector<Text> Names(std::uint16_t type) const;
  // Icon group ids, ascending.
  std::vector<unsigned> IconGroupIds() const { return Ids(kRtGroupIcon); }
  // Icon groups named by a string, which no numeric id reaches.
  std::vector<Text> IconGroupNames() const { return Names(kRtGroupIcon); }
  // The images of an icon group; nothing when absent or malformed.
  std::optional<std::vector<IconGroupEntry>> IconGroup(unsigned id) const;
  // Image data of an icon (a device-independent bitmap or PNG).
  std::optional<std::span<const std::uint8_t>> Icon(unsigned id) const { return Data(kRtIcon, id); }
  // An icon group as the bytes of a stand-alone .ico file, holding every
  // image of the group that the file has; nothing when none.
  std::optional<std::vector<std::uint8_t>> IcoFile(unsigned groupId) const;

 private:
  struct Span {
    std::size_t offset = 0;
    std::size_t size = 0;
  };
  // The bytes read, shared by copies.
  std::shared_ptr<PeImage> image_;
  std::map<std::uint16_t, std::map<unsigned, Span>> resources_;  // type -> id -> data
  std::map<std::uint16_t, std::vector<Text>> names_;             // type -> names

  friend class PeResourceParser;
};

}  // namespace zl
