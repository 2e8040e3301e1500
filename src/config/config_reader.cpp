#include "config/config_reader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "config/colour.h"
#include "config/field_declarations.h"
#include "platform/device.h"
#include "platform/entry_ops.h"
#include "platform/files.h"
#include "platform/line_scan.h"
#include "platform/text_ops.h"

namespace zl {
namespace {

constexpr std::size_t kPieceLength = kConfigurationPieceLength;

// --- values of a line ------------------------------------------------------

// Eight bytes with A-Z lowered.
inline std::uint64_t LowerWord(std::uint64_t x) {
  constexpr std::uint64_t k01 = 0x0101010101010101u;
  constexpr std::uint64_t k80 = 0x8080808080808080u;
  const std::uint64_t low = x & ~k80;
  const std::uint64_t atLeastA = low + k01 * (0x80 - 'A');
  const std::uint64_t beyondZ = low + k01 * (0x80 - 'Z' - 1);
  return x | (~x & atLeastA & ~beyondZ & k80) >> 2;
}

// Lowers A-Z of `size` bytes from `from` into `to`, eight at a time.
void LowerBytes(const char* from, std::size_t size, char* to) {
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t x;
    std::memcpy(&x, from + i, 8);
    x = LowerWord(x);
    std::memcpy(to + i, &x, 8);
  }
  if (i < size) {
    // The last few: the last eight bytes again when there are eight.
    if (size >= 8) return LowerBytes(from + size - 8, 8, to + size - 8);
    for (; i < size; ++i) {
      const char ch = from[i];
      to[i] = static_cast<unsigned char>(ch - 'A') < 26 ? static_cast<char>(ch | 0x20) : ch;
    }
  }
}

// A normalised line in the file's 8-bit characters, with its lower-case form
// made when a handler first needs it. Every word the handlers look for is
// ASCII and written here in lower case: an ASCII letter of a line lowers to
// the letter of a word exactly when its byte is that letter in either case,
// and no other character of the code page lowers to an ASCII letter, so
// searching the lowered bytes finds what searching the line's characters
// without regard to case finds, at the same place.
class Line {
 public:
  // `store` holds at least text.size() bytes; `lowered` says it holds the
  // lower-case form already.
  Line(std::string_view text, char* store, bool lowered = false)
      : text(text), store_(store), lowered_(lowered) {}

  std::string_view text;

  // The text with A-Z lowered, as long as the text.
  std::string_view Lower() const {
    if (!lowered_) {
      LowerBytes(text.data(), text.size(), store_);
      lowered_ = true;
    }
    return {store_, text.size()};
  }

  std::optional<std::size_t> Find(std::string_view word) const {
    const std::size_t at = Lower().find(word);
    return at == std::string_view::npos ? std::nullopt : std::optional<std::size_t>(at);
  }
  bool Contains(std::string_view word) const { return Lower().find(word) != std::string_view::npos; }

  // Where the bracketed value of `word` stands: after the first "word(", up
  // to the ")" that closes it (nesting counted) or, when none does, to the
  // end of the line. Nothing when "word(" does not occur.
  struct Span {
    std::size_t at = 0, size = 0;
  };
  std::optional<Span> Value(std::string_view word) const {
    const std::string_view lower = Lower();
    std::size_t at = 0;
    for (;; ++at) {
      at = lower.find(word, at);
      if (at == std::string_view::npos) return std::nullopt;
      if (at + word.size() < lower.size() && lower[at + word.size()] == '(') break;
    }
    const std::size_t start = at + word.size() + 1;
    const std::size_t window = std::min(text.size() - start, kValueWindow);
    int depth = 1;
    for (std::size_t i = start; i < start + window; ++i) {
      if (text[i] == ')') {
        if (--depth == 0) return Span{start, i - start};
      } else if (text[i] == '(') {
        ++depth;
      }
    }
    return Span{start, window};
  }
  // The bracketed value's characters; empty when it is absent.
  std::string_view Bracketed(std::string_view word) const {
    const auto span = Value(word);
    return span ? text.substr(span->at, span->size) : std::string_view();
  }

