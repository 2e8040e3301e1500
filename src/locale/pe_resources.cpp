#include "locale/pe_resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>

#include "locale/pe_image.h"
#include "platform/files.h"

namespace zl {
namespace {

constexpr std::uint32_t kHighBit = 0x80000000u;
constexpr int kMaxMenuDepth = 8;
constexpr std::size_t kMaxMenuEntries = 4096;

// Menu item flags of the standard menu template.
constexpr std::uint16_t kMfGrayed = 0x0001;
constexpr std::uint16_t kMfDisabled = 0x0002;
constexpr std::uint16_t kMfChecked = 0x0008;
constexpr std::uint16_t kMfPopup = 0x0010;
constexpr std::uint16_t kMfEnd = 0x0080;
constexpr std::uint16_t kMfSeparator = 0x0800;

// Bounds-checked little-endian reads.
class Bytes {
 public:
  explicit Bytes(std::span<const std::uint8_t> b) : b_(b) {}
  std::size_t size() const { return b_.size(); }
  bool Has(std::uint64_t offset, std::uint64_t count) const {
    return offset <= b_.size() && count <= b_.size() - offset;
  }
  std::optional<std::uint16_t> U16(std::uint64_t offset) const {
    if (!Has(offset, 2)) return std::nullopt;
    return static_cast<std::uint16_t>(b_[offset] | (b_[offset + 1] << 8));
  }
  std::optional<std::uint32_t> U32(std::uint64_t offset) const {
    if (!Has(offset, 4)) return std::nullopt;
    return static_cast<std::uint32_t>(b_[offset]) | (static_cast<std::uint32_t>(b_[offset + 1]) << 8) |
           (static_cast<std::uint32_t>(b_[offset + 2]) << 16) |
           (static_cast<std::uint32_t>(b_[offset + 3]) << 24);
  }
  std::uint8_t U8(std::uint64_t offset) const { return b_[offset]; }
  // `count` UTF-16 units at `offset`; the caller has checked Has().
  Text Units(std::uint64_t offset, std::size_t count) const {
    Text text(count, u'\0');
    const std::uint8_t* p = b_.data() + offset;
    for (std::size_t k = 0; k < count; ++k) text[k] = static_cast<char16_t>(p[2 * k] | (p[2 * k + 1] << 8));
    return text;
  }

 private:
  std::span<const std::uint8_t> b_;
};

// The same reads on a PE image, loading what they touch.
class ImageBytes {
 public:
  explicit ImageBytes(PeImage& image) : image_(image) {}
  std::uint64_t size() const { return image_.size(); }
  bool Has(std::uint64_t offset, std::uint64_t count) const { return image_.At(offset, count) != nullptr; }
  std::optional<std::uint16_t> U16(std::uint64_t offset) const {
    const std::uint8_t* p = image_.At(offset, 2);
    if (!p) return std::nullopt;
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
  }
  std::optional<std::uint32_t> U32(std::uint64_t offset) const {
    const std::uint8_t* p = image_.At(offset, 4);
    if (!p) return std::nullopt;
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
  }
  // Only after Has() for the byte.
  std::uint8_t U8(std::uint64_t offset) const { return *image_.At(offset, 1); }
  // `count` UTF-16 units at `offset`; nothing when they are not all there.
  std::optional<Text> Units(std::uint64_t offset, std::size_t count) const {
    const std::uint8_t* p = image_.At(offset, std::uint64_t{count} * 2);
    if (!p) return std::nullopt;
    Text text(count, u'\0');
    for (std::size_t k = 0; k < count; ++k) text[k] = static_cast<char16_t>(p[2 * k] | (p[2 * k + 1] << 8));
    return text;
  }

 private:
  PeImage& image_;
};

struct Section {
  std::uint32_t virtualAddress;
  std::uint32_t rawSize;
  std::uint32_t rawPointer;
};

}  // namespace

// Walks the headers and the resource tree of PeResources::image_ and fills
// PeResources::resources_.
class PeResourceParser {
 public:
  explicit PeResourceParser(PeResources& out) : out_(out), b_(*out.image_) {}

