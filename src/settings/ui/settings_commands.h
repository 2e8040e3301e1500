// What the main window adds to its property list beyond the pages: the
// search over all pages, the marks of changed rows, resets from the context
// menus and the undo history of the settings, with their Edit-menu commands
// (Undo Ctrl+Z, Redo Ctrl+Y, Find setting Ctrl+F, Show changed settings
// only).
#pragma once

#include <QObject>
#include <vector>

#include "settings/settings_pages.h"

class QAction;
class QMenuBar;
class QWidget;

namespace zl::ui {

class PropertyList;
class SettingsContextMenu;
class SettingsSearch;
class SettingsTracker;

class SettingsCommands : public QObject {
  Q_OBJECT

 public:
  // `pages` are the list's pages in the order of their positions; the
  // window owns them.
  SettingsCommands(PropertyList& list, std::vector<const SettingsPage*> pages, QWidget* window);

  // Gives the Edit menu's entries of these commands their keys, their
  // state, and makes the keys work from anywhere in `window`.
  void AttachActions(QMenuBar& bar, QWidget& window);
  // Runs one of these commands; false for any other id.
  bool Command(unsigned id);

  SettingsTracker& Tracker() const { return *tracker_; }
  // The search is built when it is first used: the window shows without it.
  SettingsSearch& Search() const;
  SettingsContextMenu& ContextMenu() const { return *contextMenu_; }

 private:
  void UpdateActions();

  PropertyList& list_;
  SettingsTracker* tracker_;
  mutable SettingsSearch* search_ = nullptr;
  SettingsContextMenu* contextMenu_;
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;
  QAction* changedOnly_ = nullptr;
};

}  // namespace zl::ui
