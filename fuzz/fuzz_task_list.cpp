// A task list file on arbitrary bytes: every entry read is non-empty, holds
// no line end, does not begin with ";" and fits the entry limit; what is
// written from the entries reads back as the same entries, and an entry
// already listed is never added twice.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shell/task_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto entries = zl::ParseTaskList(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const zl::Text& entry : entries) {
    if (entry.empty() || entry.size() > zl::kTaskEntryLimit || entry.front() == u';') std::abort();
    if (entry.find_first_of(u"\r\n") != zl::Text::npos) std::abort();
  }
  const auto again = zl::ParseTaskList(zl::TaskListBytes(entries));
  if (again != entries) std::abort();
  auto copy = entries;
  for (const zl::Text& entry : entries) {
    if (zl::AddTaskEntry(copy, entry)) std::abort();
  }
  return 0;
}