  bool Run() {
    if (!ReadHeaders()) return false;
    if (resourceRva_ == 0) return true;  // a PE file without resources
    auto types = Directory(0);
    if (!types) return false;
    std::set<std::uint16_t> seenTypes;
    for (std::uint32_t i = 0; i < types->count; ++i) {
      auto [name, target] = Entry(*types, i);
      if ((name & kHighBit) || name > 0xFFFF || !(target & kHighBit)) continue;
      const auto type = static_cast<std::uint16_t>(name);
      if (!Wanted(type) || !seenTypes.insert(type).second) continue;
      ReadNames(type, target & ~kHighBit);
    }
    return true;
  }

 private:
  struct Dir {
    std::uint64_t entries;  // file offset of the first entry
    std::uint32_t count;
  };

  static bool Wanted(std::uint16_t type) {
    return type == kRtIcon || type == kRtMenu || type == kRtString || type == kRtGroupIcon;
  }

  bool ReadHeaders() {
    if (b_.size() < 64 || !b_.Has(0, 64) || b_.U8(0) != 'M' || b_.U8(1) != 'Z') return false;
    const std::uint64_t pe = *b_.U32(0x3C);
    if (!b_.Has(pe, 24) || b_.U8(pe) != 'P' || b_.U8(pe + 1) != 'E' || b_.U8(pe + 2) != 0 ||
        b_.U8(pe + 3) != 0) {
      return false;
    }
    const std::uint16_t sectionCount = *b_.U16(pe + 6);  // inside the 24 bytes checked
    const std::uint16_t optionalSize = *b_.U16(pe + 20);
    const std::uint64_t optional = pe + 24;
    const auto magic = b_.U16(optional);
    if (!magic || !b_.Has(optional, optionalSize)) return false;
    std::uint64_t countField = 0;
    if (*magic == 0x10B) {
      countField = 92;  // PE32
    } else if (*magic == 0x20B) {
      countField = 108;  // PE32+
    } else {
      return false;
    }
    const std::uint64_t directories = countField + 4;
    // The resource directory is data directory 2.
    const std::uint64_t resourceEntry = directories + 2 * 8;
    if (optionalSize >= resourceEntry + 8 && *b_.U32(optional + countField) > 2) {
      resourceRva_ = *b_.U32(optional + resourceEntry);
    }
    const std::uint64_t table = optional + optionalSize;
    if (!b_.Has(table, std::uint64_t{sectionCount} * 40)) return false;
    sections_.reserve(sectionCount);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> raw;
    for (std::uint32_t i = 0; i < sectionCount; ++i) {
      const std::uint64_t s = table + std::uint64_t{i} * 40;
      sections_.push_back({*b_.U32(s + 12), *b_.U32(s + 16), *b_.U32(s + 20)});
      raw.emplace_back(sections_.back().rawPointer, sections_.back().rawSize);
    }
    out_.image_->SetSections(std::move(raw));
    return true;
  }

  // File offset of `size` bytes at `rva`, when they lie whole in the raw data
  // of one section and in the file.
  // The section that answered last is asked first: the tree and its data
  // usually share one section, so a file with many sections stays cheap.
  std::optional<std::uint64_t> Map(std::uint64_t rva, std::uint64_t size) const {
    if (lastSection_ < sections_.size()) {
      if (auto offset = MapIn(sections_[lastSection_], rva, size)) return offset;
    }
    for (std::size_t i = 0; i < sections_.size(); ++i) {
      if (auto offset = MapIn(sections_[i], rva, size)) {
        lastSection_ = i;
        return offset;
      }
    }
    return std::nullopt;
  }

  std::optional<std::uint64_t> MapIn(const Section& s, std::uint64_t rva, std::uint64_t size) const {
    if (rva < s.virtualAddress) return std::nullopt;
    const std::uint64_t delta = rva - s.virtualAddress;
    if (delta > s.rawSize || size > s.rawSize - delta) return std::nullopt;
    const std::uint64_t offset = std::uint64_t{s.rawPointer} + delta;
    if (!b_.Has(offset, size)) return std::nullopt;
    return offset;
  }

