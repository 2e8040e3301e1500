// Icon images on arbitrary bytes: the bitmap decoder and the PNG header
// directly, and every icon group of the bytes read as an icon library.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "dialogs/icon_image.h"
#include "dialogs/icon_library.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  zl::DecodeIconBitmap(bytes);
  zl::PngImageSize(bytes);
  const auto library = zl::IconLibrary::FromBytes(std::vector<std::uint8_t>(data, data + size));
  if (!library) return 0;
  for (unsigned id : library->Ids()) {
    for (int side : {16, 32, 48}) {
      if (const auto image = library->ImageData(id, side)) {
        zl::DecodeIconBitmap(*image);
        zl::PngImageSize(*image);
      }
    }
  }
  return 0;
}
