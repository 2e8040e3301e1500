#include "config/configuration.h"

#include "config/colour.h"

namespace zl {

// What the platform would report for highlighted text; the desktop has no
// such colour scheme, so it is fixed.
inline constexpr Colour kHighlightTextColour = 0xFFFFFF;

void SetDefaults(Configuration& c) {
  c.fontSize = 10;
  c.batteryFontSize = 9;
  c.fontType = u'B';
  c.fontName = u"Tahoma";
  c.batteryMenu.clear();
  c.windowBitmap.clear();
  c.fgColor = 0x000000;
  c.bgColor = 0xFFFFFF;
  c.slColor = 0xFFC800;
  c.gtColor = 0x808080;
  c.htColor = kHighlightTextColour;
  c.wnColor = 0x000080;
  c.mfColor = 0xC8FFFF;
  c.ibColor = 0xC6C6C6;
  c.spColor = 0xFFFFFFFF;
  c.bcColor = SystemColour(8);
  c.ipColor = 0xFF0000;
  c.hideFileTypes = 1;
  c.showWindow = 1;
  c.makeIconList = 1;
  c.windowX = 1;
  c.windowY = 1;
  c.windowWidth = 8;
  c.windowHeight = 8;
  c.windowFromBottom = 0;
  c.windowFromRight = 0;
  c.batteryX = 27;
  c.batteryY = 0;
  c.batteryWidth = 86;
  c.batteryHeight = 8;
  c.batteryBorder = 1;
  c.batteryFromRight = 0;
  c.batteryFromBottom = 0;
  c.iconsPanel = 0;
  c.iconsPanelX = 70;
  c.iconsPanelY = 2;
  c.iconsPanelWidth = 200;
  c.iconsPanelHeight = 16;
  c.iconsPanelBorder = 0;
  // iconsPanelFromRight and iconsPanelFromBottom keep their values.
  c.bcolorGreen = 0x00FF00;
  c.bcolorWhite = 0xC8FFFF;
  c.bcolorYellow = 0x00FFFF;
  c.bcolorRed = 0x0000FF;
  c.bcolorBg = 0xFF0000;
  c.batteryShown = 0;
  c.windowBorder = 1;
  c.clearType = 0;
  c.startDelay = 0;
  c.topNums = 10;
  c.batteryStyle = 0;
  c.minimise = 0;
  c.language = 0;
  for (auto& t : c.trayCommand) t.clear();
  for (auto& t : c.trayIcon) t.clear();
  c.trayCount = 0;
  c.sepLineOffset = 4;
  c.sepLineHeight = 3;
  c.smallBitmapStretch = 0;
  c.windowBitmapStretch = 1;
  c.closeButton = 0;
  c.notGetIcons = 0;
  c.okModeOs = 0;
  c.showCloseOk = 1;
  c.closeButtonKill = 1;
  c.scrollLongMenus = 0;
  c.scrollBack = 1;
  c.corner = 0;
  c.cornerForAll = 0;
  c.closeButtonSystemColour = 1;
  c.noIconBg = 0;
  c.skipIcons = 0;
  c.fixedWidth = 0;
  c.closeSkinImage.clear();
  c.tapHoldMenu.clear();
  c.batteryTapHoldMenu.clear();
  c.closeButtonMenu.clear();
  c.bitmaps = u"defbitmaps";
  c.notifySound = u"\\WINDOWS\\Infend.wav";
  c.sscreenPath.clear();
  c.sscreenDelay = 0;
  c.dateFormat = u"dd/MM/yyyy";
  c.timeFormat = u"HH:mm";
  c.batteryTemplate = u"#IB%";
  c.batteryInterval = 0;
  c.background.clear();
  // menuFile keeps its value.
}

Configuration DefaultConfiguration() {
  Configuration config;
  SetDefaults(config);
  return config;
}

Configuration& Config() {
  static Configuration config = DefaultConfiguration();
  return config;
}

Text& CurrentFilePath() {
  static Text path;
  return path;
}

}  // namespace zl
