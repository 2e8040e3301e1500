#include "settings/ui/property_list.h"

#include <QGuiApplication>
#include <QHash>
#include <QInputMethod>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>

#include "dialogs/editor_state.h"
#include "dialogs/ui/questions.h"
#include "settings/ui/property_list_delegate.h"
#include "settings/ui/property_list_model.h"

namespace zl::ui {
namespace {

QRect FromEdges(int left, int top, int right, int bottom) {
  return QRect(QPoint(left, top), QSize(right - left, bottom - top));
}

// The tab strip: tabs as high as the strip below the list, so that their
// titles and icons show whole at every resolution.
class PageTabs : public QTabBar {
 public:
  PageTabs(int height, QWidget* parent) : QTabBar(parent), height_(height) {}

 protected:
  // A tab's width is measured once for its title and icon: the strip lays
  // every tab out again for each tab added, and again to see whether all
  // fit. A new font or style measures them anew.
  QSize tabSizeHint(int index) const override {
    const std::pair<QString, qint64> key{tabText(index), tabIcon(index).cacheKey()};
    auto width = widths_.constFind(key);
    if (width == widths_.cend()) width = widths_.insert(key, QTabBar::tabSizeHint(index).width());
    return QSize(*width, height_);
  }

  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) widths_.clear();
    QTabBar::changeEvent(event);
  }

 public:
  // The width all tabs take side by side.
  int AllTabsWidth() const {
    int width = 0;
    for (int i = 0; i < count(); ++i) width += tabSizeHint(i).width();
    return width;
  }

 private:
  int height_;
  mutable QHash<std::pair<QString, qint64>, int> widths_;
};

// The tab strip's style: the application's, with scroll arrows of the
// given width each.
class TabStripStyle : public QProxyStyle {
 public:
  explicit TabStripStyle(int arrowWidth) : arrowWidth_(arrowWidth) {}

  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_TabBarScrollButtonWidth) return arrowWidth_;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }

 private:
  int arrowWidth_;
};

void HideInputPanel() {
  if (QInputMethod* im = QGuiApplication::inputMethod()) im->hide();
}

}  // namespace

ScreenScale StartupScale() { return ScreenScale{Editor().dpiX, Editor().dpiY}; }

PropertyList::PropertyList(QWidget* host, ScreenScale scale, int fontSize)
    : QWidget(host), host_(host), scale_(scale), rows_(this) {
  setObjectName(QStringLiteral("propertyList"));
  setAccessibleName(QStringLiteral("Settings"));

  // The tab strip lies below the list, the panel above it.
  tabs_ = new PageTabs(scale_.sy(22), this);
  tabs_->setObjectName(QStringLiteral("pageTabs"));
  tabs_->setAccessibleName(QStringLiteral("Pages"));
  tabs_->setShape(QTabBar::RoundedSouth);
  tabs_->setExpanding(false);
  tabs_->setUsesScrollButtons(true);
  tabs_->setDrawBase(false);
  tabs_->setFocusPolicy(Qt::NoFocus);
  tabs_->setIconSize(QSize(scale_.sx(16), scale_.sy(16)));
  // The scroll arrows, shown when the tabs do not fit, grow with the screen
  // and are wider than the strip is high, so that a finger or the mouse
  // hits them easily at any resolution.
  auto* tabStyle = new TabStripStyle(scale_.sx(kScrollArrowWidth));
  tabStyle->setParent(tabs_);
  tabs_->setStyle(tabStyle);
  // The strip keeps the application's colours, not those of the ground it
  // lies on.
  QPalette own = QGuiApplication::palette();
  own.setResolveMask(~QPalette::ResolveMask(0));
  tabs_->setPalette(own);

  // When the tabs do not fit, a button at the strip's right end lists every
  // page, so that each one is a single choice away.
  pagesButton_ = new QToolButton(this);
  pagesButton_->setObjectName(QStringLiteral("allPages"));
  pagesButton_->setAccessibleName(QStringLiteral("All pages"));
  pagesButton_->setToolTip(QStringLiteral("All pages"));
  pagesButton_->setText(QStringLiteral("\u2630"));  // a list sign
  pagesButton_->setAutoRaise(true);
  pagesButton_->setFocusPolicy(Qt::NoFocus);
  pagesButton_->hide();
  connect(pagesButton_, &QToolButton::clicked, this, &PropertyList::ChoosePageFromList);

  panel_ = new ValuePanel(this, scale_, fontSize);

  list_ = new QListView(this);
  list_->setObjectName(QStringLiteral("rowList"));
  list_->setAccessibleName(QStringLiteral("Settings rows"));
  list_->verticalScrollBar()->setAccessibleName(QStringLiteral("Scroll settings rows"));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setUniformItemSizes(true);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list_->setFrameShape(QFrame::Box);
  model_ = new PropertyListModel(rows_, this);
  delegate_ = new PropertyListDelegate(scale_, this);
  list_->setModel(model_);
  list_->setItemDelegate(delegate_);
  list_->installEventFilter(this);
  list_->viewport()->installEventFilter(this);
  panel_->SetFocusTarget(list_);

  connect(list_, &QAbstractItemView::pressed, this, &PropertyList::OnTap);
  connect(list_, &QAbstractItemView::doubleClicked, this, [this] { OnActivate(); });
  connect(tabs_, &QTabBar::currentChanged, this, &PropertyList::OnTabSelected);
  connect(panel_, &ValuePanel::rowEdited, this, &PropertyList::RedrawRow);

  RefreshFonts();
  LayOut();
  if (host_) show();
  list_->setFocus();
}

