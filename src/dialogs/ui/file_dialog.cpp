/*
 * Builds and runs the editor's file dialog over a FileDialogModel working state, which holds the
 * listing, the name text and the current folder; the widgets show that state and pass user actions
 * back to it. A name box, a folder drop-down and two views (a wrapping name list and a column
 * report) share one FileDialogListModel and one selection model, and a QStackedWidget swaps the
 * two views. Menu entries, the OK button, Return and item activation all go through RunCommand,
 * which finds the id in FileDialogCommands and does nothing while a label is being edited. After
 * each change to the folder or its entries, Refill or ShowItems rebuilds the listing, and
 * ShowEntryError reports failed deletes, renames and new folders.
 */
#include "dialogs/ui/file_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "dialogs/editor_state.h"
#include "dialogs/ui/dialog_frame.h"
#include "dialogs/ui/file_dialog_list_model.h"
#include "dialogs/ui/menu_bar.h"
#include "dialogs/ui/questions.h"
#include "dialogs/ui/wheel_focus.h"
#include "locale/menu_bars.h"
#include "locale/text_lookup.h"
#include "platform/entry_ops.h"

namespace zl::ui {

namespace {

// Why an operation on an entry failed, in the text table's words.
constexpr unsigned kCantDeleteText = 20601;     // "Can't delete %s (%s)."
constexpr unsigned kCantRenameText = 20602;     // "Can't rename %s (%s)."
constexpr unsigned kCantMakeFolderText = 20603; // "Can't create a new folder (%s)."
constexpr unsigned kLeadsOutsideText = 20604;   // "leads outside the device root"

void ShowEntryError(QWidget* parent, unsigned form, TextView name, int error) {
  const Text reason = error == kLeadsOutside ? LookupText(kLeadsOutsideText) : FromUtf8(FileErrorText(error));
  // The reason goes into the last "%s", then the name into the first: a
  // name that holds "%s" itself stays as it is.
  QString text = ToQString(LookupText(form));
  if (const auto at = text.lastIndexOf(QLatin1String("%s")); at >= 0) text.replace(at, 2, ToQString(reason));
  // The new-folder form has a single "%s", and the reason has already filled it, so no name goes
  // in.
  if (form != kCantMakeFolderText) {
    if (const auto at = text.indexOf(QLatin1String("%s")); at >= 0) text.replace(at, 2, ToQString(Text(name)));
  }
  // Shown with an empty caption and only an OK button; the answer is ignored.
  Ask().Message(parent, QString(), text, kOk, kIconError);
}

// Edits an item's label in place and reports when editing begins and, once
// the editor is gone, how it ended: with the text given, or without one when
// it was cancelled.
class LabelDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // Called with the edited index each time an editor is made, before the view shows it.
  std::function<void(const QModelIndex&)> began;
  // Called once per editor, when it is destroyed. It gets the text committed through setModelData,
  // or nothing when the view closed the editor without committing.
  std::function<void(const std::optional<QString>&)> ended;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
      // Caps the name at the same length as the dialog's name box.
      line->setMaxLength(static_cast<int>(FileDialogModel::kPathCapacity) - 1);
      line->setAccessibleName(QStringLiteral("Name"));
    }
    // Drops any text left by an earlier editor, so a cancelled edit reports no text.
    given_.reset();
    if (began) began(index);
    // Ending is noticed when the editor goes away, however the view closed it.
    auto* self = const_cast<LabelDelegate*>(this);
    // createEditor is const, so the connection's context object comes from a const_cast. given_ is
    // mutable so the lambda can move out of it.
    QObject::connect(editor, &QObject::destroyed, self, [this] {
      // The text is moved out and reset, so the next editor starts with nothing even if ended is
      // not set.
      std::optional<QString> text = std::move(given_);
      given_.reset();
      if (ended) ended(text);
    });
    return editor;
  }

  // Only records the text and never writes into the item model; the rename itself goes through
  // LabelEditEnded and the working state.
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex&) const override {
    if (auto* line = qobject_cast<QLineEdit*>(editor)) given_ = line->text();
  }

 private:
  // Holds the committed text between setModelData and the editor's destruction.
  mutable std::optional<QString> given_;
};

using Handler = void (FileDialog::*)();

}  // namespace

