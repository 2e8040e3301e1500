/*
 * Builds the search panel that lies over the property list and fills it from the tracker's current
 * snapshot. Typing, the changed-only filter and any change to the tracker's values lead to Refill,
 * which rebuilds the result list and the parallel places_ vector. Choose maps a result row back to
 * its place and passes it to the tracker's GoTo. Open and Close save and restore the focus. An
 * event filter gives the child widgets Escape, Enter and arrow keys and keeps the panel placed
 * over the list after resizes.
 */
#include "settings/ui/settings_search.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "locale/text_lookup.h"
#include "settings/ui/property_list.h"
#include "settings/ui/settings_tracker.h"

namespace zl::ui {
namespace {

constexpr unsigned kChangedOnlyText = 20701;  // "Show changed settings only"
constexpr unsigned kSearchText = 20707;    // "Search settings"
constexpr unsigned kNoMatchText = 20708;   // "No setting matches"
constexpr unsigned kResultsText = 20709;   // "Settings found"
constexpr unsigned kCloseText = 20710;     // "Close search"

QString Lookup(unsigned id) { return QString::fromStdU16String(LookupText(id)); }
QString Q(const Text& text) { return QString::fromStdU16String(text); }

}  // namespace

SettingsSearch::SettingsSearch(PropertyList& list, SettingsTracker& tracker)
    : QWidget(&list), list_(list), tracker_(tracker) {
  setObjectName(QStringLiteral("settingsSearch"));
  setAccessibleName(Lookup(kSearchText));
  setAutoFillBackground(true);

  box_ = new QLineEdit(this);
  box_->setObjectName(QStringLiteral("searchBox"));
  box_->setAccessibleName(Lookup(kSearchText));
  box_->setPlaceholderText(Lookup(kSearchText));
  box_->setFont(list_.Panel().BoldFont());
  box_->installEventFilter(this);

  // The filter of the Edit menu, here too, so that it is a Tab away.
  changedOnlyBox_ = new QCheckBox(Lookup(kChangedOnlyText), this);
  changedOnlyBox_->setObjectName(QStringLiteral("changedOnly"));
  changedOnlyBox_->setAccessibleName(Lookup(kChangedOnlyText));
  changedOnlyBox_->setFont(list_.Panel().NormalFont());
  changedOnlyBox_->installEventFilter(this);
  connect(changedOnlyBox_, &QCheckBox::toggled, this, [this](bool on) {
    // SetChangedOnly ticks this box itself; the comparison keeps that from calling it a second
    // time.
    if (on != changedOnly_) SetChangedOnly(on);
  });

  closeButton_ = new QToolButton(this);
  closeButton_->setObjectName(QStringLiteral("closeSearch"));
  closeButton_->setText(QStringLiteral("\u2715"));
  closeButton_->setAccessibleName(Lookup(kCloseText));
  closeButton_->setToolTip(Lookup(kCloseText));
  closeButton_->setAutoRaise(true);
  connect(closeButton_, &QToolButton::clicked, this, &SettingsSearch::Close);

  results_ = new QListWidget(this);
  results_->setObjectName(QStringLiteral("searchResults"));
  results_->setAccessibleName(Lookup(kResultsText));
  results_->setFont(list_.Panel().NormalFont());
  results_->setSelectionMode(QAbstractItemView::SingleSelection);
  results_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  results_->setWordWrap(false);
  // Each result is two lines (label; page and value): alternate grounds
  // keep them together.
  results_->setAlternatingRowColors(true);
  results_->setTextElideMode(Qt::ElideRight);
  results_->installEventFilter(this);
  connect(results_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { Choose(results_->row(item)); });

  noMatch_ = new QLabel(Lookup(kNoMatchText), this);
  noMatch_->setObjectName(QStringLiteral("noMatch"));
  noMatch_->setFont(list_.Panel().NormalFont());
  noMatch_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  noMatch_->hide();

  auto* top = new QHBoxLayout;
  top->setContentsMargins(0, 0, 0, 0);
  top->addWidget(box_, 1);
  top->addWidget(closeButton_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Two pixels at 96 dpi, scaled: at 144 dpi, (2·144+48)/96 gives 3.
  layout->setSpacing(list_.Scale().sy(2));
  layout->addLayout(top);
  layout->addWidget(changedOnlyBox_);
  layout->addWidget(noMatch_);
  layout->addWidget(results_, 1);

  connect(box_, &QLineEdit::textChanged, this, &SettingsSearch::Refill);
  connect(&tracker_, &SettingsTracker::valuesChanged, this, [this] {
    // Only an open search refills here; a closed one refills when it opens.
    if (IsOpen()) Refill();
  });
  list_.installEventFilter(this);
  hide();
}

void SettingsSearch::PlaceOverList() {
  // Covers the rectangle the list last laid out for its rows and sits on top of it.
  const QRect over = list_.LastLayout().list;
  setGeometry(over);
  raise();
}

void SettingsSearch::Open() {
  if (!IsOpen()) {
    QWidget* focus = QApplication::focusWidget();
    // Focus inside the search is never saved; when no widget has focus, the list view is the one
    // to return to.
    focusBefore_ = focus && focus != box_ && !isAncestorOf(focus) ? focus : list_.List();
    PlaceOverList();
    show();
    Refill();
  }
  // These run on every call, so opening a search that is already open just refocuses the box and
  // selects its text.
  box_->setFocus(Qt::ShortcutFocusReason);
  box_->selectAll();
}

void SettingsSearch::Close() {
  if (!IsOpen()) return;
  hide();
  // focusBefore_ is a QPointer, so a widget deleted in the meantime reads as null; then, or when
  // the widget is hidden, the list view takes the focus.
  QWidget* back = focusBefore_ ? focusBefore_.data() : list_.List();
  focusBefore_ = nullptr;
  if (back && back->isVisible()) {
    back->setFocus(Qt::OtherFocusReason);
  } else {
    list_.List()->setFocus(Qt::OtherFocusReason);
  }
  emit closed();
}

void SettingsSearch::SetChangedOnly(bool on) {
  if (changedOnly_ != on) {
    changedOnly_ = on;
    changedOnlyBox_->setChecked(on);
    emit changedOnlyChanged(on);
  }
  if (on && !IsOpen()) {
    Open();
  } else if (IsOpen()) {
    // Turning the filter off closes the search only when the box is empty and the check box lacks
    // focus, so unticking it inside the panel keeps the panel open.
    if (!on && box_->text().isEmpty() && !changedOnlyBox_->hasFocus()) Close();
    else Refill();
  }
}

void SettingsSearch::Refill() {
  results_->clear();
  places_.clear();
  const QString query = box_->text();
  // With no text and no filter, the list stays empty and the no-match label stays hidden. An empty
  // query matches every label, so the filter alone lists every changed row.
  const bool any = !query.isEmpty() || changedOnly_;
  if (any) {
    const SettingsSnapshot& current = tracker_.Current();
    // Only pages present in both the snapshot and the list are searched.
    const int pageCount = std::min(static_cast<int>(current.size()), list_.PageCount());
    for (int page = 0; page < pageCount; ++page) {
      const QString title = Q(list_.Page(page).title);
      const PageSnapshot& rows = current[static_cast<std::size_t>(page)];
      for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const RowSnapshot& shown = rows[static_cast<std::size_t>(row)];
        if (shown.kind == RowKind::kCaption) continue;
        const QString label = Q(shown.label);
        const QString value = Q(shown.value.shown);
        if (!label.contains(query, Qt::CaseInsensitive) && !value.contains(query, Qt::CaseInsensitive)) {
          continue;
        }
        const SettingPlace place{page, row};
        // The tracker is asked about a row only after its text has matched.
        if (changedOnly_ && !tracker_.DiffersFromDefault(place) && !tracker_.ChangedSinceSave(place)) continue;
        // The item shows the label above the page title and value. The accessible text puts them
        // on one line, and the tooltip leaves out the page.
        auto* item = new QListWidgetItem(label + QLatin1Char('\n') + title + QStringLiteral(": ") + value);
        item->setData(Qt::AccessibleTextRole, label + QStringLiteral(", ") + title + QStringLiteral(": ") + value);
        item->setToolTip(label + QLatin1Char('\n') + value);
        results_->addItem(item);
        // places_ grows in step with results_, so a result's row number is its index into places_.
        places_.push_back(place);
      }
    }
  }
  noMatch_->setVisible(any && places_.empty());
  if (!places_.empty()) results_->setCurrentRow(0);
}

void SettingsSearch::Choose(int row) {
  // Out-of-range rows, such as -1 when Enter is pressed with no current result, do nothing.
  if (row < 0 || static_cast<std::size_t>(row) >= places_.size()) return;
  const SettingPlace place = places_[static_cast<std::size_t>(row)];
  hide();
  // The saved focus is dropped: the focus goes to the list, where GoTo has just bound the chosen
  // row.
  focusBefore_ = nullptr;
  tracker_.GoTo(place);
  list_.List()->setFocus(Qt::OtherFocusReason);
  emit closed();
}

bool SettingsSearch::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &list_) {
    // The list lays itself out after this filter: place the search after it.
    if (event->type() == QEvent::Resize && IsOpen()) {
      // Queued so the placement reads the list's layout after the list has handled the resize
      // itself.
      QMetaObject::invokeMethod(this, &SettingsSearch::PlaceOverList, Qt::QueuedConnection);
    }
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  switch (key) {
    case Qt::Key_Escape:
      Close();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter chooses the current result from the box, the check box or the results list alike.
      Choose(results_->currentRow());
      return true;
    case Qt::Key_Down:
      if (watched == box_ && results_->count() > 0) {
        results_->setFocus(Qt::TabFocusReason);
        if (results_->currentRow() < 0) results_->setCurrentRow(0);
        return true;
      }
      return false;
    case Qt::Key_Up:
      // Up from the first result, or when no result is current, returns to the box.
      if (watched == results_ && results_->currentRow() <= 0) {
        box_->setFocus(Qt::BacktabFocusReason);
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace zl::ui
