// The text of the window directory's "windows" file: a header line with the
// next free number, then one record a line (id, process, order, visibility,
// parent, class, title, bottom edge; tab-separated, with tabs, line ends and
// backslashes escaped; the bottom edge empty when none was given, and absent
// from records written before windows had one). Damaged lines are skipped on
// reading.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window_directory.h"

namespace zl {

struct WindowIndex {
  std::uint64_t next = 1;  // the next id or order number to give out
  std::vector<WindowRecord> records;
};

// Reads the file's bytes; anything unreadable gives an empty index. `next`
// is always above every id and order number read.
WindowIndex ParseWindowIndex(std::string_view bytes);

// The file's text for `index` (LF line ends).
std::string WindowIndexText(const WindowIndex& index);

}  // namespace zl
