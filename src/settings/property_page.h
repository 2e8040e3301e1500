// Pages of property rows: the page record the property list keeps per tab,
// the rows of the page shown, and row tables from which pages make their rows.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "settings/property_row.h"

namespace zl {

// The rows of the page shown, in order; a row's position is its index. The
// property list owns one and hands it to the page's fill operation.
class PageRows {
 public:
  explicit PageRows(RowOwner* owner = nullptr) : owner_(owner) {}
  PageRows(const PageRows&) = delete;
  PageRows& operator=(const PageRows&) = delete;

  // Sets the row's owner and its index (the number of rows so far) and
  // appends it; kFail, changing nothing, when there is no row.
  std::int32_t AddRow(std::unique_ptr<PropertyRow> row);
  // Destroys every row.
  void Clear() { rows_.clear(); }
  void RefreshAll();

  std::size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  // The row of `index`, nothing outside the rows.
  PropertyRow* At(std::int32_t index) const;
  PropertyRow& operator[](std::size_t index) const { return *rows_[index]; }

 private:
  RowOwner* owner_;
  std::vector<std::unique_ptr<PropertyRow>> rows_;
};

// Adds a page's rows; returns 0.
using PageFill = std::function<std::int32_t(PageRows&)>;
// Runs before another page is shown.
using PageLeave = std::function<void(PageRows&)>;

struct PropertyPage {
  Text title;
  PageFill fill;
  PageLeave leave;  // may be empty
};

// One entry of a page's row table. Texts are string-table ids, looked up
// when the row is made.
struct RowDefinition {
  RowKind kind = RowKind::kCaption;
  unsigned label = 0;
  // The bound variable, asked for when the row is made. Empty: the row
  // keeps its value itself, in `storage`.
  std::function<RowValue()> value{};
  std::uint32_t capacity = 0;  // text rows: units with terminator
  unsigned description = 0;    // 0: the label's text
  unsigned choices = 0;        // "/"-separated choices; 0: none
  RowAction action = RowAction::kNone;
  std::int8_t smallValue = 0;  // bound rows: parameter of the action
  AfterCommit afterCommit{};
  RowStorage storage = RowStorage::kSmallValue;
};

// Makes the row of a table entry; `label` replaces the entry's label text
// (for labels formatted before the row is made).
std::unique_ptr<PropertyRow> MakeRow(const RowDefinition& rowDefinition, std::optional<Text> label = std::nullopt);
// Makes and adds the rows of a table in order; returns 0.
std::int32_t AddRows(PageRows& rows, std::span<const RowDefinition> table);

}  // namespace zl
