// The images inside icon resources: device-independent bitmaps with their
// transparency mask, or PNG data. Icons come from files the user picks, so
// every size and offset is checked against the bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "locale/pe_resources.h"

namespace zl {

// Pixels top row first, each 0xAARRGGBB (not premultiplied).
struct IconPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;
};

// Largest width or height of an icon image that is decoded.
inline constexpr int kMaxIconSide = 1024;

// A bitmap icon image: header, colour table, colour rows and AND mask, all
// bottom up; the header's height counts both the colour rows and the mask.
// Takes 1, 4, 8, 16, 24 and 32 bits per pixel without compression. Nothing
// for anything else, or for data that is cut short.
std::optional<IconPixels> DecodeIconBitmap(std::span<const std::uint8_t> data);

// Whether the image data is a PNG picture.
bool IsPngImage(std::span<const std::uint8_t> data);
// Width and height from a PNG picture's header; nothing when it has none.
struct ImageSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};
std::optional<ImageSize> PngImageSize(std::span<const std::uint8_t> data);

// Index of the group's image that suits a square of `size` pixels best: the
// closest size, then the most colours, then the larger one. -1 for an empty
// group.
int BestIconImage(const std::vector<IconGroupEntry>& images, int size);

}  // namespace zl