// The commands of the dialog, one handler each.
struct FileDialogCommands {
  struct Entry {
    int id;
    Handler handler;
  };
  // RunCommand scans this table in order and calls the first matching handler. Three ids lead to
  // SwitchWindow, and any id not listed is ignored.
  static constexpr Entry kTable[] = {
      {FileDialog::kOk, &FileDialog::Accept},
      {FileDialog::kCancel, &FileDialog::Cancel},
      {FileDialog::kSwitchWindow1, &FileDialog::SwitchWindow},
      {FileDialog::kSwitchWindow2, &FileDialog::SwitchWindow},
      {FileDialog::kSwitchWindow, &FileDialog::SwitchWindow},
      {FileDialog::kReportView, &FileDialog::ShowReportView},
      {FileDialog::kFolderUp, &FileDialog::FolderUp},
      {FileDialog::kListView, &FileDialog::ShowListView},
      {FileDialog::kNewFolder, &FileDialog::NewFolder},
  };
};

// The dialog works on its own copy of the request. Only on OK are the result and the folder copied
// back, so a cancel leaves both the request and the editor's folder as they were.
bool RunFileDialog(QWidget* parent, FileRequest& request) {
  FileDialog dialog(request, parent);
  CoverOwner(&dialog, parent);
  // exec returns the code passed to done: kOk from Accept, kCancel from Cancel.
  if (dialog.exec() != FileDialog::kOk) return false;
  request.result = dialog.Model().Request().result;
  Editor().fileDialogFolder = dialog.Model().CurrentFolder();
  return true;
}