 private:
  // Largest span a bracketed value is looked for in after its "(".
  static constexpr std::size_t kValueWindow = 1023;

  char* store_;
  mutable bool lowered_;
};

// The text after the first blank of the line: the keyword's own blank.
std::string_view RestOfLine(std::string_view line) {
  const std::size_t blank = line.find(' ');
  return blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
}

void SetText(Text& field, std::string_view value, std::size_t capacity = kTextCapacity) {
  AssignFromAnsi(field, value.substr(0, capacity - 1));
}

// 32-bit arithmetic as the stored integers wrap.
std::int32_t Plus(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// "#XFROM": 'R' sets from-right, 'L' or an empty value clears it, anything
// else keeps it; "#YFROM" the same with 'B' and 'T'.
void SideAnchor(const Line& line, std::string_view word, char set, char clear, std::int32_t& flag) {
  const auto v = line.Value(word);
  if (!v || v->size == 0 || line.Lower()[v->at] == clear) {
    flag = 0;
  } else if (line.Lower()[v->at] == set) {
    flag = 1;
  }
}

void SideAnchors(const Line& line, std::int32_t& fromRight, std::int32_t& fromBottom) {
  SideAnchor(line, "xfrom", 'r', 'l', fromRight);
  SideAnchor(line, "yfrom", 'b', 't', fromBottom);
}

// "(x,y,w,h)": the number after the first "(" and after each of the next
// three ","; when a "," is missing the remaining numbers are left alone.
// `fix` replaces a width or height of 0 (index 2 and 3).
template <typename Fix>
void Position(std::string_view line, std::int32_t* const (&fields)[4], Fix fix) {
  std::size_t at = line.find('(');
  if (at == std::string_view::npos) return;
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      at = line.find(',', at + 1);
      if (at == std::string_view::npos) return;
    }
    std::int32_t v = NumberFromText(line.substr(at + 1));
    if (i >= 2) v = fix(i, v);
    *fields[i] = v;
  }
}

// The text between the first "(" after `word` and the first ")" after that
// "(", nesting not counted; nothing when either is missing.
std::optional<std::string_view> AfterWordInParentheses(const Line& line, std::string_view word) {
  auto at = line.Find(word);
  if (!at) return std::nullopt;
  const std::size_t open = line.text.find('(', *at);
  if (open == std::string_view::npos) return std::nullopt;
  const std::size_t close = line.text.find(')', open + 1);
  if (close == std::string_view::npos) return std::nullopt;
  return line.text.substr(open + 1, close - open - 1);
}

// --- keyword handlers ------------------------------------------------------

using Handler = void (*)(Configuration&, const Line& line);

template <std::int32_t Configuration::*Field, std::int32_t Value>
void SetFlag(Configuration& c, const Line&) {
  c.*Field = Value;
}

template <Colour Configuration::*Field>
void SetColour(Configuration& c, const Line& line) {
  c.*Field = ColourFromText(RestOfLine(line.text));
}

template <Text Configuration::*Field>
void SetRestOfLine(Configuration& c, const Line& line) {
  SetText(c.*Field, RestOfLine(line.text));
}

template <std::int32_t Configuration::*Field>
void SetNumber(Configuration& c, const Line& line) {
  c.*Field = NumberFromText(RestOfLine(line.text));
}

// Number with 0 replaced by 10 (#FontSize, #topnums).
template <std::int32_t Configuration::*Field>
void SetNumberOr10(Configuration& c, const Line& line) {
  const std::int32_t v = NumberFromText(RestOfLine(line.text));
  c.*Field = v == 0 ? 10 : v;
}

template <Text Configuration::*Field>
void SetPicture(Configuration& c, const Line& line, std::string_view word) {
  const std::string_view v = line.Bracketed(word);
  // A picture longer than the field holds is cut to fit.
  if (!v.empty()) SetText(c.*Field, v, kShortTextCapacity);
}

void Nothing(Configuration&, const Line&) {}

void FixedWidth(Configuration& c, const Line& line) {
  c.fixedWidth = NumberFromText(line.Bracketed("fixedwidth"));
}

