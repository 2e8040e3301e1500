// An icon whose image file is read only when the icon is first drawn: a
// window that lists many icons, few of them in sight, reads only those.
#pragma once

#include <QIcon>
#include <QString>

namespace zl::ui {

// Looks and measures exactly as QIcon().addFile(file, QSize(size, size))
// does, for a file that holds one square image of `size` pixels; the file
// is read at the first drawing, or when a pixmap or the sizes are asked.
QIcon LazyFileIcon(const QString& file, int size);

}  // namespace zl::ui
