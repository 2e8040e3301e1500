#include "menus/menu_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "menus/menu_line_bytes.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/line_scan.h"
#include "platform/text_ops.h"

namespace zl {

namespace {

// The device file a menu name stands for when loading: the name itself if it
// names a file, else the name in the program folder.
std::optional<Text> ResolveExisting(TextView name) {
  if (FileKind(name) == kFile) return Text(name);
  Text inFolder = JoinDevicePath(ProgramFolder(), name);
  if (FileKind(inFolder) == kFile) return inFolder;
  return std::nullopt;
}

// Each byte's lower-case byte in the code page.
const LowerTable& LowerBytes() {
  static const LowerTable table = [] {
    std::array<char, 256> lower{};
    for (int b = 0; b < 256; ++b) {
      const char byte = static_cast<char>(b);
      lower[b] = ToAnsi(Text(1, LowerChar(FromAnsi(std::string_view(&byte, 1))[0])))[0];
    }
    return lower;
  }();
  return table;
}

// Reads menu lines straight from the file's bytes into items that share
// their template's shape and keep their values as bytes in the item's own
// allocation; what it makes equals what ReadMenuLine makes of the same line.
//
// Every character of a line has its byte, and so has the lower-case form of
// each (LowerChar keeps the code page's letters within it), so comparing
// lowered bytes compares what comparing lowered characters compares.
class MenuReader {
 public:
  MenuReader(MenuList& list, const TemplateSet& templates) : list_(list), lower_(LowerBytes()) {
    // The first template of each key form, as FindTemplate takes it; a key
    // the code page cannot hold matches no line.
    for (const MenuItem& templ : templates) {
      Text form;
      for (char16_t c : TextView(templ.key)) {
        if (c != u' ') form.push_back(LowerChar(c));
      }
      std::string bytes = ToAnsi(form);
      if (FromAnsi(bytes) != form || bytes.size() > kLongestKey) continue;
      longest_ = std::max(longest_, bytes.size());
      keyWithParenthesis_ = keyWithParenthesis_ || bytes.find('(') != std::string::npos;
      templates_.try_emplace(std::move(bytes), Template{&templ, {}, 0});
    }
    for (auto& [form, entry] : templates_) {
      entry.keywords = KeywordsOf(*entry.item);
      entry.composedMost = ComposedMost(entry.item->Data().Shape());
    }
    for (int b = 0; b < 256; ++b) {
      const char lowered = lower_[b];
      parenthesesKept_ = parenthesesKept_ && (lowered == '(') == (b == '(') && (lowered == ')') == (b == ')');
    }
  }

  // One line of the file, its line feed and the carriage return before it
  // already cut off.
  void Add(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Only a line that starts with "#" once its carriage returns are gone
    // is an item.
    if (line.empty() || (line.front() != '#' && line.front() != '\r')) return;
    LineMarks marks = Scan(line);
    if (marks.carriageReturn) {
      own_.assign(line);
      std::erase(own_, '\r');
      line = own_;
      if (line.empty() || line.front() != '#') return;
      marks = Scan(line);
    }
    // A key without "(" cannot equal a whole line that holds one.
    const std::size_t open = marks.firstOpen;
    // The whole line is tried as a key, then (when it holds a "(") the
    // head before its second "#"; a line holding a "(" is tried whole only
    // when a key holds one.
    const Template* templ = keyWithParenthesis_ && open != std::string_view::npos ? Find(line) : nullptr;
    if (!templ) {
      std::string_view key = line;
      if (open != std::string_view::npos) {
        // The head counts when a "(" stands after the second "#".
        const bool head = marks.hashCount >= 2 && marks.lastOpen > hashes_[1];
        key = head ? line.substr(0, hashes_[1]) : std::string_view();
      }
      if (!key.empty()) templ = Cached(key);
    }
    if (!templ) {
      MenuItem raw;
      raw.line = FromAnsi(line);  // kept whole, however long
      list_.push_back(std::move(raw));
      return;
    }
    // The first `count` are set when `units` is not zero (and only then read).
    std::string_view* const values = values_.data();
    const std::size_t count = templ->keywords.count;
    std::size_t units = 0;
    // Every keyword is looked for with its "(": none stands in a line
    // without one.
    if (count > 0 && (open != std::string_view::npos || !parenthesesKept_)) {
      const std::string_view lowered(lowered_.data(), line.size());
      for (std::size_t s = 0; s < count; ++s) {
        const Key& key = templ->keywords.lowered[s];
        values[s] = key.text.empty() ? std::string_view() : Value(line, lowered, key);
        units += values[s].size();
      }
    }
    const std::shared_ptr<const ItemShape>& shape = templ->item->Data().shape;
    std::unique_ptr<ItemData> data = arena_.New(shape, units == 0 ? 0 : PackedValues::RoomFor(units));
    if (units > 0) data->values.SetBytes(values, count, units, data->Room());  // else they stay empty
    if (shape->key.empty()) {
      if (const Text& own = templ->item->line; !own.empty()) data->SetLine(own);
    } else if (line.size() > MenuItem::kLineLimit ||
               // Measured only when the values could make the line too long.
               (templ->composedMost + units > MenuItem::kLineLimit &&
                ComposedLength(*shape, data->values) > MenuItem::kLineLimit)) {
      // A line too long for the menu program, as read or composed, is kept
      // as read: its values may not have been read whole.
      data->SetLine(FromAnsi(line));
      data->asRead = true;
    } else {
      data->composed = true;
    }
    list_.emplace_back(std::move(data));
  }

