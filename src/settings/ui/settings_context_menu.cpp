/*
 * Opens the reset menus of the property list and carries out the chosen reset through the tracker.
 * An event filter on the list view, its viewport and the tab bar turns right clicks, the Menu key
 * and a held left press into OpenAt, OpenRowMenu or OpenPageMenu. Each builds its entries, runs
 * the popup and hands the choice to Run. A page reset goes ahead only after a Yes to the question
 * that names the page.
 */
#include "settings/ui/settings_context_menu.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QListView>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTabBar>

#include "locale/text_lookup.h"
#include "settings/ui/property_list.h"
#include "settings/ui/settings_tracker.h"
#include "dialogs/ui/questions.h"

namespace zl::ui {
namespace {

constexpr unsigned kResetRowText = 20702;      // "Reset to default"
constexpr unsigned kResetPageText = 20703;     // "Reset page to defaults"
constexpr unsigned kResetPageQuestion = 20704; // "Reset every setting of the page \"%s\" ...?"

QString Lookup(unsigned id) { return QString::fromStdU16String(LookupText(id)); }

}  // namespace

SettingsContextMenu::SettingsContextMenu(PropertyList& list, SettingsTracker& tracker)
    : QObject(&list), list_(list), tracker_(tracker) {
  // Single-shot, so a hold opens at most one menu, at the press position saved in holdAt_.
  hold_.setSingleShot(true);
  hold_.setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
  connect(&hold_, &QTimer::timeout, this, [this] { OpenAt(holdAt_); });
  list_.List()->installEventFilter(this);
  list_.List()->viewport()->installEventFilter(this);
  list_.Tabs()->installEventFilter(this);
}

void SettingsContextMenu::OpenAt(QPoint viewportPos) {
  QListView* view = list_.List();
  const QModelIndex item = view->indexAt(viewportPos);
  const QPoint global = view->viewport()->mapToGlobal(viewportPos);
  if (item.isValid()) OpenRowMenu(item.row(), global);
  else OpenPageMenu(global);
}

void SettingsContextMenu::OpenRowMenu(int index, QPoint globalPos) {
  PropertyRow* bound = list_.Panel().BoundRow();
  // The row is tapped only when it is not the bound row already, so a row being edited is not
  // tapped again.
  if (!bound || bound->index != index) list_.TapRow(index);
  // Reset to default is enabled only when the tracker says this row of the current page can be
  // reset.
  const QList<PopupEntry> entries = {
      PopupEntry{kResetRow, Lookup(kResetRowText), false, tracker_.CanReset({list_.CurrentPage(), index}), {}},
      PopupEntry{0, QString(), false, true, {}},
      PopupEntry{kResetPage, Lookup(kResetPageText), false, true, {}},
  };
  Run(Ask().Popup(list_.List(), globalPos, entries), index);
}

void SettingsContextMenu::OpenPageMenu(QPoint globalPos) {
  const QList<PopupEntry> entries = {PopupEntry{kResetPage, Lookup(kResetPageText), false, true, {}}};
  // -1 stands for no row; the page menu has no row entry, so Run never resets a row from it.
  Run(Ask().Popup(list_.List(), globalPos, entries), -1);
}

void SettingsContextMenu::Run(int chosen, int index) {
  switch (chosen) {
    case kResetRow:
      tracker_.ResetRow(index);
      break;
    case kResetPage:
      ResetPageAsked();
      break;
    default:
      break;
  }
  // Focus goes back to the list whatever was chosen, dismissal included.
  list_.List()->setFocus(Qt::PopupFocusReason);
}

void SettingsContextMenu::ResetPageAsked() {
  const int page = list_.CurrentPage();
  // When no page is shown (negative index), nothing is asked.
  if (page < 0) return;
  const QString title = QString::fromStdU16String(list_.Page(page).title);
  // Every %s in the question is replaced by the page title.
  const QString question = Lookup(kResetPageQuestion).replace(QStringLiteral("%s"), title);
  if (Ask().Message(list_.window(), Lookup(kResetPageText), question, kYesNo, kIconQuestion) != kAnswerYes) return;
  tracker_.ResetPage();
}

bool SettingsContextMenu::eventFilter(QObject* watched, QEvent* event) {
  QListView* view = list_.List();
  switch (event->type()) {
    case QEvent::KeyPress:
      // The Menu key opens the menu of the selected row.
      if (watched == view && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Menu) {
        const QModelIndex item = view->currentIndex();
        if (item.isValid()) OpenRowMenu(item.row(), view->viewport()->mapToGlobal(view->visualRect(item).center()));
        else OpenPageMenu(view->mapToGlobal(QPoint(0, 0)));
        return true;
      }
      return false;
    case QEvent::ContextMenu: {
      auto* menu = static_cast<QContextMenuEvent*>(event);
      if (watched == list_.Tabs()) {
        OpenPageMenu(menu->globalPos());
      } else if (watched == view->viewport() && menu->reason() == QContextMenuEvent::Mouse) {
        OpenAt(menu->pos());
      } else if (watched == view) {
        const QModelIndex item = view->currentIndex();
        if (item.isValid()) OpenRowMenu(item.row(), view->viewport()->mapToGlobal(view->visualRect(item).center()));
        else OpenPageMenu(menu->globalPos());
      } else {
        return false;
      }
      return true;
    }
    case QEvent::MouseButtonPress:
      if (watched == view->viewport()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A left press starts the hold timer; the event is not consumed, so the list still handles
        // the press.
        if (mouse->button() == Qt::LeftButton) {
          holdAt_ = mouse->position().toPoint();
          hold_.start();
        }
      }
      return false;
    case QEvent::MouseMove:
      if (watched == view->viewport() && hold_.isActive()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Moving further than the platform's drag distance cancels the hold, measured as a
        // Manhattan length: 6 px right and 5 px down counts as 11.
        if ((mouse->position().toPoint() - holdAt_).manhattanLength() > QGuiApplication::styleHints()->startDragDistance()) {
          hold_.stop();
        }
      }
      return false;
    case QEvent::MouseButtonRelease:
      // Releasing before the interval ends cancels the menu.
      if (watched == view->viewport()) hold_.stop();
      return false;
    default:
      return false;
  }
}

}  // namespace zl::ui
