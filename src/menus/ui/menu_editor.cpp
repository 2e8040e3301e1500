/*
 * Runs the menu editor dialog. A name box picks the menu file and a list shows its items through
 * MenuItemModel over edits_. Tappable labels, the menu bar and the title bar send command ids to
 * RunCommand, which runs handlers from a table. Every item change goes through edits_, and Show
 * then refits the columns, updates Undo and Redo, refreshes an opened preview and selects a row. A
 * pick in the name box is queued to SwitchMenu and guarded by MayLeaveMenu. fillingNames_ silences
 * index changes made by the code, and shownIndex_ and shownName_ record which menu the list shows.
 * Items are edited with RunItemEditor and the templates loaded at construction.
 */
#include "menus/ui/menu_editor.h"

#include <unistd.h>

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/configuration.h"
#include "dialogs/ui/dialog_frame.h"
#include "dialogs/ui/file_dialog_list_model.h"
#include "dialogs/ui/help.h"
#include "dialogs/ui/layout_area.h"
#include "dialogs/ui/menu_bar.h"
#include "dialogs/ui/preview_place.h"
#include "dialogs/ui/questions.h"
#include "locale/menu_bars.h"
#include "locale/program_settings.h"
#include "locale/text_lookup.h"
#include "menus/definitions.h"
#include "menus/handoff.h"
#include "menus/menu_file.h"
#include "menus/menu_names.h"
#include "menus/ui/item_editor.h"
#include "menus/ui/menu_item_list.h"
#include "menus/ui/menu_item_model.h"
#include "platform/text_ops.h"

namespace zl::ui {
namespace {

enum TextId : unsigned {
  kPlaceholderText = 20044,
  kEnterNameText = 20045,
  kUpText = 20027,
  kDownText = 20031,
  kEditText = 20050,
  kSaveText = 20051,
  kCantLoadText = 20056,
  kSureText = 20112,
  kCantSaveText = 20530,
  kTitleText = 20016,  // "Menu editor"
};

QString Lookup(unsigned id) { return ToQString(LookupText(id)); }

using Handler = void (MenuEditor::*)();

}  // namespace

// Only a left press emits tapped; every press still reaches QLabel.
void TapLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit tapped();
  QLabel::mousePressEvent(event);
}

// kHelp and kHelpAlso both open Help. kSave has no entry because Save returns bool and does not
// fit Handler; RunCommand handles it before scanning the table.
struct MenuEditorCommands {
  struct Entry {
    unsigned id;
    Handler handler;
  };
  static constexpr Entry kTable[] = {
      {MenuEditor::kDone, &MenuEditor::Done},
      {MenuEditor::kNewMenu, &MenuEditor::NewMenu},
      {MenuEditor::kPreview, &MenuEditor::Preview},
      {MenuEditor::kDeleteMenu, &MenuEditor::DeleteMenu},
      {MenuEditor::kHelp, &MenuEditor::Help},
      {MenuEditor::kHelpAlso, &MenuEditor::Help},
      {MenuEditor::kAdd, &MenuEditor::Add},
      {MenuEditor::kDeleteItem, &MenuEditor::DeleteItem},
      {MenuEditor::kCopy, &MenuEditor::Copy},
      {MenuEditor::kPaste, &MenuEditor::Paste},
      {MenuEditor::kEdit, &MenuEditor::Edit},
      {MenuEditor::kUp, &MenuEditor::Up},
      {MenuEditor::kDown, &MenuEditor::Down},
      {MenuEditor::kItemsList, &MenuEditor::ItemsList},
      {MenuEditor::kUndo, &MenuEditor::Undo},
      {MenuEditor::kRedo, &MenuEditor::Redo},
  };
};

// Without templates the dialog is shown without a modal loop, only to host the message, whose %s
// is replaced by the definitions file name. It returns 2 and the dialog is destroyed on return.
// Otherwise it runs modally and returns 1 however it closes.
int RunMenuEditor(QWidget* owner) {
  MenuEditor editor(owner);
  CoverOwner(&editor, owner);
  if (!editor.TemplatesLoaded()) {
    editor.show();
    Ask().Message(&editor, QString(), Lookup(kCantLoadText).replace(QLatin1String("%s"), ToQString(EditorDefinitionsFileName())),
                  kOk, kIconNone);
    return 2;
  }
  editor.exec();
  return 1;
}

