// Where a preview of the device's screen opens on the desktop: as a window
// of its own beside the editor's window, never over it while the screen
// has room for both. The settings editor's live preview and the menu
// editor's Preview both open here.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace zl::ui {

// Between the editor's frame and the preview's.
inline constexpr int kPreviewGap = 8;

// The top-left corner of a frame of `size` beside the frame `editor`,
// within `available` (the screen less its panels): right of the editor
// when it fits there, else left of it; when it fits on neither side,
// against the edge of the screen on the side with more room. Level with
// the editor's top, moved up (not above the screen's top) to fit.
QPoint PlaceBeside(const QRect& editor, QSize size, const QRect& available);

// The preview's frame: the device's screen at the same size in inches on
// the desktop (96 pixels to the logical inch), its status line, and the
// window frame `editor` has.
QSize PreviewFrameSize(const QWidget& editor);

// Where the preview of `editor`'s work opens.
QPoint PreviewPlace(const QWidget& editor);

}  // namespace zl::ui
