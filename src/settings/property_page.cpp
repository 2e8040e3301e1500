#include "settings/property_page.h"

#include <functional>

#include "config/config_writer.h"
#include "locale/text_lookup.h"

namespace zl {
namespace {

bool IsConfigurationText(const Text* field) {
  const Configuration* config = &Config();
  const auto* at = reinterpret_cast<const char*>(field);
  const auto* begin = reinterpret_cast<const char*>(config);
  return std::less_equal<>()(begin, at) && std::less<>()(at, begin + sizeof(Configuration));
}

}  // namespace

std::int32_t PageRows::AddRow(std::unique_ptr<PropertyRow> row) {
  if (!row) return kFail;
  row->owner = owner_;
  row->index = static_cast<std::int32_t>(rows_.size());
  rows_.push_back(std::move(row));
  return 0;
}

void PageRows::RefreshAll() {
  for (auto& row : rows_) row->Refresh();
}

PropertyRow* PageRows::At(std::int32_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= rows_.size()) return nullptr;
  return rows_[static_cast<std::size_t>(index)].get();
}

std::unique_ptr<PropertyRow> MakeRow(const RowSpec& rowSpec, std::optional<Text> label) {
  const Text labelText = label ? std::move(*label) : LookupText(rowSpec.label);
  std::optional<Text> description;
  if (rowSpec.description != 0) description = LookupText(rowSpec.description);
  std::optional<Text> choices;
  if (rowSpec.choices != 0) choices = LookupText(rowSpec.choices);
  auto toView = [](const std::optional<Text>& t) -> std::optional<TextView> {
    if (!t) return std::nullopt;
    return TextView(*t);
  };
  std::unique_ptr<PropertyRow> row =
      rowSpec.value ? MakeBoundRow(rowSpec.kind, rowSpec.value(), rowSpec.capacity, labelText,
                                toView(description), toView(choices), rowSpec.afterCommit)
                 : MakeOwnStorageRow(rowSpec.kind, rowSpec.storage, rowSpec.capacity, labelText,
                                     toView(description), toView(choices), rowSpec.afterCommit);
  // A text of the configuration takes no more than its line in the file can
  // hold beside the line's other values.
  if (Text* const* text = std::get_if<Text*>(&row->value); text && IsConfigurationText(*text)) {
    row->room = [field = *text] { return WrittenTextRoom(Config(), *field); };
  }
  row->action = rowSpec.action;
  if (rowSpec.value) row->smallValue = rowSpec.smallValue;
  return row;
}

std::int32_t AddRows(PageRows& rows, std::span<const RowSpec> table) {
  for (const RowSpec& rowSpec : table) rows.AddRow(MakeRow(rowSpec));
  return 0;
}

}  // namespace zl
