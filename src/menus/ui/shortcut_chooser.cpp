/*
 * Runs a modal list of the files found below the device's Start Menu folder and records the user's
 * answer as a ShortcutChoice. Every button, Return in the list, the frame callback and reject go
 * through RunCommand, which looks the id up in a table of member handlers. Each handler sets
 * choice_ before calling done, so Choice() read after exec() is the answer. Rows are shown in
 * ShortcutListOrder's order, so each row keeps the index of its file in found_.
 */
#include "menus/ui/shortcut_chooser.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/configuration.h"
#include "dialogs/ui/dialog_frame.h"
#include "dialogs/ui/file_dialog_list_model.h"
#include "dialogs/ui/layout_area.h"
#include "locale/text_lookup.h"
#include "menus/shortcut_search.h"
#include "platform/device.h"

namespace zl::ui {
namespace {

// Ids given to LookupText for the button captions.
enum TextId : unsigned {
  kOtherText = 20177,
  kOkText = 20181,
  kCancelText = 20161,
};

QString Lookup(unsigned id) { return ToQString(LookupText(id)); }

using Handler = void (ShortcutChooser::*)();

QPushButton* Button(QWidget* parent, const QString& name, const QString& text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setAccessibleName(text);
  // Not auto-default, so a focused button does not take Return; in the list, Return is caught by
  // the event filter instead.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

struct ShortcutChooserCommands {
  struct Entry {
    int id;
    Handler handler;
  };
  // Looked up by RunCommand; an id missing here does nothing.
  static constexpr Entry kTable[] = {
      {ShortcutChooser::kOk, &ShortcutChooser::Ok},
      {ShortcutChooser::kCancel, &ShortcutChooser::Cancel},
      {ShortcutChooser::kOther, &ShortcutChooser::Other},
  };
};

// Blocks until the dialog closes and returns whatever the last handler stored in choice_.
ShortcutChoice RunShortcutChooser(QWidget* parent, bool several) {
  ShortcutChooser chooser(parent, several);
  CoverOwner(&chooser, parent);
  chooser.exec();
  return chooser.Choice();
}

ShortcutChooser::ShortcutChooser(QWidget* parent, bool several) : QDialog(parent), several_(several) {
  const QString title = QStringLiteral("Start Menu");
  // The frame's callback runs the same OK command as the OK button.
  QVBoxLayout* layout = FrameDialog(this, QStringLiteral("shortcutChooser"), title, [this] { RunCommand(kOk); });
  area_ = AddLayoutArea(layout, [this](const QRect& r) { LayOut(r); });

  list_ = new QListWidget(area_);
  list_->setObjectName(QStringLiteral("shortcutList"));
  list_->setAccessibleName(QStringLiteral("Shortcuts"));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setUniformItemSizes(true);
  other_ = Button(area_, QStringLiteral("other"), Lookup(kOtherText));
  ok_ = Button(area_, QStringLiteral("ok"), Lookup(kOkText));
  cancel_ = Button(area_, QStringLiteral("cancel"), Lookup(kCancelText));
  connect(other_, &QPushButton::clicked, this, [this] { RunCommand(kOther); });
  connect(ok_, &QPushButton::clicked, this, [this] { RunCommand(kOk); });
  connect(cancel_, &QPushButton::clicked, this, [this] { RunCommand(kCancel); });
  // A double tap gives its row's file; Return is OK, which takes every
  // ticked row.
  connect(list_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { RowActivated(list_->row(item)); });
  // Lets eventFilter catch Return and Enter before the list handles them.
  list_->installEventFilter(this);

  // Every file below the Start Menu, by name, in the list's order.
  found_ = FindShortcuts(Device::StartMenuFolder());
  const bool hide = Config().hideFileTypes != 0;
  std::vector<Text> texts;
  texts.reserve(found_.size());
  for (const Text& path : found_) texts.push_back(ShortcutListText(path, hide));
  // Updates are off while the rows are added, so the list repaints once at the end.
  list_->setUpdatesEnabled(false);
  for (std::size_t position : ShortcutListOrder(texts)) {
    auto* item = new QListWidgetItem(ToQString(texts[position]));
    // The row keeps its index into found_ and texts, which RowPath reads back whatever position
    // the row ends up in.
    item->setData(Qt::UserRole, static_cast<qulonglong>(position));
    // Check boxes only when several files may be chosen; otherwise the flag is cleared so that
    // rows cannot be ticked.
    if (several_) {
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Unchecked);
    } else {
      item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    }
    list_->addItem(item);
  }
  list_->setUpdatesEnabled(true);
  setTabOrder(list_, other_);
  setTabOrder(other_, ok_);
  setTabOrder(ok_, cancel_);
  list_->setFocus();
}

void ShortcutChooser::LayOut(const QRect& r) {
  // R and B are one past the area's last pixel.
  const int L = r.left(), T0 = r.top(), R = r.right() + 1, B = r.bottom() + 1;
  const int u = ScaledY(16);
  // The list fills the area but for two rows of height u at the bottom, which hold the buttons.
  list_->setGeometry(QRect(QPoint(L + ScaledX(2), T0 + ScaledY(2)),
                           QPoint(R - ScaledX(4) - 1, B - 2 * u - 1)));
  const int top = list_->geometry().bottom() + 1 + ScaledY(4);
  const int h = u * 3 / 2;
  // With a scale where ScaledX(n) is n and an area 240 wide at L=0: otherRight is 92, so Other is
  // 90 wide, OK starts at 94 and is 50 wide, and Cancel starts at 146 and is 90 wide.
  const int otherRight = (R - L) / 2 - ScaledX(2) - ScaledX(26);
  other_->setGeometry(L + ScaledX(2), top, otherRight - L - ScaledX(2), h);
  const int cancelLeft = otherRight + ScaledX(2) + 2 * ScaledX(26);
  ok_->setGeometry(otherRight + ScaledX(2), top, cancelLeft - ScaledX(2) - otherRight - ScaledX(2), h);
  cancel_->setGeometry(cancelLeft, top, R - ScaledX(4) - cancelLeft, h);
}

void ShortcutChooser::RunCommand(int id) {
  for (const auto& entry : ShortcutChooserCommands::kTable) {
    if (entry.id == id) {
      (this->*entry.handler)();
      return;
    }
  }
}

QStringList ShortcutChooser::RowTexts() const {
  QStringList texts;
  for (int i = 0; i < list_->count(); ++i) texts << list_->item(i)->text();
  return texts;
}

QString ShortcutChooser::RowPath(int row) const {
  // The index into found_ stored on the row in the constructor.
  const auto position = list_->item(row)->data(Qt::UserRole).toULongLong();
  return ToQString(found_[position]);
}

// Escape or closing the window runs Cancel, so choice_ is cleared rather than left as it was.
void ShortcutChooser::reject() { RunCommand(kCancel); }

bool ShortcutChooser::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      RunCommand(kOk);
      // Consumed, so the list does not also act on the key.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void ShortcutChooser::Ok() {
  // Starts from an empty choice, so the result stays 0 when nothing is picked.
  choice_ = {};
  if (several_) {
    for (int i = 0; i < list_->count(); ++i) {
      if (list_->item(i)->checkState() == Qt::Checked) choice_.paths << RowPath(i);
    }
  } else if (list_->currentItem() && list_->currentItem()->isSelected()) {
    choice_.paths << RowPath(list_->currentRow());
  }
  // With nothing ticked or selected, the result is 0, the same as Cancel.
  if (!choice_.paths.isEmpty()) choice_.result = 1;
  done(choice_.result);
}

void ShortcutChooser::Cancel() {
  choice_ = {};
  done(0);
}

void ShortcutChooser::Other() {
  // Result 2 with no paths tells the caller to open the file dialog.
  choice_ = {2, {}};
  done(2);
}

void ShortcutChooser::RowActivated(int row) {
  // row() gives -1 for an item not in the list, which is ignored.
  if (row < 0) return;
  choice_ = {1, {RowPath(row)}};
  done(1);
}

}  // namespace zl::ui
