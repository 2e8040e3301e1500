/*
 * Reads menu-item templates from definition files. Each line starting with '#' is split on
 * semicolons into a key, a display name and up to eight keyword/label pairs; a marker in a label
 * sets that parameter's kind. A file is tried by the name given, then in the program folder.
 */
#include "menus/definitions.h"

#include <cstdio>

#include "locale/language_modules.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/text_ops.h"

namespace zl {

namespace {

// Label markers in the order they are looked for, with the kind each gives.
struct KindMarker {
  const char16_t* marker;
  ParameterKind kind;
};
constexpr KindMarker kKindMarkers[] = {
    {u":FILE", kParameterFile},
    {u":FOLDER", kParameterFolder},
    {u":ICON", kParameterIcon},
};

}  // namespace

Text DefinitionsFileName(unsigned languageId) {
  char name[32];
  // The id becomes four lowercase hex digits; for example, 0x409 gives zelmor.0409.def.
  std::snprintf(name, sizeof name, "zelmor.%04x.def", languageId);
  return FromUtf8(name);
}

std::vector<Text> SplitDefinitionFields(TextView line, std::size_t most) {
  std::vector<Text> fields;
  std::size_t i = 0;
  while (i < line.size() && fields.size() < most) {
    while (i < line.size() && line[i] == u';') ++i;
    if (i == line.size()) break;
    std::size_t end = line.find(u';', i);
    if (end == TextView::npos) end = line.size();
    // A field is cut to kDefinitionFieldLimit characters, but scanning still resumes after the
    // whole field.
    fields.emplace_back(line.substr(i, std::min(end - i, kDefinitionFieldLimit)));
    i = end;
  }
  return fields;
}

std::optional<MenuItem> ReadDefinitionLine(TextView raw) {
  Text line;
  line.reserve(raw.size());
  for (char16_t c : raw) {
    if (c != u'\r' && c != u'\n') line.push_back(c);
  }
  if (line.empty() || line.front() != u'#') return std::nullopt;
  // Key, display name and eight pairs; later fields are ignored.
  const auto fields = SplitDefinitionFields(line, 2 + 2 * MenuItem::kSlots);
  if (fields.size() < 2) return std::nullopt;
  MenuItem templ;
  templ.key = fields[0];
  templ.displayName = fields[1];
  // Slot s needs field 3 + 2s, so a keyword with no label field after it is dropped.
  for (std::size_t s = 0; s < MenuItem::kSlots && 3 + 2 * s < fields.size(); ++s) {
    templ.keywords[s] = fields[2 + 2 * s];
    Text label = fields[3 + 2 * s];
    std::int32_t kind = kParameterText;
    for (const auto& m : kKindMarkers) {
      if (auto at = FindNoCase(label, m.marker)) {
        // The match ignores case, and the first marker in kKindMarkers order wins. Everything from
        // the marker to the end of the label is erased.
        label.erase(*at);
        kind = m.kind;
        break;
      }
    }
    templ.labels[s] = std::move(label);
    templ.kinds[s] = kind;
  }
  return templ;
}

TemplateSet ParseDefinitions(std::string_view bytes) {
  TemplateSet templates;
  for (const auto& line : SplitLines(bytes)) {
    if (auto templ = ReadDefinitionLine(FromAnsi(line))) templates.push_back(std::move(*templ));
  }
  return templates;
}

std::size_t LoadDefinitionsHostFile(TemplateSet& templates, const std::filesystem::path& file) {
  templates.clear();
  if (auto bytes = ReadFileBytes(file)) templates = ParseDefinitions(*bytes);
  return templates.size();
}

std::size_t LoadDefinitionsFile(TemplateSet& templates, TextView name) {
  templates.clear();
  Text path(name);
  if (FileKind(path) != kFile) {
    path = JoinDevicePath(ProgramFolder(), name);
    if (FileKind(path) != kFile) return 0;
  }
  auto host = CurrentDevice().HostPath(path);
  return host ? LoadDefinitionsHostFile(templates, *host) : 0;
}

std::size_t LoadTemplateSet(TemplateSet& templates, unsigned languageId) {
  // The language-0 file is used whenever the language's own file is missing, unreadable or yields
  // no template.
  if (LoadDefinitionsFile(templates, DefinitionsFileName(languageId)) > 0) return templates.size();
  return LoadDefinitionsFile(templates, DefinitionsFileName(0));
}

std::size_t LoadTemplateSet(TemplateSet& templates) {
  return LoadTemplateSet(templates, EditorLanguageCode());
}

Text EditorDefinitionsFileName() { return DefinitionsFileName(EditorLanguageCode()); }

}  // namespace zl
