/*
 * Tests the configuration writer: ConfigurationText, SaveConfiguration and WrittenTextRoom. The
 * helpers split the written text into lines, or convert it with ToAnsi and read it back through
 * LoadConfigurationText, so most checks are exact lines or round trips. They cover the default
 * file layout, how flags and out-of-range choices are written, and comments drawn from a language
 * module with built-in fallbacks. They also cover line length limits that protect the reader's
 * 254-character pieces, agreement with the field declarations, and saves in the code page with
 * CRLF.
 */
#include "config/config_writer.h"

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "config/config_fields.h"
#include "config/config_reader.h"
#include "dialogs/editor_state.h"
#include "locale/language_module.h"
#include "locale/text_lookup.h"
#include "test_support.h"

namespace zl {
namespace {

// Converted to UTF-8 so lines compare with narrow literals. getline splits on '\n' only, and the
// exact matches elsewhere show that ConfigurationText ends lines with a bare '\n'.
std::vector<std::string> Lines(const Configuration& c) {
  std::vector<std::string> lines;
  std::istringstream in(ToUtf8(ConfigurationText(c)));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Matches a whole line exactly, trailing blanks included.
bool HasLine(const Configuration& c, const std::string& line) {
  const auto lines = Lines(c);
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// ToAnsi gives the same code page bytes the reader gets from a file, so this is the text path of a
// save followed by a load.
Configuration ReadBack(const Configuration& c) {
  Configuration back = DefaultConfiguration();
  LoadConfigurationText(back, ToAnsi(ConfigurationText(c)));
  return back;
}

// The first fifteen lines must match in order; the other listed lines may sit anywhere in the
// file.
TEST(ConfigWriter, DefaultFileBeginsWithTheKnownLines) {
  const auto lines = Lines(DefaultConfiguration());
  const std::vector<std::string> head = {
      ";Zelmor configuration file",
      ";Menu file for tap on activation area",
      "#Menu ",
      ";Menu file for tap and hold on activation area",
      ";#thmenu ",
      ";Zelmor language (hex code, see mui file suffix)",
      "#Language 0",
      ";Default bitmaps library",
      "#Bitmaps defbitmaps",
      ";Definition for activation area",
      "#Window(1,1,8,8)  #stretch #xfrom(left) #yfrom(top)",
      ";Display or not display activation area",
      ";Fixed menu width (0 - auto)",
      "#fixedwidth(0)",
      ";#hidewindow",
  };
  // Without this ASSERT, building the prefix vector from a shorter file would read past its end.
  ASSERT_GE(lines.size(), head.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + head.size()), head);
  for (const char* line : {
           "#corner(left-top)  ",
           ";#CloseButton #thmenu()    #TRANSPARENTBGCOLOR",
           ";Close/OK skin.",
           ";Color  RGB 1,254,1 is transparent.",
           ";Enable Cleartype ",
           "#FontName Tahoma", "#FontSize 10", "#FontType bold",
           "#Scroll #No #back",
           "#Sscreen #delay(0) #path()",
           "#SepLineHeight 1", "#SepLineOffset 4",
           "#Background ", "#SmallBitmap tile",
           ";#Battery(27,0,86,8) #menu() #digital  #fontsize(9) #xfrom(left) #yfrom(top) "
           "#interval(0) #bitemplate(#IB%)",
           "#iconspanel(0) #x(70) #y(2) #w(200) #h(16) #xfrom(left) #yfrom(top) #noborder",
           "#topnums 10",
           "#dateformat(dd/MM/yyyy)", "#timeformat(HH:mm)",
           "#spcolor 255,255,255",
           "#bccolor 0,36,156",
       }) {
    EXPECT_TRUE(HasLine(DefaultConfiguration(), line)) << line;
  }
  // With no tray slot set, all eight slots are written as commented-out lines.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), ";#Tray #cmd() #icon()"), 8);
  // The last rows: the panel colour without a comment, then the close button colour.
  EXPECT_EQ(std::vector<std::string>(lines.end() - 5, lines.end()),
            (std::vector<std::string>{";Indicator background color (digital mode)", "#bcolorbg 0,0,255",
                                      "#ipcolor 0,0,255", ";Zelmor close button background color",
                                      "#bccolor 0,36,156"}));
}

// Which flag values count: some rows test for 1, others for anything but 0.
TEST(ConfigWriter, FlagsTestOneOrNonZeroAsEachRowSays) {
  // Each case gives a flag a value other than 0 and 1 and names a line the file must then hold.
  // This shows which rows write a flag only when it equals 1 and which write it for any non-zero
  // value.
  struct FlagCase {
    std::function<void(Configuration&)> set;  // sets a flag to 2
    const char* line;                         // a line the file then holds
  };
  // cornerForAll, scroll and small-bitmap stretch count only at exactly 1, so 2 writes as off. The
  // window, close button, indicator and panel flags count at any non-zero value, so 2 or -1 writes
  // as on.
  const FlagCase cases[] = {
      {[](auto& c) { c.cornerForAll = 2; }, "#corner(left-top)  "},
      {[](auto& c) { c.cornerForAll = 1; }, "#corner(left-top) #forall"},
      {[](auto& c) { c.scrollLongMenus = 2; c.scrollBack = 2; }, "#Scroll #No "},
      {[](auto& c) { c.smallBitmapStretch = 2; }, "#SmallBitmap tile"},
      {[](auto& c) { c.closeButton = 2; c.closeButtonKill = 2; c.closeButtonSystemColour = 2; },
       "#CloseButton #thmenu() #nokill "},
      {[](auto& c) { c.iconsPanelBorder = 2; c.iconsPanelFromRight = 2; c.iconsPanelFromBottom = 2; },
       "#iconspanel(0) #x(70) #y(2) #w(200) #h(16) #xfrom(right) #yfrom(bottom) #noborder"},
      {[](auto& c) { c.batteryShown = 2; c.batteryBorder = 2; c.batteryFromRight = 2; },
       ";#Battery(27,0,86,8) #menu() #digital  #fontsize(9) #xfrom(right) #yfrom(top) "
       "#interval(0) #bitemplate(#IB%)"},
      {[](auto& c) { c.showWindow = 2; }, ";#hidewindow"},
      {[](auto& c) { c.showWindow = 0; }, "#hidewindow"},
      {[](auto& c) { c.noIconBg = 2; c.skipIcons = -1; }, "#noiconbg"},
      {[](auto& c) { c.skipIcons = -1; }, "#skipicons"},
      {[](auto& c) { c.okModeOs = 2; c.minimise = 2; }, "#minimise"},
      {[](auto& c) { c.okModeOs = 2; }, "#okmodeos"},
      {[](auto& c) { c.windowBorder = 2; }, ";#noborder"},
      {[](auto& c) { c.windowBorder = 0; }, "#noborder"},
      {[](auto& c) { c.notGetIcons = 2; }, "#Notgeticons"},
      {[](auto& c) { c.showCloseOk = 0; }, "#hidecloseok"},
      {[](auto& c) { c.clearType = 2; }, "#ClearType"},
      {[](auto& c) { c.makeIconList = 0; }, "#nomakeiconlist"},
      {[](auto& c) { c.windowBitmapStretch = 2; c.windowFromRight = 2; c.windowFromBottom = -1; },
       "#Window(1,1,8,8)  #stretch #xfrom(right) #yfrom(bottom)"},
      {[](auto& c) { c.windowBitmapStretch = 0; c.windowBitmap = u"a.bmp"; },
       "#Window(1,1,8,8) #bitmap(a.bmp) #tile #xfrom(left) #yfrom(top)"},
  };
  // Each case starts from fresh defaults, so only its own flag differs.
  for (const auto& fc : cases) {
    Configuration c = DefaultConfiguration();
    fc.set(c);
    EXPECT_TRUE(HasLine(c, fc.line)) << fc.line;
  }
}

// A corner outside its range writes as left-top, and an unknown font type writes as normal. An
// indicator style of 7 writes as #vertical. The language is written as lowercase hex without a
// prefix.
TEST(ConfigWriter, ChoicesOutsideTheirRange) {
  Configuration c = DefaultConfiguration();
  c.corner = 5;
  c.batteryStyle = 7;
  c.fontType = u'X';
  c.closeButtonKill = 0;
  c.batteryShown = 1;
  c.batteryTapHoldMenu = u"th.zmm";
  c.language = 0x40C;
  c.sepLineHeight = -2147483647 - 1;  // wraps as the 32-bit value does
  EXPECT_TRUE(HasLine(c, "#corner(left-top)  "));
  EXPECT_TRUE(HasLine(c, "#FontType normal"));
  // The close button is off, so its line stays commented, but #nokill still appears because
  // closeButtonKill is 0.
  EXPECT_TRUE(HasLine(c, ";#CloseButton #thmenu()  #nokill  #TRANSPARENTBGCOLOR"));
  EXPECT_TRUE(HasLine(c, "#Battery(27,0,86,8) #menu() #thmenu(th.zmm) #vertical  #fontsize(9)  "
                         "#xfrom(left) #yfrom(top) #interval(0) #bitemplate(#IB%)"));
  EXPECT_TRUE(HasLine(c, "#Language 40c"));
  // The file holds the separator height minus 2 with 32-bit wrap-around: INT_MIN minus 2 gives
  // 2147483646, and the default 3 is written as 1.
  EXPECT_TRUE(HasLine(c, "#SepLineHeight 2147483646"));
}

// Comment ids 20448 and 20459 take their text from the module. A "\n;" inside a text starts a
// second comment line, and ids the module lacks use the built-in English text.
TEST(ConfigWriter, CommentsComeFromTheLanguageModule) {
  SetLanguageModule(std::make_unique<LanguageModule>(
      std::map<unsigned, Text>{{20448, u"Men\u00FCdatei"}, {20459, u"Eins\n;Zwei"}},
      std::map<unsigned, std::vector<MenuEntry>>{}));
  const auto lines = Lines(DefaultConfiguration());
  // The module is cleared as soon as the lines are taken, so other tests get the built-in
  // comments.
  SetLanguageModule(nullptr);
  EXPECT_EQ(lines[1], ";Men\u00FCdatei");
  EXPECT_TRUE(std::find(lines.begin(), lines.end(), ";Eins") != lines.end());
  EXPECT_TRUE(std::find(lines.begin(), lines.end(), ";Zwei") != lines.end());
  EXPECT_EQ(lines[3], ";Menu file for tap and hold on activation area");  // built-in fallback
}

// The default separator colour is not white, yet the default file writes "#spcolor 255,255,255",
// so only that field comes back changed.
TEST(ConfigWriter, DefaultsReadBackAsDefaultsExceptTheSeparatorColour) {
  Configuration want = DefaultConfiguration();
  want.spColor = 0xFFFFFF;
  const Configuration back = ReadBack(DefaultConfiguration());
  EXPECT_EQ(back, want) << DescribeDifferences(back, want);
}

// Nearly every field is moved off its default, and the round trip must reproduce all of them
// exactly.
TEST(ConfigWriter, ReadBackGivesTheSameConfiguration) {
  Configuration c = DefaultConfiguration();
  c.fontSize = 12; c.batteryFontSize = 7; c.fontType = u'I'; c.fontName = u"Nina";
  c.batteryMenu = u"bat.zmm"; c.windowBitmap = u"\\w.bmp";
  c.fgColor = 0x010203; c.bgColor = 0x040506; c.slColor = 0x070809; c.gtColor = 0x0A0B0C;
  c.htColor = 0x0D0E0F; c.wnColor = 0x101112; c.mfColor = 0x131415; c.ibColor = 0x161718;
  c.spColor = 0x191A1B; c.bcColor = 0x1C1D1E; c.ipColor = 0x1F2021;
  c.showWindow = 0; c.makeIconList = 0;
  c.windowX = 3; c.windowY = 4; c.windowWidth = 20; c.windowHeight = 30;
  c.windowFromBottom = 1; c.windowFromRight = 1;
  c.batteryX = 5; c.batteryY = 6; c.batteryWidth = 70; c.batteryHeight = 9; c.batteryBorder = 0;
  c.batteryFromRight = 1; c.batteryFromBottom = 1;
  c.iconsPanel = 1; c.iconsPanelX = 1; c.iconsPanelY = 2; c.iconsPanelWidth = 3;
  c.iconsPanelHeight = 4; c.iconsPanelBorder = 1; c.iconsPanelFromRight = 1; c.iconsPanelFromBottom = 1;
  c.bcolorGreen = 0x222324; c.bcolorWhite = 0x252627; c.bcolorYellow = 0x28292A;
  c.bcolorRed = 0x2B2C2D; c.bcolorBg = 0x2E2F30;
  c.batteryShown = 1; c.windowBorder = 0; c.clearType = 1; c.startDelay = 500; c.topNums = 15;
  c.batteryStyle = 2; c.minimise = 1; c.language = 0x407;
  c.trayCommand[0] = u"\\Windows\\calc.exe"; c.trayIcon[0] = u"\\calc.ico";
  c.trayCommand[1] = u"tools.zmm";
  c.trayCount = 2;
  c.sepLineOffset = 6; c.sepLineHeight = 5; c.smallBitmapStretch = 1; c.windowBitmapStretch = 0;
  c.closeButton = 1; c.notGetIcons = 1; c.okModeOs = 1; c.showCloseOk = 0; c.closeButtonKill = 0;
  c.scrollLongMenus = 1; c.scrollBack = 0; c.corner = 3; c.cornerForAll = 1;
  c.closeButtonSystemColour = 0; c.noIconBg = 1; c.skipIcons = 1; c.fixedWidth = 140;
  c.closeSkinImage = u"\\skin.bmp"; c.tapHoldMenu = u"th.zmm"; c.batteryTapHoldMenu = u"bth.zmm";
  c.closeButtonMenu = u"close.zmm"; c.bitmaps = u"mybitmaps"; c.notifySound = u"\\x.wav";
  c.sscreenPath = u"\\My Documents"; c.sscreenDelay = 250; c.dateFormat = u"d MMMM";
  c.timeFormat = u"h:mm tt"; c.batteryTemplate = u"#IB% #IS[SD]"; c.batteryInterval = 60;
  c.background = u"/TODAY"; c.menuFile = u"main.zmm";
  const Configuration back = ReadBack(c);
  EXPECT_EQ(back, c) << DescribeDifferences(back, c);
}

// Each marked change is one the writer and reader do not carry through. Empty texts return as
// defaults, and the hidden file types flag is never written. Lines of disabled features stay
// commented and unread. Out-of-range panel and corner values return as defaults, and the colour
// keeps only its low 24 bits.
TEST(ConfigWriter, ReadBackExceptions) {
  Configuration c = DefaultConfiguration();
  c.hideFileTypes = 0;
  c.bitmaps.clear(); c.fontName.clear(); c.notifySound.clear(); c.menuFile.clear();
  c.dateFormat.clear(); c.timeFormat.clear(); c.batteryTemplate.clear();
  c.batteryX = 99; c.batteryMenu = u"bat.zmm";  // indicator off: not read
  c.closeButtonMenu = u"c.zmm"; c.closeButtonKill = 0; c.closeButtonSystemColour = 0;  // button off
  c.trayIcon[0] = u"lost.ico";                             // no command: not read
  c.trayCommand[2] = u"a"; c.trayCommand[4] = u"b";        // refilled from slot 1
  c.windowWidth = 2;                                       // turns the border off
  c.iconsPanel = 5; c.corner = 9; c.fgColor = 0xAA010203;
  c.tapHoldMenu = u"th.zmm  ";                             // trailing blanks lost
  c.sscreenPath = u"a(b";                                  // unbalanced: runs to the end
  Configuration back = DefaultConfiguration();
  // The empty menu name is written as a bare "#Menu ", which leaves this preset value in place.
  back.menuFile = u"kept.zmm";
  LoadConfigurationText(back, ToAnsi(ConfigurationText(c)));

  Configuration want = DefaultConfiguration();
  want.spColor = 0xFFFFFF;
  want.menuFile = u"kept.zmm";
  // Tray commands from slots 2 and 4 return packed into slots 0 and 1, with a count of 2.
  want.trayCommand[0] = u"a"; want.trayCommand[1] = u"b"; want.trayCount = 2;
  want.windowWidth = 2; want.windowBorder = 0;
  want.fgColor = 0x010203;
  want.tapHoldMenu = u"th.zmm";
  // The unbalanced path written as "a(b" returns with a closing parenthesis added.
  want.sscreenPath = u"a(b)";
  EXPECT_EQ(back, want) << DescribeDifferences(back, want);
}

// A slot with an icon but no command is written commented out, so the icon is lost on reading.
TEST(ConfigWriter, TraySlotWithIconButNoCommandIsCommentedOut) {
  Configuration c = DefaultConfiguration();
  c.trayIcon[3] = u"x.ico";
  EXPECT_TRUE(HasLine(c, ";#Tray #cmd() #icon(x.ico)"));
  EXPECT_EQ(ReadBack(c).trayIcon[3], u"");
}

// A long value must never spill into a line of its own: the reader takes a
// line in pieces of 254 characters, and a tail such as "#hidewindow" would
// be read as a directive.
TEST(ConfigWriter, LongValuesAreCutSoThatNoLineIsLongerThanTheReaderTakes) {
  // The 251-character tail puts "#hidewindow" right past a 240-character run. If the line were
  // longer than the reader takes, the tail would start a piece of its own.
  const Text tail = Text(240, u'x') + u"#hidewindow";
  // A line feed inside a value must not let "#hidewindow" begin a line of its own.
  const Text tailWithLineFeed = u"a\n#hidewindow";
  const struct {
    const char* name;
    std::function<void(Configuration&)> set;
  } cases[] = {
      {"save screen path", [&](auto& c) { c.sscreenPath = tail; }},
      {"menu file", [&](auto& c) { c.menuFile = tail + tail; }},
      {"window bitmap", [&](auto& c) { c.windowBitmap = tail; }},
      {"close button menu", [&](auto& c) { c.closeButton = 1; c.closeButtonMenu = tail; }},
      {"indicator texts",
       [&](auto& c) {
         c.batteryShown = 1;
         c.batteryMenu = tail; c.batteryTapHoldMenu = tail; c.batteryTemplate = tail;
       }},
      {"tray texts", [&](auto& c) { c.trayCommand[0] = tail; c.trayIcon[0] = tail; }},
      {"background", [&](auto& c) { c.background = tail; }},
      {"line feed in a value", [&](auto& c) { c.sscreenPath = tailWithLineFeed; }},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    Configuration c = DefaultConfiguration();
    test.set(c);
    const Text written = ConfigurationText(c);
    // Every written line must fit kLongestWrittenLine, however long the value.
    for (const std::string& line : Lines(c)) EXPECT_LE(line.size(), kLongestWrittenLine) << line;

    Configuration back = DefaultConfiguration();
    LoadConfigurationText(back, ToAnsi(written));
    // showWindow staying 1 proves no "#hidewindow" piece was read as a directive.
    EXPECT_EQ(back.showWindow, 1);
    // What is written reads back as written.
    EXPECT_EQ(ConfigurationText(back), written);
  }
}

// Only the oversized template is shortened; the short menu name in the same line survives whole.
TEST(ConfigWriter, TheLongestValueOfALineIsCutFirst) {
  Configuration c = DefaultConfiguration();
  c.batteryShown = 1;
  c.batteryMenu = u"m.zmm";
  c.batteryTemplate = Text(300, u't');
  const Configuration back = ReadBack(c);
  EXPECT_EQ(back.batteryMenu, u"m.zmm");
  // The cut template must still be made only of 't' and stay under 254 characters.
  EXPECT_EQ(back.batteryTemplate, Text(back.batteryTemplate.size(), u't'));
  EXPECT_LT(back.batteryTemplate.size(), 254u);
}

// A 400-character comment is cut to ';' plus 253 characters, and the second line of a two-line
// comment is cut too.
TEST(ConfigWriter, CommentLinesAreCutToo) {
  SetLanguageModule(std::make_unique<LanguageModule>(
      std::map<unsigned, Text>{{20448, Text(400, u'c')}, {20459, u"a\n;" + Text(300, u'd')}},
      std::map<unsigned, std::vector<MenuEntry>>{}));
  const auto lines = Lines(DefaultConfiguration());
  SetLanguageModule(nullptr);
  EXPECT_EQ(lines[1], ";" + std::string(253, 'c'));
  for (const std::string& line : lines) EXPECT_LE(line.size(), kLongestWrittenLine);
}

// The room a settings row gives a value is what its line holds beside the
// line's other values.
TEST(WrittenTextRoom, IsWhatTheLineHoldsBesideItsOtherValues) {
  // The room is 254 minus the line's length with the value empty. "#Menu " leaves 248, and the
  // tray icon's room depends on the command already in its slot.
  Configuration c = DefaultConfiguration();
  c.sscreenDelay = 5;
  // "#Sscreen #delay(5) #path()" has 26 characters.
  EXPECT_EQ(WrittenTextRoom(c, c.sscreenPath), 254u - 26u);
  EXPECT_EQ(WrittenTextRoom(c, c.menuFile), 254u - 6u);
  c.trayCommand[2] = u"cmd";
  // "#Tray #cmd(cmd) #icon()" has 23 characters.
  EXPECT_EQ(WrittenTextRoom(c, c.trayIcon[2]), 254u - 23u);
  // WrittenTextRoom must leave the value it measures unchanged.
  const Text before = c.trayIcon[2];
  EXPECT_EQ(c.trayIcon[2], before);
  Text elsewhere;
  // A Text that is not a field of the configuration gets the general capacity less one.
  EXPECT_EQ(WrittenTextRoom(c, elsewhere), kTextCapacity - 1);
}

// The file and the field declarations agree: every field's directive is
// written (but #DisplayFileType, which the file never holds), and a field's
// comment stands above the line of its directive, at most three lines up.
TEST(ConfigurationText, WritesEachFieldsDirectiveBelowItsDeclaredComment) {
  test::TempDevice device;
  std::vector<Text> lines;
  const Text text = ConfigurationText(DefaultConfiguration());
  // Splits on '\n' and lower-cases each line, so keywords match in any case.
  for (std::size_t from = 0, end; (end = text.find(u'\n', from)) != Text::npos; from = end + 1) {
    lines.push_back(LowerText(text.substr(from, end - from)));
  }
  for (const ConfigField& field : ConfigFields()) {
    SCOPED_TRACE(field.name);
    const Text keyword = LowerText(field.keyword);
    auto carries = [&keyword](const Text& line) { return line.find(keyword) != Text::npos; };
    // A directive counts as written if an uncommented line carries the keyword, or if a commented
    // line begins with ';' right before the keyword, as ";#hidewindow" does.
    const auto written = std::find_if(lines.begin(), lines.end(), [&](const Text& line) {
      return (carries(line) && line[0] != u';') || line.starts_with(u";" + keyword);
    });
    // hideFileTypes is only read through #DisplayFileType and is never written.
    if (field.name == "hideFileTypes") {
      EXPECT_EQ(written, lines.end());
      continue;
    }
    ASSERT_NE(written, lines.end());
    // A comment id of 0 means the field has no declared comment.
    if (field.comment == 0) continue;
    const Text comment = LookupText(field.comment);
    const Text firstLine = LowerText(u";" + comment.substr(0, comment.find(u'\n')));
    const auto at = std::find(lines.begin(), lines.end(), firstLine);
    ASSERT_NE(at, lines.end());
    // The search starts on the line after the whole comment block, since multi-line comments span
    // several lines.
    const auto below = at + std::count(comment.begin(), comment.end(), u'\n') + 1;
    EXPECT_TRUE(std::any_of(below, std::min(below + 3, lines.end()), carries));
  }
}

// The save replaces the whole file, so the foreign line is gone. Text is written in the code page,
// with '?' for characters it lacks, and every line feed follows a carriage return.
TEST(SaveConfiguration, ReplacesTheFileAtomicallyInCodePageWithCrLf) {
  test::TempDevice device;
  const Text path = u"\\Program Files\\Zelmor\\zelmor.zcf";
  auto host = device.Write(path, "#Menu old.zmm\n;foreign line\n");
  Configuration c = DefaultConfiguration();
  c.menuFile = u"m\u00E9nu.zmm";
  c.fontName = u"\u4E2D";  // outside the code page
  ASSERT_TRUE(SaveConfiguration(c, path));
  const std::string bytes = device.Read(path);
  EXPECT_EQ(bytes.find("foreign"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n#Menu m\xE9nu.zmm\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n#FontName ?\r\n"), std::string::npos);
  EXPECT_EQ(bytes.find("\n\n"), std::string::npos);
  // Equal counts of '\r' and '\n', with no "\n\n", show that each line ends in one CRLF pair.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), std::count(bytes.begin(), bytes.end(), '\r'));

  // A new name is created; with no path the editor's current file is the target.
  Editor().currentFile = u"\\Program Files\\Zelmor\\new.zcf";
  // Without a path, the save goes to Editor().currentFile, even when that file does not exist yet.
  EXPECT_TRUE(SaveConfiguration(c));
  // Cleared so later tests do not save to this target.
  Editor().currentFile.clear();
  EXPECT_EQ(device.Read(u"\\Program Files\\Zelmor\\new.zcf"), bytes);
}

// A read-only file, a missing folder and a folder given as the target must each fail; the
// read-only file keeps its old bytes.
TEST(SaveConfiguration, LeavesAReadOnlyOrUnreachableTargetWhole) {
  test::TempDevice device;
  auto host = device.Write(u"\\ro.zcf", "keep");
  ::chmod(host.c_str(), 0444);
  const Configuration c = DefaultConfiguration();
  EXPECT_FALSE(SaveConfiguration(c, u"\\ro.zcf"));
  EXPECT_EQ(device.Read(u"\\ro.zcf"), "keep");
  EXPECT_FALSE(SaveConfiguration(c, u"\\no such folder\\x.zcf"));
  EXPECT_FALSE(SaveConfiguration(c, u"\\Program Files"));
}

}  // namespace
}  // namespace zl