 private:
  // A slot's keyword lowered with "(" after it, as bytes; empty for a slot
  // without keyword or one whose keyword no line can hold. One that begins
  // with "#" is compared at each "#" of a line, its first 16 bytes by two
  // masked words.
  struct Key {
    std::string text;
    bool afterHash = false;
    std::uint64_t prefix[2] = {0, 0};
    std::uint64_t mask[2] = {0, 0};
  };
  struct Keywords {
    std::array<Key, kMenuItemSlots> lowered;
    std::size_t count = 0;  // slots up to the last with a key
  };
  // Longest key form a line is compared with.
  static constexpr std::size_t kLongestKey = 256;
  struct Template {
    const MenuItem* item;
    Keywords keywords;
    // The longest line composed from the template, less its values: with
    // every keyword given, the values' units are all that it adds.
    std::size_t composedMost = 0;
  };

  static std::size_t ComposedMost(const ItemShape& shape) {
    std::size_t length = ComposedLength(shape, PackedValues());
    for (const Text& keyword : shape.keywords) {
      if (!keyword.empty()) length += keyword.size() + 4;
    }
    return length;
  }

  Keywords KeywordsOf(const MenuItem& templ) const {
    Keywords keywords;
    const ItemShape& shape = templ.Data().Shape();
    for (std::size_t s = 0; s < kMenuItemSlots; ++s) {
      if (shape.keywords[s].empty()) continue;
      Text lowered = LowerText(shape.keywords[s]);
      lowered.push_back(u'(');
      std::string bytes = ToAnsi(lowered);
      if (FromAnsi(bytes) != lowered) continue;
      Key& key = keywords.lowered[s];
      key.afterHash = bytes.front() == '#';
      char prefix[16] = {};
      char mask[16] = {};
      for (std::size_t i = 0; i < std::min<std::size_t>(bytes.size(), 16); ++i) {
        prefix[i] = bytes[i];
        mask[i] = '\xff';
      }
      std::memcpy(key.prefix, prefix, sizeof prefix);
      std::memcpy(key.mask, mask, sizeof mask);
      key.text = std::move(bytes);
      keywords.count = s + 1;
    }
    return keywords;
  }

  // The template whose key equals `text` once blanks are removed from both,
  // without regard to case.
  const Template* Find(std::string_view text) const {
    char form[kLongestKey];
    std::size_t size = 0;
    for (char ch : text) {
      if (ch == ' ') continue;
      if (size == longest_) return nullptr;
      form[size++] = lower_[static_cast<unsigned char>(ch)];
    }
    const auto it = templates_.find(std::string_view(form, size));
    return it == templates_.end() ? nullptr : &it->second;
  }

  // Find(text), remembered for the text as written: a menu repeats a few
  // keys and whole lines (separators, commands without parameters) over
  // and over. Each text has one place, chosen from its size and first
  // bytes; another text there replaces it.
  const Template* Cached(std::string_view text) {
    if (text.size() > kCachedText) return Find(text);
    // First and last bytes, overlapping: with the size they tell texts of
    // up to 16 bytes apart.
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    if (text.size() >= 8) {
      std::memcpy(&head, text.data(), 8);
      std::memcpy(&tail, text.data() + text.size() - 8, 8);
    } else if (text.size() >= 4) {
      std::uint32_t first, last;
      std::memcpy(&first, text.data(), 4);
      std::memcpy(&last, text.data() + text.size() - 4, 4);
      head = first;
      tail = last;
    } else {
      for (std::size_t i = 0; i < text.size(); ++i) head |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
    }
    const std::uint64_t mixed = (head ^ tail * 0xC4CEB9FE1A85EC53u ^ text.size()) * 0x9E3779B97F4A7C15u;
    // A few places a text may stand in; a new text replaces them in turn.
    CacheSet& set = cache_[mixed >> (64 - kCacheBits)];
    for (const CacheEntry& entry : set.entries) {
      if (entry.head == head && entry.tail == tail && entry.size == text.size() &&
          (text.size() <= 16 || std::memcmp(entry.text + 8, text.data() + 8, text.size() - 16) == 0)) {
        return entry.templ;
      }
    }
    CacheEntry& entry = set.entries[set.next];
    set.next = (set.next + 1) % set.entries.size();
    std::memcpy(entry.text, text.data(), text.size());
    entry.head = head;
    entry.tail = tail;
    entry.size = text.size();
    entry.templ = Find(text);
    return entry.templ;
  }