FileDialog::FileDialog(FileRequest request, QWidget* parent)
    : QDialog(parent), model_(std::move(request)) {
  setObjectName(QStringLiteral("fileDialog"));
  setWindowTitle(QStringLiteral("File"));
  setAccessibleName(QStringLiteral("File"));
  setModal(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  BuildMenuBar();
  // BuildMenuBar must run before this line, because the strip is made from menuBar_ and
  // doneButton_.
  layout->setMenuBar(MakeMenuBarStrip(this, menuBar_, doneButton_));

  auto* body = new QWidget(this);
  auto* bodyLayout = new QVBoxLayout(body);
  bodyLayout->setContentsMargins(ScaledX(4), ScaledY(4), ScaledX(4), ScaledY(4));
  bodyLayout->setSpacing(ScaledY(4));
  layout->addWidget(body, 1);

  nameBox_ = new QLineEdit(body);
  nameBox_->setObjectName(QStringLiteral("nameBox"));
  nameBox_->setAccessibleName(QStringLiteral("Name"));
  nameBox_->setMaxLength(static_cast<int>(FileDialogModel::kPathCapacity) - 1);
  bodyLayout->addWidget(nameBox_);
  // textEdited fires only for the user's typing and not for setText, so the setText calls
  // elsewhere in this file do not write back into the model.
  connect(nameBox_, &QLineEdit::textEdited, this,
          [this](const QString& text) { model_.SetNameText(FromQString(text)); });
  connect(nameBox_, &QLineEdit::returnPressed, this, [this] { RunCommand(kOk); });
  // A folder choice needs no name, so the box is hidden and disabled. The box still exists,
  // because Accept and FolderUp read its text.
  if (model_.Request().folderChoice) {
    nameBox_->setEnabled(false);
    nameBox_->hide();
  }

  folderList_ = new QComboBox(body);
  folderList_->setObjectName(QStringLiteral("folderList"));
  folderList_->setAccessibleName(QStringLiteral("Folder"));
  folderList_->setMaxVisibleItems(12);
  TakeWheelOnlyWithFocus(folderList_);
  bodyLayout->addWidget(folderList_);
  // activated fires only when the user picks an entry and not for setCurrentIndex, so refilling
  // the list does not call FolderListChosen again.
  connect(folderList_, &QComboBox::activated, this, &FileDialog::FolderListChosen);

  // The list model reads the items directly from model_, so it is parented to this dialog and does
  // not outlive it.
  listModel_ = new FileDialogListModel(model_, this);

  const QSize iconSize(ScaledX(16), ScaledY(16));
  // Renaming starts with the edit key or a click on the item that is already selected. Double
  // click is left to activation.
  const auto editTriggers = QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked;

  listView_ = new QListView(body);
  listView_->setObjectName(QStringLiteral("fileList"));
  listView_->setAccessibleName(QStringLiteral("Files"));
  listView_->setModel(listModel_);
  listView_->setViewMode(QListView::ListMode);
  listView_->setFlow(QListView::TopToBottom);
  listView_->setWrapping(true);
  listView_->setResizeMode(QListView::Adjust);
  listView_->setUniformItemSizes(true);
  listView_->setLayoutMode(QListView::Batched);
  // In batched layout, a large folder is laid out 2000 items at a time instead of all at once.
  listView_->setBatchSize(2000);
  listView_->setIconSize(iconSize);

  reportView_ = new QTreeView(body);
  reportView_->setObjectName(QStringLiteral("fileReport"));
  reportView_->setAccessibleName(QStringLiteral("Files"));
  reportView_->setModel(listModel_);
  // Both views share the list view's selection model, so the current item carries over when the
  // view is switched.
  reportView_->setSelectionModel(listView_->selectionModel());
  reportView_->setRootIsDecorated(false);
  reportView_->setItemsExpandable(false);
  reportView_->setUniformRowHeights(true);
  reportView_->setAllColumnsShowFocus(true);
  reportView_->setIconSize(iconSize);
  reportView_->header()->setAccessibleName(QStringLiteral("Columns"));
  reportView_->header()->setStretchLastSection(false);
  reportView_->header()->setSectionsMovable(false);
  // The column widths, widened where the screen's font needs more room for
  // a full size or date.
  const QFontMetrics metrics(reportView_->font());
  const int padding = metrics.horizontalAdvance(QLatin1Char('0')) * 2;
  const struct {
    int width;
    const char* widest;
  } columns[] = {{120, ""}, {70, "99,999KB"}, {136, "0000-00-00 00:00:00"}};
  // The loop relies on columns having kColumnCount entries.
  for (int column = 0; column < FileDialogListModel::kColumnCount; ++column) {
    const int needed = metrics.horizontalAdvance(QLatin1String(columns[column].widest)) + padding;
    reportView_->header()->resizeSection(column, std::max(ScaledX(columns[column].width), needed));
  }

  for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(listView_),
                                  static_cast<QAbstractItemView*>(reportView_)}) {
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(editTriggers);
    // Each view its own delegate: a delegate's signals go to every view using it.
    auto* delegate = new LabelDelegate(view);
    delegate->began = [this](const QModelIndex& index) { LabelEditBegan(index); };
    delegate->ended = [this](const std::optional<QString>& text) { LabelEditEnded(text); };
    // Only the name column gets the delegate; the model marks only that column editable.
    view->setItemDelegateForColumn(FileDialogListModel::kNameColumn, delegate);
    // The filter turns Delete on either view into DeleteFocusedItem.
    view->installEventFilter(this);
    connect(view, &QAbstractItemView::activated, this, &FileDialog::ItemActivated);
    // Every tap, also on the item already selected, puts a file's name into
    // the name box.
    connect(view, &QAbstractItemView::pressed, this, &FileDialog::ItemTapped);
  }
  // Moving with the keyboard changes the current item without a press, and this connection catches
  // that. It is made once because the selection model is shared.
  connect(listView_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { ItemTapped(current); });

  views_ = new QStackedWidget(body);
  views_->setObjectName(QStringLiteral("fileViews"));
  views_->setAccessibleName(QStringLiteral("Files"));
  views_->addWidget(listView_);
  views_->addWidget(reportView_);
  bodyLayout->addWidget(views_, 1);

  Refill();
  nameBox_->setText(ToQString(model_.NameText()));
  // With a fixed folder, the drop-down is shown but disabled.
  if (model_.Request().fixedFolder) folderList_->setEnabled(false);
  if (model_.Request().folderChoice) {
    listView_->setFocus();
  } else {
    nameBox_->setFocus();
  }
}

FileDialog::~FileDialog() = default;

void FileDialog::BuildMenuBar() {
  menuBar_ = new QMenuBar(this);
  menuBar_->setObjectName(QStringLiteral("fileDialogMenuBar"));
  menuBar_->setAccessibleName(QStringLiteral("Menu bar"));
  // Kept inside the dialog, so the strip can hold it next to the OK button.
  menuBar_->setNativeMenuBar(false);
  FillMenuBar(*menuBar_, LookupMenuBar(kFileDialogMenuBar),
              [this](unsigned id) { RunCommand(static_cast<int>(id)); });
  doneButton_ = MakeDoneButton(menuBar_);
  connect(doneButton_, &QPushButton::clicked, this, [this] { RunCommand(kOk); });
  // The button that shows entries the bar has no room for.
  if (auto* more = menuBar_->findChild<QWidget*>(QStringLiteral("qt_menubar_ext_button"))) {
    more->setAccessibleName(QStringLiteral("More menus"));
  }
}

