// The add popup of the menu editor: the ways of making a new item, each
// from one template, filled from a chooser and appended at the end.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPoint>

#include "dialogs/editor_state.h"
#include "dialogs/ui/file_dialog_list_model.h"
#include "dialogs/ui/questions.h"
#include "locale/program_settings.h"
#include "locale/text_lookup.h"
#include "menus/command_tables.h"
#include "menus/handoff.h"
#include "menus/ui/item_editor.h"
#include "menus/ui/menu_editor.h"
#include "menus/ui/menu_item_list.h"
#include "menus/ui/new_menu_chooser.h"
#include "platform/text_ops.h"

namespace zl::ui {
namespace {

constexpr char16_t kPathKeyword[] = u"#PATH";
constexpr char16_t kAnyFile[] = u"*.*";

}  // namespace

struct AddPopup {
  struct Entry {
    int command;
    unsigned label;
    void (MenuEditor::*handler)();
  };
  // In popup order.
  static constexpr Entry kEntries[] = {
      {1, 20172, &MenuEditor::AddShortcuts},        // "New program/file shortcut"
      {2, 20173, &MenuEditor::AddSubmenu},          // "New submenu"
      {3, 20174, &MenuEditor::AddFolderAsSubmenu},  // "New folder as submenu"
      {5, 20175, &MenuEditor::AddFolderContents},   // "Insert new folder with contents"
      {6, 20180, &MenuEditor::AddTextTemplate},     // "New text template"
      {7, 20151, &MenuEditor::AddCommand},          // "Command ..."
      {8, 20525, &MenuEditor::AddNewMenuItem},      // "Item of menu \"New\""
      {4, 20176, &MenuEditor::AddOther},            // "Other items..."
  };
};

QPoint MenuEditor::AddPopupPoint() const {
  // Under the menu bar's entry that holds Add, when the command came from
  // the menu bar.
  if (addFromMenuBar_) {
    for (QAction* top : menuBar_->actions()) {
      if (!top->menu()) continue;
      for (QAction* action : top->menu()->actions()) {
        if (action->data().toUInt() == kAdd) {
          return menuBar_->mapToGlobal(menuBar_->actionGeometry(top).bottomLeft() + QPoint(0, 1));
        }
      }
    }
  }
  return add_->mapToGlobal(add_->rect().bottomLeft() + QPoint(0, 1));
}

void MenuEditor::Add() {
  // The add popup and the popups of its entries open at the control that
  // asked for it.
  popupPoint_ = AddPopupPoint();
  QList<PopupEntry> entries;
  for (const auto& entry : AddPopup::kEntries) {
    entries << PopupEntry{entry.command, ToQString(LookupText(entry.label)), false, true, {}};
  }
  const int chosen = Ask().Popup(this, popupPoint_, entries);
  for (const auto& entry : AddPopup::kEntries) {
    if (entry.command == chosen) {
      (this->*entry.handler)();
      return;
    }
  }
}

std::optional<Text> MenuEditor::ChooseWithFileDialog(bool folder, bool fixedFolder, const Text& start,
                                                     const char16_t* filter) {
  FileRequest request;
  request.folderChoice = folder;
  request.mustExist = true;
  request.fixedFolder = fixedFolder;
  request.startFolder = start;
  request.filter = filter;
  if (!Ask().ChooseFile(this, request) || request.result.empty()) return std::nullopt;
  return request.result;
}

void MenuEditor::AppendFromTemplate(const char16_t* key, const char16_t* keyword,
                                    const std::vector<Text>& values) {
  const MenuItem* templ = FindTemplate(templates_, key);
  if (!templ) return;
  std::vector<MenuItem> items;
  for (const Text& value : values) {
    MenuItem item = *templ;
    if (keyword && SetParameterValue(item, keyword, FieldText(value)) < 0) continue;
    items.push_back(std::move(item));
  }
  if (edits_.Append(std::move(items))) {
    Show(edits_.Size() - 1);
    list_->setFocus();
  }
}

void MenuEditor::AddShortcuts() {
  std::vector<Text> paths;
  bool fileDialog = Switches().simple != 0;
  if (!fileDialog) {
    const ShortcutChoice choice = Ask().ChooseShortcuts(this, true);
    if (choice.result == 1) {
      for (const QString& path : choice.paths) paths.push_back(path.toStdU16String());
    }
    fileDialog = choice.result == 2;
  }
  if (fileDialog) {
    if (auto path = ChooseWithFileDialog(false, false, Editor().fileDialogFolder, kAnyFile)) {
      paths.push_back(*path);
    }
  }
  AppendFromTemplate(u"#cmd", kPathKeyword, paths);
}

void MenuEditor::AddSubmenu() {
  const auto path = ChooseWithFileDialog(false, true, ProgramFolder(), handoff::kMenuFilePattern);
  if (!path) return;
  const auto slash = path->rfind(u'\\');
  AppendFromTemplate(u"#cfg", kPathKeyword, {slash == Text::npos ? *path : path->substr(slash + 1)});
}

void MenuEditor::AddFolder(const char16_t* key) {
  if (auto path = ChooseWithFileDialog(true, false, Editor().fileDialogFolder, kAnyFile)) {
    AppendFromTemplate(key, kPathKeyword, {*path});
  }
}

void MenuEditor::AddFolderAsSubmenu() { AddFolder(u"#fld"); }

void MenuEditor::AddFolderContents() { AddFolder(u"#insertfld"); }

void MenuEditor::AddTextTemplate() {
  const MenuItem* templ = FindTemplate(templates_, u"#keyword");
  if (!templ) return;
  EditNewItem(*templ, false);
}

void MenuEditor::AddCommand() {
  QList<PopupEntry> entries;
  int position = 0;
  for (const CommandEntry& entry : Commands(CommandTable::Menu)) {
    entries << PopupEntry{++position, ToQString(CommandLabel(entry)), false, true, {}};
  }
  const auto chosen = CommandAt(CommandTable::Menu, Ask().Popup(this, popupPoint_, entries));
  if (!chosen) return;
  AppendFromTemplate(chosen->command, nullptr, {Text()});
}

void MenuEditor::AddNewMenuItem() {
  const auto name = ChooseNewMenuItem(this, popupPoint_);
  if (!name) return;
  const MenuItem* templ = FindTemplate(templates_, u"#menunew");
  if (!templ) return;
  // Through the line, as the menu file reader would take it: a name with an
  // unbalanced ")" keeps only what stands before it.
  Text line(handoff::kMenuNewNameLine);
  line.replace(line.find(u"%s"), 2, *name);
  MenuItem item;
  if (!ApplyTemplate(item, line, templ)) return;
  if (edits_.Append({std::move(item)})) {
    Show(edits_.Size() - 1);
    list_->setFocus();
  }
}

void MenuEditor::AddOther() { EditNewItem(MenuItem{}, true); }

}  // namespace zl::ui
