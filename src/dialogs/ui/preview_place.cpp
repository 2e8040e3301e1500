/*
 * Computes where, and how large, the window previewing the device's screen opens next to the
 * editor.
 */
#include "dialogs/ui/preview_place.h"

#include <QFontMetrics>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "platform/device.h"
#include "platform/device_screen.h"

namespace zl::ui {

QPoint PlaceBeside(const QRect& editor, QSize size, const QRect& available) {
  const int right = editor.right() + 1 + kPreviewGap;
  const int left = editor.left() - kPreviewGap - size.width();
  int x = 0;
  // right() is inclusive, hence the +1: a 100-wide frame beside an editor ending at x=499 starts
  // at 508 and fits when available.right() is at least 607.
  if (right + size.width() <= available.right() + 1) {
    x = right;
  } else if (left >= available.left()) {
    x = left;
  } else if (available.right() - editor.right() >= editor.left() - available.left()) {
    x = std::max(available.left(), available.right() + 1 - size.width());
  } else {
    x = available.left();
  }
  const int y = std::max(available.top(), std::min(editor.top(), available.bottom() + 1 - size.height()));
  return {x, y};
}

QSize PreviewFrameSize(const QWidget& editor) {
  Device& device = CurrentDevice();
  LoadDeviceScreen(device);
  const DeviceScreen& screen = device.screen;
  // The dpi is clamped to 1 so a zero value never divides; a 480-pixel screen at 192 dpi becomes
  // 240 desktop pixels.
  const int dpi = std::max(screen.dpi, 1);
  const QSize frame = editor.frameGeometry().size() - editor.geometry().size();
  const int statusLine = QFontMetrics(editor.font()).lineSpacing() + 8;
  return QSize(screen.width * 96 / dpi, screen.height * 96 / dpi + statusLine) + frame;
}

QPoint PreviewPlace(const QWidget& editor) {
  const QWidget& window = *editor.window();
  return PlaceBeside(window.frameGeometry(), PreviewFrameSize(window), window.screen()->availableGeometry());
}

}  // namespace zl::ui
