// The configuration reader on arbitrary bytes: no crash, no read outside a
// buffer, every text field within its capacity; what is read can be written
// and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "config/config_fields.h"
#include "config/config_reader.h"
#include "config/config_writer.h"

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
  LoadConfigurationText(again, ToAnsi(ConfigurationText(config)));
  return 0;
}
