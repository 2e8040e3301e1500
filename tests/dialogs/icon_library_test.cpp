#include "dialogs/icon_library.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../locale/pe_image_builder.h"
#include "dialogs/icon_image.h"
#include "locale/pe_image.h"
#include "platform/files.h"
#include "test_support.h"

namespace zl {
namespace {

namespace fs = std::filesystem;

const fs::path kBuiltLibrary = fs::path(ZL_BUILD_DATA) / "device" / "Program Files" / "Zelmor" / "deficons.dll";

std::string BuiltLibrary() { return ReadFileBytes(kBuiltLibrary).value_or(std::string()); }

// An icon group of one image, pointing at icon `iconId`.
test::Bytes Group(unsigned side, unsigned iconId) {
  test::Bytes b = {0, 0, 1, 0, 1, 0, static_cast<std::uint8_t>(side), static_cast<std::uint8_t>(side), 0, 0,
                   1, 0, 32, 0, 0, 0, 0, 0, static_cast<std::uint8_t>(iconId), 0};
  return b;
}

TEST(IconLibrary, ListsTheDefaultLibrarysGroups) {
  test::TempDevice device;
  device.Write(u"\\Program Files\\Zelmor\\deficons.dll", BuiltLibrary());
  EXPECT_EQ(IconLibrary::DefaultLibraryPath(), Text(u"\\Program Files\\Zelmor\\deficons.dll"));
  const auto library = IconLibrary::Open(IconLibrary::DefaultLibraryPath());
  ASSERT_TRUE(library);
  ASSERT_GE(library->Ids().size(), 7u);
  EXPECT_TRUE(std::is_sorted(library->Ids().begin(), library->Ids().end()));
  EXPECT_EQ(library->Ids().front(), 1u);
  // Every group has a 16 and a 32 pixel bitmap and a PNG picture.
  for (unsigned id : library->Ids()) {
    const auto small = library->ImageData(id, 16);
    ASSERT_TRUE(small) << id;
    const auto pixels = DecodeIconBitmap(*small);
    ASSERT_TRUE(pixels) << id;
    EXPECT_EQ(pixels->width, 16);
    EXPECT_EQ(DecodeIconBitmap(*library->ImageData(id, 32))->width, 32);
    EXPECT_EQ(PngImageSize(*library->ImageData(id, 48))->width, 48u);
  }
}

TEST(IconLibrary, LeavesOutIdZeroAndIdsFrom65000) {
  const auto image = test::BuildPe({{kRtGroupIcon, 0, Group(16, 1)},
                                    {kRtGroupIcon, 7, Group(16, 1)},
                                    {kRtGroupIcon, 64999, Group(16, 1)},
                                    {kRtGroupIcon, 65000, Group(16, 1)},
                                    {kRtGroupIcon, 65535, Group(16, 1)},
                                    {kRtGroupIcon, 3, Group(16, 1)},
                                    {kRtGroupIcon, 0, Group(16, 1), 0x0409, false, true, u"NAMED"},
                                    {kRtIcon, 1, {1, 2, 3}}});
  const auto library = IconLibrary::FromBytes(image.bytes);
  ASSERT_TRUE(library);
  EXPECT_EQ(library->Ids(), (std::vector<unsigned>{3, 7, 64999}));
  // A group named by a string has no number to offer it by.
  EXPECT_EQ(library->GroupNames(), std::vector<Text>{u"NAMED"});
}

TEST(IconLibrary, BadFilesGiveNothingOrNoImage) {
  test::TempDevice device;
  const std::string good = BuiltLibrary();
  ASSERT_FALSE(good.empty());
  device.Write(u"\\cut.dll", good.substr(0, good.size() / 3));
  device.Write(u"\\text.dll", "MZ but nothing else");
  device.Write(u"\\empty.dll", "");
  fs::create_directories(device.Root() / "folder.dll");
  for (const char16_t* path : {u"\\cut.dll", u"\\text.dll", u"\\empty.dll", u"\\folder.dll", u"\\missing.dll", u""}) {
    const auto library = IconLibrary::Open(path);
    EXPECT_TRUE(!library || library->Ids().empty() || !library->ImageData(library->Ids()[0], 16) ||
                !DecodeIconBitmap(*library->ImageData(library->Ids()[0], 16)))
        << ToUtf8(path);
  }
  // A library over 1 GiB (a sparse copy of a sound one) lists nothing.
  const auto huge = device.Write(u"\\huge.dll", good);
  fs::resize_file(huge, PeResources::kMaxFileSize + 1);
  EXPECT_FALSE(IconLibrary::Open(u"\\huge.dll"));
  // A group whose icon is missing, and one whose image is garbage.
  const auto image = test::BuildPe({{kRtGroupIcon, 1, Group(16, 9)},
                                    {kRtGroupIcon, 2, Group(16, 2)},
                                    {kRtGroupIcon, 3, {0, 0, 1, 0, 0xFF, 0xFF}},
                                    {kRtIcon, 2, test::Bytes(40, 0xFF)}});
  const auto library = IconLibrary::FromBytes(image.bytes);
  ASSERT_TRUE(library);
  EXPECT_FALSE(library->ImageData(1, 16));
  ASSERT_TRUE(library->ImageData(2, 16));
  EXPECT_FALSE(DecodeIconBitmap(*library->ImageData(2, 16)));
  EXPECT_FALSE(library->ImageData(3, 16));
  EXPECT_FALSE(library->ImageData(4, 16));
}

TEST(IconLibrary, OpenSaysWhyALibraryCannotBeOpened) {
  test::TempDevice device;
  const std::string good = BuiltLibrary();
  ASSERT_FALSE(good.empty());
  device.Write(u"\\good.dll", good);
  device.Write(u"\\text.dll", "MZ but nothing else");
  fs::create_directories(device.Root() / "folder.dll");
  fs::resize_file(device.Write(u"\\huge.dll", good), PeResources::kMaxFileSize + 1);
  const struct {
    const char16_t* path;
    PeFileError error;
  } cases[] = {
      {u"\\good.dll", PeFileError::kNone},       {u"\\text.dll", PeFileError::kNotPe},
      {u"\\folder.dll", PeFileError::kNotRegular}, {u"\\missing.dll", PeFileError::kUnreadable},
      {u"", PeFileError::kUnreadable},            {u"\\huge.dll", PeFileError::kTooLarge},
  };
  for (const auto& c : cases) {
    PeFileError error = PeFileError::kNone;
    const bool opened = IconLibrary::Open(c.path, &error).has_value();
    EXPECT_EQ(opened, c.error == PeFileError::kNone) << ToUtf8(c.path);
    EXPECT_EQ(error, c.error) << ToUtf8(c.path);
  }
}

// A library cut short while it is open (a plain copy over it does that)
// gives its icons as they were read, and never faults the process.
TEST(IconLibrary, ALibraryTruncatedWhileOpenStillGivesItsIcons) {
  test::TempDevice device;
  const auto host = device.Write(u"\\icons.dll", BuiltLibrary());
  auto library = IconLibrary::Open(u"\\icons.dll");
  ASSERT_TRUE(library);
  ASSERT_FALSE(library->Ids().empty());
  fs::resize_file(host, 0);
  for (unsigned id : library->Ids()) {
    const auto image = library->ImageData(id, 32);
    ASSERT_TRUE(image) << id;
    const auto pixels = DecodeIconBitmap(*image);
    ASSERT_TRUE(pixels) << id;
    EXPECT_EQ(pixels->width, 32);
  }
  // Opened again, the empty file is no library.
  EXPECT_FALSE(IconLibrary::Open(u"\\icons.dll"));
}

// What the file no longer holds cannot be read: the reader's image of a file
// that shrinks after it was opened.
TEST(PeImage, BytesCutOffAfterOpeningCannotBeRead) {
  test::TempDevice device;
  const std::string good = BuiltLibrary();
  const auto host = device.Write(u"\\icons.dll", good);
  const int fd = OpenFile(host, O_RDONLY);
  ASSERT_GE(fd, 0);
  PeImage image(fd, good.size());
  ASSERT_NE(image.At(0, 64), nullptr);
  fs::resize_file(host, 4096);
  EXPECT_EQ(image.At(good.size() - 16, 16), nullptr);
  EXPECT_NE(image.At(0, 64), nullptr);  // read before the cut
  EXPECT_EQ(image.At(good.size(), 1), nullptr);
}

}  // namespace
}  // namespace zl