void IconsPanel(Configuration& c, const Line& line) {
  const std::string_view on = line.Bracketed("#iconspanel");
  c.iconsPanel = !on.empty() && on[0] == '1' ? 1 : 0;
  c.iconsPanelX = NumberFromText(line.Bracketed("#x"));
  c.iconsPanelY = NumberFromText(line.Bracketed("#y"));
  c.iconsPanelWidth = NumberFromText(line.Bracketed("#w"));
  c.iconsPanelHeight = NumberFromText(line.Bracketed("#h"));
  if (line.Contains("#border")) c.iconsPanelBorder = 1;
  SideAnchors(line, c.iconsPanelFromRight, c.iconsPanelFromBottom);
}

void DateFormat(Configuration& c, const Line& line) {
  SetPicture<&Configuration::dateFormat>(c, line, "dateformat");
}

void TimeFormat(Configuration& c, const Line& line) {
  SetPicture<&Configuration::timeFormat>(c, line, "timeformat");
}

void Corner(Configuration& c, const Line& line) {
  static constexpr std::string_view kCorners[] = {"left-top", "left-bottom", "right-bottom", "right-top"};
  const auto v = line.Value("corner");
  if (!v || v->size == 0) return;
  const std::string_view lowered = line.Lower().substr(v->at, v->size);
  c.corner = 0;
  for (int i = 0; i < 4; ++i) {
    if (lowered == kCorners[i]) c.corner = i;
  }
  if (line.Contains("#forall")) c.cornerForAll = 1;
}

void Scroll(Configuration& c, const Line& line) {
  c.scrollLongMenus = line.Contains("#yes") ? 1 : 0;
  c.scrollBack = line.Contains("#back") ? 1 : 0;
}

void SaveScreen(Configuration& c, const Line& line) {
  c.sscreenDelay = NumberFromText(line.Bracketed("delay"));
  SetText(c.sscreenPath, line.Bracketed("path"));
}

void Battery(Configuration& c, const Line& line) {
  c.batteryShown = 1;
  c.batteryStyle = line.Contains("digital") ? 0 : line.Contains("vertical") ? 2 : 1;
  const bool digital = c.batteryStyle == 0;
  Position(line.text, {&c.batteryX, &c.batteryY, &c.batteryWidth, &c.batteryHeight},
           [digital](int i, std::int32_t v) {
             if (v != 0) return v;
             if (i == 2) return digital ? 30 : 86;
             return digital ? 14 : 8;
           });
  if (auto menu = AfterWordInParentheses(line, "#menu")) SetText(c.batteryMenu, *menu);
  if (auto menu = AfterWordInParentheses(line, "#thmenu")) SetText(c.batteryTapHoldMenu, *menu);
  if (line.Contains("#noborder")) c.batteryBorder = 0;
  const std::int32_t size = NumberFromText(line.Bracketed("fontsize"));
  c.batteryFontSize = size == 0 ? 9 : size;
  SideAnchors(line, c.batteryFromRight, c.batteryFromBottom);
  const std::string_view pattern = line.Bracketed("bitemplate");
  if (!pattern.empty()) SetText(c.batteryTemplate, pattern);
  const std::string_view interval = line.Bracketed("interval");
  if (!interval.empty()) c.batteryInterval = NumberFromText(interval);
}

void Language(Configuration& c, const Line& line) {
  if (auto v = HexFromText(RestOfLine(line.text))) c.language = *v;
}

void FontType(Configuration& c, const Line& line) {
  std::string t(RestOfLine(line.Lower()));
  std::erase(t, ' ');
  c.fontType = t.find("bold") != std::string::npos ? u'B' : t.find("ital") != std::string::npos ? u'I' : u'N';
}

void SmallBitmap(Configuration& c, const Line& line) {
  c.smallBitmapStretch = line.Contains("stretch") ? 1 : 0;
}

void SepLineHeight(Configuration& c, const Line& line) {
  c.sepLineHeight = Plus(NumberFromText(RestOfLine(line.text)), 2);
}

