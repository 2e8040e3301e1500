/*
 * Keeps an in-memory table of the device's hardware buttons, read from the registry, and builds
 * the Hardware Buttons page from it. FillHardwareButtonsPage rereads the table through the single
 * HardwareButtons() instance, then binds one text row directly to each button's command. When such
 * a row is committed, StoreButtonRow writes that command back, using the row's tag as the table
 * index. Store, Restore and Clear each check the index before going through Write, which finds the
 * button by its subkey.
 */
#include "settings/hardware_buttons_page.h"

#include <string>

#include "locale/registry_ops.h"
#include "locale/text_lookup.h"
#include "platform/device.h"

namespace zl {
namespace {

constexpr std::uint32_t kFlagsAssigned = 0;
constexpr std::uint32_t kFlagsCleared = 9;
constexpr unsigned kDamagedStoreText = 20600;  // "The registry cannot be read (%s): ..."

Text ReadString(const Text& key, TextView name) {
  Text text;
  RegGetString(Hive::LocalMachine, key, name, text, HardwareButton::kTextCapacity);
  return text;
}

// Returns 0, so PropertyRow::Commit does not ask the owner to redraw the row.
std::int32_t StoreButtonRow(PropertyRow& row) {
  HardwareButtons().Store(row.tag);
  return 0;
}

}  // namespace

// Rows hold addresses inside this table's entries. Read replaces the entries, so it must not run
// again while rows from an earlier fill still exist.
HardwareButtonTable& HardwareButtons() {
  static HardwareButtonTable table;
  return table;
}

void HardwareButtonTable::Read() {
  entries_.clear();
  count_ = 0;
  const RegistryStore& registry = CurrentDevice().Registry();
  if (!registry.KeyExists(Hive::LocalMachine, kButtonsKey)) return;
  for (const Text& subkey : registry.SubKeys(Hive::LocalMachine, kButtonsKey)) {
    // Checked before a subkey is read, so there are at most kMaxButtons entries. Subkeys with an
    // empty name are skipped below and do not count toward the limit.
    if (count_ >= kMaxButtons) break;
    const Text key = JoinDevicePath(kButtonsKey, subkey);
    HardwareButton button;
    button.name = ReadString(key, u"Name");
    button.command = ReadString(key, u"Default");
    button.resetCommand = ReadString(key, u"ResetCmd");
    button.keyName = Truncated(subkey, HardwareButton::kKeyNameCapacity);
    if (button.name.empty()) continue;
    entries_.push_back(std::move(button));
    ++count_;
  }
}

bool HardwareButtonTable::Valid(std::int32_t index) const {
  return index >= 0 && static_cast<std::size_t>(index) < count_;
}

// Does not check the index. Every caller passes Valid first, and because count_ grows with each
// push_back, that also keeps the index inside entries_.
void HardwareButtonTable::Write(std::int32_t index, const Text& command, std::uint32_t flags) {
  const Text key = JoinDevicePath(kButtonsKey, entries_[static_cast<std::size_t>(index)].keyName);
  RegSetString(Hive::LocalMachine, key, u"Default", command);
  RegSetDword(Hive::LocalMachine, key, u"Flags", flags);
}

void HardwareButtonTable::Store(std::int32_t index) {
  if (!Valid(index)) return;
  Write(index, entries_[static_cast<std::size_t>(index)].command, kFlagsAssigned);
}

void HardwareButtonTable::Restore(std::int32_t index) {
  if (!Valid(index)) return;
  HardwareButton& button = entries_[static_cast<std::size_t>(index)];
  Write(index, button.resetCommand, kFlagsAssigned);
  // The in-memory command follows the write, so a row refreshed afterwards shows the reset
  // command.
  button.command = button.resetCommand;
}

void HardwareButtonTable::Clear(std::int32_t index) {
  if (!Valid(index)) return;
  Write(index, Text(), kFlagsCleared);
  entries_[static_cast<std::size_t>(index)].command.clear();
}

std::int32_t FillHardwareButtonsPage(PageRows& rows) {
  HardwareButtonTable& table = HardwareButtons();
  table.Read();
  // A store that cannot be read lists no button and takes no write; the
  // page says why instead of looking as if the device had no buttons.
  if (auto error = CurrentDevice().Registry().LastError()) {
    Text text = LookupText(kDamagedStoreText);
    // Line 0: the store could not be read at all, no line is at fault.
    const Text line = error->line > 0 ? u"line " + FromUtf8(std::to_string(error->line)) + u": " : Text();
    const Text where = line + FromUtf8(error->message);
    if (const std::size_t at = text.find(u"%s"); at != Text::npos) text.replace(at, 2, where);
    rows.AddRow(MakeBoundRow(RowKind::kCaption, RowValue{}, 0, text));
    return 0;
  }
  for (std::size_t i = 0; i < table.Count(); ++i) {
    HardwareButton& button = table[i];
    auto row = MakeBoundRow(RowKind::kText, &button.command, HardwareButton::kTextCapacity,
                            button.name, std::nullopt, std::nullopt, StoreButtonRow);
    // The tag is the table index that StoreButtonRow passes to Store on commit.
    row->tag = static_cast<std::int32_t>(i);
    row->action = RowAction::kButtonChooser;
    rows.AddRow(std::move(row));
  }
  return 0;
}

}  // namespace zl