  // A directory at `relative` (an offset from the root of the resource tree).
  std::optional<Dir> Directory(std::uint32_t relative) const {
    const std::uint64_t rva = std::uint64_t{resourceRva_} + relative;
    const auto head = Map(rva, 16);
    if (!head) return std::nullopt;
    const std::uint32_t count = std::uint32_t{*b_.U16(*head + 12)} + *b_.U16(*head + 14);
    const auto entries = Map(rva + 16, std::uint64_t{count} * 8);
    if (!entries) return std::nullopt;
    return Dir{*entries, count};
  }

  std::pair<std::uint32_t, std::uint32_t> Entry(const Dir& dir, std::uint32_t i) const {
    const std::uint64_t e = dir.entries + std::uint64_t{i} * 8;
    return {*b_.U32(e), *b_.U32(e + 4)};
  }

  void ReadNames(std::uint16_t type, std::uint32_t relative) {
    const auto names = Directory(relative);
    if (!names) return;
    auto& ids = out_.resources_[type];
    std::set<Text> named;
    for (std::uint32_t i = 0; i < names->count; ++i) {
      auto [name, target] = Entry(*names, i);
      if (name & kHighBit) {
        // Named by a string: only the name is kept, for those who list
        // what the numbered resources leave out.
        auto text = NameText(name & ~kHighBit);
        if (text && DataOf(target)) named.insert(std::move(*text));
        continue;
      }
      if (name > 0xFFFF || ids.count(name)) continue;
      auto data = DataOf(target);
      // Resources do not share bytes in a sound file, so together they fit
      // in it; beyond that, data entries that point at the same bytes again
      // are left out, which bounds what strings, menus and icons can make.
      if (!data || data->size > b_.size() - kept_) continue;
      kept_ += data->size;
      ids[name] = *data;
    }
    if (!named.empty()) out_.names_[type].assign(named.begin(), named.end());
  }

  // The data of a name entry's target: a data entry, or a language
  // directory whose first entry is one.
  std::optional<PeResources::Span> DataOf(std::uint32_t target) const {
    if (target & kHighBit) {
      const auto languages = Directory(target & ~kHighBit);
      if (!languages || languages->count == 0) return std::nullopt;
      target = Entry(*languages, 0).second;
      if (target & kHighBit) return std::nullopt;
    }
    return DataEntry(target);
  }

  // A name string at `relative`: a count of UTF-16 units, then the units.
  // Names do not share bytes in a sound file either: those that would take
  // more than the file holds are left out.
  std::optional<Text> NameText(std::uint32_t relative) {
    const std::uint64_t rva = std::uint64_t{resourceRva_} + relative;
    const auto head = Map(rva, 2);
    if (!head) return std::nullopt;
    const std::uint16_t count = *b_.U16(*head);
    const std::uint64_t size = std::uint64_t{count} * 2;
    if (size > b_.size() - namesKept_) return std::nullopt;
    const auto units = Map(rva + 2, size);
    if (!units) return std::nullopt;
    auto text = b_.Units(*units, count);
    if (text) namesKept_ += size;
    return text;
  }

  std::optional<PeResources::Span> DataEntry(std::uint32_t relative) const {
    const auto entry = Map(std::uint64_t{resourceRva_} + relative, 16);
    if (!entry) return std::nullopt;
    const std::uint32_t rva = *b_.U32(*entry);
    const std::uint32_t size = *b_.U32(*entry + 4);
    const auto offset = Map(rva, size);
    if (!offset) return std::nullopt;
    return PeResources::Span{static_cast<std::size_t>(*offset), size};
  }