PropertyList::~PropertyList() {
  // Every edit is committed already; the rows go with the list.
  panel_->DropBoundRow();
}

int PropertyList::AddPage(const QString& title, PageFill fill, const QIcon& icon,
                          PageLeave leave) {
  pages_.push_back(PropertyPage{title.toStdU16String(), std::move(fill), std::move(leave)});
  const int position = static_cast<int>(pages_.size()) - 1;
  const QSignalBlocker block(tabs_);
  const int tab = icon.isNull() ? tabs_->addTab(title) : tabs_->addTab(icon, title);
  tabs_->setTabData(tab, position);
  tabs_->setTabToolTip(tab, title);
  if (current_ >= 0) tabs_->setCurrentIndex(current_);
  PlaceTabs();
  return position;
}

std::int32_t PropertyList::ShowPage(int position) {
  if (position < 0 || position >= PageCount()) return kFail;
  current_ = position;
  {
    const QSignalBlocker block(tabs_);
    tabs_->setCurrentIndex(position);
  }
  list_->hide();
  panel_->DropBoundRow();
  panel_->BindRow(nullptr);  // hides the editors; nothing is bound, so nothing commits

  model_->BeginReset();
  rows_.Clear();
  const PropertyPage& page = pages_[static_cast<std::size_t>(position)];
  if (page.fill) page.fill(rows_);
  rows_.RefreshAll();
  model_->EndReset();

  list_->scrollToTop();
  list_->show();
  update();
  list_->setFocus();
  emit pageShown(position);
  return 0;
}

std::int32_t PropertyList::SwitchToPage(int position) {
  if (current_ >= 0 && current_ < PageCount()) {
    const PropertyPage& page = pages_[static_cast<std::size_t>(current_)];
    if (page.leave) page.leave(rows_);
  }
  ReadColumnWidth();
  return ShowPage(position);
}

void PropertyList::ReadColumnWidth() { firstColumnWidth_ = list_->viewport()->width(); }

void PropertyList::RedrawRow(int index) {
  model_->RowChanged(index);
  const QModelIndex selected = list_->currentIndex();
  if (selected.isValid()) list_->update(selected);
  update();
}

void PropertyList::RefreshRows() {
  PropertyRow* bound = panel_->BoundRow();
  panel_->DropBoundRow();
  rows_.RefreshAll();
  if (bound) panel_->BindRow(bound);
  for (std::size_t i = 0; i < rows_.size(); ++i) model_->RowChanged(static_cast<int>(i));
  list_->viewport()->update();
}

void PropertyList::LayOut() {
  if (inLayout_) return;
  inLayout_ = true;
  if (host_) setGeometry(host_->rect());
  const int W = width();
  const int H = height();
  Layout l;
  l.client = QRect(0, 0, W, H);
  panel_->LayOut(l.client);
  const QRect panel = panel_->LastLayout().panel;
  const int one = scale_.sx(1);
  l.list = FromEdges(one, panel.top() + panel.height() + one, W - one, H - scale_.sy(22));
  // The tabs run along the bottom edge, below the list.
  l.tabs = FromEdges(0, l.list.top() + l.list.height(), W, H);
  list_->setGeometry(l.list);
  layout_ = l;
  PlaceTabs();
  inLayout_ = false;
}

void PropertyList::PlaceTabs() {
  QRect strip = layout_.tabs;
  const bool overflow = static_cast<PageTabs*>(tabs_)->AllTabsWidth() > strip.width();
  if (overflow) {
    const int buttonWidth = scale_.sx(kScrollArrowWidth);
    pagesButton_->setGeometry(strip.right() + 1 - buttonWidth, strip.top(), buttonWidth, strip.height());
    strip.setRight(strip.right() - buttonWidth);
  }
  pagesButton_->setVisible(overflow);
  tabs_->setGeometry(strip);
}

