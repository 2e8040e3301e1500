/*
 * Clears the title the X11 window manager shows for a top-level window whose Qt title is empty. It
 * does this by replacing both name properties of the native window with zero-length values. For
 * other platforms, and for windows without a native handle, it does nothing.
 */
#include "dialogs/ui/window_title.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>
#endif

namespace zl::ui {

#if QT_CONFIG(xcb)
namespace {

// Looks up an atom by name and creates it if needed, since only_if_exists is 0. It returns
// XCB_ATOM_NONE when the server gives no reply.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
      nullptr);
  if (!reply) return XCB_ATOM_NONE;
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

}  // namespace
#endif

void KeepEmptyTitleEmpty(QWidget& window) {
  if (!window.windowTitle().isEmpty() || !window.isWindow()) return;
  QWindow* handle = window.windowHandle();
  // Without a platform window there is no X window id to write to.
  if (!handle || !handle->handle()) return;
#if QT_CONFIG(xcb)
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return;
  xcb_connection_t* connection = x11->connection();
  const auto id = static_cast<xcb_window_t>(handle->winId());
  // Both the modern and the old name property: window managers read either.
  const std::array<std::pair<xcb_atom_t, xcb_atom_t>, 2> names{{
      {Atom(connection, "_NET_WM_NAME"), Atom(connection, "UTF8_STRING")},
      {XCB_ATOM_WM_NAME, XCB_ATOM_STRING},
  }};
  for (const auto& [property, type] : names) {
    if (property == XCB_ATOM_NONE || type == XCB_ATOM_NONE) continue;
    // Format 8 with length 0 replaces the property with empty data.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, property, type, 8, 0, nullptr);
  }
  // Sends the queued requests to the server at once.
  xcb_flush(connection);
#endif
}

}  // namespace zl::ui