MenuEditor::MenuEditor(QWidget* parent) : QDialog(parent) {
  // Titled as the main window's command that opens it.
  const QString title = ToQString(MenuCommandText(kMainMenuBar, kTitleText));
  // The title bar's callback runs kDone, the same command that reject runs.
  QVBoxLayout* layout = FrameDialog(this, QStringLiteral("menuEditor"), title, [this] { RunCommand(kDone); });

  // The menu bar, with Undo and Redo at the top of its Item menu.
  menuBar_ = new QMenuBar(this);
  menuBar_->setObjectName(QStringLiteral("menuBar"));
  menuBar_->setAccessibleName(QStringLiteral("menu bar"));
  menuBar_->setNativeMenuBar(false);
  // Commands from the menu bar run with addFromMenuBar_ set, so AddPopupPoint can place the add
  // popup under the menu bar entry. The flag is cleared once the command returns.
  FillMenuBar(*menuBar_, MenuEditorMenuBar(), [this](unsigned id) {
    addFromMenuBar_ = true;
    RunCommand(id);
    addFromMenuBar_ = false;
  });
  // Undo and Redo are found by the command id kept in each action's data. They get window-wide
  // shortcuts and are added to the dialog itself, so Ctrl+Z and Ctrl+Shift+Z work wherever focus
  // is in the window.
  for (QAction* action : menuBar_->findChildren<QAction*>()) {
    const unsigned id = action->data().toUInt();
    if (id == kUndo) undoAction_ = action;
    if (id == kRedo) redoAction_ = action;
  }
  if (undoAction_) {
    undoAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    undoAction_->setShortcutContext(Qt::WindowShortcut);
    addAction(undoAction_);
  }
  if (redoAction_) {
    redoAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    redoAction_->setShortcutContext(Qt::WindowShortcut);
    addAction(redoAction_);
  }
  // The bar is placed as an ordinary widget above the layout area, not as the layout's menu bar.
  layout->setMenuBar(nullptr);
  layout->addWidget(menuBar_);

  area_ = AddLayoutArea(layout, [this](const QRect& r) { LayOut(r); });

  names_ = new QComboBox(area_);
  names_->setObjectName(QStringLiteral("nameBox"));
  names_->setAccessibleName(QStringLiteral("Menu name"));
  names_->setEditable(true);
  names_->setInsertPolicy(QComboBox::NoInsert);
  names_->lineEdit()->setAccessibleName(names_->accessibleName());
  names_->setCompleter(nullptr);  // a new name is typed as it stands
  names_->lineEdit()->setMaxLength(static_cast<int>(MenuItem::kFieldCapacity - 1));
  names_->setMaxVisibleItems(8);
  // Index changes are handled later through a queued call, so SwitchMenu runs after the combo box
  // has finished its own change. Changes made while fillingNames_ is set are ignored.
  connect(names_, &QComboBox::currentIndexChanged, this, [this] {
    if (!fillingNames_) QMetaObject::invokeMethod(this, &MenuEditor::SwitchMenu, Qt::QueuedConnection);
  });
  connect(names_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    // A name typed over the shown one is the shown menu's name.
    if (names_->currentIndex() == shownIndex_) shownName_ = text;
  });

  // The twocol switch decides whether the model shows 2 columns or 1.
  twoColumns_ = Switches().twocol != 0;
  list_ = new MenuItemList(area_);
  list_->setObjectName(QStringLiteral("itemList"));
  list_->setAccessibleName(QStringLiteral("Menu items"));
  // The model reads edits_ directly, so the list follows each change made through edits_.
  model_ = new MenuItemModel(edits_, twoColumns_ ? 2 : 1, list_);
  list_->setModel(model_);
  // Activating a row edits it.
  connect(list_, &QAbstractItemView::activated, this, [this] { RunCommand(kEdit); });
  // A row dragged to a new place arrives as a from/to pair and is handled by Moved.
  connect(list_, &MenuItemList::rowDropped, this, &MenuEditor::Moved);

  // The tappable labels: blue, bold, underlined, 9 points.
  QFont labelFont = font();
  labelFont.setPointSize(9);
  labelFont.setBold(true);
  labelFont.setUnderline(true);
  struct TapLabelEntry {
    TapLabel** label;
    unsigned id;
    QString text;
    const char* name;
    QString accessible;
  };
  const TapLabelEntry labels[] = {
      {&up_, kUp, Lookup(kUpText), "upLabel", Lookup(kUpText)},
      {&down_, kDown, Lookup(kDownText), "downLabel", Lookup(kDownText)},
      {&add_, kAdd, QStringLiteral(" + "), "addLabel", QStringLiteral("Add")},
      {&delete_, kDeleteItem, QStringLiteral(" - "), "deleteLabel", QStringLiteral("Delete")},
      {&edit_, kEdit, Lookup(kEditText), "editLabel", Lookup(kEditText)},
  };
  // Each label gets the shared font, blue text on white and a hand cursor, and runs its own
  // command id when tapped. Its pointer is written through entry.label into the member.
  for (const TapLabelEntry& entry : labels) {
    auto* label = new TapLabel(entry.text, area_);
    label->setObjectName(QString::fromLatin1(entry.name));
    label->setAccessibleName(entry.accessible);
    label->setFont(labelFont);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    palette.setColor(QPalette::Window, Qt::white);
    label->setPalette(palette);
    label->setCursor(Qt::PointingHandCursor);
    const unsigned id = entry.id;
    connect(label, &TapLabel::tapped, this, [this, id] { RunCommand(id); });
    *entry.label = label;
  }

  // Templates count as loaded only when LoadTemplateSet reports more than zero. The name box is
  // filled either way and its placeholder entry is selected silently, so no menu is loaded here.
  templatesLoaded_ = LoadTemplateSet(templates_) > 0;
  FillNameBox();
  fillingNames_ = true;
  names_->setCurrentIndex(0);
  fillingNames_ = false;
  shownName_ = names_->currentText();
  UpdateUndoActions();
  setTabOrder(names_, list_);
  names_->setFocus();
}

