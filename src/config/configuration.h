// The configuration object: every setting of the menu program that the
// configuration file (*.zcf) carries. One instance lives for the whole run
// (Config()); the reader fills it, the settings pages edit it field by field
// and the writer turns it back into a file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/text.h"

namespace zl {

// 0x00BBGGRR: red in the lowest byte; the top byte is not part of the colour.
using Colour = std::uint32_t;

// Capacities of the text fields in UTF-16 units, terminator included: a
// field holds at most capacity - 1 characters, and whatever writes it cuts
// there (Truncated in src/platform/text.h).
inline constexpr std::size_t kTextCapacity = 260;
inline constexpr std::size_t kShortTextCapacity = 80;  // dateFormat, timeFormat
inline constexpr int kTraySlots = 8;

// Fields in declaration order. Flags are 32-bit integers; 0 is off, 1 is on,
// and the reader and writer say which other values count as on.
struct Configuration {
  std::int32_t fontSize = 0;
  std::int32_t batteryFontSize = 0;
  char16_t fontType = 0;  // 'N' normal, 'B' bold, 'I' italic
  Text fontName;
  Text batteryMenu;
  Text windowBitmap;
  Colour fgColor = 0;
  Colour bgColor = 0;
  Colour slColor = 0;
  Colour gtColor = 0;
  Colour htColor = 0;
  Colour wnColor = 0;
  Colour mfColor = 0;
  Colour ibColor = 0;
  Colour spColor = 0;
  Colour bcColor = 0;
  Colour ipColor = 0;
  std::int32_t hideFileTypes = 0;
  std::int32_t showWindow = 0;
  std::int32_t makeIconList = 0;
  std::int32_t windowX = 0;
  std::int32_t windowY = 0;
  std::int32_t windowWidth = 0;
  std::int32_t windowHeight = 0;
  std::int32_t windowFromBottom = 0;
  std::int32_t windowFromRight = 0;
  std::int32_t batteryX = 0;
  std::int32_t batteryY = 0;
  std::int32_t batteryWidth = 0;
  std::int32_t batteryHeight = 0;
  std::int32_t batteryBorder = 0;
  std::int32_t batteryFromRight = 0;
  std::int32_t batteryFromBottom = 0;
  std::int32_t iconsPanel = 0;
  std::int32_t iconsPanelX = 0;
  std::int32_t iconsPanelY = 0;
  std::int32_t iconsPanelWidth = 0;
  std::int32_t iconsPanelHeight = 0;
  std::int32_t iconsPanelBorder = 0;
  std::int32_t iconsPanelFromRight = 0;   // not reset by loading
  std::int32_t iconsPanelFromBottom = 0;  // not reset by loading
  Colour bcolorGreen = 0;
  Colour bcolorWhite = 0;
  Colour bcolorYellow = 0;
  Colour bcolorRed = 0;
  Colour bcolorBg = 0;
  std::int32_t batteryShown = 0;
  std::int32_t windowBorder = 0;
  std::int32_t clearType = 0;
  std::int32_t startDelay = 0;
  std::int32_t topNums = 0;
  std::int32_t batteryStyle = 0;  // 0 digital, 1 horizontal graphics, 2 vertical graphics
  std::int32_t minimise = 0;
  std::uint32_t language = 0;
  std::array<Text, kTraySlots> trayCommand;
  std::array<Text, kTraySlots> trayIcon;
  std::int32_t trayCount = 0;  // reader's working state: slots filled so far
  std::int32_t sepLineOffset = 0;
  std::int32_t sepLineHeight = 0;  // stored plus 2: the file shows 2 less
  std::int32_t smallBitmapStretch = 0;
  std::int32_t windowBitmapStretch = 0;
  std::int32_t closeButton = 0;
  std::int32_t notGetIcons = 0;
  std::int32_t okModeOs = 0;
  std::int32_t showCloseOk = 0;
  std::int32_t closeButtonKill = 0;
  std::int32_t scrollLongMenus = 0;
  std::int32_t scrollBack = 0;
  std::int32_t corner = 0;  // 0 left-top, 1 left-bottom, 2 right-bottom, 3 right-top
  std::int32_t cornerForAll = 0;
  std::int32_t closeButtonSystemColour = 0;
  std::int32_t noIconBg = 0;
  std::int32_t skipIcons = 0;
  std::int32_t fixedWidth = 0;
  Text closeSkinImage;
  Text tapHoldMenu;
  Text batteryTapHoldMenu;
  Text closeButtonMenu;
  Text bitmaps;
  Text notifySound;
  Text sscreenPath;
  std::int32_t sscreenDelay = 0;
  Text dateFormat;  // short text
  Text timeFormat;  // short text
  Text batteryTemplate;
  std::int32_t batteryInterval = 0;
  Text background;
  Text menuFile;  // not reset by loading

  bool operator==(const Configuration&) const = default;
};

// Puts every field to its default, except menuFile, iconsPanelFromRight and
// iconsPanelFromBottom, which keep their values.
void SetDefaults(Configuration& config);

// A configuration as at program start: SetDefaults on a zeroed object.
Configuration DefaultConfiguration();

// The configuration object of the process, created holding the defaults on
// first use. bcColor's default comes from the device's registry, so the
// first use belongs after the current device has been set.
Configuration& Config();

// The path of the configuration file being edited, a device path; empty
// means none. It is kept beside the configuration object but is neither part
// of the file nor of the reset. The editor-wide state shows it as
// Editor().currentFile.
Text& CurrentFilePath();

}  // namespace zl