  PeResources& out_;
  ImageBytes b_;
  std::uint32_t resourceRva_ = 0;
  std::vector<Section> sections_;
  mutable std::size_t lastSection_ = 0;
  std::size_t kept_ = 0;  // bytes of the resources kept so far
  std::uint64_t namesKept_ = 0;  // bytes of the names kept so far
};

namespace {

// Reads a NUL-terminated UTF-16 text at `pos`, moving past its terminator.
std::optional<Text> ReadZeroText(const Bytes& b, std::uint64_t& pos) {
  Text text;
  for (;;) {
    const auto c = b.U16(pos);
    if (!c) return std::nullopt;
    pos += 2;
    if (*c == 0) return text;
    text.push_back(static_cast<char16_t>(*c));
  }
}

bool ReadMenuItems(const Bytes& b, std::uint64_t& pos, int depth, std::size_t& count,
                   std::vector<MenuEntry>& out) {
  if (depth > kMaxMenuDepth) return false;
  for (;;) {
    if (++count > kMaxMenuEntries) return false;
    const auto flags = b.U16(pos);
    if (!flags) return false;
    pos += 2;
    MenuEntry entry;
    const bool popup = *flags & kMfPopup;
    if (!popup) {
      const auto id = b.U16(pos);
      if (!id) return false;
      pos += 2;
      entry.id = *id;
    }
    auto text = ReadZeroText(b, pos);
    if (!text) return false;
    entry.text = std::move(*text);
    entry.grayed = *flags & (kMfGrayed | kMfDisabled);
    entry.checked = *flags & kMfChecked;
    if (popup) {
      if (!ReadMenuItems(b, pos, depth + 1, count, entry.children)) return false;
    } else {
      entry.separator = (*flags & kMfSeparator) || (entry.id == 0 && entry.text.empty());
    }
    out.push_back(std::move(entry));
    if (*flags & kMfEnd) return true;
  }
}

}  // namespace

std::optional<PeResources> PeResources::Parse(std::span<const std::uint8_t> bytes) {
  return Parse(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

std::optional<PeResources> PeResources::Parse(std::vector<std::uint8_t> bytes) {
  PeResources result;
  result.image_ = std::make_shared<PeImage>(std::move(bytes));
  if (!PeResourceParser(result).Run()) return std::nullopt;
  return result;
}

std::optional<PeResources> PeResources::FromFile(const std::filesystem::path& file, PeFileError* error) {
  auto fail = [error](PeFileError why) -> std::optional<PeResources> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (error) *error = PeFileError::kNone;
  // Beneath the device root; without waiting for a writer should it be a
  // FIFO, which is refused below as any file that is not a regular one.
  const int fd = OpenFile(file, O_RDONLY | O_NONBLOCK);
  if (fd < 0) return fail(PeFileError::kUnreadable);
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    const bool other = S_ISREG(info.st_mode) || info.st_mode == 0;
    close(fd);
    return fail(other ? PeFileError::kUnreadable : PeFileError::kNotRegular);
  }
  const auto size = static_cast<std::uintmax_t>(info.st_size);
  if (size > kMaxFileSize) {
    close(fd);
    return fail(PeFileError::kTooLarge);
  }
  PeResources result;
  result.image_ = std::make_shared<PeImage>(fd, size);  // owns the descriptor now
  const bool parsed = PeResourceParser(result).Run();
  result.image_->Finish();
  if (!parsed) return fail(PeFileError::kNotPe);
  return result;
}

std::vector<unsigned> PeResources::Ids(std::uint16_t type) const {
  std::vector<unsigned> ids;
  auto it = resources_.find(type);
  if (it == resources_.end()) return ids;
  for (const auto& [id, span] : it->second) ids.push_back(id);
  return ids;
}

std::vector<Text> PeResources::Names(std::uint16_t type) const {
  auto it = names_.find(type);
  return it == names_.end() ? std::vector<Text>() : it->second;
}

std::optional<std::span<const std::uint8_t>> PeResources::Data(std::uint16_t type, unsigned id) const {
  auto it = resources_.find(type);
  if (it == resources_.end()) return std::nullopt;
  auto found = it->second.find(id);
  if (found == it->second.end()) return std::nullopt;
  // Loaded while the tree was read (a resource that could not be is not
  // listed).
  const std::uint8_t* p = image_->Loaded(found->second.offset, found->second.size);
  if (!p) return std::span<const std::uint8_t>();
  return std::span<const std::uint8_t>(p, found->second.size);
}

std::map<unsigned, Text> PeResources::Strings() const {
  std::map<unsigned, Text> strings;
  for (unsigned block : Ids(kRtString)) {
    // Blocks 1 to 4096 hold the ids 0 to 65535.
    if (block == 0 || block > 4096) continue;
    const Bytes b(*Data(kRtString, block));
    std::uint64_t pos = 0;
    for (unsigned index = 0; index < 16; ++index) {
      const auto length = b.U16(pos);
      if (!length || !b.Has(pos + 2, std::uint64_t{*length} * 2)) break;
      Text text = b.Units(pos + 2, *length);
      pos += 2 + std::uint64_t{*length} * 2;
      // A string ends at its first NUL, as the platform's texts do.
      text.resize(std::min(text.size(), text.find(u'\0')));
      if (!text.empty()) strings[(block - 1) * 16 + index] = std::move(text);
    }
  }
  return strings;
}

std::optional<std::vector<MenuEntry>> PeResources::Menu(unsigned id) const {
  const auto data = Data(kRtMenu, id);
  if (!data) return std::nullopt;
  const Bytes b(*data);
  const auto version = b.U16(0);
  const auto headerSize = b.U16(2);
  // Standard templates only (version 0); extended ones are not read.
  if (!version || *version != 0 || !headerSize) return std::nullopt;
  std::uint64_t pos = 4 + std::uint64_t{*headerSize};
  std::vector<MenuEntry> entries;
  std::size_t count = 0;
  if (!ReadMenuItems(b, pos, 0, count, entries)) return std::nullopt;
  return entries;
}

std::optional<std::vector<IconGroupEntry>> PeResources::IconGroup(unsigned id) const {
  const auto data = Data(kRtGroupIcon, id);
  if (!data) return std::nullopt;
  const Bytes b(*data);
  const auto type = b.U16(2);
  const auto count = b.U16(4);
  if (!type || !count || *type != 1 || !b.Has(6, std::uint64_t{*count} * 14)) return std::nullopt;
  std::vector<IconGroupEntry> entries;
  entries.reserve(*count);
  for (unsigned i = 0; i < *count; ++i) {
    const std::uint64_t e = 6 + std::uint64_t{i} * 14;
    entries.push_back({b.U8(e), b.U8(e + 1), b.U8(e + 2), *b.U16(e + 4), *b.U16(e + 6),
                       *b.U32(e + 8), *b.U16(e + 12)});
  }
  return entries;
}

std::optional<std::vector<std::uint8_t>> PeResources::IcoFile(unsigned groupId) const {
  const auto group = IconGroup(groupId);
  if (!group) return std::nullopt;
  std::vector<std::pair<IconGroupEntry, std::span<const std::uint8_t>>> images;
  std::set<unsigned> taken;  // an image named twice is taken once
  for (const auto& entry : *group) {
    if (!taken.insert(entry.iconId).second) continue;
    if (auto image = Icon(entry.iconId); image && !image->empty()) images.emplace_back(entry, *image);
  }
  if (images.empty()) return std::nullopt;
  std::vector<std::uint8_t> ico;
  auto put16 = [&](std::uint32_t v) {
    ico.push_back(static_cast<std::uint8_t>(v));
    ico.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  auto put32 = [&](std::uint32_t v) {
    put16(v & 0xFFFF);
    put16(v >> 16);
  };
  put16(0);
  put16(1);
  put16(static_cast<std::uint32_t>(images.size()));
  std::uint32_t offset = static_cast<std::uint32_t>(6 + images.size() * 16);
  for (const auto& [entry, image] : images) {
    ico.push_back(static_cast<std::uint8_t>(entry.width));
    ico.push_back(static_cast<std::uint8_t>(entry.height));
    ico.push_back(static_cast<std::uint8_t>(entry.colorCount));
    ico.push_back(0);
    put16(entry.planes);
    put16(entry.bitCount);
    put32(static_cast<std::uint32_t>(image.size()));
    put32(offset);
    offset += static_cast<std::uint32_t>(image.size());
  }
  for (const auto& [entry, image] : images) ico.insert(ico.end(), image.begin(), image.end());
  return ico;
}

}  // namespace zl
