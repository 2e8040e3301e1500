/*
 * Reads the images in icon resources. Little-endian helpers pull the header fields, and
 * DecodeIconBitmap turns an uncompressed bitmap with its AND mask into top-down ARGB pixels. The
 * PNG helpers recognise PNG data and read its size from IHDR, and BestIconImage picks the group
 * entry to use. Each decoded offset is derived from header fields and checked against the data
 * size before pixels are read.
 */
#include "dialogs/icon_image.h"

#include <algorithm>
#include <cstdlib>

namespace zl {

namespace {

// Little-endian, the order in which bitmap headers store their fields.
std::uint32_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return U16(b, at) | (U16(b, at + 2) << 16);
}

// PNG stores its integers big-endian.
std::uint32_t U32BigEndian(std::span<const std::uint8_t> b, std::size_t at) {
  return (static_cast<std::uint32_t>(b[at]) << 24) | (static_cast<std::uint32_t>(b[at + 1]) << 16) |
         (static_cast<std::uint32_t>(b[at + 2]) << 8) | b[at + 3];
}

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t Argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}

}  // namespace

std::optional<IconPixels> DecodeIconBitmap(std::span<const std::uint8_t> data) {
  // Forty bytes is the smallest header read here, and every field taken below lies inside it.
  if (data.size() < 40) return std::nullopt;
  const std::uint32_t headerSize = U32(data, 0);
  if (headerSize < 40 || headerSize > data.size()) return std::nullopt;
  const auto width = static_cast<std::int32_t>(U32(data, 4));
  const auto fullHeight = static_cast<std::int32_t>(U32(data, 8));
  const std::uint32_t bits = U16(data, 14);
  const std::uint32_t compression = U32(data, 16);
  const std::uint32_t coloursUsed = U32(data, 32);
  // The header height covers the colour rows and the mask together, so a 32×32 icon states 64.
  const std::int32_t height = fullHeight / 2;
  if (width < 1 || width > kMaxIconSide || height < 1 || height > kMaxIconSide) return std::nullopt;
  if (compression != 0) return std::nullopt;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return std::nullopt;

  std::size_t colours = 0;
  if (bits <= 8) {
    const std::size_t most = std::size_t{1} << bits;
    if (coloursUsed > most) return std::nullopt;
    // A stated colour count of 0 means a full table, for example 16 entries at 4 bits.
    colours = coloursUsed ? coloursUsed : most;
  }
  const std::size_t w = static_cast<std::size_t>(width);
  const std::size_t h = static_cast<std::size_t>(height);
  const std::size_t palette = headerSize;
  const std::size_t colourRows = palette + colours * 4;
  // Each row is padded to whole 32-bit words: 5 pixels at 4 bits is 20 bits, which are stored as 4
  // bytes.
  const std::size_t colourStride = ((w * bits + 31) / 32) * 4;
  const std::size_t mask = colourRows + colourStride * h;
  const std::size_t maskStride = ((w + 31) / 32) * 4;
  // Checking the end of the colour rows against the size covers every palette and colour-row read
  // below.
  if (mask > data.size()) return std::nullopt;
  // Some 32-bit images leave the mask out; their alpha says it all.
  const bool hasMask = maskStride * h <= data.size() - mask;
  if (!hasMask && bits != 32) return std::nullopt;

  IconPixels out;
  out.width = width;
  out.height = height;
  out.argb.resize(w * h);
  bool anyAlpha = false;
  for (std::size_t y = 0; y < h; ++y) {
    // Rows are stored bottom up, so output row 0 reads the last stored row.
    const std::size_t row = colourRows + (h - 1 - y) * colourStride;
    for (std::size_t x = 0; x < w; ++x) {
      std::uint32_t pixel = 0;
      switch (bits) {
        case 32: {
          const std::size_t p = row + x * 4;
          pixel = Argb(data[p + 3], data[p + 2], data[p + 1], data[p]);
          anyAlpha = anyAlpha || data[p + 3] != 0;
          break;
        }
        case 24: {
          const std::size_t p = row + x * 3;
          pixel = Argb(255, data[p + 2], data[p + 1], data[p]);
          break;
        }
        case 16: {
          const std::uint32_t v = U16(data, row + x * 2);
          // Stretches a 5-bit channel to 8 bits by repeating its top bits: 31 becomes 255, and 16
          // becomes 128|4 = 132.
          const auto expand = [](std::uint32_t five) { return (five << 3) | (five >> 2); };
          pixel = Argb(255, expand((v >> 10) & 31), expand((v >> 5) & 31), expand(v & 31));
          break;
        }
        default: {
          const std::size_t bitPos = x * bits;
          const std::uint32_t byte = data[row + bitPos / 8];
          // Pixels fill each byte from its high bits. At 4 bits, x=3 starts at bit 12, which is
          // byte 1 with shift 0, the low nibble.
          const std::uint32_t shift = 8 - bits - (bitPos % 8);
          const std::size_t index = (byte >> shift) & ((1u << bits) - 1);
          if (index < colours) {
            const std::size_t p = palette + index * 4;
            pixel = Argb(255, data[p + 2], data[p + 1], data[p]);
          } else {
            // An index past the colour table gives opaque black.
            pixel = Argb(255, 0, 0, 0);
          }
        }
      }
      out.argb[y * w + x] = pixel;
    }
  }
  // The AND mask decides transparency unless a 32-bit image carries alpha.
  if (bits != 32 || !anyAlpha) {
    for (std::size_t y = 0; y < h; ++y) {
      const std::size_t row = mask + (h - 1 - y) * maskStride;
      for (std::size_t x = 0; x < w; ++x) {
        // A set mask bit makes the pixel fully transparent, and any other pixel is made opaque. A
        // 32-bit image without a mask or alpha ends fully opaque.
        const bool transparent = hasMask && ((data[row + x / 8] >> (7 - x % 8)) & 1);
        std::uint32_t& p = out.argb[y * w + x];
        p = transparent ? 0 : (p | 0xFF000000u);
      }
    }
  }
  return out;
}

