/*
 * Tests the PE resource reader against images built in memory by BuildPe and against files on a
 * temporary device. Each test builds an image, sometimes patches single fields of its headers or
 * resource tree at known offsets, and passes the bytes to PeResources::Parse or a path to
 * PeResources::FromFile. It then checks what the accessors return. Broken parts must be dropped
 * without losing the readable rest of the file. Aliased or overlapping data must not make the
 * output larger than the file.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <functional>
#include <string>

using namespace std::string_literals;

#include "locale/menu_bars.h"
#include "locale/pe_resources.h"
#include "pe_image_builder.h"
#include "test_support.h"

namespace zl {
namespace {

using test::Bytes;
using test::BuildPe;
using test::MenuTemplate;
using test::PeImage;
using test::PeResource;
using test::Put16;
using test::Put32;
using test::StringBlock;

// Menu flag that ends a menu level; the "no end flag" case shows that a template whose last item
// lacks it is refused.
constexpr std::uint16_t kEnd = 0x80;

// Builds a group icon resource: a 6-byte header whose fifth byte holds the entry count, then one
// 14-byte entry per pair with the size as width and height, 1 plane, 32 bits, a declared byte
// count of 4 and the pair's icon id at offset 12; {{16, 1}, {32, 2}} gives 6 + 2 * 14 = 34 bytes.
Bytes GroupIcon(const std::vector<std::pair<std::uint8_t, std::uint16_t>>& sizesAndIds) {
  Bytes b = {0, 0, 1, 0, static_cast<std::uint8_t>(sizesAndIds.size()), 0};
  for (auto [size, id] : sizesAndIds) {
    Bytes e(14, 0);
    e[0] = size;
    e[1] = size;
    Put16(e, 4, 1);
    Put16(e, 6, 32);
    Put32(e, 8, 4);
    Put16(e, 12, id);
    b.insert(b.end(), e.begin(), e.end());
  }
  return b;
}

// A module with two string blocks, a menu, icons and the odd entries the
// reader must pass over.
std::vector<PeResource> SampleResources() {
  // String block n holds ids (n - 1) * 16 to (n - 1) * 16 + 15, so block 1258 starts at 20112 and
  // block 4097 would start at 65536, past 16 bits. Menu item "Cancel" carries the end flag
  // together with 0x01 and 0x08, which the test expects to read back as grayed and checked.
  return {
      {kRtString, 1, StringBlock({u"zero", u"", u"two\0"s, u"nul cuts\0\0"s, u"Ab\0cd"s})},
      {kRtString, 1258, StringBlock({u"Are you sure?"})},  // id 20112
      {kRtString, 1258, StringBlock({u"Sind Sie sicher?"}), 0x0407},  // second language
      {kRtString, 4097, StringBlock({u"beyond 16 bits"})},
      {kRtMenu, 128,
       MenuTemplate().Item(0, 1, u"Save").Item(kEnd | 0x01 | 0x08, 2, u"Cancel").Done()},
      {kRtGroupIcon, 300, GroupIcon({{16, 1}, {32, 2}})},
      {kRtGroupIcon, 5, GroupIcon({{16, 1}})},
      {kRtGroupIcon, 9, GroupIcon({{16, 1}}), 0x0409, false, true},  // named: listed by its name only
      {kRtIcon, 1, Bytes{1, 2, 3, 4}},
      {kRtIcon, 2, Bytes{5, 6, 7, 8, 9}},
      {77, 1, Bytes{1}, 0x0409, true},  // named type: skipped
  };
}

// The same checks run for PE32+ and PE32 images and four machine values, and the expected results
// do not change with either.
TEST(PeResourcesTest, ReadsStringsMenusAndIconsOfPe32AndPe32Plus) {
  for (bool plus : {true, false}) {
    for (std::uint16_t machine : {0x8664, 0x014C, 0x01C2, 0xAA64}) {
      SCOPED_TRACE(machine);
      const auto pe = PeResources::Parse(BuildPe(SampleResources(), plus, machine).bytes);
      ASSERT_TRUE(pe);
      // Id 1 is absent because an empty string gives no entry, block 4097 adds nothing, and the
      // German copy of block 1258 under language 0x0407 does not replace the first one.
      const std::map<unsigned, Text> strings = {
          // A string ends at its first NUL.
          {0, u"zero"}, {2, u"two"}, {3, u"nul cuts"}, {4, u"Ab"}, {20112, u"Are you sure?"}};
      EXPECT_EQ(pe->Strings(), strings);
      const auto menu = pe->Menu(128);
      ASSERT_TRUE(menu);
      ASSERT_EQ(menu->size(), 2u);
      EXPECT_EQ((*menu)[0].id, 1u);
      EXPECT_EQ((*menu)[0].text, u"Save");
      EXPECT_FALSE((*menu)[0].grayed);
      EXPECT_EQ((*menu)[1].id, 2u);
      EXPECT_TRUE((*menu)[1].grayed);
      EXPECT_TRUE((*menu)[1].checked);
      // Ids come back sorted, 5 before 300, and the group flagged as named does not appear among
      // them.
      EXPECT_EQ(pe->IconGroupIds(), (std::vector<unsigned>{5, 300}));
      EXPECT_EQ(pe->IconGroupNames(), std::vector<Text>{u"X"});
      const auto group = pe->IconGroup(300);
      ASSERT_TRUE(group);
      ASSERT_EQ(group->size(), 2u);
      // The values GroupIcon wrote for the pair {32, 2}: width and height 32, a zero byte, 1
      // plane, 32 bits, 4 declared bytes and icon id 2.
      EXPECT_EQ((*group)[1], (IconGroupEntry{32, 32, 0, 1, 32, 4, 2}));
      // Icon 2 returns all 5 of its bytes, although its group entry declares 4.
      EXPECT_EQ(pe->Icon(2)->size(), 5u);
      EXPECT_FALSE(pe->Icon(3));
      // Type 77 was added as a named type, so nothing is listed under the number 77.
      EXPECT_EQ(pe->Ids(77), std::vector<unsigned>{});
    }
  }
}

TEST(PeResourcesTest, IcoFileHoldsTheGroupsImages) {
  const auto pe = PeResources::Parse(BuildPe(SampleResources()).bytes);
  ASSERT_TRUE(pe);
  const auto ico = pe->IcoFile(300);
  ASSERT_TRUE(ico);
  // The .ico layout: a 6-byte header with count 2, then 16-byte entries whose last four bytes are
  // a file offset in place of the group's 2-byte id: 38 = 6 + 2 * 16 for the first image, 42 = 38
  // + 4 for the second. The byte counts 4 and 5 are the real image sizes, not the 4 the group
  // declares.
  const Bytes expected = {0, 0, 1, 0, 2, 0,
                          16, 16, 0, 0, 1, 0, 32, 0, 4, 0, 0, 0, 38, 0, 0, 0,
                          32, 32, 0, 0, 1, 0, 32, 0, 5, 0, 0, 0, 42, 0, 0, 0,
                          1, 2, 3, 4, 5, 6, 7, 8, 9};
  EXPECT_EQ(*ico, expected);
  EXPECT_FALSE(pe->IcoFile(4));
}

TEST(PeResourcesTest, MenusWithSeparatorsAndPopups) {
  // "File " is not flagged kEnd, so "Exit" is the second top-level entry; inside "File " the popup
  // "Tasks" carries kEnd and closes that level, and "List" closes the level of "Tasks".
  const Bytes menu = MenuTemplate()
                         .Popup(0, u"File ")
                         .Item(0, 20001, u"Open ...")
                         .Item(0, 0, u"")
                         .Item(0x800, 0, u"")
                         .Popup(kEnd, u"Tasks")
                         .Item(kEnd, 20076, u"List")
                         .Item(kEnd, 20005, u"Exit")
                         .Done();
  const auto pe = PeResources::Parse(BuildPe({{kRtMenu, 20361, menu}}).bytes);
  ASSERT_TRUE(pe);
  const auto entries = pe->Menu(20361);
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 2u);
  const auto& file = (*entries)[0];
  EXPECT_EQ(file.text, u"File ");
  ASSERT_EQ(file.children.size(), 4u);
  // An item with id 0 and empty text and an item with flag 0x800 both count as separators.
  EXPECT_TRUE(file.children[1].separator);
  EXPECT_TRUE(file.children[2].separator);
  EXPECT_EQ(file.children[3].children.at(0).id, 20076u);
  EXPECT_EQ((*entries)[1].id, 20005u);
}

TEST(PeResourcesTest, MalformedMenusAreRefused) {
  Bytes deep = MenuTemplate().Done();
  // Each pass puts the previous body after a fresh 4-byte header and appends a popup flagged kEnd,
  // which becomes the only child of the popup before it; twelve passes give twelve nested popups.
  for (int i = 0; i < 12; ++i) deep = MenuTemplate().Raw({deep.begin() + 4, deep.end()}).Popup(kEnd, u"p").Done();
  // The innermost popup needs an item.
  deep = MenuTemplate().Raw({deep.begin() + 4, deep.end()}).Item(kEnd, 1, u"x").Done();
  Bytes extended = MenuTemplate().Item(kEnd, 1, u"x").Done();
  // A first header byte of 1 makes this the "extended template" case, which the reader refuses.
  extended[0] = 1;
  Bytes unterminated = MenuTemplate().Item(kEnd, 1, u"x").Done();
  // Drops the last two bytes, the terminator of the final item's text.
  unterminated.resize(unterminated.size() - 2);
  const struct {
    const char* name;
    Bytes data;
  } cases[] = {
      {"empty", {}},
      {"header only", MenuTemplate().Done()},
      {"no end flag", MenuTemplate().Item(0, 1, u"a").Item(0, 2, u"b").Done()},
      {"text without terminator", unterminated},
      {"popups nested too deep", deep},
      {"extended template", extended},
      {"header size past the data", Bytes{0, 0, 0xFF, 0xFF}},
      {"more than 4096 entries", [] {
         // 4096 items plus the closing one give 4097 entries, one more than the case name allows.
         MenuTemplate m;
         for (int i = 0; i < 4096; ++i) m.Item(0, 1, u"");
         return m.Item(kEnd, 1, u"").Done();
       }()},
  };
  // Every case must still parse as an image; only menu 1 is refused.
  for (const auto& c : cases) {
    const auto pe = PeResources::Parse(BuildPe({{kRtMenu, 1, c.data}}).bytes);
    ASSERT_TRUE(pe) << c.name;
    EXPECT_FALSE(pe->Menu(1)) << c.name;
  }
}

TEST(PeResourcesTest, TruncatedStringBlockKeepsTheStringsBeforeTheBreak) {
  Bytes block = StringBlock({u"first", u"second"});
  // Keeps the 2-byte length and 10 bytes of "first", then the length of "second" and its first two
  // characters; the rest and the fourteen empty slots are cut off.
  block.resize(2 + 10 + 2 + 4);  // "second" cut in the middle
  const auto pe = PeResources::Parse(BuildPe({{kRtString, 1, block}}).bytes);
  ASSERT_TRUE(pe);
  EXPECT_EQ(pe->Strings(), (std::map<unsigned, Text>{{0, u"first"}}));
}

TEST(PeResourcesTest, MalformedIconGroupsAreRefused) {
  Bytes tooMany = GroupIcon({{16, 1}});
  // Byte 4 is the entry count: 200 entries are claimed while one is present.
  tooMany[4] = 200;
  Bytes cursor = GroupIcon({{16, 1}});
  // Byte 2 is the resource type word; 2 in place of 1 makes this a cursor group.
  cursor[2] = 2;
  const auto pe = PeResources::Parse(
      BuildPe({{kRtGroupIcon, 1, tooMany}, {kRtGroupIcon, 2, cursor}, {kRtGroupIcon, 3, Bytes{0, 0}}}).bytes);
  ASSERT_TRUE(pe);
  // All three groups are still listed by id; only IconGroup refuses to read them.
  EXPECT_EQ(pe->IconGroupIds(), (std::vector<unsigned>{1, 2, 3}));
  for (unsigned id : {1u, 2u, 3u}) EXPECT_FALSE(pe->IconGroup(id)) << id;
}

// Files that are not readable PE images at all.
TEST(PeResourcesTest, RejectsBrokenHeaders) {
  const PeImage good = BuildPe(SampleResources());
  const std::size_t opt = good.optionalHeader;
  // Offsets follow the PE layout BuildPe writes: 0x3C holds the PE header offset, the signature
  // sits at 0x40 so 0x41 is its second byte, 0x44 starts the file header with the section count at
  // +2 and the optional header size at +16, and opt + 112 + 16 is the resource directory's RVA in
  // the data directories of a PE32+ optional header.
  const struct {
    const char* name;
    std::function<void(Bytes&)> spoil;
  } cases[] = {
      {"empty", [](Bytes& b) { b.clear(); }},
      {"shorter than the DOS header", [](Bytes& b) { b.resize(63); }},
      {"no MZ", [](Bytes& b) { b[0] = 'X'; }},
      {"PE header offset past the end", [](Bytes& b) { Put32(b, 0x3C, 0xFFFFFFF0); }},
      {"PE header offset near the end", [](Bytes& b) { Put32(b, 0x3C, static_cast<std::uint32_t>(b.size() - 4)); }},
      {"no PE signature", [](Bytes& b) { b[0x41] = 'X'; }},
      {"cut inside the optional header", [opt](Bytes& b) { b.resize(opt + 40); }},
      {"optional header size past the end", [](Bytes& b) { Put16(b, 0x44 + 16, 0xFFFF); }},
      {"ROM image magic", [opt](Bytes& b) { Put16(b, opt, 0x107); }},
      {"65535 sections", [](Bytes& b) { Put16(b, 0x44 + 2, 0xFFFF); }},
      {"resource directory outside every section", [opt](Bytes& b) { Put32(b, opt + 108 + 4 + 16, 0x50000); }},
      {"resource directory at the section's last byte", [opt](Bytes& b) {
         // Points the resource RVA at the last byte of the section data, leaving no room for a
         // 16-byte directory header.
         Put32(b, opt + 108 + 4 + 16, 0x1000 + static_cast<std::uint32_t>(b.size() - 0x200 - 1));
       }},
      {"huge entry counts", [&good](Bytes& b) {
         // The root directory's named and numbered entry counts at +12 and +14 are both set to
         // 65535, far more 8-byte entries than the section holds.
         Put16(b, good.resources + 12, 0xFFFF);
         Put16(b, good.resources + 14, 0xFFFF);
       }},
      {"section raw data past the end", [&good](Bytes& b) { Put32(b, good.sectionTable + 20, 0x7FFFFFFF); }},
  };
  for (const auto& c : cases) {
    Bytes b = good.bytes;
    c.spoil(b);
    const auto pe = PeResources::Parse(b);
    // The EXPECT lines report any resources a spoiled file shows, and ADD_FAILURE then fails the
    // case anyway, so every case here must be refused.
    if (pe) {
      // A file that still parses must not show resources it does not have.
      EXPECT_TRUE(pe->Strings().empty()) << c.name;
      EXPECT_TRUE(pe->IconGroupIds().empty()) << c.name;
      ADD_FAILURE() << c.name << ": accepted";
    }
  }
}

TEST(PeResourcesTest, SectionSizeBeyondTheFileStillReadsWhatIsThere) {
  PeImage image = BuildPe(SampleResources());
  // Offset 16 of the section header is its raw data size; 0xFFFFFF00 lies far past the end of the
  // file, yet the bytes that are present must still be read.
  Put32(image.bytes, image.sectionTable + 16, 0xFFFFFF00);
  const auto pe = PeResources::Parse(image.bytes);
  ASSERT_TRUE(pe);
  EXPECT_EQ(pe->Strings().at(20112), u"Are you sure?");
}

// Files whose tree is partly broken: the readable resources stay, the
// broken ones are left out, and nothing loops.
TEST(PeResourcesTest, HostileTreesLoseOnlyTheBrokenParts) {
  const PeImage good = BuildPe({{kRtString, 1, StringBlock({u"kept"})}, {kRtIcon, 1, Bytes{1, 2}},
                                {kRtGroupIcon, 7, GroupIcon({{16, 1}})}});
  // Offsets inside the resource section (see BuildPe): root with three
  // types, then per type a name directory and a language directory.
  const std::size_t r = good.resources;
  // The root has a 16-byte header and three 8-byte entries, so the string names directory starts
  // at 40; each one-entry directory takes 24 bytes, giving 64, 88 and 112 for the next three.
  const std::size_t stringNames = 16 + 3 * 8;
  const std::size_t stringLanguages = stringNames + 24;
  const std::size_t iconNames = stringLanguages + 24;
  const std::size_t iconLanguages = iconNames + 24;
  // Offset 20 of a one-entry directory is its entry's second word, here the offset of the data
  // entry whose RVA and size follow it.
  auto dataEntryOf = [&](std::size_t languages) { return test::Get32(good.bytes, r + languages + 20); };
  const std::uint32_t iconData = dataEntryOf(iconLanguages);
  const struct {
    const char* name;
    std::function<void(Bytes&)> spoil;
  } cases[] = {
      {"icon data RVA outside the section", [&](Bytes& b) { Put32(b, r + iconData, 0x90000); }},
      {"icon data size past the section", [&](Bytes& b) { Put32(b, r + iconData + 4, 0xFFFFFFF0); }},
      {"icon data entry offset outside", [&](Bytes& b) { Put32(b, r + iconLanguages + 20, 0x7FFFFFF0); }},
      {"icon names point back at the root", [&](Bytes& b) { Put32(b, r + 16 + 8 + 4, 0x80000000u); }},
      {"icon languages point at themselves",
       [&](Bytes& b) { Put32(b, r + iconLanguages + 20, 0x80000000u | static_cast<std::uint32_t>(iconLanguages)); }},
      {"icon names point at the root's languages", [&](Bytes& b) {
         // The icon name entry now points at the root, which is then read as if it were the icon's
         // language directory.
         Put32(b, r + iconNames + 20, 0x80000000u);
       }},
      {"icon names directory count huge", [&](Bytes& b) { Put16(b, r + iconNames + 14, 0xFFFF); }},
      {"icon name id above 16 bits", [&](Bytes& b) { Put32(b, r + iconNames + 16, 0x10001); }},
  };
  for (const auto& c : cases) {
    Bytes b = good.bytes;
    c.spoil(b);
    const auto pe = PeResources::Parse(b);
    ASSERT_TRUE(pe) << c.name;
    EXPECT_EQ(pe->Strings(), (std::map<unsigned, Text>{{0, u"kept"}})) << c.name;
    EXPECT_FALSE(pe->Icon(1)) << c.name;
    EXPECT_EQ(pe->IconGroupIds(), std::vector<unsigned>{7}) << c.name;
  }
}

// Many directory entries that point at the same large data: what the
// reader makes of them stays within the size of the file.
TEST(PeResourcesTest, AliasedDataCannotMultiplyTheOutput) {
  // Block 1 holds 16 strings of 2000 units each, 16 * (2 + 4000) = 64032 bytes; blocks 2 to 300
  // get 2-byte placeholders.
  std::vector<std::u16string> longStrings(16, std::u16string(2000, u'x'));
  std::vector<PeResource> resources;
  for (std::uint16_t block = 1; block <= 300; ++block) {
    resources.push_back({kRtString, block, block == 1 ? StringBlock(longStrings) : Bytes{0, 0}});
  }
  // A group of 300 entries that all name icon 1.
  resources.push_back({kRtGroupIcon, 1, GroupIcon(std::vector<std::pair<std::uint8_t, std::uint16_t>>(300, {16, 1}))});
  resources.push_back({kRtIcon, 1, Bytes(4000, 7)});
  PeImage image = BuildPe(resources);
  const std::uint32_t rva = test::Get32(image.bytes, image.dataEntries[0]);
  const std::uint32_t size = test::Get32(image.bytes, image.dataEntries[0] + 4);
  // Every later data entry is given block 1's RVA and size, so 300 string blocks share one large
  // block.
  for (std::size_t i = 1; i < 300; ++i) {
    Put32(image.bytes, image.dataEntries[i], rva);
    Put32(image.bytes, image.dataEntries[i] + 4, size);
  }
  const auto pe = PeResources::Parse(image.bytes);
  ASSERT_TRUE(pe);
  std::size_t units = 0;
  for (const auto& [id, text] : pe->Strings()) units += text.size();
  // At least block 1's 32000 units must come back, and at most one unit per two bytes of the file,
  // so the 299 aliases cannot each add 32000 more.
  EXPECT_GE(units, 16u * 2000);
  EXPECT_LE(units * 2, image.bytes.size());
  const auto ico = pe->IcoFile(1);
  ASSERT_TRUE(ico);
  EXPECT_EQ(ico->size(), 6u + 16 + 4000);  // the image named 300 times is taken once
}

// A group icon resource named by the given string, with id 0 and the named flag set, under the
// given language.
PeResource NamedGroup(const std::u16string& name, std::uint16_t language = 0x0409) {
  return {kRtGroupIcon, 0, GroupIcon({{16, 1}}), language, false, true, name};
}

// Icon groups named by a string are listed by name, each once and sorted,
// apart from the numbered ones; names of other types stay with their type.
TEST(PeResourcesTest, ListsResourcesNamedByAString) {
  const auto pe = PeResources::Parse(BuildPe({
      NamedGroup(u"MAINICON"),
      {kRtGroupIcon, 5, GroupIcon({{16, 1}})},
      NamedGroup(u"APP ICON"),
      NamedGroup(u"MAINICON", 0x0407),  // a second language of the same group
      NamedGroup(u""),
      {kRtMenu, 0, MenuTemplate().Item(kEnd, 1, u"Open").Done(), 0x0409, false, true, u"MAINMENU"},
      {kRtIcon, 1, Bytes{1, 2, 3, 4}},
  }).bytes);
  ASSERT_TRUE(pe);
  // Sorted by code unit, the empty name comes first; "MAINICON" appears once although it has two
  // languages.
  EXPECT_EQ(pe->IconGroupNames(), (std::vector<Text>{u"", u"APP ICON", u"MAINICON"}));
  EXPECT_EQ(pe->IconGroupIds(), std::vector<unsigned>{5});
  EXPECT_EQ(pe->Names(kRtMenu), std::vector<Text>{u"MAINMENU"});
  // The menu named by a string gives no ids and is listed only by name.
  EXPECT_EQ(pe->Ids(kRtMenu), std::vector<unsigned>{});
  EXPECT_EQ(pe->Names(kRtString), std::vector<Text>{});
}

// A named group whose name or data cannot be read is left out; the rest of
// the file is read as before.
TEST(PeResourcesTest, BrokenNamesLoseOnlyTheirGroup) {
  const PeImage good = BuildPe({NamedGroup(u"BROKEN"), NamedGroup(u"KEPT"), {kRtGroupIcon, 7, GroupIcon({{16, 1}})}});
  // The root (one type), then the group names' directory: its entries in
  // the order given.
  const std::size_t r = good.resources;
  // Root header 16 plus one type entry 8 gives 24; another 16 skip the names directory header, so
  // broken is the first name entry, whose first word holds the name offset with the high bit set.
  const std::size_t broken = r + 24 + 16;
  const std::uint32_t nameAt = test::Get32(good.bytes, broken) & 0x7FFFFFFFu;
  const struct {
    const char* name;
    std::function<void(Bytes&)> spoil;
  } cases[] = {
      {"name offset outside the section", [&](Bytes& b) { Put32(b, broken, 0x80000000u | 0x7FFFFFF0u); }},
      {"name length past the section", [&](Bytes& b) { Put16(b, r + nameAt, 0xFFFF); }},
      {"language directory empty",
       [&](Bytes& b) {
         // The entry's second word, without the high bit, is the group's language directory
         // offset; +14 is its numbered entry count.
         const std::uint32_t languages = test::Get32(b, broken + 4) & 0x7FFFFFFFu;
         Put16(b, r + languages + 14, 0);
       }},
      {"data entry outside the section", [&](Bytes& b) { Put32(b, good.dataEntries[0], 0x90000); }},
  };
  for (const auto& c : cases) {
    Bytes b = good.bytes;
    c.spoil(b);
    const auto pe = PeResources::Parse(b);
    ASSERT_TRUE(pe) << c.name;
    EXPECT_EQ(pe->IconGroupNames(), std::vector<Text>{u"KEPT"}) << c.name;
    EXPECT_EQ(pe->IconGroupIds(), std::vector<unsigned>{7}) << c.name;
  }
}

// Name entries that point into one long name at every offset would each
// read a different text of thousands of units: together the names kept stay
// within the size of the file.
TEST(PeResourcesTest, OverlappingNamesCannotMultiplyTheOutput) {
  // Each unit is 2000 + k % 500, so any name read from inside this text takes a unit as its
  // length, between 2000 and 2499.
  std::u16string longName(3000, u'\0');
  for (std::size_t k = 0; k < longName.size(); ++k) longName[k] = static_cast<char16_t>(2000 + k % 500);
  std::vector<PeResource> resources = {NamedGroup(longName)};
  for (int i = 1; i < 300; ++i) resources.push_back(NamedGroup(u"N" + FromUtf8(std::to_string(i))));
  PeImage image = BuildPe(resources);
  const std::size_t entries = image.resources + 24 + 16;
  const std::uint32_t longAt = test::Get32(image.bytes, entries) & 0x7FFFFFFFu;
  // Entry i points 2 + 2 * i bytes past the long name's start, past its length word and i units,
  // so the 300 names start one unit apart inside the same text.
  for (std::uint32_t i = 0; i < 300; ++i) Put32(image.bytes, entries + 8 * i, 0x80000000u | (longAt + 2 + 2 * i));
  const auto pe = PeResources::Parse(image.bytes);
  ASSERT_TRUE(pe);
  const std::vector<Text> names = pe->IconGroupNames();
  ASSERT_FALSE(names.empty());
  std::size_t units = 0;
  for (const Text& name : names) units += name.size();
  // Units kept must not exceed one per two bytes of the file, whatever the names claim.
  EXPECT_LE(units * 2, image.bytes.size());
}

TEST(PeResourcesTest, EveryTruncationIsHandled) {
  const Bytes good = BuildPe(SampleResources()).bytes;
  // Every prefix from 0 bytes to one byte short of the full image is parsed and every accessor
  // runs; results are not checked, so the test catches crashes and out-of-range reads.
  for (std::size_t size = 0; size < good.size(); ++size) {
    const auto pe = PeResources::Parse(std::span(good.data(), size));
    if (!pe) continue;
    pe->Strings();
    for (unsigned id : pe->Ids(kRtMenu)) pe->Menu(id);
    for (unsigned id : pe->IconGroupIds()) pe->IcoFile(id);
    pe->IconGroupNames();
  }
}

TEST(PeResourcesTest, FromFileRefusesWhatItCannotRead) {
  PeFileError error = PeFileError::kNone;
  // A missing path is reported as unreadable, a folder as not a regular file.
  EXPECT_FALSE(PeResources::FromFile("/nonexistent/zlmcfg.exe.0407.mui", &error));
  EXPECT_EQ(error, PeFileError::kUnreadable);
  EXPECT_FALSE(PeResources::FromFile(ZL_BUILD_DATA, &error));  // a folder
  EXPECT_EQ(error, PeFileError::kNotRegular);
}

// Real icon libraries can be larger than 16 MiB: a section padded beyond
// that still reads; a file over 1 GiB is refused as too large.
TEST(PeResourcesTest, FromFileReadsLargeLibrariesUpToOneGibibyte) {
  test::TempDevice device;
  const auto dir = device.Root();
  std::vector<PeResource> resources = SampleResources();
  // 17 MiB of padding makes the image larger than 16 MiB.
  resources.push_back({99, 1, Bytes(17u << 20, 0x5A)});  // padding, a type the reader passes over
  const Bytes big = BuildPe(resources).bytes;
  ASSERT_GT(big.size(), 17u << 20);
  {
    std::ofstream out(dir / "big.dll", std::ios::binary);
    out.write(reinterpret_cast<const char*>(big.data()), static_cast<std::streamsize>(big.size()));
  }
  // The error starts at kUnreadable, so kNone shows that FromFile sets it on success too.
  PeFileError error = PeFileError::kUnreadable;
  const auto pe = PeResources::FromFile(dir / "big.dll", &error);
  ASSERT_TRUE(pe);
  EXPECT_EQ(error, PeFileError::kNone);
  EXPECT_EQ(pe->IconGroupIds(), (std::vector<unsigned>{5, 300}));
  EXPECT_EQ(pe->Strings().at(20112), u"Are you sure?");

  // Over the bound: a sparse file that begins as a sound image.
  std::filesystem::resize_file(dir / "big.dll", PeResources::kMaxFileSize + 1);
  EXPECT_FALSE(PeResources::FromFile(dir / "big.dll", &error));
  EXPECT_EQ(error, PeFileError::kTooLarge);
  // Exactly kMaxFileSize is accepted; one byte more was refused above.
  std::filesystem::resize_file(dir / "big.dll", PeResources::kMaxFileSize);
  EXPECT_TRUE(PeResources::FromFile(dir / "big.dll"));

  {
    std::ofstream out(dir / "text.dll", std::ios::binary);
    // Thirteen bytes, too short for a DOS header, give kNotPe.
    out << "not a library";
  }
  EXPECT_FALSE(PeResources::FromFile(dir / "text.dll", &error));
  EXPECT_EQ(error, PeFileError::kNotPe);
}

// The German module the build makes from its resource script.
TEST(PeResourcesTest, ReadsTheBuiltGermanModule) {
  // ZL_BUILD_DATA is a build-time path to the built data tree; at() throws if an expected id is
  // missing.
  const auto pe = PeResources::FromFile(ZL_BUILD_DATA "/device/Program Files/Zelmor/zlmcfg.exe.0407.mui");
  ASSERT_TRUE(pe);
  const auto strings = pe->Strings();
  EXPECT_EQ(strings.at(20448), u"Men\u00fcdatei f\u00fcr Tippen auf den Aktivierungsbereich");
  EXPECT_EQ(strings.at(20146), u"Schlie\u00dfen-Taste");
  EXPECT_NE(strings.at(20459).find(u"\n; #image()"), Text::npos);
  EXPECT_EQ(strings.at(20168), u"\"Zur\u00fcck\" f\u00fcr lange Men\u00fcs erlauben");  // "" in the script
  EXPECT_EQ(strings.at(20513), u"Beispiel: #IB% #IP%\\n#IF% #IS[Storage Card]%.");  // \\ in the script
  // The main menu bar: other texts, the same command ids in the same places.
  const auto menu = pe->Menu(kMainMenuBar);
  ASSERT_TRUE(menu);
  // Held in a std::function so the lambda can call itself for children; it compares ids and
  // separators at every level but not texts, which are German here.
  std::function<void(const std::vector<MenuEntry>&, const std::vector<MenuEntry>&)> same =
      [&](const auto& a, const auto& b) {
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
          EXPECT_EQ(a[i].id, b[i].id);
          EXPECT_EQ(a[i].separator, b[i].separator);
          same(a[i].children, b[i].children);
        }
      };
  same(*menu, BuiltinMenuBar(kMainMenuBar));
  EXPECT_EQ(menu->at(0).text, u"Datei ");
}

}  // namespace
}  // namespace zl