MenuEditor::~MenuEditor() {
  // The preview opened for this editor closes with it; a menu program the
  // user had running before keeps its window.
  if (previewing_) handoff::CloseEditorWindow(::getpid());
  // The list and its model go before the menu they show.
  delete list_;
}

// The name box spans the top row, the list fills down to 18 scaled units above the bottom, and the
// labels sit in a row below it in the order +, Up, Edit, Down, -. Each label is as wide as its
// text plus a margin. For example, without scaling and with r from 0 to 400: the list top is 16 *
// 18 / 10 = 28, the list bottom is 382, and the labels run from 384 with height 14.
void MenuEditor::LayOut(const QRect& r) {
  const int L = r.left(), T0 = r.top(), R = r.right() + 1, B = r.bottom() + 1;
  const int u = ScaledY(16), x2 = ScaledX(2), x4 = ScaledX(4);
  names_->setGeometry(L + x2, T0 + ScaledY(2), R - x4 - (L + x2), u * 3 / 2 - ScaledY(2));
  const int listTop = T0 + u * 18 / 10;
  const int listBottom = B - ScaledY(18);
  list_->setGeometry(L + x2, listTop, R - x4 - (L + x2), listBottom - listTop);
  const int top = listBottom + ScaledY(2);
  const int height = B - ScaledY(2) - top;
  int x = L + x2;
  for (TapLabel* label : {add_, up_, edit_, down_, delete_}) {
    // Leaves an extra gap before " - ": 22 units when nothing is scaled.
    if (label == delete_) x += ScaledX(26) - x4;
    const int width = QFontMetrics(label->font()).horizontalAdvance(label->text()) + (label == add_ ? x4 : x2);
    label->setGeometry(x, top, width, height);
    x += width + x4;
  }
}

void MenuEditor::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) area_->LayOut();
  QDialog::changeEvent(event);
}

// Ids other than the five label commands give null.
TapLabel* MenuEditor::Label(unsigned id) const {
  switch (id) {
    case kUp: return up_;
    case kDown: return down_;
    case kAdd: return add_;
    case kDeleteItem: return delete_;
    case kEdit: return edit_;
    default: return nullptr;
  }
}