void PropertyList::ChoosePageFromList() {
  QList<PopupEntry> entries;
  for (int i = 0; i < PageCount(); ++i) {
    entries.push_back(PopupEntry{i + 1, tabs_->tabText(i), i == current_, true, {}});
  }
  const int chosen = Ask().PopupAbove(this, pagesButton_->mapToGlobal(pagesButton_->rect().topRight()), entries);
  // Choosing a page is choosing its tab: the same leave, show and focus.
  if (chosen > 0 && chosen - 1 != current_) tabs_->setCurrentIndex(chosen - 1);
  list_->setFocus();
}

void PropertyList::resizeEvent(QResizeEvent*) { LayOut(); }

void PropertyList::BindSelectedRow() {
  const QModelIndex index = list_->currentIndex();
  if (!index.isValid() || !list_->selectionModel()->isSelected(index)) return;
  if (PropertyRow* row = model_->RowAt(index)) panel_->BindRow(row);
}

bool PropertyList::TapRow(int index) {
  PropertyRow* row = rows_.At(index);
  if (!row) return false;
  const QModelIndex item = model_->index(index, 0);
  list_->setCurrentIndex(item);
  list_->scrollTo(item);
  OnTap(item);
  return true;
}

void PropertyList::GoToPage(int position) {
  if (position == current_ || position < 0 || position >= PageCount()) return;
  // Choosing the page's tab: the bound row is committed, the page shown.
  tabs_->setCurrentIndex(position);
}

void PropertyList::SetRowMarks(RowMarksSource marks) {
  model_->SetMarks(std::move(marks));
  MarksChanged();
}

void PropertyList::MarksChanged() {
  model_->MarksChanged();
  list_->viewport()->update();
}

void PropertyList::PostBindSelectedRow() {
  QMetaObject::invokeMethod(this, &PropertyList::BindSelectedRow, Qt::QueuedConnection);
}

void PropertyList::RefreshFonts() {
  panel_->RefreshFonts();
  tabs_->setFont(panel_->NormalFont());
  delegate_->SetFonts(panel_->BoldFont(), panel_->NormalFont());
  list_->setFont(panel_->NormalFont());
  // Uniform item sizes are measured once per layout of the items.
  list_->reset();
  list_->doItemsLayout();
}

int PropertyList::RowHeight() const { return delegate_->RowHeight(); }

void PropertyList::EnableAndShow() {
  for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(list_),
                     static_cast<QWidget*>(panel_)}) {
    w->setEnabled(true);
    w->show();
  }
  list_->setFocus();
}

void PropertyList::DisableAndHide() {
  ReadColumnWidth();
  for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(list_),
                     static_cast<QWidget*>(panel_)}) {
    w->setEnabled(false);
    w->hide();
  }
}

void PropertyList::OnTap(const QModelIndex& index) {
  if (PropertyRow* row = model_->RowAt(index)) panel_->BindRow(row);
  HideInputPanel();
}

void PropertyList::OnActivate() {
  if (panel_->BoundRow()) panel_->FocusEditor();
}

void PropertyList::OnTabSelected(int tab) {
  if (tab < 0) return;
  const int position = tabs_->tabData(tab).toInt();
  panel_->BindRow(nullptr);
  SwitchToPage(position);
  list_->setFocus();
}

void PropertyList::StepPage(int delta) {
  const int target = current_ + delta;
  if (current_ < 0 || target < 0 || target >= PageCount()) return;
  panel_->DropBoundRow();
  panel_->BindRow(nullptr);
  SwitchToPage(target);
}

bool PropertyList::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_->viewport() && event->type() == QEvent::MouseButtonPress) {
    // A tap beside the items only hides the soft input panel.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (!list_->indexAt(mouse->position().toPoint()).isValid()) HideInputPanel();
    return false;
  }
  if (watched != list_ || event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
      // From no selection (a page just shown) an arrow selects the first
      // row, not the one after the view's current index.
      if (!list_->selectionModel()->hasSelection() && model_->rowCount() > 0) {
        list_->setCurrentIndex(model_->index(0, 0));
        PostBindSelectedRow();
        return true;
      }
      PostBindSelectedRow();
      return false;
    case Qt::Key_End:
    case Qt::Key_Home:
      PostBindSelectedRow();
      return false;
    case Qt::Key_Tab:
      // Tab rebinds the selected row; the focus stays in the list, so the
      // arrow keys never reach an editor the user has not chosen.
      PostBindSelectedRow();
      return true;
    case Qt::Key_Left:
      StepPage(-1);
      return true;
    case Qt::Key_Right:
      StepPage(+1);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      OnActivate();
      return true;
    case Qt::Key_Select:
      // The handheld's selection key binds the selected row at once.
      BindSelectedRow();
      return true;
    default:
      return false;
  }
}

}  // namespace zl::ui
