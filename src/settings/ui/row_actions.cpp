/*
 * Maps each row action to a handler that asks for a value and writes it into the bound row.
 * RunRowAction looks up the bound row's action in a table and runs its handler. Each handler opens
 * a popup at the button, the file dialog, an icon or colour picker, or a preset list, then passes
 * the result to SetRowValue or SetFileValue, which commit it. Popups of fixed entries come from
 * ChoiceEntry tables through ChooseFromEntries, and each file chooser is one template instance
 * pairing a request with a value conversion.
 */
#include "settings/ui/row_actions.h"

#include <QLineEdit>

#include "config/colour.h"
#include "config/configuration.h"
#include "locale/text_lookup.h"
#include "settings/position_presets.h"
#include "settings/row_action_values.h"
#include "settings/settings_pages.h"
#include "settings/ui/button_chooser.h"
#include "settings/ui/row_action_support.h"

namespace zl::ui {
namespace {

constexpr unsigned kTemplateHelpText = 20512;
// The template help text is cut to at most this many characters before it is shown; a
// 1500-character text shows only its first 1023.
constexpr std::size_t kMessageLength = 1023;

// The file choosers' requests.
constexpr FileChoice kMenuFile{.start = StartIn::kProgramFolder, .filter = u"*.zmm", .mustExist = true};
constexpr FileChoice kImageFile{.start = StartIn::kProgramFolder,
                                .filter = u"*.gif;*.jpg;*.jpeg;*.png;*.bmp;*.2bp",
                                .mustExist = true};
constexpr FileChoice kSkinFile{.start = StartIn::kProgramFolder, .filter = u"*.btn", .mustExist = true};
// Folder choice where the row's small value is 1.
constexpr FileChoice kRowFile{.mustExist = true, .folderFromRow = true};
constexpr FileChoice kShortcutFile{.filter = u"*.lnk"};
constexpr FileChoice kFixedMenuFile{
    .start = StartIn::kProgramFolder, .filter = u"*.zmm", .mustExist = true, .fixedFolder = true};
// All defaults: any file, starting in the file dialog's folder, and it need not exist.
constexpr FileChoice kCommandFile{};

Text AsChosen(TextView path) { return Text(path); }

// A chooser of a file whose value is made from the chosen path: 1 when it
// set one.
template <const FileChoice& kChoice, Text (*kValue)(TextView)>
int FileValueChooser(ValuePanel& panel) {
  // The conversion runs only on a chosen, non-empty path; a cancelled dialog leaves the row
  // untouched and gives 0.
  auto path = ChooseFile(panel, kChoice);
  if (!path) return 0;
  SetFileValue(panel, kValue(*path));
  return 1;
}

// ProgramFolderRelative converts the paths of menu, image and skin files, while AsChosen keeps the
// chosen path as it stands.
constexpr auto MenuFileChooser = FileValueChooser<kMenuFile, ProgramFolderRelative>;
constexpr auto CommandFileChooser = FileValueChooser<kRowFile, CommandFileValue>;
constexpr auto FileChooser = FileValueChooser<kRowFile, AsChosen>;
constexpr auto ImageChooser = FileValueChooser<kImageFile, ProgramFolderRelative>;
constexpr auto SkinChooser = FileValueChooser<kSkinFile, ProgramFolderRelative>;
constexpr auto ShortcutFileChooser = FileValueChooser<kShortcutFile, ShortcutFileValue>;

// The path chooser gives folders with a trailing "\" when it chose a folder.
int PathChooser(ValuePanel& panel) {
  auto path = ChooseFile(panel, kRowFile);
  if (!path) return 0;
  // The small value is read after the dialog closes, from the same bound row that decided the
  // folder choice through folderFromRow.
  SetFileValue(panel, panel.BoundRow()->smallValue == 1 ? FolderValue(*path) : *path);
  return 1;
}

// A popup entry and what choosing it does: set a fixed value, or run a
// chooser of its own.
struct ChoiceEntry {
  int id;
  unsigned label;                // 0: `shown` is shown as it stands
  const char16_t* shown;         // the untranslated text
  const char16_t* value;         // the value set when there is no chooser
  int (*chooser)(ValuePanel&);   // nullptr: set `value`
};

// The popup of the entries at the button; the chosen entry's value or
// chooser. Dismissing it changes nothing.
void ChooseFromEntries(ValuePanel& panel, std::span<const ChoiceEntry> table) {
  QList<PopupEntry> entries;
  for (const ChoiceEntry& e : table) {
    // A zero label means the entry shows `shown` untranslated, as with the "X" entry.
    entries << (e.label != 0 ? TextEntry(e.id, e.label) : OwnTextEntry(e.id, e.shown));
  }
  // PopupAtButton gives 0 on dismissal and no table uses id 0, so the loop below then matches
  // nothing. The popup lists entries in table order while only ids are compared, so ids need not
  // follow that order (7 comes before 6 in the menu command table).
  const int chosen = PopupAtButton(panel, entries);
  for (const ChoiceEntry& e : table) {
    if (e.id != chosen) continue;
    // A chooser's return value is dropped, so a file set through one of these entries still leaves
    // the action returning 0.
    if (e.chooser) e.chooser(panel);
    else SetRowValue(panel, e.value);
  }
}

int RowCommandChooser(ValuePanel& panel) {
  if (auto command = ChooseCommand(panel, CommandTable::Row)) SetRowValue(panel, command->command);
  return 0;
}

constexpr ChoiceEntry kMenuCommandEntries[] = {
    {1, 20118, nullptr, nullptr, MenuFileChooser},
    {2, 20119, nullptr, nullptr, CommandFileChooser},
    {3, 20120, nullptr, u"#TOP", nullptr},
    {4, 20121, nullptr, u"#TASKS", nullptr},
    {7, 20524, nullptr, u"#CLOSETASKS", nullptr},
    {6, 20151, nullptr, nullptr, RowCommandChooser},
    {5, 0, u"X", u"", nullptr},
};

int MenuCommandChooser(ValuePanel& panel) {
  ChooseFromEntries(panel, kMenuCommandEntries);
  return 0;
}

constexpr ChoiceEntry kBackgroundEntries[] = {
    {1, 20119, nullptr, nullptr, ImageChooser},
    {2, 0, u"/WALLPAPER", u"/WALLPAPER", nullptr},
    {3, 0, u"/TODAY", u"/TODAY", nullptr},
    {4, 20153, nullptr, u"", nullptr},
};

int BackgroundChooser(ValuePanel& panel) {
  ChooseFromEntries(panel, kBackgroundEntries);
  return 0;
}

// The picture choosers: entries numbered from 1, their texts the values.
int PictureChooser(ValuePanel& panel, std::span<const char16_t* const> pictures) {
  QList<PopupEntry> entries;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    entries << OwnTextEntry(static_cast<int>(i) + 1, pictures[i]);
  }
  const int chosen = PopupAtButton(panel, entries);
  // Rejects 0 (dismissed) and anything past the list: with three pictures, chosen 2 sets
  // pictures[1] and chosen 4 sets nothing.
  if (chosen >= 1 && static_cast<std::size_t>(chosen) <= pictures.size()) {
    SetRowValue(panel, pictures[static_cast<std::size_t>(chosen) - 1]);
  }
  return 0;
}

int DatePictureChooser(ValuePanel& panel) { return PictureChooser(panel, DatePictures()); }
int TimePictureChooser(ValuePanel& panel) { return PictureChooser(panel, TimePictures()); }

int TrayIconChooser(ValuePanel& panel) {
  auto icon = Ask().ChooseIcon(panel.TextBox(), QString(), -1);
  // A result whose id is -1 sets nothing, the same as no result; otherwise TrayIconValue joins the
  // library path and the id into one value.
  if (icon && icon->id != -1) SetRowValue(panel, TrayIconValue(icon->library.toStdU16String(), icon->id));
  return 0;
}

int ColourChooser(ValuePanel& panel) {
  PropertyRow* row = panel.BoundRow();
  auto colour = Ask().ChooseColour(panel.parentWidget(), QString::fromStdU16String(row->display));
  if (!colour) return 0;
  const Text text = colour->toStdU16String();
  // Display and text box change before the bound row is checked again. If setting the text leaves
  // another row, or none, bound, the old row's colour target and commit are skipped.
  row->SetDisplay(text);
  panel.TextBox()->setText(*colour);
  if (panel.BoundRow() != row) return 0;
  // The target is written before Commit, so it already holds the new colour when the row commits;
  // rows without a target only commit their text.
  if (row->colourTarget) *row->colourTarget = ColourFromText(text);
  row->Commit();
  return 0;
}

// The presets: measures taken as the popup opens, the fields written, the
// page shown again from them without committing the row.
int PresetChooser(ValuePanel& panel, PresetGroup group, unsigned pageLabel) {
  const ScreenMeasures measures = CurrentScreenMeasures();
  QList<PopupEntry> entries;
  for (const PresetEntry& preset : Presets(group)) entries << TextEntry(preset.number, preset.label);
  const int chosen = PopupAtButton(panel, entries);
  // A dismissed popup or a preset that ApplyPreset does not take leaves the page as it is.
  // Otherwise the fields written to Config() are shown by reading the page's rows anew.
  if (!ApplyPreset(group, chosen, measures, Config())) return 0;
  ShowPageAgain(panel, pageLabel);
  return 0;
}

int AreaPresets(ValuePanel& panel) {
  return PresetChooser(panel, PresetGroup::kActivationArea, kActivationAreaPage);
}
int IndicatorPresets(ValuePanel& panel) {
  return PresetChooser(panel, PresetGroup::kIndicator, kIndicatorPage);
}

int TemplateHelp(ValuePanel&) {
  const Text text = LookupText(kTemplateHelpText).substr(0, kMessageLength);
  Ask().Message(nullptr, QString(), QString::fromStdU16String(text), kOk, kIconNone);
  return 0;
}

// The Save shortcut window's command: a command line for the shortcut.
int ShortcutMenu(ValuePanel& panel) {
  // Each Save shortcut entry wraps its choice in a CommandLine of its own form: a menu file, a
  // button command or any file.
  if (auto path = ChooseFile(panel, kFixedMenuFile)) SetRowValue(panel, CommandLine(CommandLineForm::kMenu, *path));
  return 0;
}
int ShortcutCommand(ValuePanel& panel) {
  if (auto command = ChooseCommand(panel, CommandTable::Button)) {
    SetRowValue(panel, CommandLine(CommandLineForm::kCommand, command->command));
  }
  return 0;
}
int ShortcutFile(ValuePanel& panel) {
  if (auto path = ChooseFile(panel, kCommandFile)) SetRowValue(panel, CommandLine(CommandLineForm::kFile, *path));
  return 0;
}

constexpr ChoiceEntry kCommandChooserEntries[] = {
    {1, 20150, nullptr, nullptr, ShortcutMenu},
    {2, 20151, nullptr, nullptr, ShortcutCommand},
    {5, 20154, nullptr, nullptr, ShortcutFile},
    {4, 20153, nullptr, u"", nullptr},
};

int CommandChooser(ValuePanel& panel) {
  ChooseFromEntries(panel, kCommandChooserEntries);
  return 0;
}

struct ActionEntry {
  RowAction action;
  int (*run)(ValuePanel&);
};

// RunRowAction searches this table in order, so the first entry with the row's action wins and an
// action with no entry does nothing.
constexpr ActionEntry kActions[] = {
    {RowAction::kMenuCommandChooser, MenuCommandChooser},
    {RowAction::kFileChooser, FileChooser},
    {RowAction::kPathChooser, PathChooser},
    {RowAction::kDatePictureChooser, DatePictureChooser},
    {RowAction::kTimePictureChooser, TimePictureChooser},
    {RowAction::kBackgroundChooser, BackgroundChooser},
    {RowAction::kImageChooser, ImageChooser},
    {RowAction::kSkinChooser, SkinChooser},
    {RowAction::kTrayIconChooser, TrayIconChooser},
    {RowAction::kColourChooser, ColourChooser},
    {RowAction::kAreaPresets, AreaPresets},
    {RowAction::kIndicatorPresets, IndicatorPresets},
    {RowAction::kTemplateHelp, TemplateHelp},
    {RowAction::kCommandChooser, CommandChooser},
    {RowAction::kShortcutFileChooser, ShortcutFileChooser},
    {RowAction::kButtonChooser, ButtonChooser},
};

}  // namespace

int RunRowAction(ValuePanel& panel) {
  const PropertyRow* row = panel.BoundRow();
  // Of the handlers defined in this file, only the FileValueChooser instances and PathChooser
  // return 1. The popups, pickers and presets return 0 even when they set a value.
  if (!row) return 0;
  for (const ActionEntry& entry : kActions) {
    if (entry.action == row->action) return entry.run(panel);
  }
  return 0;
}

}  // namespace zl::ui