// Puts the placeholder at index 0, then the names from MenuNames in their order. fillingNames_
// keeps clear and addItem from queuing SwitchMenu; callers set the index afterwards.
void MenuEditor::FillNameBox() {
  fillingNames_ = true;
  names_->clear();
  names_->addItem(Lookup(kPlaceholderText));
  for (const Text& name : MenuNames()) names_->addItem(ToQString(name));
  fillingNames_ = false;
}

// Typed text counts as well. It is cut to kFieldCapacity - 1 characters, the same limit as the
// name box's line edit.
QString MenuEditor::MenuName() const {
  return names_->currentText().left(static_cast<int>(MenuItem::kFieldCapacity - 1));
}

// Save is handled before the table because its handler returns bool.
void MenuEditor::RunCommand(unsigned id) {
  if (id == kSave) {
    Save();
    return;
  }
  for (const auto& entry : MenuEditorCommands::kTable) {
    if (entry.id == id) {
      (this->*entry.handler)();
      return;
    }
  }
}

// The load is queued, so it runs after the current command has returned.
void MenuEditor::PostLoad() {
  QMetaObject::invokeMethod(this, &MenuEditor::LoadChosenMenu, Qt::QueuedConnection);
}

// index can be -1 when findText finds no exact entry, for a name that was typed but not listed;
// the text is then set over an empty selection.
void MenuEditor::ShowName(int index, const QString& text) {
  fillingNames_ = true;
  names_->setCurrentIndex(index);
  names_->setEditText(text);
  fillingNames_ = false;
}

// The same index and text as the shown menu means nothing changed. With unsaved changes the box is
// first put back to the shown menu, so the question and a save use its name; if leaving is
// refused, the box stays there. Otherwise the picked name is restored, by its exact entry when one
// exists, before loading.
void MenuEditor::SwitchMenu() {
  const int index = names_->currentIndex();
  const QString picked = names_->currentText();
  if (index == shownIndex_ && picked == shownName_) return;  // already shown
  if (edits_.Unsaved()) {
    // The question is about the menu shown, which the name box names
    // while it is asked (and keeps on Cancel or a failed save).
    ShowName(shownIndex_, shownName_);
    if (!MayLeaveMenu()) return;
    ShowName(names_->findText(picked, Qt::MatchExactly | Qt::MatchCaseSensitive), picked);
  }
  LoadChosenMenu();
}

// Yes leaves only when Save succeeds; No leaves without saving; Cancel or any other answer stays.
bool MenuEditor::MayLeaveMenu() {
  if (!edits_.Unsaved()) return true;
  const int answer = Ask().Message(this, QString(), QStringLiteral("%1?").arg(Lookup(kSaveText)),
                                   kYesNoCancel, kIconQuestion);
  if (answer == kAnswerYes) return Save();
  return answer == kAnswerNo;
}

// Records the box's entry and text as the shown menu. It then loads the file that MenuFileName
// gives for MenuName, using the templates, and hands the items to edits_. No row is selected
// afterwards.
void MenuEditor::LoadChosenMenu() {
  shownIndex_ = names_->currentIndex();
  shownName_ = names_->currentText();
  MenuList items;
  LoadMenuFile(items, MenuFileName(MenuName().toStdU16String()), templates_);
  edits_.Load(std::move(items));
  Show(std::nullopt);
}

void MenuEditor::Show(std::optional<std::size_t> select, bool textsChanged) {
  if (textsChanged) {
    for (int column = 0; column < model_->columnCount(); ++column) list_->resizeColumnToContents(column);
  }
  UpdateUndoActions();
  // Does nothing until Preview has run once.
  FollowPreview();
  SelectRow(select);
}

// Composes each line on a copy, so edits_ is left untouched. Items are sent only when the lines
// differ from those last sent, and previewed_ changes only when the handoff succeeds, so a failed
// send is tried again on the next change.
void MenuEditor::FollowPreview() {
  if (!previewing_) return;
  // The lines as they will be written: an edit may change values alone.
  MenuList items = edits_.Items();
  std::vector<Text> lines;
  for (MenuItem& item : items) {
    ComposeLine(item);
    lines.push_back(item.line);
  }
  if (lines == previewed_) return;
  if (handoff::FollowPreview(items)) previewed_ = std::move(lines);
}

