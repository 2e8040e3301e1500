#include "menus/menu_line_bytes.h"

#include <cstdint>
#include <cstring>


namespace zl {

namespace {

bool IsNarrow(TextView text) { return FromAnsi(ToAnsi(text)) == text; }

// UTF-8 of each byte of the code page.
const std::array<std::string, 256>& Utf8Table() {
  static const std::array<std::string, 256> table = [] {
    std::array<std::string, 256> t;
    for (int b = 0; b < 256; ++b) {
      const char byte = static_cast<char>(b);
      t[b] = ToUtf8(FromAnsi(std::string_view(&byte, 1)));
    }
    return t;
  }();
  return table;
}

void AppendUtf8(std::string& out, std::string_view bytes) {
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  while (p < end) {
    const char* run = p;
    // ASCII passes as it is, eight bytes at a time.
    for (std::uint64_t word; end - p >= 8 && (std::memcpy(&word, p, 8), (word & 0x8080808080808080u) == 0);) p += 8;
    while (p < end && static_cast<unsigned char>(*p) < 0x80) ++p;
    out.append(run, static_cast<std::size_t>(p - run));
    if (p < end) out += Utf8Table()[static_cast<unsigned char>(*p++)];
  }
}

// The list text's candidates in a line's bytes: the bracketed values of
// "NAME(", "PATH(" and "TEXT(" as ItemListText takes them from the line's
// text: the first place each word stands without regard to case (no other
// byte of the code page lowers to an ASCII letter), nested parentheses
// counted, empty when the value is not closed. One pass over the line's
// "("s finds all three.
struct Bracketed {
  static constexpr std::size_t kNone = std::string_view::npos;
  std::size_t name = kNone, path = kNone, text = kNone;  // where each "(" stands
};

std::string_view ValueAfter(std::string_view line, std::size_t open) {
  const std::string_view rest = line.substr(open + 1, 1023);
  // Mostly a value without parentheses of its own.
  const std::size_t close = rest.find(')');
  if (close == std::string_view::npos) return {};
  if (rest.substr(0, close).find('(') == std::string_view::npos) return rest.substr(0, close);
  int depth = 1;
  for (std::size_t j = 0; j < rest.size(); ++j) {
    if (rest[j] == ')') {
      if (--depth == 0) return rest.substr(0, j);
    } else if (rest[j] == '(') {
      ++depth;
    }
  }
  return {};
}

Bracketed FindBracketed(std::string_view line) {
  Bracketed found;
  const char* const start = line.data();
  const char* const end = start + line.size();
  for (const char* p = line.size() > 4 ? start + 4 : end; p < end; ++p) {
    p = static_cast<const char*>(std::memchr(p, '(', static_cast<std::size_t>(end - p)));
    if (!p) break;
    std::uint32_t head;
    std::memcpy(&head, p - 4, 4);
    head |= 0x20202020u;
    auto is = [head](const char* word) {
      std::uint32_t w;
      std::memcpy(&w, word, 4);
      return head == w;
    };
    const std::size_t open = static_cast<std::size_t>(p - start);
    if (found.name == Bracketed::kNone && is("name")) found.name = open;
    if (found.path == Bracketed::kNone && is("path")) found.path = open;
    if (found.text == Bracketed::kNone && is("text")) found.text = open;
  }
  return found;
}

std::string_view ValueAt(std::string_view line, std::size_t open) {
  return open == Bracketed::kNone ? std::string_view() : ValueAfter(line, open);
}

}  // namespace

const MenuLineBytes::ShapeBytes& MenuLineBytes::For(const ItemShape& shape) {
  if (&shape == last_) return *lastBytes_;
  auto [it, added] = shapes_.try_emplace(&shape);
  ShapeBytes& bytes = it->second;
  if (added) {
    const Text key = FieldText(shape.key);
    bytes.key = ToAnsi(key);
    bytes.keyUnits = key.size();
    bytes.narrow = IsNarrow(key);
    for (std::size_t s = 0; s < MenuItem::kSlots; ++s) {
      if (shape.keywords[s].empty()) continue;
      bytes.opens[s] = " " + ToAnsi(shape.keywords[s]) + "(";
      bytes.keywordUnits[s] = shape.keywords[s].size();
      bytes.slots = s + 1;
      bytes.narrow = bytes.narrow && IsNarrow(shape.keywords[s]);
    }
    bytes.displayNameUtf8 = ToUtf8(FieldText(shape.displayName));
  }
  last_ = &shape;
  lastBytes_ = &bytes;
  return bytes;
}

std::size_t MenuLineBytes::NarrowLine(char* line, const ItemData& data, const ShapeBytes& bytes) {
  constexpr std::size_t kMost = MenuItem::kFieldCapacity - 1;
  const auto values = data.values.Narrow();
  if (!values) return 0;
  // Every value as bytes: the line is made in place (it never holds more
  // bytes than units).
  char* o = line;
  std::memcpy(o, bytes.key.data(), bytes.key.size());
  o += bytes.key.size();
  std::size_t units = bytes.keyUnits + 1;
  *o++ = ' ';
  for (std::size_t s = 0; s < bytes.slots; ++s) {
    const std::size_t first = s == 0 ? 0 : values->ends[s - 1];
    const std::size_t size = values->ends[s] - first;
    if (size == 0 || bytes.opens[s].empty()) continue;
    const std::size_t length = bytes.keywordUnits[s] + size + 4;
    // A line longer than a menu line holds is not made in place.
    if (units + length > kMost) return 0;
    units += length;
    std::memcpy(o, bytes.opens[s].data(), bytes.opens[s].size());
    o += bytes.opens[s].size();
    std::memcpy(o, values->bytes + first, size);
    o += size;
    *o++ = ')';
    *o++ = ' ';
  }
  return static_cast<std::size_t>(o - line);
}

bool MenuLineBytes::LineBytes(std::string& out, const MenuItem& item) {
  const ItemData& data = item.Data();
  if (!data.composed) {
    const Text& line = data.Line();
    out += ToAnsi(line);
    return IsNarrow(line);
  }
  // As ComposedLine: the key and a blank, then " KEYWORD(value) " for each
  // slot with both, none left out.
  const ItemShape& shape = data.Shape();
  const ShapeBytes& bytes = For(shape);
  if (const std::size_t size = NarrowLine(line_room_, data, bytes)) {
    out.append(line_room_, size);
    return bytes.narrow;
  }
  bool narrow = bytes.narrow;
  out += bytes.key;
  out.push_back(' ');
  for (std::size_t s = 0; s < MenuItem::kSlots; ++s) {
    if (bytes.opens[s].empty()) continue;
    const std::size_t size = data.values.Size(s);
    if (size == 0) continue;
    out += bytes.opens[s];
    const Text value = data.values.Get(s);
    out += ToAnsi(value);
    narrow = narrow && IsNarrow(value);
    out += ") ";
  }
  return narrow;
}

void MenuLineBytes::AppendLine(std::string& out, const MenuItem& item) { LineBytes(out, item); }

void MenuLineBytes::AppendListRow(std::string& out, const MenuItem& item, bool hideFileTypes) {
  // The line: made in place when every value is bytes, else in line_.
  std::string_view line;
  const ItemData& data = item.Data();
  std::size_t size = 0;
  if (data.composed) {
    const ShapeBytes& bytes = For(data.Shape());
    if (bytes.narrow) size = NarrowLine(line_room_, data, bytes);
  }
  if (size > 0) {
    line = std::string_view(line_room_, size);
  } else {
    line_.clear();
    if (LineBytes(line_, item)) line = line_;
  }
  if (line.data() == nullptr) {
    // Characters beyond the code page: from the item's own text.
    out += ToUtf8(ItemListText(item, hideFileTypes));
    out.push_back('\t');
    out += ToUtf8(item.line);
    return;
  }
  const Bracketed found = FindBracketed(line);
  std::string_view text = ValueAt(line, found.name);
  if (text.empty()) {
    const std::string_view path = ValueAt(line, found.path);
    if (!path.empty()) {
      const std::size_t slash = path.rfind('\\');
      text = slash == std::string_view::npos ? path : path.substr(slash + 1);
      if (hideFileTypes) {
        const std::size_t dot = text.rfind('.');
        if (dot != std::string_view::npos) text = text.substr(0, dot);
      }
    } else {
      text = ValueAt(line, found.text);
    }
  }
  if (!text.empty()) {
    AppendUtf8(out, text.substr(0, MenuItem::kFieldCapacity - 1));
  } else if (!item.key.empty()) {
    out += For(item.Data().Shape()).displayNameUtf8;
  } else {
    out += ToUtf8(FieldText(item.displayName));
  }
  out.push_back('\t');
  AppendUtf8(out, line);
}

}  // namespace zl
