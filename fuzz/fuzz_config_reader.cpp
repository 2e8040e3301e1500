// The configuration reader on arbitrary bytes: no crash, no read outside a
// buffer, every text field within its capacity; what is read can be written
// and read again. Reading goes line by line with nothing carried between
// lines, so the re-read takes only the written lines that differ from the
// defaults' (a default configuration already holds the others), which keeps
// every input cheap.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "config/config_fields.h"
#include "config/config_reader.h"
#include "config/config_writer.h"

namespace {

const std::set<std::string>& DefaultLines() {
  static const std::set<std::string> lines = [] {
    const std::string text = zl::ToAnsi(zl::ConfigurationText(zl::DefaultConfiguration()));
    std::set<std::string> set;
    for (std::size_t pos = 0; pos < text.size();) {
      const std::size_t end = std::min(text.find('\n', pos), text.size());
      set.emplace(text, pos, end - pos);
      pos = end + 1;
    }
    return set;
  }();
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zl;
  Configuration config = DefaultConfiguration();
  LoadConfigurationText(config, std::string_view(reinterpret_cast<const char*>(data), size));
  for (const ConfigField& field : ConfigFields()) {
    if (field.form != FieldForm::Text && field.form != FieldForm::ShortText) continue;
    const std::size_t capacity = field.form == FieldForm::Text ? kTextCapacity : kShortTextCapacity;
    if (FromUtf8(FieldValueText(config, field)).size() >= capacity) std::abort();
  }
  if (config.trayCount < 0 || config.trayCount > kTraySlots) std::abort();
  Configuration again = DefaultConfiguration();
  const std::string text = ToAnsi(ConfigurationText(config));
  std::string changed;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    const std::string_view line(text.data() + pos, end - pos);
    if (!DefaultLines().contains(std::string(line))) (changed += line) += '\n';
    pos = end + 1;
  }
  LoadConfigurationText(again, changed);
  return 0;
}