// Only the first selected row counts.
std::optional<std::size_t> MenuEditor::SelectedRow() const {
  const auto selected = list_->selectionModel()->selectedRows();
  if (selected.isEmpty()) return std::nullopt;
  return static_cast<std::size_t>(selected.first().row());
}

// No row, or a row past the end, clears the selection instead.
void MenuEditor::SelectRow(std::optional<std::size_t> row) {
  if (!row || *row >= edits_.Size()) {
    list_->clearSelection();
    return;
  }
  const QModelIndex index = model_->index(static_cast<int>(*row), 0);
  list_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  list_->scrollTo(index);
}

void MenuEditor::UpdateUndoActions() {
  if (undoAction_) undoAction_->setEnabled(edits_.CanUndo());
  if (redoAction_) redoAction_->setEnabled(edits_.CanRedo());
}

void MenuEditor::reject() { RunCommand(kDone); }

// Asks about saving only when there are items and they are modified; an empty menu closes without
// asking. Yes with a failed save keeps the dialog open. No closes and drops the changes.
void MenuEditor::Done() {
  if (!edits_.Empty() && edits_.Modified()) {
    const int answer = Ask().Message(this, QString(), QStringLiteral("%1?").arg(Lookup(kSaveText)), kYesNo,
                                     kIconQuestion);
    if (answer == kAnswerYes && !Save()) return;
  }
  done(1);
}

// The placeholder name is refused, case ignored, with a prompt. Otherwise the items are written to
// the save path. Whether or not the write succeeds, a name not yet in the box is added and
// recorded as the shown menu. Only a successful write marks edits_ saved.
bool MenuEditor::Save() {
  const QString name = MenuName();
  if (CompareNoCase(name.toStdU16String(), LookupText(kPlaceholderText)) == 0) {
    Ask().Message(this, QString(), Lookup(kEnterNameText), kOk, kIconNone);
    return false;
  }
  const Text path = MenuSavePath(name.toStdU16String());
  MenuList items = edits_.Items();
  const bool written = SaveMenuFile(items, path);
  bool listed = false;
  for (int i = 0; i < names_->count(); ++i) {
    if (CompareNoCase(names_->itemText(i).toStdU16String(), name.toStdU16String()) == 0) listed = true;
  }
  if (!listed) {
    // In order after the placeholder, without a load.
    int at = 1;
    // Inserts in case-insensitive order after the placeholder. Example: with placeholder, "Apps",
    // "Tools", the name "games" passes "Apps", stops at "Tools" and goes in at 2.
    while (at < names_->count() &&
           CompareNoCase(names_->itemText(at).toStdU16String(), name.toStdU16String()) < 0) {
      ++at;
    }
    // Keeps the insert and the new selection from queuing SwitchMenu, which would reload the menu.
    fillingNames_ = true;
    names_->insertItem(at, name);
    names_->setCurrentIndex(at);
    fillingNames_ = false;
  }
  shownIndex_ = names_->currentIndex();
  shownName_ = names_->currentText();
  if (!written) {
    // Nothing was lost: the menu stays open, as edited.
    Ask().Message(this, QString(), Lookup(kCantSaveText).replace(QLatin1String("%s"), ToQString(path)), kOk, kIconError);
    return false;
  }
  edits_.MarkSaved();
  return true;
}

// Sends the current items to a preview placed beside this window and tagged with this process id,
// which the destructor uses to close it. From then on every Show calls FollowPreview. previewed_
// takes each item's line field as it stands.
void MenuEditor::Preview() {
  MenuList items = edits_.Items();
  // Beside this window; it closes with the editor.
  const QPoint place = PreviewPlace(*this);
  handoff::Preview(items, handoff::EditorWindow{place.x(), place.y(), ::getpid()});
  previewing_ = true;
  previewed_.clear();
  for (const MenuItem& item : items) previewed_.push_back(item.line);
}

