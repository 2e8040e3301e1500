// The menu editor: a full-screen dialog in which the user picks a menu file
// by name, sees its items, and adds, edits, removes, reorders, copies and
// pastes them before saving the menu. The menu being edited, its modified
// flag, the clipboard and the undo history live in MenuEdits; this window
// shows them and turns commands into its operations.
#pragma once

#include <QDialog>
#include <QLabel>
#include <optional>

#include "menus/menu_edits.h"
#include "menus/menu_item.h"

class QComboBox;
class QMenuBar;
class QPushButton;

namespace zl::ui {

class LayoutArea;
class MenuItemList;
class MenuItemModel;

// A label that runs its command when tapped.
class TapLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;
 signals:
  void tapped();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

class MenuEditor : public QDialog {
  Q_OBJECT

 public:
  enum Command : unsigned {
    kDone = 1,
    kSave = 20002,
    kDeleteItem = 20023,
    kUp = 20027,
    kDown = 20031,
    kEdit = 20046,
    kAdd = 20048,
    kPreview = 20058,
    kHelp = 20060,
    kItemsList = 20079,
    kCopy = 20080,
    kPaste = 20081,
    kNewMenu = 20189,
    kDeleteMenu = 20190,
    kHelpAlso = 20360,
    kUndo = 20528,
    kRedo = 20529,
  };
  // Sent to itself to load the menu the name box names.
  static constexpr unsigned kLoadMessage = 1429;  // WM_USER + 405
  // Help topics of the dialog and of "Items list".
  static constexpr unsigned kHelpTopic = 73;
  static constexpr unsigned kItemsListTopic = 220;

  explicit MenuEditor(QWidget* parent = nullptr);
  ~MenuEditor() override;

  // False when the definitions file gave no template (the dialog then ends
  // with result 2 when run).
  bool TemplatesLoaded() const { return templatesLoaded_; }
  const TemplateSet& Templates() const { return templates_; }
  const MenuEdits& Edits() const { return edits_; }

  void RunCommand(unsigned id);
  // Posts the load of the name box's menu (message 1429).
  void PostLoad();
  // What message 1429 does: loads the menu the name box names.
  void LoadChosenMenu();

  QComboBox* NameBox() const { return names_; }
  MenuItemList* List() const { return list_; }
  std::optional<std::size_t> SelectedRow() const;
  void SelectRow(std::optional<std::size_t> row);
  // The label of a command (Up, Down, Add, Delete, Edit).
  TapLabel* Label(unsigned id) const;

 protected:
  void reject() override;
  void changeEvent(QEvent* event) override;

 private:
  void LayOut(const QRect& area);
  void FillNameBox();
  // Shows `text` in the name box (the entry of that text, or typed over
  // the current one) without loading it.
  void ShowName(int index, const QString& text);
  // A name picked in the name box: asks first when the menu shown has
  // unsaved changes, then loads the picked menu.
  void SwitchMenu();
  // Asks "Save?" (Yes, No, Cancel) when the menu shown has unsaved
  // changes; true when it may be left: saved, thrown away, or unchanged.
  bool MayLeaveMenu();
  // After a change: the columns fit their texts again (a move changes no
  // text, so it leaves them), Undo and Redo follow, and `select` is
  // selected. The list itself follows every change through its model.
  void Show(std::optional<std::size_t> select, bool textsChanged = true);
  QString MenuName() const;

  // Commands.
  void Done();
  bool Save();
  void Preview();
  void FollowPreview();
  void DeleteMenu();
  void NewMenu();
  void Help();
  void ItemsList();
  void DeleteItem();
  void Up();
  void Down();
  void Copy();
  void Paste();
  void Edit();
  void Undo();
  void Redo();
  void Add();
  // Where the add popup opens: under the " + " label, or under the menu
  // bar's entry when the command came from the menu bar.
  QPoint AddPopupPoint() const;
  void Moved(int from, int to);
  void UpdateUndoActions();

  // The ways of adding (the add popup's entries).
  friend struct AddPopup;
  void AddShortcuts();
  void AddSubmenu();
  void AddFolder(const char16_t* key);
  void AddFolderAsSubmenu();
  void AddFolderContents();
  void AddTextTemplate();
  void AddCommand();
  void AddNewMenuItem();
  void AddOther();
  // Appends items made from the template `key` with `keyword` set to each
  // value; items whose template lacks the keyword are left out.
  void AppendFromTemplate(const char16_t* key, const char16_t* keyword, const std::vector<Text>& values);
  // Runs the item editor on `item` and appends it when saved; the flag is
  // set either way.
  void EditNewItem(MenuItem item, bool addMode);
  std::optional<Text> ChooseWithFileDialog(bool folder, bool fixedFolder, const Text& start, const char16_t* filter);

  TemplateSet templates_;
  bool templatesLoaded_ = false;
  MenuEdits edits_;
  bool twoColumns_ = false;
  bool fillingNames_ = false;
  // The menu shown: its entry in the name box and its name (as typed).
  int shownIndex_ = 0;
  QString shownName_;
  // Once previewed, every change of the list is previewed too, and the
  // preview window opened for this editor closes with it; the lines last
  // written to preview.tmp.
  bool previewing_ = false;
  std::vector<Text> previewed_;

  QMenuBar* menuBar_ = nullptr;
  LayoutArea* area_ = nullptr;
  QComboBox* names_ = nullptr;
  MenuItemList* list_ = nullptr;
  MenuItemModel* model_ = nullptr;
  TapLabel* up_ = nullptr;
  TapLabel* down_ = nullptr;
  TapLabel* add_ = nullptr;
  TapLabel* delete_ = nullptr;
  TapLabel* edit_ = nullptr;
  QAction* undoAction_ = nullptr;
  bool addFromMenuBar_ = false;  // the command being run came from the menu bar
  QPoint popupPoint_;            // where the add popup opened
  QAction* redoAction_ = nullptr;

  friend struct MenuEditorCommands;
};

// Opens the menu editor over `owner`: 1 when closed through Done, 2 when
// the definitions file gave no template (after its message).
int RunMenuEditor(QWidget* owner);

}  // namespace zl::ui