void CloseButton(Configuration& c, const Line& line) {
  c.closeButton = 1;
  SetText(c.closeButtonMenu, line.Bracketed("thmenu"));
  if (line.Contains("#nokill")) c.closeButtonKill = 0;
  c.closeButtonSystemColour = line.Contains("#transparentbgcolor") ? 1 : 0;
}

void CloseSkin(Configuration& c, const Line& line) { SetText(c.closeSkinImage, line.Bracketed("image")); }

void Window(Configuration& c, const Line& line) {
  Position(line.text, {&c.windowX, &c.windowY, &c.windowWidth, &c.windowHeight},
           [](int, std::int32_t v) { return v == 0 ? 8 : v; });
  if (c.windowWidth < 3) c.windowBorder = 0;
  if (line.Contains("#tile")) c.windowBitmapStretch = 0;
  SetText(c.windowBitmap, line.Bracketed("bitmap"));
  SideAnchors(line, c.windowFromRight, c.windowFromBottom);
}

void Tray(Configuration& c, const Line& line) {
  // Every slot taken: the line changes nothing.
  if (c.trayCount < 0 || c.trayCount >= kTraySlots) return;
  const std::string_view cmd = line.Bracketed("cmd");
  std::string_view icon;
  std::string_view rest = line.text;
  if (auto at = line.Find("#icon(")) {
    icon = line.Bracketed("icon");
    rest = rest.substr(0, *at);
  }
  std::string_view t;
  bool haveText = false;
  if (!cmd.empty()) {
    t = cmd;
    haveText = true;
  } else if (const std::size_t blank = rest.find(' '); blank != std::string_view::npos) {
    t = rest.substr(blank + 1);
    haveText = true;
  }
  std::size_t start = std::string_view::npos;
  if (haveText) start = t.find_first_not_of(' ');
  if (start != std::string_view::npos) {
    SetText(c.trayCommand[c.trayCount], t.substr(start));
  } else {
    c.trayCommand[c.trayCount] = Truncated(c.menuFile, kTextCapacity);
  }
  SetText(c.trayIcon[c.trayCount], icon);
  ++c.trayCount;
}

struct Keyword {
  TextView word;    // the directive, from the field it sets (KeywordOf)
  char16_t follow;  // a blank or "(" that must come next; 0: anything
  Handler apply;
  constexpr std::size_t size() const { return word.size() + (follow != 0 ? 1 : 0); }
};

using C = Configuration;

