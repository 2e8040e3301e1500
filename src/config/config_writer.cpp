/*
 * Turns a Configuration into the text of a configuration file and saves it. Each entry of the
 * kRows table pairs an optional string-table comment id with a formatter. ConfigurationText walks
 * the table in order. Formatters build Lines through Format, which keeps each %S configuration
 * text value as a separate piece. That lets Fitted shorten the longest value on any line over
 * kLongestWrittenLine. WrittenTextRoom runs the same formatters with values left whole to measure
 * the room a field's line leaves. SaveConfiguration resolves a device path to a host path and
 * hands the text to WriteTextFile.
 */
#include "config/config_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "config/colour.h"
#include "locale/text_lookup.h"
#include "platform/device.h"
#include "platform/files.h"

namespace zl {
namespace {

using C = Configuration;

// --- a printf for the rows' format strings ---------------------------------

struct Hex {
  // Printed by Format as lower-case hexadecimal with no prefix and no leading zeros.
  std::uint32_t value;
};
using Arg = std::variant<std::int32_t, Hex, Text>;

// A row's output in pieces: fixed text, and the configuration's text values,
// which may be cut so that their line fits.
struct Piece {
  Text text;
  // True for a configuration text value: only such pieces are shortened by Fitted, and
  // SplitAtLineEnds never splits them.
  bool value = false;
};

// Formatted output kept in pieces, so the line-length limit can be applied after formatting; rows
// that write several lines join their parts with +=.
class Lines {
 public:
  Lines() = default;
  // Rows that write fixed text return it as it stands.
  Lines(const Text& fixed) { Append(fixed, false); }  // NOLINT(google-explicit-constructor)
  // Both conversions are implicit, so a row function can return a literal or a Choose result
  // directly.
  Lines(const char16_t* fixed) { Append(fixed, false); }  // NOLINT(google-explicit-constructor)

  // Appends fixed text, or a text value. A value stops at a NUL and loses its
  // carriage returns and line feeds, which the reader would take out of the
  // line anyway: a value never starts a line of its own.
  void Append(TextView text, bool value) {
    if (value) {
      Text clean;
      // When there is no NUL, find gives npos and substr takes the whole text; an empty value
      // still becomes a piece.
      for (char16_t c : text.substr(0, text.find(u'\0'))) {
        if (c != u'\r' && c != u'\n') clean += c;
      }
      pieces_.push_back({std::move(clean), true});
    } else if (!text.empty()) {
      pieces_.push_back({Text(text), false});
    }
  }
  Lines& operator+=(const Lines& other) {
    // Pieces are copied with their value flag, so the joined text is fitted like the parts.
    pieces_.insert(pieces_.end(), other.pieces_.begin(), other.pieces_.end());
    return *this;
  }

  // The text as formatted, values whole.
  Text Whole() const {
    // Used by WrittenTextRoom, where the uncut text shows how much the other values take.
    Text out;
    for (const Piece& piece : pieces_) out += piece.text;
    return out;
  }

  // The text with every line no longer than kLongestWrittenLine: where a
  // line is longer, its longest value is cut, one character at a time, so
  // short values stay whole.
  Text Fitted() const {
    // After the split, every "\n" is a piece of its own, so lengths can be summed per line. Values
    // hold no "\n" because Append removed them.
    std::vector<Piece> pieces = SplitAtLineEnds();
    std::size_t lineStart = 0;
    std::size_t length = 0;
    // The loop runs one step past the end, so the last line is checked even when no "\n" ends it.
    for (std::size_t i = 0; i <= pieces.size(); ++i) {
      const bool lineEnd = i == pieces.size() || pieces[i].text == u"\n";
      if (!lineEnd) {
        length += pieces[i].text.size();
        continue;
      }
      // Example: on a 260-character line with values of 10 and 200 characters, the 200-character
      // value loses six characters and the line reaches 254. Because the comparison is strict, two
      // equally long values are cut in turn, the earlier one first.
      while (length > kLongestWrittenLine) {
        Piece* longest = nullptr;
        for (std::size_t j = lineStart; j < i; ++j) {
          if (pieces[j].value && (!longest || pieces[j].text.size() > longest->text.size()))
            longest = &pieces[j];
        }
        // With no value on the line, or all values already empty, the fixed text alone is too long
        // and the line is left over length.
        if (!longest || longest->text.empty()) break;
        longest->text.pop_back();
        --length;
      }
      // The next line starts after the "\n" piece.
      lineStart = i + 1;
      length = 0;
    }
    Text out;
    for (const Piece& piece : pieces) out += piece.text;
    return out;
  }

