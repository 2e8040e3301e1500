/*
 * Builds a QMenuBar from the language module's menu entries, recursing into sub-menus and
 * connecting each command entry to a callback that receives its id.
 */
#include "dialogs/ui/menu_bar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace zl::ui {
namespace {

// Accessible names drop the & mnemonic markers and outer spaces, e.g. "&File " gives "File".
QString Accessible(const QString& text) {
  return QString(text).remove(QLatin1Char('&')).trimmed();
}

void AddEntries(QMenu& menu, const std::vector<MenuEntry>& entries,
                const std::function<void(unsigned)>& command) {
  for (const MenuEntry& entry : entries) {
    const QString text = QString::fromStdU16String(entry.text);
    if (entry.separator) {
      menu.addSeparator();
    } else if (!entry.children.empty()) {
      QMenu* sub = menu.addMenu(text);
      sub->setAccessibleName(Accessible(text));
      sub->setEnabled(!entry.grayed);
      AddEntries(*sub, entry.children, command);
    } else {
      QAction* action = menu.addAction(text);
      action->setData(entry.id);
      action->setEnabled(!entry.grayed);
      if (entry.checked) {
        action->setCheckable(true);
        action->setChecked(true);
      }
      const unsigned id = entry.id;
      // The callback is copied into each lambda, so it lives as long as the connection; using the
      // menu as context ends the connection when the menu goes.
      QObject::connect(action, &QAction::triggered, &menu, [command, id] { command(id); });
    }
  }
}

}  // namespace

bool FillMenuBar(QMenuBar& bar, const std::vector<MenuEntry>& entries,
                 const std::function<void(unsigned)>& command) {
  if (entries.empty()) return false;
  for (const MenuEntry& entry : entries) {
    const QString text = QString::fromStdU16String(entry.text);
    // Separators make no sense on the bar itself and are skipped; top-level menus are not grayed
    // here.
    if (entry.separator) continue;
    if (entry.children.empty()) {
      // A command directly on the bar.
      QAction* action = bar.addAction(text);
      const unsigned id = entry.id;
      QObject::connect(action, &QAction::triggered, &bar, [command, id] { command(id); });
      continue;
    }
    QMenu* menu = bar.addMenu(text);
    menu->setAccessibleName(Accessible(text));
    AddEntries(*menu, entry.children, command);
  }
  return true;
}

}  // namespace zl::ui
