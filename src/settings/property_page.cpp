/*
 * Implements the page's row list and builds rows from RowDefinition tables. MakeRow looks up an
 * entry's texts and makes one of two rows: one bound to the variable that the entry's value
 * function returns, or one that keeps its own storage. For a text lying inside the configuration,
 * it also limits what the row can commit. AddRows passes each made row to PageRows::AddRow, which
 * stamps the row with its owner and position.
 */
#include "settings/property_page.h"

#include <functional>

#include "config/config_writer.h"
#include "locale/text_lookup.h"

namespace zl {
namespace {

// Tells a text field of Config() from any other Text by checking whether its address lies inside
// the Configuration object. std::less and std::less_equal give a total order on pointers, which
// the built-in comparisons do not promise for unrelated objects.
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
  // The index is the count before the append, so rows_[i]->index equals i as long as rows are only
  // appended or all cleared.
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

std::unique_ptr<PropertyRow> MakeRow(const RowDefinition& rowDefinition, std::optional<Text> label) {
  const Text labelText = label ? std::move(*label) : LookupText(rowDefinition.label);
  std::optional<Text> description;
  if (rowDefinition.description != 0) description = LookupText(rowDefinition.description);
  std::optional<Text> choices;
  if (rowDefinition.choices != 0) choices = LookupText(rowDefinition.choices);
  // The views point at description and choices, which outlive the call below; Init copies the
  // texts.
  auto toView = [](const std::optional<Text>& t) -> std::optional<TextView> {
    if (!t) return std::nullopt;
    return TextView(*t);
  };
  std::unique_ptr<PropertyRow> row =
      rowDefinition.value ? MakeBoundRow(rowDefinition.kind, rowDefinition.value(), rowDefinition.capacity, labelText,
                                toView(description), toView(choices), rowDefinition.afterCommit)
                 : MakeOwnStorageRow(rowDefinition.kind, rowDefinition.storage, rowDefinition.capacity, labelText,
                                     toView(description), toView(choices), rowDefinition.afterCommit);
  // A text of the configuration takes no more than its line in the file can
  // hold beside the line's other values.
  if (Text* const* text = std::get_if<Text*>(&row->value); text && IsConfigurationText(*text)) {
    // The room is computed at each commit from the configuration as it is then, not when the row
    // is made.
    row->room = [field = *text] { return WrittenTextRoom(Config(), *field); };
  }
  row->action = rowDefinition.action;
  // For a row with kSmallValue storage, smallValue is the stored value itself, already shown by
  // Init. Setting it there would overwrite that value, so only bound rows take the action
  // parameter.
  if (rowDefinition.value) row->smallValue = rowDefinition.smallValue;
  return row;
}

std::int32_t AddRows(PageRows& rows, std::span<const RowDefinition> table) {
  for (const RowDefinition& rowDefinition : table) rows.AddRow(MakeRow(rowDefinition));
  return 0;
}

}  // namespace zl
