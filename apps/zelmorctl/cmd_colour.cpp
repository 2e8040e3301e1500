// colour TEXT: a colour text as the configuration reads it, and as it writes it.
#include <cstdio>
#include <iostream>

#include "config/colour.h"
#include "ctl.h"

namespace zl::ctl {

int RunColour(const Args& args) {
  if (args.empty()) return Usage("colour: no TEXT given");
  // Words given apart are one text: the blank separates the parts anyway.
  std::string text;
  for (const auto& word : args) text += (text.empty() ? "" : " ") + word;
  const Colour colour = ColourFromText(FromUtf8(text));
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(colour));
  std::cout << hex << " " << ToUtf8(ColourToText(colour)) << "\n";
  return kOk;
}

}  // namespace zl::ctl