// In test order: the first keyword that begins the line is applied.
// "#DISPLAYFILETYPE" must come before "#DISPLAY".
constexpr Keyword kKeywords[] = {
    {KeywordOf(&C::clearType), 0, SetFlag<&Configuration::clearType, 1>},
    {KeywordOf(&C::minimise), 0, SetFlag<&Configuration::minimise, 1>},
    {KeywordOf(&C::hideFileTypes), 0, SetFlag<&Configuration::hideFileTypes, 0>},
    {KeywordOf(&C::notGetIcons), 0, SetFlag<&Configuration::notGetIcons, 1>},
    {KeywordOf(&C::skipIcons), 0, SetFlag<&Configuration::skipIcons, 1>},
    {KeywordOf(&C::okModeOs), 0, SetFlag<&Configuration::okModeOs, 1>},
    {KeywordOf(&C::makeIconList), 0, SetFlag<&Configuration::makeIconList, 0>},
    {KeywordOf(&C::noIconBg), 0, SetFlag<&Configuration::noIconBg, 1>},
    {KeywordOf(&C::fixedWidth), 0, FixedWidth},
    {KeywordOf(&C::iconsPanel), 0, IconsPanel},
    {KeywordOf(&C::dateFormat), 0, DateFormat},
    {KeywordOf(&C::timeFormat), 0, TimeFormat},
    {KeywordOf(&C::corner), u'(', Corner},
    {KeywordOf(&C::scrollLongMenus), 0, Scroll},
    {KeywordOf(&C::showCloseOk), 0, SetFlag<&Configuration::showCloseOk, 0>},
    {KeywordOf(&C::sscreenPath), 0, SaveScreen},
    {KeywordOf(&C::topNums), u' ', SetNumberOr10<&Configuration::topNums>},
    {KeywordOf(&C::batteryShown), 0, Battery},
    {KeywordOf(&C::fontName), u' ', SetRestOfLine<&Configuration::fontName>},
    {u"#INCLUDE", u' ', Nothing},  // the named file is not read
    {KeywordOf(&C::notifySound), u' ', SetRestOfLine<&Configuration::notifySound>},
    {KeywordOf(&C::fontSize), u' ', SetNumberOr10<&Configuration::fontSize>},
    {KeywordOf(&C::language), u' ', Language},
    {KeywordOf(&C::fontType), u' ', FontType},
    {KeywordOf(&C::fgColor), u' ', SetColour<&Configuration::fgColor>},
    {KeywordOf(&C::smallBitmapStretch), u' ', SmallBitmap},
    {KeywordOf(&C::sepLineOffset), u' ', SetNumber<&Configuration::sepLineOffset>},
    {KeywordOf(&C::sepLineHeight), u' ', SepLineHeight},
    {KeywordOf(&C::bitmaps), u' ', SetRestOfLine<&Configuration::bitmaps>},
    {KeywordOf(&C::bcolorWhite), u' ', SetColour<&Configuration::bcolorWhite>},
    {KeywordOf(&C::ipColor), u' ', SetColour<&Configuration::ipColor>},
    {KeywordOf(&C::bcolorBg), u' ', SetColour<&Configuration::bcolorBg>},
    {KeywordOf(&C::bcolorRed), u' ', SetColour<&Configuration::bcolorRed>},
    {KeywordOf(&C::bcolorYellow), u' ', SetColour<&Configuration::bcolorYellow>},
    {KeywordOf(&C::bcolorGreen), u' ', SetColour<&Configuration::bcolorGreen>},
    {KeywordOf(&C::bcColor), u' ', SetColour<&Configuration::bcColor>},
    {KeywordOf(&C::bgColor), u' ', SetColour<&Configuration::bgColor>},
    {KeywordOf(&C::spColor), u' ', SetColour<&Configuration::spColor>},
    {KeywordOf(&C::mfColor), u' ', SetColour<&Configuration::mfColor>},
    {KeywordOf(&C::wnColor), u' ', SetColour<&Configuration::wnColor>},
    {KeywordOf(&C::startDelay), u' ', SetNumber<&Configuration::startDelay>},
    {KeywordOf(&C::htColor), u' ', SetColour<&Configuration::htColor>},
    {KeywordOf(&C::gtColor), u' ', SetColour<&Configuration::gtColor>},
    {KeywordOf(&C::slColor), u' ', SetColour<&Configuration::slColor>},
    {KeywordOf(&C::ibColor), u' ', SetColour<&Configuration::ibColor>},
    {u"#DISPLAY", 0, Nothing},  // a directive of the menu program
    {KeywordOf(&C::closeButton), 0, CloseButton},
    {KeywordOf(&C::closeSkinImage), 0, CloseSkin},
    {u"#TASKS", 0, Nothing},  // a directive of the menu program
    {KeywordOf(&C::windowBorder), 0, SetFlag<&Configuration::windowBorder, 0>},
    {KeywordOf(&C::background), u' ', SetRestOfLine<&Configuration::background>},
    {KeywordOf(&C::windowX), 0, Window},
    {KeywordOf(&C::menuFile), u' ', SetRestOfLine<&Configuration::menuFile>},
    {KeywordOf(&C::tapHoldMenu), u' ', SetRestOfLine<&Configuration::tapHoldMenu>},
    {KeywordOf(&C::trayCommand), 0, Tray},
    {KeywordOf(&C::showWindow), 0, SetFlag<&Configuration::showWindow, 0>},
};
static_assert(std::size(kKeywords) == 56);

// The first 16 characters of a line lowered, as two words with zeros past
// its end: enough to tell every keyword (none is longer) by two masked
// compares.
struct Head {
  std::uint64_t word[2] = {0, 0};
  std::size_t size = 0;
  char second = 0;

