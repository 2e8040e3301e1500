// The search over every settings page: a box, and the rows of all pages
// whose label or shown value holds the text typed (without regard to case),
// each with its page's title. It lies over the list while it is open; a
// result goes to its page and binds its row as a tap would, Escape closes
// it and leaves everything as it was. "Changed settings only" narrows the
// results to the rows that carry a mark.
#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

#include "settings/setting_snapshot.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QToolButton;

namespace zl::ui {

class PropertyList;
class SettingsTracker;

class SettingsSearch : public QWidget {
  Q_OBJECT

 public:
  SettingsSearch(PropertyList& list, SettingsTracker& tracker);

  // Shows the search over the list, the box focused with its text selected.
  void Open();
  // Hides it and gives the focus back to where it was; nothing else changes.
  void Close();
  bool IsOpen() const { return isVisible(); }
  // Shows only rows that differ from their default or changed since the
  // file was opened or saved. Turning it on opens the search.
  void SetChangedOnly(bool on);
  bool ChangedOnly() const { return changedOnly_; }
  // Goes to the result at `row` of the results list and closes the search.
  void Choose(int row);

  QLineEdit* Box() const { return box_; }
  QCheckBox* ChangedOnlyBox() const { return changedOnlyBox_; }
  QListWidget* Results() const { return results_; }
  QLabel* NoMatch() const { return noMatch_; }
  // The places of the results, in the order listed.
  const std::vector<SettingPlace>& ResultPlaces() const { return places_; }

 signals:
  // The search closed (by Escape, its button, or a chosen result).
  void closed();
  // "Changed settings only" was turned on or off.
  void changedOnlyChanged(bool on);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Refill();
  void PlaceOverList();

  PropertyList& list_;
  SettingsTracker& tracker_;
  QLineEdit* box_;
  QCheckBox* changedOnlyBox_;
  QToolButton* closeButton_;
  QListWidget* results_;
  QLabel* noMatch_;
  std::vector<SettingPlace> places_;
  QPointer<QWidget> focusBefore_;
  bool changedOnly_ = false;
};

}  // namespace zl::ui
