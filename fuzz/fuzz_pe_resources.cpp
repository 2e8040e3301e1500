// The PE resource reader on arbitrary bytes: headers, resource tree, string
// tables, menus, icon groups and the names of those named by a string.
#include <cstddef>
#include <cstdint>

#include "locale/language_module.h"
#include "locale/pe_resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto pe = zl::PeResources::Parse(std::span<const std::uint8_t>(data, size));
  if (!pe) return 0;
  pe->Strings();
  for (unsigned id : pe->Ids(zl::kRtMenu)) pe->Menu(id);
  for (unsigned id : pe->IconGroupIds()) {
    pe->IconGroup(id);
    pe->IcoFile(id);
  }
  for (unsigned id : pe->Ids(zl::kRtIcon)) pe->Icon(id);
  pe->IconGroupNames();
  zl::LanguageModule::FromBytes(std::span<const std::uint8_t>(data, size));
  return 0;
}
