#include "menus/menu_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <unordered_map>

#include "config/text_ops.h"
#include "platform/device.h"
#include "platform/beneath.h"
#include "platform/files.h"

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

// Reads menu lines straight from the file's bytes into items that share
// their template's shape and keep their values as bytes; what it makes equals
// what ReadMenuLine makes of the same line.
class MenuReader {
 public:
  MenuReader(MenuList& list, const TemplateSet& templates) : list_(list), index_(templates) {
    for (int b = 0; b < 256; ++b) {
      const char byte = static_cast<char>(b);
      chars_[b] = FromAnsi(std::string_view(&byte, 1))[0];
      lower_[b] = ToAnsi(Text(1, LowerChar(chars_[b])))[0];
    }
  }

  // One line of the file, its line feed and the carriage return before it
  // already cut off.
  void Add(std::string_view line) {
    if (line.find('\r') != std::string_view::npos) {
      own_.assign(line);
      std::erase(own_, '\r');
      line = own_;
    }
    if (line.empty() || line.front() != '#') return;
    const MenuItem* templ = Find(line);
    if (!templ) {
      const std::size_t second = line.find('#', 1);
      if (second != std::string_view::npos && line.find('(', second + 1) != std::string_view::npos) {
        templ = Find(line.substr(0, second));
      }
    }
    if (!templ) {
      MenuItem raw;
      raw.line = FieldText(FromAnsi(line.substr(0, MenuItem::kFieldCapacity - 1)));
      list_.push_back(std::move(raw));
      return;
    }
    const Keywords& keywords = KeywordsOf(*templ);
    lowered_.resize(line.size());
    std::transform(line.begin(), line.end(), lowered_.begin(),
                   [this](char ch) { return lower_[static_cast<unsigned char>(ch)]; });
    std::array<std::string_view, kMenuItemSlots> values{};
    for (std::size_t s = 0; s < kMenuItemSlots; ++s) {
      if (keywords[s]) values[s] = Value(line, *keywords[s]).substr(0, MenuItem::kFieldCapacity - 1);
    }
    auto data = std::make_unique<ItemData>();
    data->shape = templ->Data().shape;
    data->values.SetBytes(values);
    if (data->shape->key.empty()) {
      if (const Text& own = templ->line; !own.empty()) data->SetLine(own);
    } else {
      data->composed = true;
    }
    list_.emplace_back(std::move(data));
  }

 private:
  // Each slot's keyword lowered with "(" after it, as bytes; nothing for a
  // slot without keyword or one whose keyword no line of the code page can
  // hold.
  using Keywords = std::array<std::optional<std::string>, kMenuItemSlots>;

  const MenuItem* Find(std::string_view text) {
    form_.resize(text.size());
    std::transform(text.begin(), text.end(), form_.begin(),
                   [this](char ch) { return chars_[static_cast<unsigned char>(ch)]; });
    return index_.Find(form_);
  }

  const Keywords& KeywordsOf(const MenuItem& templ) {
    auto [it, added] = keywords_.try_emplace(&templ);
    if (added) {
      const ItemShape& shape = templ.Data().Shape();
      for (std::size_t s = 0; s < kMenuItemSlots; ++s) {
        if (shape.keywords[s].empty()) continue;
        Text lowered = LowerText(shape.keywords[s]);
        lowered.push_back(u'(');
        std::string bytes = ToAnsi(lowered);
        if (FromAnsi(bytes) == lowered) it->second[s] = std::move(bytes);
      }
    }
    return it->second;
  }

  // The bracketed value after the first "keyword(" (lowered), up to the
  // ")" that closes it, nesting counted; empty when the keyword is missing
  // or its value is not closed within the window ExtractValue looks at.
  std::string_view Value(std::string_view line, const std::string& key) const {
    const std::size_t at = std::string_view(lowered_).find(key);
    if (at == std::string_view::npos) return {};
    const std::size_t start = at + key.size();
    const std::size_t window = std::min<std::size_t>(line.size() - start, 1023);
    int depth = 1;
    for (std::size_t i = start; i < start + window; ++i) {
      if (line[i] == ')') {
        if (--depth == 0) return line.substr(start, i - start);
      } else if (line[i] == '(') {
        ++depth;
      }
    }
    return {};
  }

  MenuList& list_;
  TemplateIndex index_;
  std::array<char16_t, 256> chars_{};  // each byte's character
  std::array<char, 256> lower_{};      // each byte's lower-case byte
  std::unordered_map<const MenuItem*, Keywords> keywords_;
  std::string own_;
  std::string lowered_;
  Text form_;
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
  if (!ApplyTemplate(item, line, templ)) item.line = FieldText(line);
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
  for (auto& item : list) {
    ComposeLine(item);
    // A composed line is not kept for writing it.
    const ItemData& data = item.Data();
    bytes += ToAnsi(data.composed && !data.line ? ComposedLine(data.Shape(), data.values) : data.Line());
    bytes += "\r\n";
  }
  return bytes;
}

void LoadMenuHostFile(MenuList& list, const std::filesystem::path& file, const TemplateSet& templates) {
  list.clear();
  // Read a part at a time, so that a large file is not held whole beside
  // its items; as ReadFileBytes, only a regular file within its limit.
  UniqueFd fd(OpenFile(file, O_RDONLY | O_NONBLOCK));
  struct stat st {};
  if (!fd || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  constexpr std::size_t kLimit = 256u << 20;
  constexpr std::size_t kPart = 256u << 10;
  MenuList read;
  MenuReader reader(read, templates);
  std::string buffer;
  std::size_t total = 0;
  while (true) {
    const std::size_t kept = buffer.size();
    buffer.resize(kept + kPart);
    const ssize_t n = ::read(fd.Get(), buffer.data() + kept, kPart);
    if (n < 0 && errno == EINTR) {
      buffer.resize(kept);
      continue;
    }
    if (n < 0) return;
    buffer.resize(kept + static_cast<std::size_t>(n));
    total += static_cast<std::size_t>(n);
    if (total > kLimit) return;
    if (n == 0) break;
    const std::string_view rest = ForEachWholeLine(buffer, [&reader](std::string_view line) { reader.Add(line); });
    buffer.erase(0, buffer.size() - rest.size());
  }
  if (!buffer.empty()) reader.Add(buffer);
  list = std::move(read);
}

bool SaveMenuHostFile(MenuList& list, const std::filesystem::path& file) {
  return WriteFileAtomic(file, MenuFileBytes(list));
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
