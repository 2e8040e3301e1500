#include "config/config_reader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "config/colour.h"
#include "config/text_ops.h"
#include "platform/device.h"
#include "platform/files.h"

namespace zl {
namespace {

constexpr std::size_t kPieceLength = kConfigurationPieceLength;

// Room for a normalised line while "#PROFILE#" is taken out of it.
constexpr std::size_t kLineCapacity = kPieceLength + 1;

// --- values of a line ------------------------------------------------------

// The text after the first blank of the line: the keyword's own blank.
TextView RestOfLine(TextView line) {
  const std::size_t blank = line.find(u' ');
  return blank == TextView::npos ? TextView() : line.substr(blank + 1);
}

Text Bracketed(TextView line, TextView word) {
  return ExtractValue(word, line, u'(', u')').value_or(Text());
}

bool Contains(TextView line, TextView word) { return FindNoCase(line, word).has_value(); }

void SetText(Text& field, TextView value, std::size_t capacity = kTextCapacity) {
  field = Truncated(value, capacity);
}

// 32-bit arithmetic as the stored integers wrap.
std::int32_t Plus(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// "#XFROM": 'R' sets from-right, 'L' or an empty value clears it, anything
// else keeps it; "#YFROM" the same with 'B' and 'T'.
void SideAnchor(TextView line, TextView word, char16_t set, char16_t clear, std::int32_t& flag) {
  const Text v = Bracketed(line, word);
  if (v.empty() || LowerChar(v[0]) == clear) {
    flag = 0;
  } else if (LowerChar(v[0]) == set) {
    flag = 1;
  }
}

void SideAnchors(TextView line, std::int32_t& fromRight, std::int32_t& fromBottom) {
  SideAnchor(line, u"XFROM", u'r', u'l', fromRight);
  SideAnchor(line, u"YFROM", u'b', u't', fromBottom);
}

// "(x,y,w,h)": the number after the first "(" and after each of the next
// three ","; when a "," is missing the remaining numbers are left alone.
// `fix` replaces a width or height of 0 (index 2 and 3).
template <typename Fix>
void Position(TextView line, std::int32_t* const (&fields)[4], Fix fix) {
  std::size_t at = line.find(u'(');
  if (at == TextView::npos) return;
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      at = line.find(u',', at + 1);
      if (at == TextView::npos) return;
    }
    std::int32_t v = NumberFromText(line.substr(at + 1));
    if (i >= 2) v = fix(i, v);
    *fields[i] = v;
  }
}

// The text between the first "(" after `word` and the first ")" after that
// "(", nesting not counted; nothing when either is missing.
std::optional<Text> AfterWordInParentheses(TextView line, TextView word) {
  auto at = FindNoCase(line, word);
  if (!at) return std::nullopt;
  const std::size_t open = line.find(u'(', *at);
  if (open == TextView::npos) return std::nullopt;
  const std::size_t close = line.find(u')', open + 1);
  if (close == TextView::npos) return std::nullopt;
  return Text(line.substr(open + 1, close - open - 1));
}

// --- keyword handlers ------------------------------------------------------

using Handler = void (*)(Configuration&, TextView line);

template <std::int32_t Configuration::*Field, std::int32_t Value>
void SetFlag(Configuration& c, TextView) {
  c.*Field = Value;
}

template <Colour Configuration::*Field>
void SetColour(Configuration& c, TextView line) {
  c.*Field = ColourFromText(RestOfLine(line));
}

template <Text Configuration::*Field>
void SetRestOfLine(Configuration& c, TextView line) {
  SetText(c.*Field, RestOfLine(line));
}

template <std::int32_t Configuration::*Field>
void SetNumber(Configuration& c, TextView line) {
  c.*Field = NumberFromText(RestOfLine(line));
}

// Number with 0 replaced by 10 (#FontSize, #topnums).
template <std::int32_t Configuration::*Field>
void SetNumberOr10(Configuration& c, TextView line) {
  const std::int32_t v = NumberFromText(RestOfLine(line));
  c.*Field = v == 0 ? 10 : v;
}

template <Text Configuration::*Field>
void SetPicture(Configuration& c, TextView line, TextView word) {
  const Text v = Bracketed(line, word);
  // A picture longer than the field holds is cut to fit.
  if (!v.empty()) SetText(c.*Field, v, kShortTextCapacity);
}

void Nothing(Configuration&, TextView) {}

void FixedWidth(Configuration& c, TextView line) {
  c.fixedWidth = NumberFromText(Bracketed(line, u"FIXEDWIDTH"));
}

void IconsPanel(Configuration& c, TextView line) {
  const Text on = Bracketed(line, u"#ICONSPANEL");
  c.iconsPanel = !on.empty() && on[0] == u'1' ? 1 : 0;
  c.iconsPanelX = NumberFromText(Bracketed(line, u"#X"));
  c.iconsPanelY = NumberFromText(Bracketed(line, u"#Y"));
  c.iconsPanelWidth = NumberFromText(Bracketed(line, u"#W"));
  c.iconsPanelHeight = NumberFromText(Bracketed(line, u"#H"));
  if (Contains(line, u"#BORDER")) c.iconsPanelBorder = 1;
  SideAnchors(line, c.iconsPanelFromRight, c.iconsPanelFromBottom);
}

void DateFormat(Configuration& c, TextView line) {
  SetPicture<&Configuration::dateFormat>(c, line, u"DATEFORMAT");
}

void TimeFormat(Configuration& c, TextView line) {
  SetPicture<&Configuration::timeFormat>(c, line, u"TIMEFORMAT");
}

void Corner(Configuration& c, TextView line) {
  static constexpr const char16_t* kCorners[] = {u"LEFT-TOP", u"LEFT-BOTTOM", u"RIGHT-BOTTOM",
                                                 u"RIGHT-TOP"};
  const Text v = Bracketed(line, u"CORNER");
  if (v.empty()) return;
  c.corner = 0;
  for (int i = 0; i < 4; ++i) {
    if (CompareNoCase(v, kCorners[i]) == 0) c.corner = i;
  }
  if (Contains(line, u"#FORALL")) c.cornerForAll = 1;
}

void Scroll(Configuration& c, TextView line) {
  c.scrollLongMenus = Contains(line, u"#yes") ? 1 : 0;
  c.scrollBack = Contains(line, u"#back") ? 1 : 0;
}

void SaveScreen(Configuration& c, TextView line) {
  c.sscreenDelay = NumberFromText(Bracketed(line, u"DELAY"));
  SetText(c.sscreenPath, Bracketed(line, u"PATH"));
}

void Battery(Configuration& c, TextView line) {
  c.batteryShown = 1;
  c.batteryStyle = Contains(line, u"DIGITAL") ? 0 : Contains(line, u"VERTICAL") ? 2 : 1;
  const bool digital = c.batteryStyle == 0;
  Position(line, {&c.batteryX, &c.batteryY, &c.batteryWidth, &c.batteryHeight},
           [digital](int i, std::int32_t v) {
             if (v != 0) return v;
             if (i == 2) return digital ? 30 : 86;
             return digital ? 14 : 8;
           });
  if (auto menu = AfterWordInParentheses(line, u"#menu")) SetText(c.batteryMenu, *menu);
  if (auto menu = AfterWordInParentheses(line, u"#thmenu")) SetText(c.batteryTapHoldMenu, *menu);
  if (Contains(line, u"#NOBORDER")) c.batteryBorder = 0;
  const std::int32_t size = NumberFromText(Bracketed(line, u"FONTSIZE"));
  c.batteryFontSize = size == 0 ? 9 : size;
  SideAnchors(line, c.batteryFromRight, c.batteryFromBottom);
  const Text pattern = Bracketed(line, u"bitemplate");
  if (!pattern.empty()) SetText(c.batteryTemplate, pattern);
  const Text interval = Bracketed(line, u"interval");
  if (!interval.empty()) c.batteryInterval = NumberFromText(interval);
}

void Language(Configuration& c, TextView line) {
  if (auto v = HexFromText(RestOfLine(line))) c.language = *v;
}

void FontType(Configuration& c, TextView line) {
  Text t = LowerText(RestOfLine(line));
  std::erase(t, u' ');
  c.fontType = Contains(t, u"bold") ? u'B' : Contains(t, u"ital") ? u'I' : u'N';
}

void SmallBitmap(Configuration& c, TextView line) {
  c.smallBitmapStretch = Contains(line, u"stretch") ? 1 : 0;
}

void SepLineHeight(Configuration& c, TextView line) {
  c.sepLineHeight = Plus(NumberFromText(RestOfLine(line)), 2);
}

void CloseButton(Configuration& c, TextView line) {
  c.closeButton = 1;
  SetText(c.closeButtonMenu, Bracketed(line, u"thmenu"));
  if (Contains(line, u"#NOKILL")) c.closeButtonKill = 0;
  c.closeButtonSystemColour = Contains(line, u"#TRANSPARENTBGCOLOR") ? 1 : 0;
}

void CloseSkin(Configuration& c, TextView line) { SetText(c.closeSkinImage, Bracketed(line, u"IMAGE")); }

void Window(Configuration& c, TextView line) {
  Position(line, {&c.windowX, &c.windowY, &c.windowWidth, &c.windowHeight},
           [](int, std::int32_t v) { return v == 0 ? 8 : v; });
  if (c.windowWidth < 3) c.windowBorder = 0;
  if (Contains(line, u"#TILE")) c.windowBitmapStretch = 0;
  SetText(c.windowBitmap, Bracketed(line, u"bitmap"));
  SideAnchors(line, c.windowFromRight, c.windowFromBottom);
}

void Tray(Configuration& c, TextView line) {
  const Text cmd = Bracketed(line, u"CMD");
  Text icon;
  if (auto at = FindNoCase(line, u"#ICON(")) {
    icon = Bracketed(line, u"ICON");
    line = line.substr(0, *at);
  }
  Text command = c.menuFile;
  TextView t;
  bool haveText = false;
  if (!cmd.empty()) {
    t = cmd;
    haveText = true;
  } else if (const std::size_t blank = line.find(u' '); blank != TextView::npos) {
    t = line.substr(blank + 1);
    haveText = true;
  }
  if (haveText) {
    const std::size_t start = t.find_first_not_of(u' ');
    if (start != TextView::npos) command = Text(t.substr(start));
  }
  if (c.trayCount < 0 || c.trayCount >= kTraySlots) return;
  SetText(c.trayCommand[c.trayCount], command);
  SetText(c.trayIcon[c.trayCount], icon);
  ++c.trayCount;
}

struct Keyword {
  TextView text;  // the line's beginning, trailing blank included
  Handler apply;
};

// In test order: the first keyword that begins the line is applied.
// "#DISPLAYFILETYPE" must come before "#DISPLAY".
constexpr Keyword kKeywords[] = {
    {u"#CLEARTYPE", SetFlag<&Configuration::clearType, 1>},
    {u"#MINIMISE", SetFlag<&Configuration::minimise, 1>},
    {u"#DISPLAYFILETYPE", SetFlag<&Configuration::hideFileTypes, 0>},
    {u"#NOTGETICONS", SetFlag<&Configuration::notGetIcons, 1>},
    {u"#SKIPICONS", SetFlag<&Configuration::skipIcons, 1>},
    {u"#OKMODEOS", SetFlag<&Configuration::okModeOs, 1>},
    {u"#NOMAKEICONLIST", SetFlag<&Configuration::makeIconList, 0>},
    {u"#NOICONBG", SetFlag<&Configuration::noIconBg, 1>},
    {u"#fixedwidth", FixedWidth},
    {u"#ICONSPANEL", IconsPanel},
    {u"#DATEFORMAT", DateFormat},
    {u"#TIMEFORMAT", TimeFormat},
    {u"#CORNER(", Corner},
    {u"#SCROLL", Scroll},
    {u"#HIDECLOSEOK", SetFlag<&Configuration::showCloseOk, 0>},
    {u"#SSCREEN", SaveScreen},
    {u"#TOPNUMS ", SetNumberOr10<&Configuration::topNums>},
    {u"#BATTERY", Battery},
    {u"#FONTNAME ", SetRestOfLine<&Configuration::fontName>},
    {u"#INCLUDE ", Nothing},  // the named file is not read
    {u"#SNOTIFYSOUND ", SetRestOfLine<&Configuration::notifySound>},
    {u"#FONTSIZE ", SetNumberOr10<&Configuration::fontSize>},
    {u"#LANGUAGE ", Language},
    {u"#FONTTYPE ", FontType},
    {u"#FGCOLOR ", SetColour<&Configuration::fgColor>},
    {u"#SMALLBITMAP ", SmallBitmap},
    {u"#seplineoffset ", SetNumber<&Configuration::sepLineOffset>},
    {u"#seplineheight ", SepLineHeight},
    {u"#BITMAPS ", SetRestOfLine<&Configuration::bitmaps>},
    {u"#BCOLORWHITE ", SetColour<&Configuration::bcolorWhite>},
    {u"#IPCOLOR ", SetColour<&Configuration::ipColor>},
    {u"#BCOLORBG ", SetColour<&Configuration::bcolorBg>},
    {u"#BCOLORRED ", SetColour<&Configuration::bcolorRed>},
    {u"#BCOLORYELLOW ", SetColour<&Configuration::bcolorYellow>},
    {u"#BCOLORGREEN ", SetColour<&Configuration::bcolorGreen>},
    {u"#BCCOLOR ", SetColour<&Configuration::bcColor>},
    {u"#BGCOLOR ", SetColour<&Configuration::bgColor>},
    {u"#SPCOLOR ", SetColour<&Configuration::spColor>},
    {u"#MFCOLOR ", SetColour<&Configuration::mfColor>},
    {u"#WNCOLOR ", SetColour<&Configuration::wnColor>},
    {u"#DELAY ", SetNumber<&Configuration::startDelay>},
    {u"#HTCOLOR ", SetColour<&Configuration::htColor>},
    {u"#GTCOLOR ", SetColour<&Configuration::gtColor>},
    {u"#SLCOLOR ", SetColour<&Configuration::slColor>},
    {u"#IBCOLOR ", SetColour<&Configuration::ibColor>},
    {u"#DISPLAY", Nothing},  // a directive of the menu program
    {u"#CLOSEBUTTON", CloseButton},
    {u"#CLOSESKIN", CloseSkin},
    {u"#TASKS", Nothing},  // a directive of the menu program
    {u"#NOBORDER", SetFlag<&Configuration::windowBorder, 0>},
    {u"#BACKGROUND ", SetRestOfLine<&Configuration::background>},
    {u"#WINDOW", Window},
    {u"#MENU ", SetRestOfLine<&Configuration::menuFile>},
    {u"#thmenu ", SetRestOfLine<&Configuration::tapHoldMenu>},
    {u"#TRAY", Tray},
    {u"#HIDEWINDOW", SetFlag<&Configuration::showWindow, 0>},
};
static_assert(std::size(kKeywords) == 56);

bool BeginsWith(TextView line, TextView keyword) {
  return line.size() >= keyword.size() && CompareNoCase(line.substr(0, keyword.size()), keyword) == 0;
}

// A piece of a line as read: line ends removed, "#PROFILE#" removed,
// trailing blanks cut.
Text Normalise(std::string_view piece) {
  piece = piece.substr(0, piece.find('\0'));
  Text line = FromAnsi(piece);
  std::erase_if(line, [](char16_t ch) { return ch == u'\n' || ch == u'\r'; });
  while (ReplaceNoCase(line, kLineCapacity, u"#PROFILE#", u"")) {
  }
  while (!line.empty() && line.back() == u' ') line.pop_back();
  return line;
}


// Read-only files are not opened: the file is opened for reading and
// updating, as the menu program's own editor always has.
bool Writable(const std::filesystem::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return false;
  return (st.st_mode & 0222) != 0 && ::access(file.c_str(), R_OK | W_OK) == 0;
}

}  // namespace