  // Lowers the line into lowered_ (with room for 16 bytes more, see Key)
  // and notes where its "#"s stand in hashes_.
  [[gnu::always_inline]] LineMarks Scan(std::string_view line) {
    if (lowered_.size() < line.size() + 16) {
      lowered_.resize(line.size() * 2 + 16);
      hashes_.resize(lowered_.size());
    }
    const LineMarks marks = ScanLine(line, lower_, lowered_.data(), hashes_.data());
    hashCount_ = marks.hashCount;
    return marks;
  }

  // Where `key` first stands in the lowered line.
  std::size_t Where(std::string_view lowered, const Key& key) const {
    if (!key.afterHash) return lowered.find(key.text);
    for (std::size_t h = 0; h < hashCount_; ++h) {
      const std::size_t at = hashes_[h];
      if (lowered.size() - at < key.text.size()) break;
      std::uint64_t head[2];
      std::memcpy(head, lowered.data() + at, sizeof head);  // the buffer has room past the line
      if ((head[0] & key.mask[0]) == key.prefix[0] && (head[1] & key.mask[1]) == key.prefix[1] &&
          (key.text.size() <= 16 ||
           std::memcmp(lowered.data() + at + 16, key.text.data() + 16, key.text.size() - 16) == 0)) {
        return at;
      }
    }
    return std::string_view::npos;
  }

  // The bracketed value after the first "keyword(" (lowered), up to the
  // ")" that closes it, nesting counted, cut to a field; empty when the
  // keyword is missing or its value is not closed within the window
  // ExtractValue looks at.
  std::string_view Value(std::string_view line, std::string_view lowered, const Key& key) const {
    const std::size_t at = Where(lowered, key);
    if (at == std::string_view::npos) return {};
    // The key stands within the line.
    const std::size_t start = at + key.text.size();
    const std::string_view window(line.data() + start, std::min<std::size_t>(line.size() - start, 1023));
    const auto value = [window](std::size_t size) {
      return std::string_view(window.data(), std::min<std::size_t>(size, MenuItem::kFieldCapacity - 1));
    };
    // Most values hold no parenthesis: the first ")" closes them.
    if (parenthesesKept_) {
      // The lowered line holds them where the line does, and has room
      // past its end.
      const std::size_t first = FirstParenthesis(lowered_.data() + start, window.size());
      if (first == window.size()) return {};
      if (window[first] == ')') return value(first);
    } else {
      const std::size_t close = window.find(')');
      if (close == std::string_view::npos) return {};
      if (window.substr(0, close).find('(') == std::string_view::npos) return value(close);
    }
    int depth = 1;
    for (std::size_t i = 0; i < window.size(); ++i) {
      if (window[i] == ')') {
        if (--depth == 0) return value(i);
      } else if (window[i] == '(') {
        ++depth;
      }
    }
    return {};
  }

