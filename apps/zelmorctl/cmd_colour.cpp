// colour TEXT: a colour text as `config set` takes it (red,green,blue or
// 0xBBGGRR), shown as the configuration holds it and as it writes it.
#include <algorithm>
#include <cstdio>
#include <iostream>

#include "config/colour.h"
#include "config/config_fields.h"
#include "ctl.h"

namespace zl::ctl {

int RunColour(const Args& args) {
  if (args.empty()) return Usage("colour: no TEXT given");
  // Words given apart are one text: "0, 36, 156" reads as "0,36,156".
  std::string text;
  for (const auto& word : args) text += word;
  // Any colour field reads the text as `config set` does.
  const auto& fields = ConfigFields();
  const auto field = std::find_if(fields.begin(), fields.end(),
                                  [](const ConfigField& f) { return f.form == FieldForm::Colour; });
  Configuration scratch = DefaultConfiguration();
  if (field == fields.end()) return Fail("colour: no colour field");
  if (auto message = SetFieldFromText(scratch, *field, text)) {
    return Usage("colour: not a colour text: " + text + " (red,green,blue or 0xBBGGRR is expected)");
  }
  const Colour colour = static_cast<Colour>(std::stoul(FieldValueText(scratch, *field), nullptr, 16));
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(colour));
  std::cout << hex << " " << ToUtf8(ColourToText(colour)) << "\n";
  return kOk;
}

}  // namespace zl::ctl
