// Every field of the configuration object declared once: its member, its
// name (zelmorctl's and the diagnostics'), its value form, the directive that
// carries it, its default and the comment the writer puts above its line.
// The field table (config_fields.h), the defaults (SetDefaults) and the
// reader's keyword table take these facts from here; the writer's line table
// keeps the exact lines of the file.
#pragma once

#include <array>
#include <cstdint>
#include <variant>

#include "config/colour.h"
#include "config/configuration.h"

namespace zl {

enum class FieldForm {
  Integer,    // decimal; flags too
  Colour,     // 0x%08X; also set as "r,g,b"
  Hex,        // 0x%04x (language)
  Character,  // one character
  Text,       // at most 259 characters
  ShortText,  // at most 79 characters
};

// One slot of trayCommand or trayIcon.
struct TraySlotRef {
  std::array<Text, kTraySlots> Configuration::*field;  // not "slots", which Qt code defines as a word of its own
  int index;
};

using FieldRef = std::variant<std::int32_t Configuration::*, std::uint32_t Configuration::*,
                              char16_t Configuration::*, Text Configuration::*, TraySlotRef>;

// A field's default: a number (a character for fontType), a text, a value
// computed when the defaults are set, or none: the field keeps its value.
struct FieldDefault {
  std::int64_t number = 0;
  const char16_t* text = nullptr;
  Colour (*computed)() = nullptr;
  bool kept = false;
};

constexpr FieldDefault Number(std::int64_t n) { return {.number = n}; }
constexpr FieldDefault Words(const char16_t* text) { return {.text = text}; }
constexpr FieldDefault Computed(Colour (*computed)()) { return {.computed = computed}; }
constexpr FieldDefault Kept() { return {.kept = true}; }

struct FieldDeclaration {
  const char* name;  // the member's name; tray slots expand to "trayCommand[1]".."trayIcon[8]"
  FieldForm form;
  FieldRef ref;      // a tray array is declared once, with slot 0
  // The directive that carries the field, as the writer writes it; a field
  // written inside another's line names that line's directive ("#Battery").
  const char16_t* keyword;
  FieldDefault value;
  unsigned comment;  // string-table id of the comment line above its line; 0: none
};

// What the platform would report for highlighted text; the desktop has no
// such colour scheme, so it is fixed.
inline constexpr Colour kHighlightTextColour = 0xFFFFFF;

#define ZL_FIELD(member, form, keyword, value, comment) \
  FieldDeclaration { #member, FieldForm::form, &Configuration::member, keyword, value, comment }

// In declaration order of the members.
inline constexpr FieldDeclaration kFieldDeclarations[] = {
    ZL_FIELD(fontSize, Integer, u"#FontSize", Number(10), 20462),
    ZL_FIELD(batteryFontSize, Integer, u"#Battery", Number(9), 20471),
    ZL_FIELD(fontType, Character, u"#FontType", Number(u'B'), 20462),
    ZL_FIELD(fontName, Text, u"#FontName", Words(u"Tahoma"), 20462),
    ZL_FIELD(batteryMenu, Text, u"#Battery", Words(u""), 20471),
    ZL_FIELD(windowBitmap, Text, u"#Window", Words(u""), 20452),
    ZL_FIELD(fgColor, Colour, u"#fgcolor", Number(0x000000), 20474),
    ZL_FIELD(bgColor, Colour, u"#bgcolor", Number(0xFFFFFF), 20475),
    ZL_FIELD(slColor, Colour, u"#slcolor", Number(0xFFC800), 20481),
    ZL_FIELD(gtColor, Colour, u"#gtcolor", Number(0x808080), 20480),
    ZL_FIELD(htColor, Colour, u"#htcolor", Number(kHighlightTextColour), 20479),
    ZL_FIELD(wnColor, Colour, u"#wncolor", Number(0x000080), 20478),
    ZL_FIELD(mfColor, Colour, u"#mfcolor", Number(0xC8FFFF), 20477),
    ZL_FIELD(ibColor, Colour, u"#ibcolor", Number(0xC6C6C6), 20482),
    ZL_FIELD(spColor, Colour, u"#spcolor", Number(0xFFFFFFFF), 20476),
    ZL_FIELD(bcColor, Colour, u"#bccolor", Computed([] { return SystemColour(8); }), 20488),
    ZL_FIELD(ipColor, Colour, u"#ipcolor", Number(0xFF0000), 0),
    ZL_FIELD(hideFileTypes, Integer, u"#DisplayFileType", Number(1), 0),
    ZL_FIELD(showWindow, Integer, u"#hidewindow", Number(1), 20453),
    ZL_FIELD(makeIconList, Integer, u"#nomakeiconlist", Number(1), 20467),
    ZL_FIELD(windowX, Integer, u"#Window", Number(1), 20452),
    ZL_FIELD(windowY, Integer, u"#Window", Number(1), 20452),
    ZL_FIELD(windowWidth, Integer, u"#Window", Number(8), 20452),
    ZL_FIELD(windowHeight, Integer, u"#Window", Number(8), 20452),
    ZL_FIELD(windowFromBottom, Integer, u"#Window", Number(0), 20452),
    ZL_FIELD(windowFromRight, Integer, u"#Window", Number(0), 20452),
    ZL_FIELD(batteryX, Integer, u"#Battery", Number(27), 20471),
    ZL_FIELD(batteryY, Integer, u"#Battery", Number(0), 20471),
    ZL_FIELD(batteryWidth, Integer, u"#Battery", Number(86), 20471),
    ZL_FIELD(batteryHeight, Integer, u"#Battery", Number(8), 20471),
    ZL_FIELD(batteryBorder, Integer, u"#Battery", Number(1), 20471),
    ZL_FIELD(batteryFromRight, Integer, u"#Battery", Number(0), 20471),
    ZL_FIELD(batteryFromBottom, Integer, u"#Battery", Number(0), 20471),
    ZL_FIELD(iconsPanel, Integer, u"#iconspanel", Number(0), 0),
    ZL_FIELD(iconsPanelX, Integer, u"#iconspanel", Number(70), 0),
    ZL_FIELD(iconsPanelY, Integer, u"#iconspanel", Number(2), 0),
    ZL_FIELD(iconsPanelWidth, Integer, u"#iconspanel", Number(200), 0),
    ZL_FIELD(iconsPanelHeight, Integer, u"#iconspanel", Number(16), 0),
    ZL_FIELD(iconsPanelBorder, Integer, u"#iconspanel", Number(0), 0),
    ZL_FIELD(iconsPanelFromRight, Integer, u"#iconspanel", Kept(), 0),
    ZL_FIELD(iconsPanelFromBottom, Integer, u"#iconspanel", Kept(), 0),
    ZL_FIELD(bcolorGreen, Colour, u"#bcolorgreen", Number(0x00FF00), 20486),
    ZL_FIELD(bcolorWhite, Colour, u"#bcolorwhite", Number(0xC8FFFF), 20484),
    ZL_FIELD(bcolorYellow, Colour, u"#bcoloryellow", Number(0x00FFFF), 20485),
    ZL_FIELD(bcolorRed, Colour, u"#bcolorred", Number(0x0000FF), 20483),
    ZL_FIELD(bcolorBg, Colour, u"#bcolorbg", Number(0xFF0000), 20487),
    ZL_FIELD(batteryShown, Integer, u"#Battery", Number(0), 20471),
    ZL_FIELD(windowBorder, Integer, u"#noborder", Number(1), 20455),
    ZL_FIELD(clearType, Integer, u"#ClearType", Number(0), 20463),
    ZL_FIELD(startDelay, Integer, u"#Delay", Number(0), 20457),
    ZL_FIELD(topNums, Integer, u"#topnums", Number(10), 20473),
    ZL_FIELD(batteryStyle, Integer, u"#Battery", Number(0), 20471),
    ZL_FIELD(minimise, Integer, u"#minimise", Number(0), 0),
    ZL_FIELD(language, Hex, u"#Language", Number(0), 20450),
    FieldDeclaration{"trayCommand", FieldForm::Text, TraySlotRef{&Configuration::trayCommand, 0}, u"#Tray",
                     Words(u""), 20472},
    FieldDeclaration{"trayIcon", FieldForm::Text, TraySlotRef{&Configuration::trayIcon, 0}, u"#Tray",
                     Words(u""), 20472},
    ZL_FIELD(trayCount, Integer, u"#Tray", Number(0), 0),
    ZL_FIELD(sepLineOffset, Integer, u"#SepLineOffset", Number(4), 20468),
    ZL_FIELD(sepLineHeight, Integer, u"#SepLineHeight", Number(3), 20468),
    ZL_FIELD(smallBitmapStretch, Integer, u"#SmallBitmap", Number(0), 20470),
    ZL_FIELD(windowBitmapStretch, Integer, u"#Window", Number(1), 20452),
    ZL_FIELD(closeButton, Integer, u"#CloseButton", Number(0), 20458),
    ZL_FIELD(notGetIcons, Integer, u"#Notgeticons", Number(0), 20460),
    ZL_FIELD(okModeOs, Integer, u"#okmodeos", Number(0), 20454),
    ZL_FIELD(showCloseOk, Integer, u"#hidecloseok", Number(1), 20461),
    ZL_FIELD(closeButtonKill, Integer, u"#CloseButton", Number(1), 20458),
    ZL_FIELD(scrollLongMenus, Integer, u"#Scroll", Number(0), 20464),
    ZL_FIELD(scrollBack, Integer, u"#Scroll", Number(1), 20465),
    ZL_FIELD(corner, Integer, u"#corner", Number(0), 20489),
    ZL_FIELD(cornerForAll, Integer, u"#corner", Number(0), 20489),
    ZL_FIELD(closeButtonSystemColour, Integer, u"#CloseButton", Number(1), 20458),
    ZL_FIELD(noIconBg, Integer, u"#noiconbg", Number(0), 20520),
    ZL_FIELD(skipIcons, Integer, u"#skipicons", Number(0), 20523),
    ZL_FIELD(fixedWidth, Integer, u"#fixedwidth", Number(0), 20526),
    ZL_FIELD(closeSkinImage, Text, u"#closeskin", Words(u""), 20459),
    ZL_FIELD(tapHoldMenu, Text, u"#thmenu", Words(u""), 20449),
    ZL_FIELD(batteryTapHoldMenu, Text, u"#Battery", Words(u""), 20471),
    ZL_FIELD(closeButtonMenu, Text, u"#CloseButton", Words(u""), 20458),
    ZL_FIELD(bitmaps, Text, u"#Bitmaps", Words(u"defbitmaps"), 20451),
    ZL_FIELD(notifySound, Text, u"#SNotifySound", Words(u"\\WINDOWS\\Infend.wav"), 20456),
    ZL_FIELD(sscreenPath, Text, u"#Sscreen", Words(u""), 20466),
    ZL_FIELD(sscreenDelay, Integer, u"#Sscreen", Number(0), 20466),
    ZL_FIELD(dateFormat, ShortText, u"#dateformat", Words(u"dd/MM/yyyy"), 20497),
    ZL_FIELD(timeFormat, ShortText, u"#timeformat", Words(u"HH:mm"), 20497),
    ZL_FIELD(batteryTemplate, Text, u"#Battery", Words(u"#IB%"), 20471),
    ZL_FIELD(batteryInterval, Integer, u"#Battery", Number(0), 20471),
    ZL_FIELD(background, Text, u"#Background", Words(u""), 20469),
    ZL_FIELD(menuFile, Text, u"#Menu", Kept(), 20448),
};

#undef ZL_FIELD

// The directive that carries a member, for tables built at compile time (the
// reader's keywords); a member that is not declared does not compile.
template <class T>
constexpr TextView KeywordOf(T Configuration::*member) {
  for (const FieldDeclaration& field : kFieldDeclarations) {
    // std::get rather than std::get_if: the sanitizers' null check on a
    // pointer is no constant expression.
    if (std::holds_alternative<T Configuration::*>(field.ref) && std::get<T Configuration::*>(field.ref) == member) {
      return field.keyword;
    }
  }
  throw "the member has no field declaration";
}

constexpr TextView KeywordOf(std::array<Text, kTraySlots> Configuration::*tray) {
  for (const FieldDeclaration& field : kFieldDeclarations) {
    if (std::holds_alternative<TraySlotRef>(field.ref) && std::get<TraySlotRef>(field.ref).field == tray) {
      return field.keyword;
    }
  }
  throw "the member has no field declaration";
}

}  // namespace zl
