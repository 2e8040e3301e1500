/*
 * Connects the settings list's undo history, search and reset menu to the Edit menu. The
 * constructor builds the tracker and the context menu. AttachActions finds the menu's actions by
 * the command id stored in their data and gives them keys, and Command runs them. The tracker's
 * historyChanged keeps Undo and Redo enabled only while there is something to undo or redo.
 */
#include "settings/ui/settings_commands.h"

#include <QAction>
#include <QMenuBar>
#include <QWidget>

#include "locale/menu_bars.h"
#include "settings/ui/property_list.h"
#include "settings/ui/settings_context_menu.h"
#include "settings/ui/settings_search.h"
#include "settings/ui/settings_tracker.h"

namespace zl::ui {

SettingsCommands::SettingsCommands(PropertyList& list, std::vector<const SettingsPage*> pages, QWidget* window)
    : QObject(window),
      list_(list),
      tracker_(new SettingsTracker(list, std::move(pages), this)),
      contextMenu_(new SettingsContextMenu(list, *tracker_)) {
  list.Panel().LeaveHistoryKeysToWindow(true);
  connect(tracker_, &SettingsTracker::historyChanged, this, &SettingsCommands::UpdateActions);
}

SettingsSearch& SettingsCommands::Search() const {
  if (!search_) {
    // The accessor is const, hence the mutable pointer. The lambda touches the menu check only
    // when it disagrees with the search's state.
    search_ = new SettingsSearch(list_, *tracker_);
    connect(search_, &SettingsSearch::changedOnlyChanged, this, [this](bool on) {
      if (changedOnly_ && changedOnly_->isChecked() != on) changedOnly_->setChecked(on);
    });
  }
  return *search_;
}

void SettingsCommands::AttachActions(QMenuBar& bar, QWidget& window) {
  for (QAction* action : bar.findChildren<QAction*>()) {
    switch (action->data().toUInt()) {
      case kUndoCommand:
        undo_ = action;
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
        break;
      case kRedoCommand:
        redo_ = action;
        action->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
        break;
      case kFindSettingCommand:
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
        break;
      case kChangedOnlyCommand:
        changedOnly_ = action;
        action->setCheckable(true);
        // Reads the search's state without building it, so the check is off until the search
        // exists.
        action->setChecked(search_ && search_->ChangedOnly());
        break;
      default:
        // Actions of other commands get no keys and are not added to the window.
        continue;
    }
    // Adding the action to the window with a window-wide context makes its keys work wherever the
    // focus is in the window.
    action->setShortcutContext(Qt::WindowShortcut);
    window.addAction(action);
  }
  UpdateActions();
}

bool SettingsCommands::Command(unsigned id) {
  switch (id) {
    case kUndoCommand:
      tracker_->Undo();
      return true;
    case kRedoCommand:
      tracker_->Redo();
      return true;
    case kFindSettingCommand:
      Search().Open();
      return true;
    case kChangedOnlyCommand:
      // When the menu action exists, its checked state becomes the new filter state; without it
      // the filter flips. Either way this builds the search if it does not exist yet.
      Search().SetChangedOnly(changedOnly_ ? changedOnly_->isChecked() : !Search().ChangedOnly());
      return true;
    default:
      return false;
  }
}

void SettingsCommands::UpdateActions() {
  if (undo_) undo_->setEnabled(tracker_->CanUndo());
  if (redo_) redo_->setEnabled(tracker_->CanRedo());
}

}  // namespace zl::ui
