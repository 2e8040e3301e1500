// The context menus of the main property list: a row's ("Reset to default",
// "Reset page to defaults") and a page's ("Reset page to defaults", on the
// tab strip and beside the rows). They open with a right click, a tap and
// hold, or the Menu key; popups and the question before a page is reset go
// through the questions seam.
#pragma once

#include <QObject>
#include <QPoint>
#include <QTimer>

namespace zl::ui {

class PropertyList;
class SettingsTracker;

class SettingsContextMenu : public QObject {
  Q_OBJECT

 public:
  // Popup entry ids.
  enum Entry : int { kResetRow = 1, kResetPage = 2 };

  SettingsContextMenu(PropertyList& list, SettingsTracker& tracker);

  // The menu of the row at `index` of the page shown, at `globalPos`; the
  // row is bound first, as a tap binds it.
  void OpenRowMenu(int index, QPoint globalPos);
  // The menu of the page shown.
  void OpenPageMenu(QPoint globalPos);
  // Asks, then resets every row of the page shown to its default.
  void ResetPageAsked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The menu of whatever lies at a point of the list's viewport.
  void OpenAt(QPoint viewportPos);
  void Run(int chosen, int index);

  PropertyList& list_;
  SettingsTracker& tracker_;
  QTimer hold_;
  QPoint holdAt_;
};

}  // namespace zl::ui
