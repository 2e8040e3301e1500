// The handheld's fonts on the desktop. Its default face, Tahoma, is not a
// desktop font on Linux; Debian's fonts-wine carries a metric-compatible
// one outside the font path, which the menu program adds for itself. A
// configured face that is still missing is drawn in another, and the
// program says which.
#pragma once

#include <QFont>
#include <QString>

namespace zl::zelmor::ui {

// Adds the device fonts found on the machine to the program's font
// database (once; families already installed are left alone).
void AddDeviceFonts();

// Empty when `font` is drawn in the face it asks for; else a notice naming
// the face that stands in.
QString FontStandInNotice(const QFont& font);

}  // namespace zl::zelmor::ui
