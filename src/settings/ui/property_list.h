// The property list: the settings editor's main view. It shows one page of
// property rows at a time as a list with two lines per row, a tab strip
// along its bottom edge to switch pages, and above the list the value panel
// in which the bound row is edited. The list owns its pages and the rows of
// the page shown; a page's rows are made by its fill operation each time the
// page is shown and destroyed when another page is shown.
#pragma once

#include <QIcon>
#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

#include "settings/property_page.h"
#include "settings/ui/property_list_model.h"
#include "settings/ui/screen_scale.h"
#include "settings/ui/value_panel.h"

class QListView;
class QToolButton;
class QModelIndex;
class QTabBar;

namespace zl::ui {

class PropertyListDelegate;

// The resolution read at start-up (the editor-wide state).
ScreenScale StartupScale();

class PropertyList : public QWidget, public RowOwner {
  Q_OBJECT

 public:
  struct Layout {
    QRect client;
    QRect list;
    QRect tabs;
  };

  // With a host the list is its child and covers the host's client area (the
  // host calls LayOut after it changed size); without one it is a top-level
  // window. `fontSize` is the value panel's font size in points.
  explicit PropertyList(QWidget* host = nullptr, ScreenScale scale = StartupScale(),
                        int fontSize = ValuePanel::kDefaultFontSize);
  ~PropertyList() override;

  // Appends a page and its tab; an icon is optional. Returns the page's
  // position.
  int AddPage(const QString& title, PageFill fill, const QIcon& icon = QIcon(),
              PageLeave leave = nullptr);
  // Adds a row to the page being filled: sets its owner and index. kFail
  // when there is no row.
  std::int32_t AddRow(std::unique_ptr<PropertyRow> row) { return rows_.AddRow(std::move(row)); }

  // Shows the page at `position`: drops the panel's bound row without
  // committing it, destroys the rows shown, fills and refreshes the page's
  // rows. kFail, changing nothing, for a position outside the pages.
  // Callers bind none first (which commits) unless they dropped the row.
  std::int32_t ShowPage(int position);
  // Show page as the user reaches it: runs the current page's leave
  // operation and reads the column width before showing the page.
  std::int32_t SwitchToPage(int position);
  int CurrentPage() const { return current_; }
  int PageCount() const { return static_cast<int>(pages_.size()); }
  const PropertyPage& Page(int position) const { return pages_.at(static_cast<std::size_t>(position)); }

  // Redraws the list item of `index` and the selected item.
  void RedrawRow(int index) override;
  // Refreshes every row of the page shown from its bound variable and
  // reloads the panel's editor without committing it.
  void RefreshRows();
  // Lays out the panel, list and tab strip; the host calls it after it
  // changed size.
  void LayOut();
  const Layout& LastLayout() const { return layout_; }
  // Binds the row of the list's selected item; nothing when none is
  // selected.
  void BindSelectedRow();
  // Selects the row of `index` on the page shown and binds it, exactly as a
  // tap on it does. False when the page has no such row.
  bool TapRow(int index);
  // Shows the page at `position` as choosing its tab does (the bound row is
  // committed, the page's leave operation runs), unless it is shown already.
  void GoToPage(int position);
  // Where the marks of the rows come from (none: no marks).
  void SetRowMarks(RowMarksSource marks);
  // The marks of the page shown may have changed: the list repaints them.
  void MarksChanged();
  PropertyListModel& Model() const { return *model_; }
  // Bind selected row, run after the events already queued (after a
  // navigation key has moved the selection).
  void PostBindSelectedRow();
  // Re-creates the fonts with the panel's current font size and measures the
  // row height again.
  void RefreshFonts();
  void SetHintText(const QString& text) { panel_->SetHintText(text); }
  void EnableAndShow();
  void DisableAndHide();
  int FirstColumnWidth() const { return firstColumnWidth_; }
  void SetFirstColumnWidth(int width) { firstColumnWidth_ = width; }
  // The action behind every row's "..." button.
  void SetActionHandler(RowActionHandler handler) { panel_->SetActionHandler(std::move(handler)); }

  PageRows& Rows() { return rows_; }
  ValuePanel& Panel() const { return *panel_; }
  QListView* List() const { return list_; }
  QTabBar* Tabs() const { return tabs_; }
  QToolButton* PagesButton() const { return pagesButton_; }
  QWidget* Host() const { return host_; }
  const ScreenScale& Scale() const { return scale_; }
  int RowHeight() const;

 signals:
  // A page has been shown.
  void pageShown(int position);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void OnTap(const QModelIndex& index);
  void OnActivate();
  void OnTabSelected(int position);
  void StepPage(int delta);
  void ReadColumnWidth();
  // Lays the tab strip and, when the tabs do not fit, the all-pages button
  // out in the strip's rectangle.
  void PlaceTabs();
  void ChoosePageFromList();

  // The width of each scroll arrow and of the all-pages button, at 96 dpi.
  static constexpr int kScrollArrowWidth = 32;

  QWidget* host_;
  ScreenScale scale_;
  std::vector<PropertyPage> pages_;
  int current_ = -1;
  PageRows rows_;
  int firstColumnWidth_ = 0;
  Layout layout_;
  bool inLayout_ = false;

  ValuePanel* panel_;
  QListView* list_;
  QTabBar* tabs_;
  QToolButton* pagesButton_;
  PropertyListModel* model_;
  PropertyListDelegate* delegate_;
};

}  // namespace zl::ui
