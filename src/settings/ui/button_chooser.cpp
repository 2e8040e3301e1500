/*
 * Runs the popup of a Hardware Buttons row and acts on the button whose index is the bound row's
 * tag. Each popup id maps through kEntries to a function that returns an Outcome. A returned
 * command is truncated to the button's text capacity, written into the shared table and stored at
 * once, and then the page is shown again. Restore and clear change the table themselves and only
 * ask for the page to be rebuilt.
 */
#include "settings/ui/button_chooser.h"

#include "menus/ui/new_menu_chooser.h"
#include "settings/hardware_buttons_page.h"
#include "settings/row_action_values.h"
#include "settings/settings_pages.h"
#include "settings/ui/row_action_support.h"
#include "settings/ui/value_panel.h"

namespace zl::ui {
namespace {

// Only existing menu files are offered, starting in the program folder, which the user cannot
// leave.
constexpr FileChoice kMenuFile{
    .start = StartIn::kProgramFolder, .filter = u"*.zmm", .mustExist = true, .fixedFolder = true};
constexpr FileChoice kAnyFile{};

// What an entry gives: a command line to store, or nothing; `rebuild` says
// whether the page is shown again even when nothing was chosen.
struct Outcome {
  std::optional<Text> command;
  bool rebuild = false;
};

Outcome MenuEntry(ValuePanel& panel, std::int32_t) {
  auto path = ChooseFile(panel, kMenuFile);
  if (!path) return {};
  return {CommandLine(CommandLineForm::kMenu, *path)};
}

Outcome CommandEntry(ValuePanel& panel, std::int32_t) {
  auto command = ChooseCommand(panel, CommandTable::Button);
  if (!command) return {};
  return {CommandLine(CommandLineForm::kCommand, command->command)};
}

Outcome FileEntry(ValuePanel& panel, std::int32_t) {
  auto path = ChooseFile(panel, kAnyFile);
  if (!path) return {};
  return {CommandLine(CommandLineForm::kFile, *path)};
}

Outcome RestoreEntry(ValuePanel&, std::int32_t index) {
  HardwareButtons().Restore(index);
  return {std::nullopt, true};
}

Outcome NewMenuEntry(ValuePanel& panel, std::int32_t) {
  auto name = ChooseNewMenuItem(&panel, ButtonCorner(panel));
  // Cancelling the New-menu chooser still rebuilds the page, whereas cancelling the file or
  // command choosers does not.
  if (!name) return {std::nullopt, true};
  return {CommandLine(CommandLineForm::kNewMenu, *name)};
}

Outcome ClearEntry(ValuePanel&, std::int32_t index) {
  HardwareButtons().Clear(index);
  return {std::nullopt, true};
}

struct ButtonEntry {
  int id;
  unsigned label;
  Outcome (*run)(ValuePanel&, std::int32_t index);
};

// In popup order.
constexpr ButtonEntry kEntries[] = {
    {1, 20150, MenuEntry},    {2, 20151, CommandEntry}, {5, 20154, FileEntry},
    {3, 20152, RestoreEntry}, {6, 20525, NewMenuEntry}, {4, 20153, ClearEntry},
};

}  // namespace

int ButtonChooser(ValuePanel& panel) {
  const std::int32_t index = panel.BoundRow()->tag;
  QList<PopupEntry> entries;
  for (const ButtonEntry& e : kEntries) entries << TextEntry(e.id, e.label);
  // A chosen id that matches no entry runs nothing, and the call still returns 0.
  const int chosen = PopupAtButton(panel, entries);
  for (const ButtonEntry& e : kEntries) {
    if (e.id != chosen) continue;
    const Outcome outcome = e.run(panel, index);
    if (outcome.command) {
      HardwareButtonTable& table = HardwareButtons();
      // An index outside the table skips the write and the store, but the page is still shown
      // again.
      if (index >= 0 && static_cast<std::size_t>(index) < table.Count()) {
        table[static_cast<std::size_t>(index)].command =
            Truncated(*outcome.command, HardwareButton::kTextCapacity);
        table.Store(index);
      }
    }
    // The page is shown again from the registry, so the rows display the stored command, restored
    // or cleared.
    if (outcome.command || outcome.rebuild) ShowPageAgain(panel, kHardwareButtonsPage);
  }
  return 0;
}

}  // namespace zl::ui
