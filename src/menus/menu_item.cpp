#include "menus/menu_item.h"

#include <algorithm>

#include "platform/text_ops.h"

namespace zl {

namespace {

// Equal once every blank is removed from both, without regard to case.
bool SameWithoutBlanks(TextView a, TextView b) {
  std::size_t i = 0, j = 0;
  while (true) {
    while (i < a.size() && a[i] == u' ') ++i;
    while (j < b.size() && b[j] == u' ') ++j;
    if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
    if (LowerChar(a[i++]) != LowerChar(b[j++])) return false;
  }
}

// How far ExtractValue looks after the opening parenthesis.
constexpr std::size_t kValueWindow = 1023;

// The bracketed value of `word` in a menu line; empty when the keyword is
// missing or its value has no closing parenthesis. Taking the rest of the
// line instead would let such a value grow by ") " with every save.
Text BracketedValue(TextView word, TextView line) {
  auto value = ExtractValue(word, line, u'(', u')');
  if (!value) return Text();
  Text key(word);
  key.push_back(u'(');
  const std::size_t end = *FindNoCase(line, key) + key.size() + value->size();
  const bool closed = value->size() < kValueWindow && end < line.size() && line[end] == u')';
  return closed ? *value : Text();
}

}  // namespace

Text FieldText(TextView text) { return Truncated(text, MenuItem::kFieldCapacity); }

const MenuItem* FindTemplate(const TemplateSet& templates, TextView text) {
  for (const auto& templ : templates) {
    if (SameWithoutBlanks(templ.key, text)) return &templ;
  }
  return nullptr;
}

bool ApplyTemplate(MenuItem& item, std::optional<TextView> line, const MenuItem* templ) {
  if (!line || !templ) return false;
  // Built aside first: the line may be the item's own.
  auto data = std::make_unique<ItemData>(templ->Data().shape);
  const ItemShape& shape = *data->shape;
  for (std::size_t s = 0; s < MenuItem::kSlots; ++s) {
    if (!shape.keywords[s].empty()) data->values.Set(s, FieldText(BracketedValue(shape.keywords[s], *line)));
  }
  if (shape.key.empty()) {
    // Nothing to compose from: the template's own line stands.
    if (const Text& own = templ->line; !own.empty()) data->SetLine(own);
  } else {
    data->composed = true;
  }
  item = MenuItem(std::move(data));
  return true;
}

int SetParameterValue(MenuItem& item, TextView keyword, TextView value) {
  const ItemShape& shape = item.Data().Shape();
  for (std::size_t s = 0; s < MenuItem::kSlots; ++s) {
    if (CompareNoCase(shape.keywords[s], keyword) == 0) {
      item.values[s] = FieldText(value);
      return static_cast<int>(s);
    }
  }
  return -1;
}

void ComposeLine(MenuItem& item) {
  if (item.key.empty()) return;
  ItemData& data = item.Data();
  if (data.asRead) return;
  if (!data.composed) {
    data.composed = true;
    data.line.reset();
  }
}

std::size_t ComposedLength(const MenuItem& item) {
  return item.key.empty() ? item.line.size() : ComposedLength(item.Data().Shape(), item.Data().values);
}

bool KeepLongLineAsRead(MenuItem& item, TextView line) {
  if (item.key.empty()) return false;
  if (line.size() <= MenuItem::kLineLimit && ComposedLength(item) <= MenuItem::kLineLimit) return false;
  ItemData& data = item.Data();
  data.SetLine(Text(line));
  data.asRead = true;
  return true;
}

bool KeptAsRead(const MenuItem& item) { return item.Data().asRead; }

Text ItemListText(const MenuItem& item, bool hideFileTypes) {
  Text text = BracketedValue(u"NAME", item.line);
  if (text.empty()) {
    const Text path = BracketedValue(u"PATH", item.line);
    if (!path.empty()) {
      const std::size_t slash = path.rfind(u'\\');
      text = slash == Text::npos ? path : path.substr(slash + 1);
      if (hideFileTypes) {
        const std::size_t dot = text.rfind(u'.');
        if (dot != Text::npos) text.erase(dot);
      }
    } else {
      text = BracketedValue(u"TEXT", item.line);
    }
  }
  if (text.empty()) text = item.displayName;
  return FieldText(text);
}

}  // namespace zl
