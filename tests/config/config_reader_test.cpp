/*
 * Tests the configuration reader, both on in-memory text through LoadConfigurationText and on
 * files of a temporary device through LoadConfiguration. Most cases go through RunCases, which
 * loads each text over a configuration with a wrong font size and a preset main menu name. It then
 * compares the result with the defaults plus the case's own edits, so any field the load touches
 * without being asked shows up as a difference. Later tests cover long lines read in 254-character
 * pieces, code page decoding, NUL and carriage returns, bounds on hostile input, and a large file
 * matching its whole text.
 */
#include "config/config_reader.h"

#include <sys/stat.h>

#include <functional>

#include <gtest/gtest.h>

#include "config/config_fields.h"
#include "test_support.h"

namespace zl {
namespace {

// Each case loads `text` into an object whose main menu file is "old.zmm";
// the result must equal the defaults with the case's changes, and nothing
// else.
struct ReadCase {
  // Printed with the differences when a case fails.
  const char* name;
  std::string text;
  // Applied to the expected configuration only; None stands for a text that must leave every field
  // at its default.
  std::function<void(Configuration&)> change;
};

// The got and want configurations start from the same defaults and the same menu name, so
// EXPECT_EQ compares every field at once.
void RunCases(const std::vector<ReadCase>& cases) {
  for (const ReadCase& rc : cases) {
    Configuration got = DefaultConfiguration();
    got.fontSize = 77;  // must be reset by the load
    // Both sides preset the main menu name, because a load keeps the previous #Menu value when the
    // text has none, while every other field goes back to its default.
    got.menuFile = u"old.zmm";
    LoadConfigurationText(got, rc.text);
    Configuration want = DefaultConfiguration();
    want.menuFile = u"old.zmm";
    // Only the fields the case names may differ from the defaults.
    rc.change(want);
    // DescribeDifferences names the fields that disagree, so a failure shows more than the
    // whole-object mismatch.
    EXPECT_EQ(got, want) << rc.name << "\n" << DescribeDifferences(got, want);
  }
}

// The change for cases whose text must leave the defaults untouched.
void None(Configuration&) {}

// Keywords match in any case, but only at the very start of a line. One blank after the keyword is
// consumed, so "#Bitmaps  lib" keeps " lib". Trailing spaces are cut but a tab stays, "#PROFILE#"
// is removed anywhere in a line, and ';' lines are ignored. Numbers that are zero or have no
// digits keep the default. "#Language" reads hex with an optional sign, so "-1" gives 0xFFFFFFFF.
TEST(ConfigReader, LinesAndKeywords) {
  RunCases({
      {"lower case keyword", "#menu main.zmm\n", [](auto& c) { c.menuFile = u"main.zmm"; }},
      {"upper case keyword", "#MENU main.zmm", [](auto& c) { c.menuFile = u"main.zmm"; }},
      {"leading blank", " #Menu main.zmm\n", None},
      {"keyword without value", "#Menu   \n#Menu\n", None},
      {"leading blanks of a value kept", "#Bitmaps  lib", [](auto& c) { c.bitmaps = u" lib"; }},
      {"trailing blanks cut, tab kept", "#Menu a b  \n#thmenu t\t\n",
       [](auto& c) { c.menuFile = u"a b"; c.tapHoldMenu = u"t\t"; }},
      {"empty written values come back as defaults", "#Bitmaps \n#FontName \n#SNotifySound \n", None},
      {"profile removed anywhere", "#Menu #PROFILE#main.zmm\n#Me#profile#nu x #Profile#\n",
       [](auto& c) { c.menuFile = u"x"; }},
      {"comment", ";#Battery(1,2,3,4)\n;#hidewindow\n", None},
      {"later line wins", "#FontSize 12\n#FontSize 14\n", [](auto& c) { c.fontSize = 14; }},
      {"include, display and tasks change nothing", "#INCLUDE x.zcf\n#DISPLAY\n#TASKS 1\n", None},
      {"display file type", "#DISPLAYFILETYPE\n", [](auto& c) { c.hideFileTypes = 0; }},
      {"switches",
       "#ClearType\n#minimise\n#NotGetIcons\n#skipicons\n#okmodeos\n#nomakeiconlist\n#noiconbg\n"
       "#hidecloseok\n#noborder\n#hidewindow\n",
       [](auto& c) {
         // These switches set their field to 1 just by being present.
         c.clearType = c.minimise = c.notGetIcons = c.skipIcons = c.okModeOs = c.noIconBg = 1;
         // These switches turn their field off, since the keyword names the opposite of the field
         // (#nomakeiconlist, #hidecloseok, #noborder, #hidewindow).
         c.makeIconList = c.showCloseOk = c.windowBorder = c.showWindow = 0;
       }},
      {"rest-of-line texts",
       "#thmenu th.zmm\n#Background /TODAY\n#SNotifySound \\a.wav\n#FontName Arial Black\n",
       [](auto& c) {
         // The value is the rest of the line after the keyword and its blank, inner blanks and
         // leading slashes included.
         c.tapHoldMenu = u"th.zmm";
         c.background = u"/TODAY";
         c.notifySound = u"\\a.wav";
         c.fontName = u"Arial Black";
       }},
      {"numbers", "#FontSize 0\n#topnums abc\n#SepLineHeight 1\n#seplineoffset -6\n#Delay 300x\n",
       [](auto& c) { c.sepLineHeight = 3; c.sepLineOffset = -6; c.startDelay = 300; }},
      {"numbers kept", "#FontSize 12pt\n#topnums 5\n", [](auto& c) { c.fontSize = 12; c.topNums = 5; }},
      {"language", "#Language 0x40C\n", [](auto& c) { c.language = 0x40C; }},
      {"language with a plus sign", "#Language +409\n", [](auto& c) { c.language = 0x409; }},
      {"language with a minus sign", "#Language -1\n", [](auto& c) { c.language = 0xFFFFFFFFu; }},
      {"language without digits keeps the value", "#Language 407\n#Language xyz\n",
       [](auto& c) { c.language = 0x407; }},
      {"font type", "#FontType I t a l i c\n", [](auto& c) { c.fontType = u'I'; }},
      {"font type bold wins", "#FontType Bold Italic\n", [](auto& c) { c.fontType = u'B'; }},
      {"font type other", "#FontType regular\n", [](auto& c) { c.fontType = u'N'; }},
      {"small bitmap", "#SmallBitmap Stretch\n", [](auto& c) { c.smallBitmapStretch = 1; }},
      {"colours",
       "#fgcolor 1,2,3\n#bgcolor 4 5 6\n#slcolor 7;8;9\n#gtcolor 10\n#htcolor 11,12,13\n"
       "#wncolor 14,15,16\n#mfcolor 17,18,19\n#ibcolor 20,21,22\n#spcolor 23,24,25\n"
       "#bccolor 26,27,28\n#ipcolor 29,30,31\n#bcolorgreen 32,33,34\n#bcolorwhite 35,36,37\n"
       "#bcoloryellow 38,39,40\n#bcolorred 41,42,43\n#bcolorbg 300,-1,0\n",
       [](auto& c) {
         // Colours are stored as 0xBBGGRR, separated by comma, blank or semicolon, and missing
         // parts are zero ("10" gives 0x00000A). Each part keeps only its low byte: in "300,-1,0",
         // 300 gives 0x2C and -1 gives 0xFF, so the result is 0x00FF2C.
         c.fgColor = 0x030201; c.bgColor = 0x060504; c.slColor = 0x090807; c.gtColor = 0x00000A;
         c.htColor = 0x0D0C0B; c.wnColor = 0x100F0E; c.mfColor = 0x131211; c.ibColor = 0x161514;
         c.spColor = 0x191817; c.bcColor = 0x1C1B1A; c.ipColor = 0x1F1E1D;
         c.bcolorGreen = 0x222120; c.bcolorWhite = 0x252423; c.bcolorYellow = 0x282726;
         c.bcolorRed = 0x2B2A29; c.bcolorBg = 0x00FF2C;
       }},
      {"fixed width", "#fixedwidth(120)\n", [](auto& c) { c.fixedWidth = 120; }},
      {"fixed width absent", "#fixedwidth(120)\n#fixedwidth\n", None},
  });
}

// Options in parentheses follow a directive on the same line. Zero window sizes fall back to 8,
// and a window only 2 wide loses its border. Numbers that are missing keep their defaults.
TEST(ConfigReader, BracketedDirectives) {
  RunCases({
      {"window", "#Window(5,6,0,2)\n",
       [](auto& c) { c.windowX = 5; c.windowY = 6; c.windowWidth = 8; c.windowHeight = 2; }},
      {"narrow window loses its border", "#Window(5,6,2,0)\n",
       [](auto& c) { c.windowX = 5; c.windowY = 6; c.windowWidth = 2; c.windowHeight = 8; c.windowBorder = 0; }},
      {"window with missing numbers", "#Window(5)\n", [](auto& c) { c.windowX = 5; }},
      {"window bitmap, tile and anchors", "#Window(1,2,30,40) #bitmap(\\a.bmp) #tile #xfrom(Right) #yfrom(b)\n",
       [](auto& c) {
         // #bitmap sets the window picture and #tile clears the stretch flag. "Right" and "b"
         // count as right and bottom anchors.
         c.windowX = 1; c.windowY = 2; c.windowWidth = 30; c.windowHeight = 40;
         c.windowBitmap = u"\\a.bmp"; c.windowBitmapStretch = 0;
         c.windowFromRight = 1; c.windowFromBottom = 1;
       }},
      // The first "(" of the line starts the numbers, wherever it is.
      {"window numbers after another parenthesis", "#Window #bitmap(7.bmp)\n",
       [](auto& c) { c.windowX = 7; c.windowBitmap = u"7.bmp"; }},
      {"anchor centre keeps, empty clears",
       "#Window(1,1,8,8) #xfrom(r) #yfrom(B)\n#Window(1,1,8,8) #xfrom(centre) #yfrom()\n",
       [](auto& c) { c.windowFromRight = 1; }},
      {"anchor absent clears", "#Window(1,1,8,8) #xfrom(r)\n#Window(1,1,8,8)\n", None},
      {"digital indicator", "#Battery(1,2,0,0) #digital\n",
       [](auto& c) {
         // In digital mode, a zero indicator size becomes 30 by 14.
         c.batteryShown = 1; c.batteryX = 1; c.batteryY = 2; c.batteryWidth = 30; c.batteryHeight = 14;
       }},
      {"graphic indicator", "#Battery(1,2,0,0)\n",
       [](auto& c) {
         // Without #digital the style is 1, and a zero size keeps the default size.
         c.batteryShown = 1; c.batteryStyle = 1; c.batteryX = 1; c.batteryY = 2;
       }},
      {"full indicator",
       "#Battery(3,4,50,9) #VERTICAL #menu(bat.zmm) #thmenu(th(1).zmm) #noborder #fontsize(0) "
       "#xfrom(right) #yfrom(bottom) #interval(30) #bitemplate(#IB% #IS[SD Card])\n",
       [](auto& c) {
         c.batteryShown = 1; c.batteryStyle = 2; c.batteryX = 3; c.batteryY = 4;
         c.batteryWidth = 50; c.batteryHeight = 9; c.batteryMenu = u"bat.zmm";
         // An option's value ends at its first ')', so "#thmenu(th(1).zmm)" yields "th(1".
         c.batteryTapHoldMenu = u"th(1"; c.batteryBorder = 0; c.batteryFromRight = 1;
         c.batteryFromBottom = 1; c.batteryInterval = 30; c.batteryTemplate = u"#IB% #IS[SD Card]";
       }},
      {"indicator empty values keep defaults", "#Battery(1,2,3,4) #digital #fontsize(12) #interval() #bitemplate()\n",
       [](auto& c) {
         // Empty parentheses and a zero font size leave the indicator defaults in place.
         c.batteryShown = 1; c.batteryX = 1; c.batteryY = 2; c.batteryWidth = 3; c.batteryHeight = 4;
         c.batteryFontSize = 12;
       }},
      {"indicator menu without closing parenthesis", "#Battery(1,2,3,4) #digital #menu(a\n",
       [](auto& c) { c.batteryShown = 1; c.batteryX = 1; c.batteryY = 2; c.batteryWidth = 3; c.batteryHeight = 4; }},
      {"commented indicator", ";#Battery(1,2,3,4) #digital\n", None},
      {"task panel",
       "#iconspanel(1) #x(5) #y(6) #w(7) #h(8) #xfrom(right) #yfrom(bottom) #border\n",
       [](auto& c) {
         // The panel reads each of its coordinates from a separate #x, #y, #w or #h option.
         c.iconsPanel = 1; c.iconsPanelX = 5; c.iconsPanelY = 6; c.iconsPanelWidth = 7;
         c.iconsPanelHeight = 8; c.iconsPanelFromRight = 1; c.iconsPanelFromBottom = 1;
         c.iconsPanelBorder = 1;
       }},
      {"task panel values absent", "#iconspanel(2) #noborder\n",
       [](auto& c) { c.iconsPanelX = c.iconsPanelY = c.iconsPanelWidth = c.iconsPanelHeight = 0; }},
      {"corner", "#corner(right-bottom) #forall\n", [](auto& c) { c.corner = 2; c.cornerForAll = 1; }},
      {"corner unknown", "#corner(RIGHT-TOP)\n#corner(middle)\n", None},
      {"corner empty changes nothing", "#Corner(Right-Top)\n#corner()\n#corner (left-bottom)\n",
       [](auto& c) { c.corner = 3; }},
      {"scroll yes", "#Scroll #Yes\n", [](auto& c) { c.scrollLongMenus = 1; c.scrollBack = 0; }},
      {"scroll no back", "#Scroll #No #back\n", None},
      {"save screen", "#Sscreen #delay(500) #path(\\My Documents)\n",
       [](auto& c) { c.sscreenDelay = 500; c.sscreenPath = u"\\My Documents"; }},
      {"save screen absent values", "#Sscreen #delay(500) #path(x)\n#Sscreen\n", None},
      {"close button", "#CloseButton #thmenu(x.zmm) #nokill\n",
       [](auto& c) { c.closeButton = 1; c.closeButtonMenu = u"x.zmm"; c.closeButtonKill = 0; c.closeButtonSystemColour = 0; }},
      {"close button system colour", "#CloseButton #TRANSPARENTBGCOLOR\n", [](auto& c) { c.closeButton = 1; }},
      {"close skin", "#closeskin #image(\\skin.bmp)\n", [](auto& c) { c.closeSkinImage = u"\\skin.bmp"; }},
      {"missing closing parenthesis runs to the end", "#closeskin #image(\\skin.bmp\n",
       [](auto& c) { c.closeSkinImage = u"\\skin.bmp"; }},
      {"date and time", "#dateformat(dddd, d MMMM)\n#timeformat(h:mm tt)\n",
       [](auto& c) { c.dateFormat = u"dddd, d MMMM"; c.timeFormat = u"h:mm tt"; }},
      {"empty pictures ignored", "#dateformat()\n#timeformat\n", None},
      {"long picture cut to the field", "#dateformat(" + std::string(100, 'd') + ")\n",
       [](auto& c) { c.dateFormat = Text(79, u'd'); }},
  });
}

// Each #Tray line fills the next of eight slots and raises trayCount. A bare #Tray takes the main
// menu file as loaded so far, which here is the preset "old.zmm". A command written after the
// blank keeps its trailing blanks up to the next '#'.
TEST(ConfigReader, TrayIcons) {
  RunCases({
      {"command and icon", "#Tray #cmd(\\Windows\\calc.exe) #icon(\\calc.ico)\n",
       [](auto& c) { c.trayCommand[0] = u"\\Windows\\calc.exe"; c.trayIcon[0] = u"\\calc.ico"; c.trayCount = 1; }},
      {"bare tray takes the main menu", "#Menu main.zmm\n#Tray\n#Tray   \n",
       [](auto& c) {
         // Two bare #Tray lines give two slots holding the same menu name.
         c.menuFile = u"main.zmm"; c.trayCommand[0] = c.trayCommand[1] = u"main.zmm"; c.trayCount = 2;
       }},
      {"the main menu as loaded so far", "#Tray\n#Menu main.zmm\n",
       [](auto& c) { c.menuFile = u"main.zmm"; c.trayCommand[0] = u"old.zmm"; c.trayCount = 1; }},
      {"command after the blank, cut before the icon", "#Tray  \\Windows\\pword.exe  #icon(p.ico)\n",
       [](auto& c) { c.trayCommand[0] = u"\\Windows\\pword.exe  "; c.trayIcon[0] = u"p.ico"; c.trayCount = 1; }},
      {"ninth tray ignored",
       "#Tray #cmd(1)\n#Tray #cmd(2)\n#Tray #cmd(3)\n#Tray #cmd(4)\n#Tray #cmd(5)\n#Tray #cmd(6)\n"
       "#Tray #cmd(7)\n#Tray #cmd(8)\n#Tray #cmd(9)\n",
       [](auto& c) {
         // Only eight slots exist; the ninth #Tray line changes nothing.
         for (int i = 0; i < 8; ++i) c.trayCommand[i] = FromUtf8(std::to_string(i + 1));
         c.trayCount = 8;
       }},
  });
}

// The reader takes at most 254 characters of a line at a time. Whatever follows is read as a line
// of its own, so a directive there takes effect.
TEST(ConfigReader, LongLinesAreReadInPiecesOf254) {
  const std::string name(244, 'a');  // "#FontName " + 244 = 254 characters
  // The first case has no line feed between the font name and "#Menu", so "#Menu" starts the
  // second piece.
  RunCases({
      {"second piece is a line of its own", "#FontName " + name + "#Menu cont.zmm\n",
       [&](auto& c) { c.fontName = FromUtf8(name); c.menuFile = u"cont.zmm"; }},
      {"exactly 254 characters and the line feed", "#FontName " + name + "\n#Menu m\n",
       [&](auto& c) { c.fontName = FromUtf8(name); c.menuFile = u"m"; }},
  });
}

// Text bytes are decoded as Windows-1252, as the expected font name shows. A NUL ends the piece it
// is in, and lone carriage returns are dropped from values.
TEST(ConfigReader, CodePageNulAndLineEnds) {
  RunCases({
      {"Windows-1252", "#FontName Caf\xE9 \x80\n", [](auto& c) { c.fontName = u"Caf\u00E9 \u20AC"; }},
      {"NUL ends the piece", std::string("#Menu ab\0cd\n#thmenu t\n", 22),
       [](auto& c) { c.menuFile = u"ab"; c.tapHoldMenu = u"t"; }},
      {"stray carriage return removed", "#Menu a\rb\r\r\n", [](auto& c) { c.menuFile = u"ab"; }},
  });
  // LF and CRLF endings must load alike, including a last line that has no line ending.
  const std::string lf = "#Menu m.zmm\n#Battery(1,2,3,4)\n#Tray\n#FontName Arial\n";
  const std::string crlf = "#Menu m.zmm\r\n#Battery(1,2,3,4)\r\n#Tray\r\n#FontName Arial";
  Configuration a = DefaultConfiguration();
  Configuration b = DefaultConfiguration();
  LoadConfigurationText(a, lf);
  LoadConfigurationText(b, crlf);
  EXPECT_EQ(a, b) << DescribeDifferences(a, b);
}

// The input includes arbitrary bytes, runs of parentheses, values of 600 and 5000 characters, a
// megabyte of '#' and unclosed options. It is fed in one call, and every text field must then stay
// below its capacity.
TEST(ConfigReader, HostileInputKeepsFieldsWithinCapacity) {
  std::string text;
  for (int i = 0; i < 3000; ++i) text += static_cast<char>(i * 7 % 256);
  text += "\n#Battery(((((((" + std::string(600, '(') + "#menu(" + std::string(600, 'x') + "\n";
  text += "#dateformat(" + std::string(5000, 'y') + "\n#Tray #cmd(" + std::string(300, ')') + "\n";
  text += std::string(1 << 20, '#') + "\n#iconspanel(#x(#y(#w(#h(\n#Window(,,,,\n";
  Configuration c = DefaultConfiguration();
  LoadConfigurationText(c, text);
  // Only text fields are checked; the capacity depends on whether the field form is Text or
  // ShortText.
  for (const auto& f : ConfigFields()) {
    if (f.form == FieldForm::Text || f.form == FieldForm::ShortText) {
      const std::size_t capacity = f.form == FieldForm::Text ? kTextCapacity : kShortTextCapacity;
      EXPECT_LT(FromUtf8(FieldValueText(c, f)).size(), capacity) << f.name;
    }
  }
  // The 5000-character date picture is cut to 79, the same cut as in the "long picture cut to the
  // field" case.
  EXPECT_EQ(c.dateFormat.size(), 79u);
}

// Without a name, LoadConfiguration reads zelmor.zcf in the program folder. A bare name is looked
// up there in any case, and a full path also matches in any case. A successful load resets fields
// to defaults, so the font size falls back to 10 when other.zcf lacks #FontSize.
TEST(LoadConfiguration, FindsTheFileAndResetsOnlyWhenItIsRead) {
  test::TempDevice device;
  device.Write(u"\\Program Files\\Zelmor\\zelmor.zcf", "#Menu std.zmm\r\n#FontSize 12\r\n");
  device.Write(u"\\Program Files\\Zelmor\\other.zcf", "#Menu other.zmm\n");
  device.Write(u"\\Storage Card\\card.zcf", "#FontSize 20\n");

  Configuration c = DefaultConfiguration();
  ASSERT_TRUE(LoadConfiguration(c));
  EXPECT_EQ(c.menuFile, u"std.zmm");
  EXPECT_EQ(c.fontSize, 12);
  ASSERT_TRUE(LoadConfiguration(c, u"OTHER.ZCF"));  // found in the program folder
  EXPECT_EQ(c.menuFile, u"other.zmm");
  EXPECT_EQ(c.fontSize, 10);
  ASSERT_TRUE(LoadConfiguration(c, u"\\storage card\\CARD.zcf"));
  EXPECT_EQ(c.fontSize, 20);
  EXPECT_EQ(c.menuFile, u"other.zmm");  // no #Menu line: the previous one stays

  // Missing file, a folder, a read-only file: nothing is touched.
  c.windowX = 99;
  c.fontSize = 55;
  // A failed load must leave every field as this snapshot holds it, the marked windowX and
  // fontSize included.
  const Configuration before = c;
  EXPECT_FALSE(LoadConfiguration(c, u"missing.zcf"));
  EXPECT_FALSE(LoadConfiguration(c, u"\\Program Files"));
  // The read-only file is still readable, yet the load is expected to refuse it.
  auto ro = device.Write(u"\\ro.zcf", "#FontSize 30\n");
  ::chmod(ro.c_str(), 0444);
  EXPECT_FALSE(LoadConfiguration(c, u"\\ro.zcf"));
  EXPECT_EQ(c, before);
}

// The text is built well over a megabyte, so the file cannot arrive in one part. Whole-text and
// file loads must then agree field for field.
TEST(LoadConfiguration, AFileReadInPartsGivesWhatItsWholeTextGives) {
  // Lines across the parts it is read in, stray carriage returns, a long
  // line and a last line without its end.
  std::string text;
  for (int i = 0; i < 30000; ++i) {
    text += "#FontSize " + std::to_string(i % 40) + "\r\n#Menu m" + std::to_string(i) + ".zmm\r\n;comment\r\r\n";
  }
  // A 2000-digit number in the indicator and a final line without its end test the part boundaries
  // at the tail.
  text += "#Battery(" + std::string(2000, '1') + ")\n#Tray\n#FontName Last";
  ASSERT_GT(text.size(), 1u << 20);
  test::TempDevice device;
  device.Write(u"\\Program Files\\Zelmor\\big.zcf", text);
  Configuration fromFile = DefaultConfiguration();
  // The preset menu name is copied into fromText, so both loads begin from the same state.
  fromFile.menuFile = u"kept.zmm";
  Configuration fromText = fromFile;
  ASSERT_TRUE(LoadConfiguration(fromFile, u"big.zcf"));
  LoadConfigurationText(fromText, text);
  EXPECT_EQ(fromFile, fromText) << DescribeDifferences(fromFile, fromText);
  EXPECT_EQ(fromFile.fontName, u"Last");
}

}  // namespace
}  // namespace zl
