// Builds small PE images with a resource section from bytes, for tests of
// the PE resource reader.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zl::test {

using Bytes = std::vector<std::uint8_t>;

struct PeResource {
  std::uint16_t type;
  std::uint16_t id;
  Bytes data;
  std::uint16_t language = 0x0409;
  bool namedType = false;  // the type entry carries a name instead of an id
  bool namedId = false;    // the name entry carries a name instead of an id
  std::u16string name = u"X";  // the name of a named type or id
};

struct PeImage {
  Bytes bytes;
  std::size_t optionalHeader = 0;  // file offset of the optional header
  std::size_t sectionTable = 0;    // file offset of the section table
  std::size_t resources = 0;       // file offset of the resource section
  std::uint32_t resourceRva = 0;
  std::vector<std::size_t> dataEntries;  // file offsets of the data entries, in resource order
};

inline void Put16(Bytes& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
inline void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  Put16(b, at, v & 0xFFFF);
  Put16(b, at + 2, v >> 16);
}
inline std::uint32_t Get32(const Bytes& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// A resource-only image: headers, then one section ".rsrc" at RVA 0x1000
// (file offset 0x200) holding the tree type -> name -> language. Resources
// are grouped by type and name in the order given; each (type, id) pair
// gets one language directory holding every language given for it.
inline PeImage BuildPe(const std::vector<PeResource>& resources, bool pe32plus = true,
                       std::uint16_t machine = 0x8664) {
  constexpr std::uint32_t kRva = 0x1000;
  constexpr std::size_t kRaw = 0x200;
  // Group: types in first-seen order, names in first-seen order per type.
  struct Name {
    const PeResource* first;
    std::vector<const PeResource*> languages;
  };
  struct Type {
    const PeResource* first;
    std::vector<Name> names;
  };
  std::vector<Type> types;
  for (const auto& r : resources) {
    Type* type = nullptr;
    for (auto& t : types) {
      if (t.first->type == r.type && t.first->namedType == r.namedType &&
          (!r.namedType || t.first->name == r.name)) {
        type = &t;
      }
    }
    if (!type) type = &types.emplace_back(Type{&r, {}});
    Name* name = nullptr;
    for (auto& n : type->names) {
      if (n.first->id == r.id && n.first->namedId == r.namedId && (!r.namedId || n.first->name == r.name)) {
        name = &n;
      }
    }
    if (!name) name = &type->names.emplace_back(Name{&r, {}});
    name->languages.push_back(&r);
  }
  // Sizes of the tree, then the name strings, data entries and data.
  std::size_t directories = 16 + types.size() * 8;
  std::size_t leaves = 0;
  for (const auto& t : types) {
    directories += 16 + t.names.size() * 8;
    for (const auto& n : t.names) {
      directories += 16 + n.languages.size() * 8;
      leaves += n.languages.size();
    }
  }
  // Each name string once: a count of units, then the units.
  std::map<std::u16string, std::size_t> nameAt;
  std::size_t nameEnd = directories;
  for (const auto& r : resources) {
    if ((r.namedType || r.namedId) && nameAt.emplace(r.name, nameEnd).second) nameEnd += 2 + 2 * r.name.size();
  }
  const std::size_t dataEntries = (nameEnd + 3) / 4 * 4;
  std::size_t data = dataEntries + leaves * 16;
  Bytes rsrc(data);
  std::size_t next = 0;
  std::size_t leaf = 0;
  auto directory = [&](std::size_t count) {
    const std::size_t at = next;
    Put16(rsrc, at + 14, static_cast<std::uint32_t>(count));
    next += 16 + count * 8;
    return at;
  };
  for (const auto& [text, at] : nameAt) {
    Put16(rsrc, at, static_cast<std::uint32_t>(text.size()));
    for (std::size_t k = 0; k < text.size(); ++k) Put16(rsrc, at + 2 + 2 * k, text[k]);
  }
  const std::size_t root = directory(types.size());
  for (std::size_t ti = 0; ti < types.size(); ++ti) {
    const auto& t = types[ti];
    const std::size_t typeDir = directory(t.names.size());
    Put32(rsrc, root + 16 + ti * 8, t.first->namedType ? 0x80000000u | static_cast<std::uint32_t>(nameAt.at(t.first->name)) : t.first->type);
    Put32(rsrc, root + 16 + ti * 8 + 4, 0x80000000u | static_cast<std::uint32_t>(typeDir));
    for (std::size_t ni = 0; ni < t.names.size(); ++ni) {
      const auto& n = t.names[ni];
      const std::size_t langDir = directory(n.languages.size());
      Put32(rsrc, typeDir + 16 + ni * 8, n.first->namedId ? 0x80000000u | static_cast<std::uint32_t>(nameAt.at(n.first->name)) : n.first->id);
      Put32(rsrc, typeDir + 16 + ni * 8 + 4, 0x80000000u | static_cast<std::uint32_t>(langDir));
      for (std::size_t li = 0; li < n.languages.size(); ++li) {
        const PeResource& r = *n.languages[li];
        const std::size_t entry = dataEntries + leaf++ * 16;
        Put32(rsrc, langDir + 16 + li * 8, r.language);
        Put32(rsrc, langDir + 16 + li * 8 + 4, static_cast<std::uint32_t>(entry));
        while (rsrc.size() % 4) rsrc.push_back(0);
        Put32(rsrc, entry, kRva + static_cast<std::uint32_t>(rsrc.size()));
        Put32(rsrc, entry + 4, static_cast<std::uint32_t>(r.data.size()));
        rsrc.insert(rsrc.end(), r.data.begin(), r.data.end());
      }
    }
  }
  while (rsrc.size() % 0x200) rsrc.push_back(0);

  PeImage image;
  image.bytes.assign(kRaw, 0);
  Bytes& b = image.bytes;
  b[0] = 'M';
  b[1] = 'Z';
  Put32(b, 0x3C, 0x40);
  b[0x40] = 'P';
  b[0x41] = 'E';
  const std::size_t coff = 0x44;
  Put16(b, coff, machine);
  Put16(b, coff + 2, 1);
  const std::size_t optionalSize = pe32plus ? 240 : 224;
  Put16(b, coff + 16, static_cast<std::uint32_t>(optionalSize));
  Put16(b, coff + 18, 0x2102);
  image.optionalHeader = coff + 20;
  const std::size_t opt = image.optionalHeader;
  Put16(b, opt, pe32plus ? 0x20B : 0x10B);
  const std::size_t count = pe32plus ? 108 : 92;
  Put32(b, opt + count, 16);
  Put32(b, opt + count + 4 + 16, kRva);
  Put32(b, opt + count + 4 + 20, static_cast<std::uint32_t>(data));
  image.sectionTable = opt + optionalSize;
  const std::size_t s = image.sectionTable;
  const char name[] = ".rsrc";
  for (std::size_t i = 0; i < 5; ++i) b[s + i] = static_cast<std::uint8_t>(name[i]);
  Put32(b, s + 8, static_cast<std::uint32_t>(rsrc.size()));
  Put32(b, s + 12, kRva);
  Put32(b, s + 16, static_cast<std::uint32_t>(rsrc.size()));
  Put32(b, s + 20, kRaw);
  Put32(b, s + 36, 0x40000040);
  image.resources = kRaw;
  for (std::size_t i = 0; i < leaves; ++i) image.dataEntries.push_back(kRaw + dataEntries + i * 16);
  image.resourceRva = kRva;
  b.insert(b.end(), rsrc.begin(), rsrc.end());
  return image;
}

// One string-table block: 16 strings given as UTF-16 units (lengths as
// given, terminators included when the text has them).
inline Bytes StringBlock(const std::vector<std::u16string>& strings) {
  Bytes b;
  for (std::size_t i = 0; i < 16; ++i) {
    const std::u16string s = i < strings.size() ? strings[i] : std::u16string();
    b.push_back(static_cast<std::uint8_t>(s.size()));
    b.push_back(static_cast<std::uint8_t>(s.size() >> 8));
    for (char16_t c : s) {
      b.push_back(static_cast<std::uint8_t>(c));
      b.push_back(static_cast<std::uint8_t>(c >> 8));
    }
  }
  return b;
}

// Menu template writer: Item(flags, id, text) and Popup(flags, text)
// append in the standard format after the four-byte header.
class MenuTemplate {
 public:
  MenuTemplate() : b_(4, 0) {}
  MenuTemplate& Item(std::uint16_t flags, std::uint16_t id, const std::u16string& text) {
    U16(flags);
    U16(id);
    Sz(text);
    return *this;
  }
  MenuTemplate& Popup(std::uint16_t flags, const std::u16string& text) {
    U16(flags | 0x10);
    Sz(text);
    return *this;
  }
  MenuTemplate& Raw(const Bytes& bytes) {
    b_.insert(b_.end(), bytes.begin(), bytes.end());
    return *this;
  }
  Bytes Done() const { return b_; }

 private:
  void U16(std::uint32_t v) {
    b_.push_back(static_cast<std::uint8_t>(v));
    b_.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  void Sz(const std::u16string& text) {
    for (char16_t c : text) U16(c);
    U16(0);
  }
  Bytes b_;
};

}  // namespace zl::test