void FileDialog::RunCommand(int id) {
  // While a label edit is open, every command is dropped, so no command acts on a listing that the
  // pending rename will change.
  if (model_.LabelEditing()) return;
  for (const auto& entry : FileDialogCommands::kTable) {
    if (entry.id == id) {
      (this->*entry.handler)();
      return;
    }
  }
}

bool FileDialog::InReportView() const { return views_->currentWidget() == reportView_; }

// The visible view; actions on the current item ask this view.
QAbstractItemView* FileDialog::FileList() const {
  return InReportView() ? static_cast<QAbstractItemView*>(reportView_) : listView_;
}

// Escape and closing the window come here, so they too are ignored during a label edit and
// otherwise end in done(kCancel).
void FileDialog::reject() { RunCommand(kCancel); }

// Delete is consumed on both views whatever DeleteFocusedItem does, so the views never handle the
// key themselves.
bool FileDialog::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == listView_ || watched == reportView_) && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    DeleteFocusedItem();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void FileDialog::Refill() {
  // Override cursors stack, so this push must stay paired with the restore below.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  model_.Refill();
  ShowItems();
  FillFolderList();
  QApplication::restoreOverrideCursor();
}

void FileDialog::ShowItems() {
  // A full reset: the views drop their current item, and row indexes held elsewhere become stale.
  listModel_->Reload();
  FitListColumns();
}

void FileDialog::FitListColumns() {
  // The name list shows every name whole: its columns are as wide as the
  // widest name, up to a limit.
  // Measuring every name of a large folder costs too much; the longest
  // names are the widest ones, give or take the letters' own widths.
  const QFontMetrics metrics(listView_->font());
  const auto& items = model_.Items();
  std::vector<std::size_t> longest(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) longest[i] = i;
  // Only the 64 names with the most characters are measured. For example, with 10,000 items,
  // partial_sort orders only the first 64 indexes.
  const std::size_t measured = std::min<std::size_t>(longest.size(), 64);
  std::partial_sort(longest.begin(), longest.begin() + static_cast<std::ptrdiff_t>(measured), longest.end(),
                    [&](std::size_t a, std::size_t b) { return items[a].name.size() > items[b].name.size(); });
  int widest = 0;
  for (std::size_t i = 0; i < measured; ++i) {
    widest = std::max(widest, metrics.horizontalAdvance(ToQString(items[longest[i]].name)));
  }
  const int icon = listView_->iconSize().width();
  // The width is the name plus the icon plus ScaledX(16), kept between ScaledX(60) and
  // ScaledX(360). At 96 dpi, a 200-pixel name with a 16-pixel icon gives 232, a 400-pixel name is
  // cut to 360, and an empty folder gives 60.
  const int width = std::clamp(widest + icon + ScaledX(16), ScaledX(60), ScaledX(360));
  const int height = std::max(metrics.height(), listView_->iconSize().height()) + ScaledY(4);
  // Only name cells take this size; the list view uses uniform item sizes.
  listModel_->SetItemSize(QSize(width, height));
}

void FileDialog::FillFolderList() {
  // clear and addItem do not emit activated, so rebuilding the list does not call
  // FolderListChosen.
  folderList_->clear();
  for (const Text& entry : model_.FolderListEntries()) folderList_->addItem(ToQString(entry));
  folderList_->setCurrentIndex(model_.FolderListSelection());
}

void FileDialog::ItemTapped(const QModelIndex& index) {
  // A press on empty space, or a current index cleared by a reset, gives an invalid index.
  if (!index.isValid()) return;
  const Text& name = model_.Items()[static_cast<std::size_t>(index.row())].name;
  // Only an existing file goes into the name box. Tapping anything else shows the model's own name
  // text again; for example, after typing new.txt and tapping a folder, the box shows new.txt.
  if (model_.IsExistingFile(name)) {
    model_.SetNameText(name);
    nameBox_->setText(ToQString(name));
  } else {
    nameBox_->setText(ToQString(model_.NameText()));
  }
}

