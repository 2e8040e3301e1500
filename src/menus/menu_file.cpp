#include "menus/menu_file.h"

#include <algorithm>

#include "config/text_ops.h"
#include "platform/device.h"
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
  for (const auto& line : SplitLines(bytes)) {
    if (auto item = ReadMenuLine(FromAnsi(line), templates)) list.push_back(std::move(*item));
  }
  return list;
}

std::string MenuFileBytes(MenuList& list) {
  std::string bytes;
  for (auto& item : list) {
    ComposeLine(item);
    bytes += ToAnsi(item.line);
    bytes += "\r\n";
  }
  return bytes;
}

void LoadMenuHostFile(MenuList& list, const std::filesystem::path& file, const TemplateSet& templates) {
  list.clear();
  if (auto bytes = ReadFileBytes(file)) list = ParseMenuText(*bytes, templates);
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