bool IsPngImage(std::span<const std::uint8_t> data) {
  return data.size() >= sizeof kPngSignature && std::equal(std::begin(kPngSignature), std::end(kPngSignature), data.begin());
}

std::optional<ImageSize> PngImageSize(std::span<const std::uint8_t> data) {
  // Signature, then the IHDR chunk: length, type, width, height.
  if (!IsPngImage(data) || data.size() < 24) return std::nullopt;
  // The first chunk must be IHDR; bytes 16 to 23 then hold its width and height.
  if (data[12] != 'I' || data[13] != 'H' || data[14] != 'D' || data[15] != 'R') return std::nullopt;
  return ImageSize{U32BigEndian(data, 16), U32BigEndian(data, 20)};
}

int BestIconImage(const std::vector<IconGroupEntry>& images, int size) {
  int best = -1;
  auto side = [](const IconGroupEntry& e) {
    // A stored side of 0 means 256.
    const int w = e.width ? static_cast<int>(e.width) : 256;
    const int h = e.height ? static_cast<int>(e.height) : 256;
    return std::max(w, h);
  };
  for (std::size_t i = 0; i < images.size(); ++i) {
    if (best < 0) {
      best = static_cast<int>(i);
      continue;
    }
    const IconGroupEntry& a = images[i];
    const IconGroupEntry& b = images[static_cast<std::size_t>(best)];
    const int da = std::abs(side(a) - size);
    const int db = std::abs(side(b) - size);
    // The closest side wins first, then more bits per pixel, then the larger side. For size 32, a
    // 32-pixel entry beats a 48-pixel one whatever their bit counts.
    if (da != db ? da < db : a.bitCount != b.bitCount ? a.bitCount > b.bitCount : side(a) > side(b)) {
      best = static_cast<int>(i);
    }
  }
  return best;
}

}  // namespace zl
