#include "settings/property_page.h"

#include "locale/text_lookup.h"

namespace zl {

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

std::unique_ptr<PropertyRow> MakeRow(const RowSpec& spec, std::optional<Text> label) {
  const Text labelText = label ? std::move(*label) : LookupText(spec.label);
  std::optional<Text> description;
  if (spec.description != 0) description = LookupText(spec.description);
  std::optional<Text> choices;
  if (spec.choices != 0) choices = LookupText(spec.choices);
  auto toView = [](const std::optional<Text>& t) -> std::optional<TextView> {
    if (!t) return std::nullopt;
    return TextView(*t);
  };
  std::unique_ptr<PropertyRow> row =
      spec.value ? MakeBoundRow(spec.kind, spec.value(), spec.capacity, labelText,
                                toView(description), toView(choices), spec.afterCommit)
                 : MakeOwnStorageRow(spec.kind, spec.storage, spec.capacity, labelText,
                                     toView(description), toView(choices), spec.afterCommit);
  row->action = spec.action;
  if (spec.value) row->smallValue = spec.smallValue;
  return row;
}

std::int32_t AddRows(PageRows& rows, std::span<const RowSpec> table) {
  for (const RowSpec& spec : table) rows.AddRow(MakeRow(spec));
  return 0;
}

}  // namespace zl
