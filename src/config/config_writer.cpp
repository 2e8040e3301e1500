#include "config/config_writer.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>

#include "config/colour.h"
#include "locale/text_lookup.h"
#include "platform/device.h"
#include "platform/files.h"
#include "shell/editor_state.h"

namespace zl {
namespace {

using C = Configuration;

// --- a printf for the rows' format strings ---------------------------------

struct Hex {
  std::uint32_t value;
};
using Arg = std::variant<std::int32_t, Hex, Text>;

// "%d" a signed decimal, "%x" lower-case hexadecimal, "%s" and "%S" a text.
Text Format(TextView format, std::initializer_list<Arg> args) {
  Text out;
  auto next = args.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != u'%' || i + 1 >= format.size()) {
      out += format[i];
      continue;
    }
    const char16_t conversion = format[++i];
    if (conversion == u'%' || next == args.end()) {
      out += conversion == u'%' ? Text(u"%") : Text(u"%") + conversion;
      continue;
    }
    const Arg& arg = *next++;
    std::string number;
    if (const auto* d = std::get_if<std::int32_t>(&arg)) {
      number = std::to_string(*d);
    } else if (const auto* h = std::get_if<Hex>(&arg)) {
      char buffer[16];
      std::snprintf(buffer, sizeof buffer, "%x", static_cast<unsigned>(h->value));
      number = buffer;
    } else {
      out += std::get<Text>(arg);
      continue;
    }
    out += Text(number.begin(), number.end());
  }
  return out;
}

Text Choose(bool condition, const char16_t* yes, const char16_t* no) { return condition ? yes : no; }

Text Colours(Colour c) { return ColourToText(c); }

