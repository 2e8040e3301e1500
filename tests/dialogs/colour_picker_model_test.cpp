#include "dialogs/colour_picker_model.h"

#include <gtest/gtest.h>

namespace zl {
namespace {

TEST(PickerInput, ReadsThreeNumbersBetweenSeparators) {
  struct Case {
    const char16_t* text;
    PickerColour read;
  };
  const Case cases[] = {
      {u"255,128,0", {255, 128, 0}},
      {u"10 20;30", {10, 20, 30}},
      {u"  7 ,, 8 ;; 9 ", {7, 8, 9}},  // runs of separators count once
      {u"", {0, 0, 0}},
      {u"12", {12, 0, 0}},
      {u"red,green,blue", {0, 0, 0}},
      {u"12px,3.5,4x", {12, 3, 4}},     // as far as the digits go
      {u"300,-5,1,2", {300, -5, 1}},    // a fourth piece is ignored
      {u"99999999999,0,0", {2147483647, 0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadPickerInput(c.text), c.read) << ToUtf8(c.text);
}

TEST(PickerInput, LooksAtTheFirstEightyCharactersOnly) {
  Text text(78, u' ');
  text += u"12,34";  // "12" ends at character 80; "34" lies beyond
  EXPECT_EQ(ReadPickerInput(text), (PickerColour{12, 0, 0}));
}

TEST(PickerColour, ClampsAndFormats) {
  EXPECT_EQ(ClampedToSliders({300, -5, 128}), (PickerColour{255, 0, 128}));
  EXPECT_EQ(PickerColourText({255, 128, 0}), Text(u"255,128,0"));
  EXPECT_EQ(PickerColourValue({255, 128, 0}), 0x0080FFu);
  EXPECT_EQ(PickerColourValue({1, 2, 3}), 0x030201u);
}

}  // namespace
}  // namespace zl