void ApplyConfigurationLine(Configuration& config, TextView line) {
  if (line.empty() || line[0] != u'#') return;  // every keyword begins with "#"
  for (const Keyword& keyword : kKeywords) {
    if (BeginsWith(line, keyword.text)) {
      keyword.apply(config, line);
      return;
    }
  }
}

void LoadConfigurationText(Configuration& config, std::string_view bytes) {
  SetDefaults(config);
  ForEachConfigurationLine(bytes, [&config](int, TextView line) { ApplyConfigurationLine(config, line); });
}

void ForEachConfigurationLine(std::string_view bytes,
                              const std::function<void(int lineNumber, TextView line)>& visit) {
  int number = 0;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    ++number;
    const std::size_t end = bytes.find('\n', pos);
    const bool hasEnd = end != std::string_view::npos;
    const std::size_t next = hasEnd ? end + 1 : bytes.size();
    std::string_view line = bytes.substr(pos, (hasEnd ? end : bytes.size()) - pos);
    // Text mode: a carriage return before the line feed is not seen.
    if (hasEnd && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Pieces of at most 254 characters, the line feed counted with the last.
    const std::size_t total = line.size() + (hasEnd ? 1 : 0);
    for (std::size_t at = 0; at < total; at += kPieceLength) {
      const std::string_view piece = at < line.size() ? line.substr(at, kPieceLength) : std::string_view();
      visit(number, Normalise(piece));
    }
    pos = next;
  }
}

bool LoadConfiguration(Configuration& config, std::optional<TextView> path) {
  Text file;
  if (!path) {
    file = JoinDevicePath(ProgramFolder(), u"zelmor.zcf");
  } else if (FileKind(*path) == kFile) {
    file = Text(*path);
  } else {
    file = ProgramFolder() + u"\\" + Text(*path);
  }
  if (FileKind(file) != kFile) return false;
  auto host = CurrentDevice().HostPath(file);
  return host && LoadConfigurationFile(config, *host);
}

bool LoadConfigurationFile(Configuration& config, const std::filesystem::path& file) {
  if (!Writable(file)) return false;
  auto bytes = ReadFileBytes(file);
  if (!bytes) return false;
  LoadConfigurationText(config, *bytes);
  return true;
}

}  // namespace zl