 private:
  // Fixed pieces split so that every "\n" is a piece of its own.
  std::vector<Piece> SplitAtLineEnds() const {
    // Example: the fixed piece "a\nb\n" becomes "a", "\n", "b", "\n"; value pieces pass through
    // whole.
    std::vector<Piece> out;
    for (const Piece& piece : pieces_) {
      if (piece.value) {
        out.push_back(piece);
        continue;
      }
      std::size_t from = 0;
      for (std::size_t at; (at = piece.text.find(u'\n', from)) != Text::npos; from = at + 1) {
        if (at > from) out.push_back({piece.text.substr(from, at - from), false});
        out.push_back({u"\n", false});
      }
      if (from < piece.text.size()) out.push_back({piece.text.substr(from), false});
    }
    return out;
  }

  std::vector<Piece> pieces_;
};

// "%d" a signed decimal, "%x" lower-case hexadecimal, "%s" a fixed word and
// "%S" a text value of the configuration.
Lines Format(TextView format, std::initializer_list<Arg> args) {
  // Text between %S values collects in `fixed` and becomes a piece only before a %S value and at
  // the end, so each %S value stays a piece of its own.
  Lines out;
  Text fixed;
  auto next = args.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    // A "%" as the last character is copied as it stands.
    if (format[i] != u'%' || i + 1 >= format.size()) {
      fixed += format[i];
      continue;
    }
    const char16_t conversion = format[++i];
    // "%%" gives "%". A conversion with no argument left is copied through with its "%", so "%d"
    // stays "%d".
    if (conversion == u'%' || next == args.end()) {
      fixed += conversion == u'%' ? Text(u"%") : Text(u"%") + conversion;
      continue;
    }
    // Arguments are taken in order. The argument's type decides numeric printing, whatever the
    // letter: an int given to %s still prints as a decimal.
    const Arg& arg = *next++;
    std::string number;
    if (const auto* d = std::get_if<std::int32_t>(&arg)) {
      number = std::to_string(*d);
    } else if (const auto* h = std::get_if<Hex>(&arg)) {
      char buffer[16];
      // Sixteen bytes hold the at most eight hex digits of a 32-bit value and the NUL.
      std::snprintf(buffer, sizeof buffer, "%x", static_cast<unsigned>(h->value));
      number = buffer;
    } else if (conversion == u'S') {
      out.Append(fixed, false);
      fixed.clear();
      out.Append(std::get<Text>(arg), true);
      continue;
    } else {
      // A Text given to any letter other than S becomes fixed text, which Fitted never shortens.
      fixed += std::get<Text>(arg);
      continue;
    }
    // The digits are ASCII, so each char widens to the same char16_t.
    fixed += Text(number.begin(), number.end());
  }
  out.Append(fixed, false);
  return out;
}

Text Choose(bool condition, const char16_t* yes, const char16_t* no) { return condition ? yes : no; }

Text Colours(Colour c) { return ColourToText(c); }

std::int32_t Minus(std::int32_t a, std::int32_t b) {
  // Subtracts in unsigned arithmetic, which wraps, then converts back. Example: INT32_MIN minus 2
  // gives INT32_MAX - 1 instead of overflowing a signed subtraction.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// ";" and the text of a string-table entry, each of its lines cut to fit.
Text CommentLines(TextView text) {
  Text out;
  const Text whole = u";" + Text(text);
  // Only the first line gets the ";". The <= means text ending in "\n" yields an extra empty line,
  // and empty text yields ";\n". Each line is cut to kLongestWrittenLine characters, the ";"
  // included.
  for (std::size_t from = 0; from <= whole.size();) {
    const std::size_t end = std::min(whole.find(u'\n', from), whole.size());
    out += whole.substr(from, std::min(end - from, kLongestWrittenLine));
    out += u'\n';
    from = end + 1;
  }
  return out;
}

// --- the rows of the file --------------------------------------------------

using LineFn = Lines (*)(const C&);

// A row: a comment line looked up by id (0: none), then a line (none: null).
struct Row {
  // String-table id of a comment written before the line; 0 means none.
  unsigned comment;
  // Formatter of the row's setting line; a null formatter makes a comment-only row.
  LineFn line;
};

Lines Fixed(const C&) { return u";Zelmor configuration file\n"; }
Lines MenuLine(const C& c) { return Format(u"#Menu %S\n", {c.menuFile}); }
Lines TapHoldMenu(const C& c) {
  // An empty tap-hold menu is still written, as a line commented out with ";".
  return Format(c.tapHoldMenu.empty() ? u";#thmenu %S\n" : u"#thmenu %S\n", {c.tapHoldMenu});
}
// Example: a language value of 255 is written as "#Language ff".
Lines LanguageLine(const C& c) { return Format(u"#Language %x\n", {Hex{c.language}}); }
Lines Bitmaps(const C& c) { return Format(u"#Bitmaps %S\n", {c.bitmaps}); }
Lines Window(const C& c) {
  const bool bitmap = !c.windowBitmap.empty();
  // With no bitmap, the %s%S%s triple writes three empty strings, leaving a doubled space before
  // the stretch word.
  return Format(u"#Window(%d,%d,%d,%d) %s%S%s %s #xfrom(%s) #yfrom(%s)\n",
                {c.windowX, c.windowY, c.windowWidth, c.windowHeight,
                 Choose(bitmap, u"#bitmap(", u""), c.windowBitmap, Choose(bitmap, u")", u""),
                 Choose(c.windowBitmapStretch != 0, u"#stretch", u"#tile"),
                 Choose(c.windowFromRight != 0, u"right", u"left"),
                 Choose(c.windowFromBottom != 0, u"bottom", u"top")});
}
Lines FixedWidth(const C& c) { return Format(u"#fixedwidth(%d)\n", {c.fixedWidth}); }
// Inverted: a shown window writes "#hidewindow" commented out. NoBorder, HideCloseOk and
// MakeIconList invert the same way.
Lines HideWindow(const C& c) { return Choose(c.showWindow != 0, u";#hidewindow\n", u"#hidewindow\n"); }
Lines NoIconBg(const C& c) { return Choose(c.noIconBg != 0, u"#noiconbg\n", u";#noiconbg\n"); }
Lines SkipIcons(const C& c) { return Choose(c.skipIcons != 0, u"#skipicons\n", u";#skipicons\n"); }
Lines Corner(const C& c) {
  static constexpr const char16_t* kCorners[] = {u"#corner(left-top) ", u"#corner(left-bottom) ",
                                                 u"#corner(right-bottom) ", u"#corner(right-top) "};
  // Corner 0, and any value outside 1 to 3, gives left-top. The trailing space and no "\n" leave
  // the line open for the CornerEnd row.
  return c.corner >= 1 && c.corner <= 3 ? kCorners[c.corner] : kCorners[0];
}
// Finishes the corner line; only a cornerForAll of exactly 1 writes "#forall", any other value a
// single space.
Lines CornerEnd(const C& c) { return Format(u"%s\n", {Choose(c.cornerForAll == 1, u"#forall", u" ")}); }
Lines OkModeOs(const C& c) { return Choose(c.okModeOs != 0, u"#okmodeos\n", u";#okmodeos\n"); }
Lines Minimise(const C& c) { return Choose(c.minimise != 0, u"#minimise\n", u";#minimise\n"); }
Lines NoBorder(const C& c) { return Choose(c.windowBorder != 0, u";#noborder\n", u"#noborder\n"); }
Lines NotifySound(const C& c) { return Format(u"#SNotifySound %S\n", {c.notifySound}); }
Lines Delay(const C& c) { return Format(u"#Delay %d\n", {c.startDelay}); }
Lines CloseButton(const C& c) {
  return Format(c.closeButton != 0 ? u"#CloseButton #thmenu(%S) %s %s\n"
                                   : u";#CloseButton #thmenu(%S)  %s  %s\n",
                {c.closeButtonMenu, Choose(c.closeButtonKill == 1, u"", u"#nokill"),
                 Choose(c.closeButtonSystemColour == 1, u"#TRANSPARENTBGCOLOR", u"")});
}
Lines CloseSkin(const C& c) {
  // With no image, a fixed commented-out line with an empty image is written.
  if (c.closeSkinImage.empty()) return u";#closeskin #image()\n";
  return Format(u"#closeskin #image(%S)\n", {c.closeSkinImage});
}
Lines NotGetIcons(const C& c) { return Choose(c.notGetIcons != 0, u"#Notgeticons\n", u";#Notgeticons\n"); }
Lines HideCloseOk(const C& c) { return Choose(c.showCloseOk != 0, u";#hidecloseok\n", u"#hidecloseok\n"); }
Lines Fonts(const C& c) {
  // 'I' gives italic and 'B' gives bold; any other character gives normal.
  const char16_t* type = c.fontType == u'I' ? u"italic" : c.fontType == u'B' ? u"bold" : u"normal";
  return Format(u"#FontName %S\n#FontSize %d\n#FontType %s\n", {c.fontName, c.fontSize, Text(type)});
}
Lines ClearType(const C& c) { return Choose(c.clearType != 0, u"#ClearType\n", u";#ClearType\n"); }
Lines Scroll(const C& c) {
  return Format(u"#Scroll %s %s\n", {Choose(c.scrollLongMenus == 1, u"#Yes", u"#No"),
                                     Choose(c.scrollBack == 1, u"#back", u"")});
}
Lines SaveScreen(const C& c) {
  return Format(u"#Sscreen #delay(%d) #path(%S)\n", {c.sscreenDelay, c.sscreenPath});
}
Lines MakeIconList(const C& c) {
  return Choose(c.makeIconList != 0, u";#nomakeiconlist\n", u"#nomakeiconlist\n");
}
Lines SepLine(const C& c) {
  // The height is written less 2; for example, 5 is written as 3.
  return Format(u"#SepLineHeight %d\n#SepLineOffset %d\n", {Minus(c.sepLineHeight, 2), c.sepLineOffset});
}
Lines Background(const C& c) {
  return Format(u"#Background %S\n#SmallBitmap %s\n",
                {c.background, Choose(c.smallBitmapStretch == 1, u"stretch", u"tile")});
}
Lines Battery(const C& c) {
  // Unless batteryShown is exactly 1, the whole line is commented out. batteryStyle 0 and 1 give
  // digital and graphics, and every other value gives vertical.
  const Text prefix = Choose(c.batteryShown == 1, u"", u";");
  const Text style = c.batteryStyle == 0 ? u"#digital" : c.batteryStyle == 1 ? u"#graphics" : u"#vertical";
  const Text border = Choose(c.batteryBorder != 0, u"", u"#noborder");
  const Text right = Choose(c.batteryFromRight != 0, u"right", u"left");
  const Text bottom = Choose(c.batteryFromBottom != 0, u"bottom", u"top");
  // The #thmenu part appears only when a tap-hold menu is set.
  if (c.batteryTapHoldMenu.empty()) {
    return Format(
        u"%s#Battery(%d,%d,%d,%d) #menu(%S) %s %s #fontsize(%d) #xfrom(%s) #yfrom(%s) "
        u"#interval(%d) #bitemplate(%S)\n",
        {prefix, c.batteryX, c.batteryY, c.batteryWidth, c.batteryHeight, c.batteryMenu, style,
         border, c.batteryFontSize, right, bottom, c.batteryInterval, c.batteryTemplate});
  }
  return Format(
      u"%s#Battery(%d,%d,%d,%d) #menu(%S) #thmenu(%S) %s %s #fontsize(%d)  #xfrom(%s) #yfrom(%s) "
      u"#interval(%d) #bitemplate(%S)\n",
      {prefix, c.batteryX, c.batteryY, c.batteryWidth, c.batteryHeight, c.batteryMenu,
       c.batteryTapHoldMenu, style, border, c.batteryFontSize, right, bottom, c.batteryInterval,
       c.batteryTemplate});
}
Lines IconsPanel(const C& c) {
  return Format(u"#iconspanel(%d) #x(%d) #y(%d) #w(%d) #h(%d) #xfrom(%s) #yfrom(%s) %s\n",
                {c.iconsPanel, c.iconsPanelX, c.iconsPanelY, c.iconsPanelWidth, c.iconsPanelHeight,
                 Choose(c.iconsPanelFromRight != 0, u"right", u"left"),
                 Choose(c.iconsPanelFromBottom != 0, u"bottom", u"top"),
                 Choose(c.iconsPanelBorder == 1, u"#border", u"#noborder")});
}
Lines Trays(const C& c) {
  Lines out;
  // One line per tray slot. A slot with an empty command is commented out, yet its icon is still
  // written.
  for (int i = 0; i < kTraySlots; ++i) {
    out += Format(u"%s#Tray #cmd(%S) #icon(%S)\n",
                  {Choose(!c.trayCommand[i].empty(), u"", u";"), c.trayCommand[i], c.trayIcon[i]});
  }
  return out;
}
Lines TopNums(const C& c) { return Format(u"#topnums %d\n", {c.topNums}); }
Lines DateFormat(const C& c) { return Format(u"#dateformat(%S)\n", {c.dateFormat}); }
Lines TimeFormat(const C& c) { return Format(u"#timeformat(%S)\n", {c.timeFormat}); }

// The member pointer is a template argument, so each colour row gets its own function. The
// capture-less lambdas convert to LineFn.
template <Colour C::*Field>
Lines ColourLine(const C& c, const char16_t* format) {
  return Format(format, {Colours(c.*Field)});
}
#define ZL_COLOUR_ROW(field, keyword) \
  [](const C& c) { return ColourLine<&C::field>(c, u"#" keyword " %S\n"); }

// The file, row by row.
const Row kRows[] = {
    {0, Fixed},                 // 1
    {20448, nullptr},           // 2
    {0, MenuLine},              // 3
    {20449, nullptr},           // 4
    {0, TapHoldMenu},           // 5
    {20450, nullptr},           // 6
    {0, LanguageLine},          // 7
    {20451, nullptr},           // 8
    {0, Bitmaps},               // 9
    {20452, nullptr},           // 10
    {0, Window},                // 11
    {20453, nullptr},           // 12
    {20526, nullptr},           // 13
    {0, FixedWidth},            // 14
    {0, HideWindow},            // 15
    {20520, nullptr},           // 16
    {0, NoIconBg},              // 17
    {20523, nullptr},           // 18
    {0, SkipIcons},             // 19
    {20489, nullptr},           // 20
    {0, Corner},                // 21
    {0, CornerEnd},             // 22
    {20454, nullptr},           // 23
    {0, OkModeOs},              // 24
    {0, Minimise},              // 25
    {20455, nullptr},           // 26
    {0, NoBorder},              // 27
    {20456, nullptr},           // 28
    {0, NotifySound},           // 29
    {20457, nullptr},           // 30
    {0, Delay},                 // 31
    {20458, nullptr},           // 32
    {0, CloseButton},           // 33
    {20459, nullptr},           // 34
    {0, CloseSkin},             // 35
    {20460, nullptr},           // 36
    {0, NotGetIcons},           // 37
    {20461, nullptr},           // 38
    {0, HideCloseOk},           // 39
    {20462, nullptr},           // 40
    {0, Fonts},                 // 41
    {20463, nullptr},           // 42
    {0, ClearType},             // 43
    {20464, nullptr},           // 44
    {20465, nullptr},           // 45
    {0, Scroll},                // 46
    {20466, nullptr},           // 47
    {0, SaveScreen},            // 48
    {20467, nullptr},           // 49
    {0, MakeIconList},          // 50
    {20468, nullptr},           // 51
    {0, SepLine},               // 52
    {20469, nullptr},           // 53
    {20470, nullptr},           // 54
    {0, Background},            // 55
    {20471, nullptr},           // 56
    {0, Battery},               // 57
    {0, IconsPanel},            // 58
    {20472, nullptr},           // 59
    {0, Trays},                 // 60
    {20473, nullptr},           // 61
    {0, TopNums},               // 62
    {20497, nullptr},           // 63
    {0, DateFormat},            // 64
    {0, TimeFormat},            // 65
    {20474, ZL_COLOUR_ROW(fgColor, "fgcolor")},          // 66
    {20475, ZL_COLOUR_ROW(bgColor, "bgcolor")},          // 67
    {20476, ZL_COLOUR_ROW(spColor, "spcolor")},          // 68
    {20477, ZL_COLOUR_ROW(mfColor, "mfcolor")},          // 69
    {20478, ZL_COLOUR_ROW(wnColor, "wncolor")},          // 70
    {20479, ZL_COLOUR_ROW(htColor, "htcolor")},          // 71
    {20480, ZL_COLOUR_ROW(gtColor, "gtcolor")},          // 72
    {20481, ZL_COLOUR_ROW(slColor, "slcolor")},          // 73
    {20482, ZL_COLOUR_ROW(ibColor, "ibcolor")},          // 74
    {20483, ZL_COLOUR_ROW(bcolorRed, "bcolorred")},      // 75
    {20484, ZL_COLOUR_ROW(bcolorWhite, "bcolorwhite")},  // 76
    {20486, ZL_COLOUR_ROW(bcolorGreen, "bcolorgreen")},  // 77
    {20485, ZL_COLOUR_ROW(bcolorYellow, "bcoloryellow")},  // 78
    {20487, ZL_COLOUR_ROW(bcolorBg, "bcolorbg")},        // 79
    {0, ZL_COLOUR_ROW(ipColor, "ipcolor")},              // 80: no comment
    {20488, ZL_COLOUR_ROW(bcColor, "bccolor")},          // 81
};
#undef ZL_COLOUR_ROW
// Adding or removing a row must change this count.
static_assert(std::size(kRows) == 81);

}  // namespace

Text ConfigurationText(const Configuration& config) {
  Text out;
  for (const Row& row : kRows) {
    // Comments come before the row's line. Each row's output is fitted on its own.
    if (row.comment != 0) out += CommentLines(LookupText(row.comment));
    if (row.line) out += row.line(config).Fitted();
  }
  return out;
}

std::size_t WrittenTextRoom(Configuration& config, Text& field) {
  // The lines as formatted with two different one-character values: the
  // line that differs holds the field.
  auto lines = [&](char16_t probe) {
    // The probe is placed in `field`. Rows read `config`, so they see the probe only when `field`
    // is a member of `config`; the kept value is put back afterwards.
    const Text kept = std::exchange(field, Text(1, probe));
    Text out;
    for (const Row& row : kRows) {
      if (row.line) out += row.line(config).Whole();
    }
    field = kept;
    return out;
  };
  // The two outputs differ only where the field is written, so the first difference lies on its
  // line.
  const Text a = lines(u'a');
  const Text b = lines(u'b');
  const std::size_t at = std::mismatch(a.begin(), a.end(), b.begin()).first - a.begin();
  // No difference means no line holds the field, and kTextCapacity - 1 is returned.
  if (at == a.size()) return kTextCapacity - 1;
  // Searching back from the difference finds the line's start; with no earlier "\n", the line
  // starts at 0.
  const std::size_t start = a.rfind(u'\n', at) == Text::npos ? 0 : a.rfind(u'\n', at) + 1;
  const std::size_t end = std::min(a.find(u'\n', at), a.size());
  // The line length less the one probe character is what the rest of the line takes. Example: a
  // 40-character line gives others = 39, so room = 254 - 39 = 215.
  const std::size_t others = end - start - 1;
  // When the rest of the line already fills the limit, the field has no room and 0 is returned.
  return others >= kLongestWrittenLine ? 0 : kLongestWrittenLine - others;
}

bool SaveConfigurationFile(const Configuration& config, const std::filesystem::path& file) {
  return WriteTextFile(file, ConfigurationText(config));
}

bool SaveConfiguration(const Configuration& config, std::optional<TextView> path) {
  // With no path given, the current file path is used.
  const Text target = path ? Text(*path) : CurrentFilePath();
  // An empty target fails without setting errno here.
  if (target.empty()) return false;
  auto host = CurrentDevice().HostPath(target);
  // A device path with no host path fails with EXDEV and writes nothing.
  if (!host) {
    errno = EXDEV;  // the path leads out of the device
    return false;
  }
  return SaveConfigurationFile(config, *host);
}

}  // namespace zl
