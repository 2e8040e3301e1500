// What the main property list knows about the values of all its pages: the
// values in use, the defaults and the values when the file was opened or
// last saved, from which it marks rows; the undo history of the settings;
// and putting values back through the rows (undo, redo, reset).
#pragma once

#include <QObject>
#include <optional>
#include <vector>

#include "settings/setting_history.h"
#include "settings/setting_snapshot.h"
#include "settings/ui/property_list_model.h"

namespace zl::ui {

class PropertyList;

class SettingsTracker : public QObject {
  Q_OBJECT

 public:
  // `pages` are the list's pages, in the order of their positions. The
  // tracker starts as after Open: no history, nothing changed.
  SettingsTracker(PropertyList& list, std::vector<const SettingsPage*> pages,
                  QObject* parent = nullptr);

  // A file was opened: the history starts over and the values in use count
  // as unchanged.
  void Opened();
  // The file was saved: the values in use count as unchanged; the history
  // stays.
  void Saved();
  // Ends the user action in progress: what it changed becomes one step.
  void Checkpoint();

  // True also while an edit that is not yet a step (typing) is under way.
  bool CanUndo() const { return history_.CanUndo() || pending_; }
  bool CanRedo() const { return history_.CanRedo(); }
  // Takes back the last step (redo does it again): its page is shown, its
  // values go back through their rows, after-commit included, and its first
  // row is bound.
  void Undo();
  void Redo();

  // The row's value is not its default and can be set to it.
  bool CanReset(SettingPlace place) const;
  // Commits the default of the row at `index` of the page shown through the
  // row, as typing it would; one step. False when there was nothing to do.
  bool ResetRow(int index);
  // The same for every row of the page shown, as one step.
  bool ResetPage();

  RowMarks Marks(SettingPlace place) const;
  bool DiffersFromDefault(SettingPlace place) const;
  bool ChangedSinceSave(SettingPlace place) const;

  // Shows the setting's page and binds its row, as choosing the page's tab
  // and tapping the row do.
  void GoTo(SettingPlace place);

  const SettingsSnapshot& Current() const;
  const SettingsSnapshot& Defaults() const;
  const std::vector<const SettingsPage*>& Pages() const { return pages_; }
  PropertyList& List() const { return list_; }

 signals:
  // What can be undone or redone changed.
  void historyChanged();
  // A value changed: marks and search results may differ.
  void valuesChanged();

 private:
  // Puts the values of the changes back through their rows, with no step
  // recorded for them, then shows the first change's row bound.
  void PutValues(const SettingStep& step, bool before);
  void ValuesChanged();

  PropertyList& list_;
  std::vector<const SettingsPage*> pages_;
  SettingHistory history_;
  SettingsSnapshot saved_;
  mutable std::optional<SettingsSnapshot> current_;
  mutable std::optional<SettingsSnapshot> defaults_;
  bool putting_ = false;
  bool pending_ = false;  // a value changed since the last checkpoint
};

}  // namespace zl::ui
