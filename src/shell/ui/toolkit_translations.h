// The toolkit's own texts (the buttons of message boxes, the entries of a
// text box's context menu) in the language of the editor's texts: Qt's
// translation files where they are installed, English otherwise.
#pragma once

#include <QString>

namespace zl::ui {

// Installs the toolkit's translations for the language module in use (none
// when the program's own English texts serve). `folder` holds the files;
// empty: where Qt keeps its translations. False when no file matched.
bool InstallToolkitTranslations(const QString& folder = QString());

}  // namespace zl::ui