  explicit Head(std::string_view text) : size(text.size()) {
    if (text.size() >= sizeof word) {
      std::memcpy(word, text.data(), sizeof word);
    } else {
      std::memcpy(word, text.data(), text.size());
    }
    word[0] = LowerWord(word[0]);
    word[1] = LowerWord(word[1]);
    second = static_cast<char>(LowerChar(static_cast<unsigned char>(text[1])));
  }
};

// The keywords lowered, grouped by their second character (the one after
// "#"), each group in table order. A line can only begin with a keyword whose
// second character it shares, so testing that group alone applies the
// keyword that testing the whole table in turn applies.
class KeywordIndex {
 public:
  KeywordIndex() {
    for (const Keyword& keyword : kKeywords) {
      Entry entry;
      entry.size = keyword.size();
      char lower[16] = {};
      char* end = std::transform(keyword.word.begin(), keyword.word.end(), lower,
                                 [](char16_t ch) { return static_cast<char>(LowerChar(ch)); });
      if (keyword.follow != 0) *end = static_cast<char>(keyword.follow);
      char mask[16] = {};
      std::fill_n(mask, entry.size, '\xff');
      std::memcpy(entry.prefix, lower, sizeof lower);
      std::memcpy(entry.mask, mask, sizeof mask);
      entry.apply = keyword.apply;
      groups_[static_cast<unsigned char>(lower[1])].push_back(entry);
    }
  }

  // The handler of the first keyword that begins the line, or none.
  Handler Find(std::string_view text) const {
    if (text.size() < 2 || text[0] != '#') return nullptr;  // every keyword begins with "#"
    const Head head(text);
    for (const Entry& entry : groups_[static_cast<unsigned char>(head.second)]) {
      if (head.size >= entry.size && (head.word[0] & entry.mask[0]) == entry.prefix[0] &&
          (head.word[1] & entry.mask[1]) == entry.prefix[1]) {
        return entry.apply;
      }
    }
    return nullptr;
  }

 private:
  struct Entry {
    std::uint64_t prefix[2];
    std::uint64_t mask[2];
    std::size_t size;
    Handler apply;
  };
  std::array<std::vector<Entry>, 256> groups_;
};

static_assert(std::all_of(std::begin(kKeywords), std::end(kKeywords),
                          [](const Keyword& k) { return k.size() <= sizeof Head::word; }));

const KeywordIndex& Keywords() {
  static const KeywordIndex index;
  return index;
}

// Where "#profile#" first stands in a lowered text.
std::size_t FindProfile(std::string_view lower) {
  static constexpr std::string_view kProfile = "#profile#";
  for (std::size_t at = lower.find('#'); at != std::string_view::npos; at = lower.find('#', at + 1)) {
    if (lower.size() - at < kProfile.size()) break;
    if (lower[at + 1] == 'p' && lower.compare(at, kProfile.size(), kProfile) == 0) return at;
  }
  return std::string_view::npos;
}

// A-Z lowered, every other byte kept: what LowerBytes does.
const LowerTable& AsciiLower() {
  static const LowerTable table = [] {
    LowerTable lower{};
    for (int b = 0; b < 256; ++b) lower[b] = static_cast<char>(b >= 'A' && b <= 'Z' ? b + 32 : b);
    return lower;
  }();
  return table;
}

