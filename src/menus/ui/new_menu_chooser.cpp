/*
 * Builds a popup from the New-menu names with ids from 1, so that 0 or any id past the end means
 * no choice, and maps the chosen id back to its name.
 */
#include "menus/ui/new_menu_chooser.h"

#include "dialogs/ui/questions.h"
#include "menus/new_menu.h"

namespace zl::ui {

std::optional<Text> ChooseNewMenuItem(QWidget* owner, QPoint globalPos) {
  const std::vector<Text> names = NewMenuNames();
  if (names.empty()) return std::nullopt;
  QList<PopupEntry> entries;
  entries.reserve(static_cast<qsizetype>(names.size()));
  for (std::size_t i = 0; i < names.size(); ++i) {
    PopupEntry entry;
    entry.id = static_cast<int>(i) + 1;
    // A name is shown as it stands: "&" marks no shortcut key.
    entry.text = QString::fromStdU16String(names[i]).replace(QLatin1Char('&'), QStringLiteral("&&"));
    entries << entry;
  }
  const int chosen = Ask().Popup(owner, globalPos, entries);
  // The id is the position plus one: id 3 gives names[2].
  if (chosen < 1 || static_cast<std::size_t>(chosen) > names.size()) return std::nullopt;
  return names[static_cast<std::size_t>(chosen) - 1];
}

}  // namespace zl::ui
