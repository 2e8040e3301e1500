// Paints the device screen as the menu program shows it, in device pixels:
// the desktop, the task bar, the indicator, the activation area and the open
// menus. Works on any QPainter (a window, an image), so pictures can be
// made without a display.
#pragma once

#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QString>

#include "zelmor/ui/screen_state.h"

namespace zl::zelmor::ui {

// Colours of what the configuration does not colour: the desktop behind
// everything and the task bar across the top.
inline const QColor kDesktopColour(64, 92, 128);
inline const QColor kTaskBarColour(16, 32, 64);

// Stand-in levels of the indicator, in percent: battery, program memory,
// file memory, storage cards.
inline constexpr int kBatteryLevel = 100;
inline constexpr int kProgramMemoryLevel = 60;
inline constexpr int kFileMemoryLevel = 80;
inline constexpr int kCardLevel = 20;

struct PaintOptions {
  // The moment the clock and the date show; now when not set.
  QDateTime moment;
  // Whether the clock and the date are drawn at all.
  bool clock = true;
};

void PaintScreen(QPainter& painter, ScreenState& state, const PaintOptions& options = {});
// The screen as an image of the device's size.
QImage RenderScreen(ScreenState& state, const PaintOptions& options = {});

// Where the date stands: a line on the desktop below the task bar, as the
// today screen shows it.
QRect DateLinePlace(const Screen& screen);

// Parts, for the painter and its tests.
void PaintIndicator(QPainter& painter, const Configuration& config, const QRect& rect, int dpi);
void PaintMenu(QPainter& painter, ScreenState& state, const MenuView& view);
void PaintCloseButton(QPainter& painter, ScreenState& state);
void PaintTray(QPainter& painter, ScreenState& state);
void PaintTaskPanel(QPainter& painter, ScreenState& state);

// The indicator's digital text: the template with its macros filled in
// from the stand-in levels ("#IB" battery, "#IP" program memory, "#IF" file
// memory, "#IS[card]" a card, the two characters "\n" a new line).
QString IndicatorText(const Text& batteryTemplate);

}  // namespace zl::zelmor::ui