  MenuList& list_;
  ItemArena arena_;
  const LowerTable& lower_;  // each byte's lower-case byte
  struct Hash {
    using is_transparent = void;
    // FNV-1a: the keys are a few characters long.
    std::size_t operator()(std::string_view text) const {
      std::uint64_t hash = 0xcbf29ce484222325u;
      for (char ch : text) hash = (hash ^ static_cast<unsigned char>(ch)) * 0x100000001b3u;
      return static_cast<std::size_t>(hash);
    }
  };
  std::unordered_map<std::string, Template, Hash, std::equal_to<>> templates_;  // by key form
  std::size_t longest_ = 0;
  bool keyWithParenthesis_ = false;
  std::string own_;
  std::array<std::string_view, kMenuItemSlots> values_;  // of the line read
  std::string lowered_;
  std::vector<std::uint32_t> hashes_;  // where each "#" of the lowered line stands
  std::size_t hashCount_ = 0;
  bool parenthesesKept_ = true;  // no byte but "(" and ")" lowers to either
  static constexpr std::size_t kCachedText = 48;
  struct CacheEntry {
    char text[kCachedText];
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    std::size_t size = kCachedText + 1;  // none yet
    const Template* templ = nullptr;
  };
  struct CacheSet {
    std::array<CacheEntry, 4> entries;
    std::size_t next = 0;
  };
  static constexpr int kCacheBits = 6;
  std::array<CacheSet, std::size_t{1} << kCacheBits> cache_{};
};

// Calls add(line) for every line of `bytes` as SplitLines cuts them; the
// rest after the last line feed is left for the caller (returned).
template <typename Add>
std::string_view ForEachWholeLine(std::string_view bytes, Add add) {
  for (std::size_t end; (end = bytes.find('\n')) != std::string_view::npos;) {
    std::string_view line = bytes.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    add(line);
    bytes.remove_prefix(end + 1);
  }
  return bytes;
}

}  // namespace

std::optional<MenuItem> ReadMenuLine(TextView raw, const TemplateSet& templates) {
  Text line;
  line.reserve(raw.size());
  for (char16_t c : raw) {
    if (c != u'\r' && c != u'\n') line.push_back(c);
  }
  if (line.empty() || line.front() != u'#') return std::nullopt;

  const MenuItem* templ = FindTemplate(templates, line);
  if (!templ) {
    const std::size_t second = line.find(u'#', 1);
    if (second != Text::npos && line.find(u'(', second + 1) != Text::npos) {
      templ = FindTemplate(templates, TextView(line).substr(0, second));
    }
  }
  MenuItem item;
  if (!ApplyTemplate(item, line, templ)) {
    item.line = line;  // a raw line, kept whole
  } else {
    KeepLongLineAsRead(item, line);
  }
  return item;
}

MenuList ParseMenuText(std::string_view bytes, const TemplateSet& templates) {
  MenuList list;
  MenuReader reader(list, templates);
  const std::string_view last = ForEachWholeLine(bytes, [&reader](std::string_view line) { reader.Add(line); });
  if (!last.empty()) reader.Add(last);
  return list;
}

std::string MenuFileBytes(MenuList& list) {
  std::string bytes;
  MenuLineBytes lines;
  for (auto& item : list) {
    ComposeLine(item);
    lines.AppendLine(bytes, item);
    bytes += "\r\n";
  }
  return bytes;
}

void LoadMenuHostFile(MenuList& list, const std::filesystem::path& file, const TemplateSet& templates) {
  list.clear();
  // Read a part at a time, so that a large file is not held whole beside
  // its items.
  MenuList read;
  MenuReader reader(read, templates);
  const bool whole = ReadFileLines(
      file,
      [&reader](std::string_view lines) {
        const std::string_view rest = ForEachWholeLine(lines, [&reader](std::string_view line) { reader.Add(line); });
        if (!rest.empty()) reader.Add(rest);  // the last line, without its line feed
      },
      256u << 20,
      // Room for the items of lines of 32 bytes on average, grown as needed.
      [&read](std::uintmax_t size) { read.reserve(static_cast<std::size_t>(size / 32)); });
  if (whole) list = std::move(read);
}

bool SaveMenuHostFile(MenuList& list, const std::filesystem::path& file) {
  for (auto& item : list) ComposeLine(item);
  // Written a part at a time, so that a large menu is not held twice.
  return WriteFileAtomicInParts(file, [&list](const FilePartWriter& write) {
    FilePartBuffer parts(write);
    MenuLineBytes lines;
    for (const MenuItem& item : list) {
      lines.AppendLine(parts.Buffer(), item);
      parts.Buffer() += "\r\n";
      if (!parts.Flush()) return false;
    }
    return parts.Finish();
  });
}

void LoadMenuFile(MenuList& list, TextView name, const TemplateSet& templates) {
  list.clear();
  auto path = ResolveExisting(name);
  if (!path) return;
  if (auto host = CurrentDevice().HostPath(*path)) LoadMenuHostFile(list, *host, templates);
}

bool SaveMenuFile(MenuList& list, TextView name) {
  const Text path = name.find(u'\\') != TextView::npos ? Text(name) : JoinDevicePath(ProgramFolder(), name);
  auto host = CurrentDevice().HostPath(path);
  if (!host) {
    for (auto& item : list) ComposeLine(item);
    return false;
  }
  return SaveMenuHostFile(list, *host);
}

}  // namespace zl
