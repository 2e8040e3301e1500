#include "dialogs/icon_image.h"

#include <gtest/gtest.h>

#include <cstring>

namespace zl {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A bitmap icon image of w × h pixels: header, palette, colour rows given
// top row first (each row already padded), mask rows top row first.
Bytes Bitmap(int w, int h, int bits, const Bytes& palette, const std::vector<Bytes>& rows,
             const std::vector<Bytes>& maskRows, std::uint32_t coloursUsed = 0) {
  Bytes b(40, 0);
  Put32(b, 0, 40);
  Put32(b, 4, static_cast<std::uint32_t>(w));
  Put32(b, 8, static_cast<std::uint32_t>(h * 2));
  b[12] = 1;
  b[14] = static_cast<std::uint8_t>(bits);
  Put32(b, 32, coloursUsed);
  b.insert(b.end(), palette.begin(), palette.end());
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) b.insert(b.end(), it->begin(), it->end());
  for (auto it = maskRows.rbegin(); it != maskRows.rend(); ++it) b.insert(b.end(), it->begin(), it->end());
  return b;
}

TEST(DecodeIconBitmap, PaletteImagesUseTheMaskForTransparency) {
  // 2 × 2, 1 bit: palette black, white; top row white/black, bottom black/white.
  const Bytes palette = {0, 0, 0, 0, 255, 255, 255, 0};
  const Bytes image = Bitmap(2, 2, 1, palette, {{0x80, 0, 0, 0}, {0x40, 0, 0, 0}},
                             {{0x40, 0, 0, 0}, {0x00, 0, 0, 0}});
  const auto pixels = DecodeIconBitmap(image);
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->width, 2);
  EXPECT_EQ(pixels->height, 2);
  EXPECT_EQ(pixels->argb, (std::vector<std::uint32_t>{0xFFFFFFFF, 0x00000000, 0xFF000000, 0xFFFFFFFF}));
}

TEST(DecodeIconBitmap, FourAndEightBitIndexes) {
  Bytes palette(16 * 4, 0);
  palette[3 * 4 + 2] = 200;  // index 3: red 200
  palette[15 * 4 + 0] = 100;  // index 15: blue 100
  const auto four = DecodeIconBitmap(Bitmap(2, 1, 4, palette, {{0x3F, 0, 0, 0}}, {{0, 0, 0, 0}}));
  ASSERT_TRUE(four);
  EXPECT_EQ(four->argb, (std::vector<std::uint32_t>{0xFFC80000, 0xFF000064}));
  // An index beyond the colours in use shows black.
  Bytes small(2 * 4, 0);
  small[4 + 1] = 50;
  const auto eight = DecodeIconBitmap(Bitmap(2, 1, 8, small, {{1, 9, 0, 0}}, {{0, 0, 0, 0}}, 2));
  ASSERT_TRUE(eight);
  EXPECT_EQ(eight->argb, (std::vector<std::uint32_t>{0xFF003200, 0xFF000000}));
}

TEST(DecodeIconBitmap, TrueColourAndAlpha) {
  const auto rgb = DecodeIconBitmap(Bitmap(1, 1, 24, {}, {{10, 20, 30, 0}}, {{0x80, 0, 0, 0}}));
  ASSERT_TRUE(rgb);
  EXPECT_EQ(rgb->argb, std::vector<std::uint32_t>{0x00000000});  // masked out
  // 32 bits with alpha: the alpha counts, the mask does not.
  const auto alpha = DecodeIconBitmap(Bitmap(2, 1, 32, {}, {{1, 2, 3, 128, 4, 5, 6, 0}}, {{0xC0, 0, 0, 0}}));
  ASSERT_TRUE(alpha);
  EXPECT_EQ(alpha->argb, (std::vector<std::uint32_t>{0x80030201, 0x00060504}));
  // 32 bits without any alpha: the mask decides.
  const auto noAlpha = DecodeIconBitmap(Bitmap(2, 1, 32, {}, {{1, 2, 3, 0, 4, 5, 6, 0}}, {{0x40, 0, 0, 0}}));
  ASSERT_TRUE(noAlpha);
  EXPECT_EQ(noAlpha->argb, (std::vector<std::uint32_t>{0xFF030201, 0x00000000}));
  // 32 bits with the mask left out.
  const auto noMask = DecodeIconBitmap(Bitmap(1, 1, 32, {}, {{1, 2, 3, 255}}, {}));
  ASSERT_TRUE(noMask);
  EXPECT_EQ(noMask->argb, std::vector<std::uint32_t>{0xFF030201});
}

TEST(DecodeIconBitmap, RefusesWhatItCannotRead) {
  const Bytes good = Bitmap(2, 2, 24, {}, {{1, 2, 3, 4, 5, 6, 0, 0}, {1, 2, 3, 4, 5, 6, 0, 0}},
                            {{0, 0, 0, 0}, {0, 0, 0, 0}});
  ASSERT_TRUE(DecodeIconBitmap(good));
  for (std::size_t cut = 0; cut < good.size(); ++cut) {
    EXPECT_FALSE(DecodeIconBitmap(std::span(good).first(cut))) << cut;
  }
  struct Patch {
    std::size_t at;
    std::uint32_t value;
  };
  const Patch patches[] = {
      {0, 12},          // an old-style header
      {0, 0xFFFFFFF0},  // a header larger than the data
      {4, 0},           // no width
      {4, 0x80000000},  // negative width
      {4, 5000},        // wider than any icon
      {8, 1},           // no rows
      {8, 0xFFFFFFFE},  // negative height
      {14, 7},          // bits per pixel
      {16, 1},          // compressed
  };
  for (const auto& p : patches) {
    Bytes bad = good;
    if (p.at == 14) {
      bad[14] = static_cast<std::uint8_t>(p.value);  // a 16-bit field
    } else {
      Put32(bad, p.at, p.value);
    }
    EXPECT_FALSE(DecodeIconBitmap(bad)) << p.at << "=" << p.value;
  }
  Bytes manyColours = Bitmap(1, 1, 8, Bytes(1024, 0), {{0, 0, 0, 0}}, {{0, 0, 0, 0}}, 257);
  EXPECT_FALSE(DecodeIconBitmap(manyColours));
}

TEST(PngImage, RecognisesTheSignatureAndReadsTheSize) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
               0, 0, 0, 48, 0, 0, 1, 0};
  EXPECT_TRUE(IsPngImage(png));
  auto size = PngImageSize(png);
  ASSERT_TRUE(size);
  EXPECT_EQ(size->width, 48u);
  EXPECT_EQ(size->height, 256u);
  EXPECT_FALSE(PngImageSize(std::span(png).first(20)));
  png[1] = 'X';
  EXPECT_FALSE(IsPngImage(png));
  EXPECT_FALSE(IsPngImage(Bytes{}));
}

TEST(BestIconImage, PrefersTheClosestSizeThenMoreColours) {
  auto entry = [](unsigned side, unsigned bits) {
    IconGroupEntry e;
    e.width = e.height = side;
    e.bitCount = bits;
    return e;
  };
  const std::vector<IconGroupEntry> images = {entry(32, 8), entry(16, 4), entry(16, 32), entry(48, 32),
                                              entry(0, 32)};
  EXPECT_EQ(BestIconImage(images, 16), 2);
  EXPECT_EQ(BestIconImage(images, 32), 0);
  EXPECT_EQ(BestIconImage(images, 40), 3);  // 48 is as close as 32, and deeper
  EXPECT_EQ(BestIconImage(images, 200), 4);  // 0 stands for 256
  EXPECT_EQ(BestIconImage({}, 16), -1);
}

}  // namespace
}  // namespace zl