void FileDialog::ItemActivated(const QModelIndex& index) {
  // During a label edit, activation is ignored. A folder that cannot be entered leaves the listing
  // unchanged.
  if (!index.isValid() || model_.LabelEditing()) return;
  const FileItem& item = model_.Items()[static_cast<std::size_t>(index.row())];
  if (item.IsFolder()) {
    if (model_.EnterFolder(item.name)) Refill();
  } else {
    // The file's name goes into the box first, because Accept reads the name from the box.
    ItemTapped(index);
    RunCommand(kOk);
  }
}

void FileDialog::FolderListChosen(int entry) {
  if (model_.LabelEditing()) return;
  model_.ChooseFolderLevel(entry);
  // After the level changes, the box shows the model's name text.
  nameBox_->setText(ToQString(model_.NameText()));
  Refill();
}

void FileDialog::DeleteFocusedItem() {
  if (model_.LabelEditing()) return;
  // Uses the current index of the visible view.
  const QModelIndex index = FileList()->currentIndex();
  if (!index.isValid()) return;
  // Copied rather than referenced, because DeleteItem and ShowItems change the item list.
  const Text name = model_.Items()[static_cast<std::size_t>(index.row())].name;
  // An item that the model no longer finds is skipped without a message.
  if (!model_.Exists(name)) return;
  // Deleting is the answer that destroys: No is the default and Escape.
  const int answer =
      Ask().Message(this, QStringLiteral("Delete ?"), ToQString(name), kYesNo | kDefaultSecond, kIconNone);
  if (answer == kAnswerYes) {
    const EntryResult removed = model_.DeleteItem(name);
    ShowItems();
    // The list is redrawn even after a failed delete, before the error is shown.
    if (!removed) ShowEntryError(this, kCantDeleteText, name, removed.error);
  } else {
    // Answering No lists the folder again from the device.
    Refill();
  }
}

void FileDialog::LabelEditBegan(const QModelIndex& index) {
  if (!index.isValid()) return;
  // The model records the name being edited. Until EndLabelEdit, RunCommand and the other handlers
  // do nothing.
  model_.BeginLabelEdit(model_.Items()[static_cast<std::size_t>(index.row())].name);
}

void FileDialog::LabelEditEnded(const std::optional<QString>& text) {
  // Does nothing when no label edit is open in the model.
  if (!model_.LabelEditing()) return;
  std::optional<Text> given;
  if (text) given = FromQString(*text);
  // The view is still closing its editor: show the new listing once it is done.
  QPointer<FileDialog> self(this);
  QMetaObject::invokeMethod(
      this,
      [self, given] {
        if (!self) return;
        // Read before EndLabelEdit, so the error names the entry that kept its name.
        const Text old = self->model_.EditedName();
        const EntryResult moved = self->model_.EndLabelEdit(given);
        // A cancelled edit (no text) leaves the listing as it is.
        if (given) self->ShowItems();
        if (!moved) ShowEntryError(self, kCantRenameText, old, moved.error);
      },
      Qt::QueuedConnection);
}

void FileDialog::Accept() {
  // The model decides from the box's text; when it refuses, the dialog stays open.
  if (model_.Accept(FromQString(nameBox_->text()))) done(kOk);
}

void FileDialog::Cancel() { done(kCancel); }

// Moves the focus to the next control in tab order.
void FileDialog::SwitchWindow() { focusNextPrevChild(true); }

void FileDialog::ShowReportView() { views_->setCurrentWidget(reportView_); }

void FileDialog::ShowListView() { views_->setCurrentWidget(listView_); }

void FileDialog::FolderUp() {
  // The box's text is stored in the model first, so typing survives the move up.
  model_.SetNameText(FromQString(nameBox_->text()));
  model_.FolderUp();
  Refill();
}

void FileDialog::NewFolder() {
  int error = 0;
  // On failure, nothing is returned and error is set.
  const auto created = model_.NewFolder(&error);
  if (!created) {
    ShowEntryError(this, kCantMakeFolderText, {}, error);
    return;
  }
  ShowItems();
  const int row = model_.FindItem(*created);
  // The new folder is looked up in the fresh listing; when it is not listed, nothing is selected.
  if (row < 0) return;
  QAbstractItemView* view = FileList();
  const QModelIndex index = listModel_->index(row, FileDialogListModel::kNameColumn);
  view->setFocus();
  view->scrollTo(index);
  view->setCurrentIndex(index);
  // Opens the rename editor at once, which begins a label edit through the delegate.
  view->edit(index);
}

}  // namespace zl::ui