// The placeholder cannot be deleted. Unsaved changes are not asked about: after the file is
// deleted, the box is refilled, the placeholder is selected silently and a load is posted, which
// replaces what edits_ held.
void MenuEditor::DeleteMenu() {
  const QString name = MenuName();
  if (CompareNoCase(name.toStdU16String(), LookupText(kPlaceholderText)) == 0) return;
  // Deleting is the answer that destroys: No is the default and Escape.
  if (Ask().Message(this, QString(), Lookup(kSureText), kYesNo | kDefaultSecond, kIconWarning) != kAnswerYes) {
    return;
  }
  DeleteMenuFile(name.toStdU16String());
  FillNameBox();
  fillingNames_ = true;
  names_->setCurrentIndex(0);
  fillingNames_ = false;
  PostLoad();
}

// Once MayLeaveMenu allows it, the placeholder is selected and its text restored over anything
// typed, then the load is posted.
void MenuEditor::NewMenu() {
  if (!MayLeaveMenu()) return;
  fillingNames_ = true;
  names_->setCurrentIndex(0);
  names_->setEditText(names_->itemText(0));
  fillingNames_ = false;
  PostLoad();
}

void MenuEditor::Help() { ui::Help(0, this); }

void MenuEditor::ItemsList() { ui::Help(kItemsListTopic, this); }

// Ends when nothing is selected or edits_ refuses the removal; afterwards no row is selected.
void MenuEditor::DeleteItem() {
  const auto row = SelectedRow();
  if (!row || !edits_.Remove(*row)) return;
  Show(std::nullopt);
}

// The first row cannot move up. The selection follows the moved item, and the columns are not
// refitted because a move changes no text.
void MenuEditor::Up() {
  const auto row = SelectedRow();
  if (!row || *row == 0) return;
  if (edits_.Move(*row, *row - 1)) Show(*row - 1, false);
}

// The last row, where row + 1 equals Size(), cannot move down.
void MenuEditor::Down() {
  const auto row = SelectedRow();
  if (!row || *row + 1 >= edits_.Size()) return;
  if (edits_.Move(*row, *row + 1)) Show(*row + 1, false);
}

// Negative rows from a drop are ignored; the moved item stays selected at its new row.
void MenuEditor::Moved(int from, int to) {
  if (from < 0 || to < 0) return;
  if (edits_.Move(static_cast<std::size_t>(from), static_cast<std::size_t>(to))) {
    Show(static_cast<std::size_t>(to), false);
  }
}

// The selection may be empty; edits_ decides what that means. No Show is needed because the list
// does not change.
void MenuEditor::Copy() { edits_.Copy(SelectedRow()); }

// After a successful paste the last row is selected.
void MenuEditor::Paste() {
  if (edits_.Paste()) Show(edits_.Size() - 1);
}

// With no row selected, Edit adds instead: the item editor runs in add mode on an empty item.
// Otherwise the item is copied out, edited, and put back only when saved. SetModified runs either
// way, so a cancelled edit still makes Done ask about saving.
void MenuEditor::Edit() {
  const auto row = SelectedRow();
  if (!row) {
    EditNewItem(MenuItem{}, true);
    return;
  }
  MenuItem item = edits_.Items()[*row];  // its line is composed
  const bool saved = RunItemEditor(this, ItemEditor::Mode::Edit, &item, templates_);
  edits_.SetModified();
  if (saved) edits_.Replace(*row, std::move(item));
  Show(*row);
}

// The item is appended only when it was saved and edits_ accepts it; otherwise the list stays as
// it was and only Undo and Redo are refreshed.
void MenuEditor::EditNewItem(MenuItem item, bool addMode) {
  const bool saved =
      RunItemEditor(this, addMode ? ItemEditor::Mode::Add : ItemEditor::Mode::Edit, &item, templates_);
  edits_.SetModified();
  if (saved && edits_.Append({std::move(item)})) {
    Show(edits_.Size() - 1);
  } else {
    UpdateUndoActions();
  }
}

// Shows the state after the undo and selects the row that edits_.Undo returns.
void MenuEditor::Undo() {
  if (!edits_.CanUndo()) return;
  Show(edits_.Undo());
}

void MenuEditor::Redo() {
  if (!edits_.CanRedo()) return;
  Show(edits_.Redo());
}

}  // namespace zl::ui