// A piece of a line normalised into a line: cut at its first NUL, carriage
// returns removed (a line feed never stands in a piece), "#PROFILE#"
// removed, trailing blanks cut. The line views the piece itself or the
// buffer's copy, and is lowered into the buffer in the same pass that finds
// its carriage returns and "#"s.
class LineBuffer {
 public:
  Line Normalise(std::string_view piece) {
    std::string_view text = piece.substr(0, piece.find('\0'));
    LineMarks marks = ScanLine(text, AsciiLower(), lower_, hashes_);
    if (marks.carriageReturn) {
      char* end = std::remove_copy(text.begin(), text.end(), own_, '\r');
      text = std::string_view(own_, static_cast<std::size_t>(end - own_));
      marks = ScanLine(text, AsciiLower(), lower_, hashes_);
    }
    // Taken out wherever it stands, again until none is left (taking one out
    // can join another). Every "#PROFILE#" holds a "#" after the line's
    // first character.
    if (marks.hashCount > 1 || (marks.hashCount == 1 && hashes_[0] != 0)) {
      std::size_t size = text.size();
      for (std::size_t at; (at = FindProfile(std::string_view(lower_, size))) != std::string_view::npos;) {
        if (text.data() != own_) std::copy(text.begin(), text.end(), own_);
        constexpr std::size_t kLength = 9;
        std::copy(own_ + at + kLength, own_ + size, own_ + at);
        std::copy(lower_ + at + kLength, lower_ + size, lower_ + at);
        size -= kLength;
        text = std::string_view(own_, size);
      }
    }
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return Line(text, lower_, true);
  }

 private:
  char own_[kPieceLength];
  char lower_[kPieceLength + 16];  // the scan's room past the line
  std::uint32_t hashes_[kPieceLength];
};

// Carriage returns, a NUL and "#PROFILE#" are all that normalising takes
// from the front of a piece, so a piece whose first character other than a
// carriage return is not "#" cannot begin with a keyword.
bool MayBeginWithKeyword(std::string_view piece) {
  const std::size_t first = piece.find_first_not_of('\r');
  return first != std::string_view::npos && piece[first] == '#';
}

// Calls visit(line number from 1, piece) for every piece of every line.
template <typename Visit>
void ForEachPiece(std::string_view bytes, Visit visit) {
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
      visit(number, at < line.size() ? line.substr(at, kPieceLength) : std::string_view());
    }
    pos = next;
  }
}

// Read-only files are not opened: the file is opened for reading and
// updating, as the menu program's own editor always has.
bool Writable(const std::filesystem::path& file) {
  struct stat st {};
  if (StatEntry(file, st) != 0) return false;
  return (st.st_mode & 0222) != 0 && AccessEntry(file, R_OK | W_OK) == 0;
}

}  // namespace

void ApplyConfigurationLine(Configuration& config, TextView line) {
  // The reader's lines come from 8-bit text, so each character has its byte.
  const std::string text = ToAnsi(line);
  std::string lower(text.size(), ' ');
  if (Handler apply = Keywords().Find(text)) apply(config, Line(text, lower.data()));
}

namespace {

// Applies the lines of `bytes` to the configuration; the text may come in
// runs of whole lines, the last of which may lack its line feed.
class ConfigurationLines {
 public:
  explicit ConfigurationLines(Configuration& config) : config_(config), keywords_(Keywords()) {
    SetDefaults(config);
  }
  void Apply(std::string_view bytes) {
    ForEachPiece(bytes, [this](int, std::string_view piece) {
      if (!MayBeginWithKeyword(piece)) return;
      const Line line = buffer_.Normalise(piece);
      if (Handler apply = keywords_.Find(line.text)) apply(config_, line);
    });
  }

 private:
  Configuration& config_;
  const KeywordIndex& keywords_;
  LineBuffer buffer_;
};

}  // namespace

void LoadConfigurationText(Configuration& config, std::string_view bytes) { ConfigurationLines(config).Apply(bytes); }

void ForEachConfigurationLine(std::string_view bytes,
                              const std::function<void(int lineNumber, TextView line)>& visit) {
  LineBuffer buffer;
  ForEachPiece(bytes,
               [&](int number, std::string_view piece) { visit(number, FromAnsi(buffer.Normalise(piece).text)); });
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
  return Writable(file) && InspectConfigurationFile(config, file);
}

bool InspectConfigurationFile(Configuration& config, const std::filesystem::path& file) {
  // Read a part at a time into a copy, which replaces the configuration
  // given only when the whole file was read (the fields a file does not
  // reset keep their values).
  auto read = std::make_unique<Configuration>(config);
  ConfigurationLines lines(*read);
  if (!ReadFileLines(file, [&lines](std::string_view bytes) { lines.Apply(bytes); })) return false;
  config = std::move(*read);
  return true;
}

}  // namespace zl