std::int32_t Minus(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// --- the rows of the file --------------------------------------------------

using LineFn = Text (*)(const C&);

// A row: a comment line looked up by id (0: none), then a line (none: null).
struct Row {
  unsigned comment;
  LineFn line;
};

Text Fixed(const C&) { return u";Zelmor configuration file\n"; }
Text MenuLine(const C& c) { return Format(u"#Menu %S\n", {c.menuFile}); }
Text TapHoldMenu(const C& c) {
  return Format(c.tapHoldMenu.empty() ? u";#thmenu %S\n" : u"#thmenu %S\n", {c.tapHoldMenu});
}
Text LanguageLine(const C& c) { return Format(u"#Language %x\n", {Hex{c.language}}); }
Text Bitmaps(const C& c) { return Format(u"#Bitmaps %S\n", {c.bitmaps}); }
Text Window(const C& c) {
  const bool bitmap = !c.windowBitmap.empty();
  return Format(u"#Window(%d,%d,%d,%d) %s%S%s %s #xfrom(%s) #yfrom(%s)\n",
                {c.windowX, c.windowY, c.windowWidth, c.windowHeight,
                 Choose(bitmap, u"#bitmap(", u""), c.windowBitmap, Choose(bitmap, u")", u""),
                 Choose(c.windowBitmapStretch != 0, u"#stretch", u"#tile"),
                 Choose(c.windowFromRight != 0, u"right", u"left"),
                 Choose(c.windowFromBottom != 0, u"bottom", u"top")});
}
Text FixedWidth(const C& c) { return Format(u"#fixedwidth(%d)\n", {c.fixedWidth}); }
Text HideWindow(const C& c) { return Choose(c.showWindow != 0, u";#hidewindow\n", u"#hidewindow\n"); }
Text NoIconBg(const C& c) { return Choose(c.noIconBg != 0, u"#noiconbg\n", u";#noiconbg\n"); }
Text SkipIcons(const C& c) { return Choose(c.skipIcons != 0, u"#skipicons\n", u";#skipicons\n"); }
Text Corner(const C& c) {
  static constexpr const char16_t* kCorners[] = {u"#corner(left-top) ", u"#corner(left-bottom) ",
                                                 u"#corner(right-bottom) ", u"#corner(right-top) "};
  return c.corner >= 1 && c.corner <= 3 ? kCorners[c.corner] : kCorners[0];
}
Text CornerEnd(const C& c) { return Format(u"%s\n", {Choose(c.cornerForAll == 1, u"#forall", u" ")}); }
Text OkModeOs(const C& c) { return Choose(c.okModeOs != 0, u"#okmodeos\n", u";#okmodeos\n"); }
Text Minimise(const C& c) { return Choose(c.minimise != 0, u"#minimise\n", u";#minimise\n"); }
Text NoBorder(const C& c) { return Choose(c.windowBorder != 0, u";#noborder\n", u"#noborder\n"); }
Text NotifySound(const C& c) { return Format(u"#SNotifySound %S\n", {c.notifySound}); }
Text Delay(const C& c) { return Format(u"#Delay %d\n", {c.startDelay}); }
Text CloseButton(const C& c) {
  return Format(c.closeButton != 0 ? u"#CloseButton #thmenu(%S) %s %s\n"
                                   : u";#CloseButton #thmenu(%S)  %s  %s\n",
                {c.closeButtonMenu, Choose(c.closeButtonKill == 1, u"", u"#nokill"),
                 Choose(c.closeButtonSystemColour == 1, u"#TRANSPARENTBGCOLOR", u"")});
}
Text CloseSkin(const C& c) {
  if (c.closeSkinImage.empty()) return u";#closeskin #image()\n";
  return Format(u"#closeskin #image(%S)\n", {c.closeSkinImage});
}
Text NotGetIcons(const C& c) { return Choose(c.notGetIcons != 0, u"#Notgeticons\n", u";#Notgeticons\n"); }
Text HideCloseOk(const C& c) { return Choose(c.showCloseOk != 0, u";#hidecloseok\n", u"#hidecloseok\n"); }
Text Fonts(const C& c) {
  const char16_t* type = c.fontType == u'I' ? u"italic" : c.fontType == u'B' ? u"bold" : u"normal";
  return Format(u"#FontName %S\n#FontSize %d\n#FontType %s\n", {c.fontName, c.fontSize, Text(type)});
}
Text ClearType(const C& c) { return Choose(c.clearType != 0, u"#ClearType\n", u";#ClearType\n"); }
Text Scroll(const C& c) {
  return Format(u"#Scroll %s %s\n", {Choose(c.scrollLongMenus == 1, u"#Yes", u"#No"),
                                     Choose(c.scrollBack == 1, u"#back", u"")});
}
Text SaveScreen(const C& c) {
  return Format(u"#Sscreen #delay(%d) #path(%S)\n", {c.sscreenDelay, c.sscreenPath});
}
Text MakeIconList(const C& c) {
  return Choose(c.makeIconList != 0, u";#nomakeiconlist\n", u"#nomakeiconlist\n");
}
Text SepLine(const C& c) {
  return Format(u"#SepLineHeight %d\n#SepLineOffset %d\n", {Minus(c.sepLineHeight, 2), c.sepLineOffset});
}
Text Background(const C& c) {
  return Format(u"#Background %S\n#SmallBitmap %s\n",
                {c.background, Choose(c.smallBitmapStretch == 1, u"stretch", u"tile")});
}
Text Battery(const C& c) {
  const Text prefix = Choose(c.batteryShown == 1, u"", u";");
  const Text style = c.batteryStyle == 0 ? u"#digital" : c.batteryStyle == 1 ? u"#graphics" : u"#vertical";
  const Text border = Choose(c.batteryBorder != 0, u"", u"#noborder");
  const Text right = Choose(c.batteryFromRight != 0, u"right", u"left");
  const Text bottom = Choose(c.batteryFromBottom != 0, u"bottom", u"top");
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
Text IconsPanel(const C& c) {
  return Format(u"#iconspanel(%d) #x(%d) #y(%d) #w(%d) #h(%d) #xfrom(%s) #yfrom(%s) %s\n",
                {c.iconsPanel, c.iconsPanelX, c.iconsPanelY, c.iconsPanelWidth, c.iconsPanelHeight,
                 Choose(c.iconsPanelFromRight != 0, u"right", u"left"),
                 Choose(c.iconsPanelFromBottom != 0, u"bottom", u"top"),
                 Choose(c.iconsPanelBorder == 1, u"#border", u"#noborder")});
}
Text Trays(const C& c) {
  Text out;
  for (int i = 0; i < kTraySlots; ++i) {
    out += Format(u"%s#Tray #cmd(%S) #icon(%S)\n",
                  {Choose(!c.trayCommand[i].empty(), u"", u";"), c.trayCommand[i], c.trayIcon[i]});
  }
  return out;
}
Text TopNums(const C& c) { return Format(u"#topnums %d\n", {c.topNums}); }
Text DateFormat(const C& c) { return Format(u"#dateformat(%S)\n", {c.dateFormat}); }
Text TimeFormat(const C& c) { return Format(u"#timeformat(%S)\n", {c.timeFormat}); }

template <Colour C::*Field>
Text ColourLine(const C& c, const char16_t* format) {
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
static_assert(std::size(kRows) == 81);

}  // namespace

Text ConfigurationText(const Configuration& config) {
  Text out;
  for (const Row& row : kRows) {
    if (row.comment != 0) out += u";" + LookupText(row.comment) + u"\n";
    if (row.line) out += row.line(config);
  }
  return out;
}

bool SaveConfigurationFile(const Configuration& config, const std::filesystem::path& file) {
  return WriteTextFile(file, ConfigurationText(config));
}

bool SaveConfiguration(const Configuration& config, std::optional<TextView> path) {
  const Text target = path ? Text(*path) : Editor().currentFile;
  if (target.empty()) return false;
  auto host = CurrentDevice().HostPath(target);
  if (!host) return false;
  return SaveConfigurationFile(config, *host);
}

}  // namespace zl
