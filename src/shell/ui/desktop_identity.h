// The name under which the desktop knows a program. Its desktop entry's id
// (for example "org.zelmor.zlmcfg") is also the window class on X11 and the
// app_id on Wayland, so that docks and task bars match the windows to their
// launcher, and the windows carry the icon installed under that name.
#pragma once

#include <QIcon>
#include <QString>

class QGuiApplication;

namespace zl::ui {

// The desktop entries' names (without ".desktop").
inline const QString kEditorDesktopId = QStringLiteral("org.zelmor.zlmcfg");
inline const QString kZelmorDesktopId = QStringLiteral("org.zelmor.zelmor");

// Call before the first window is created: the window class is read once.
// No display name is set, since Qt would append it to every window title.
void SetDesktopIdentity(QGuiApplication& app, const QString& desktopId, const QString& applicationDir);
// The same, but the icon is read and given to the windows just after the
// first window has been shown: decoding its images at every size does not
// hold up the first picture, and the window gets its icon as a property
// change, as every window manager follows.
void SetDesktopIdentityOnceShown(QGuiApplication& app, const QString& desktopId, const QString& applicationDir);
// The names alone, for a run that shows no window (a picture drawn to a
// file): the icon is not read.
void SetDesktopNames(QGuiApplication& app, const QString& desktopId);

// The icon of that name from the icon theme (the hicolor icons of the
// installation prefix included), else the project's icon built into the
// program.
QIcon ApplicationIcon(const QString& desktopId, const QString& applicationDir);

}  // namespace zl::ui
