// The entries of a menu as the menu program shows them: built from a menu
// file's items (with the template set of the definitions file), from the
// contents of a device folder, or from the favourites; with the text, the
// icon and the action of each entry.
#pragma once

#include <optional>
#include <vector>

#include "config/configuration.h"
#include "menus/menu_item.h"

namespace zl::zelmor {

enum class EntryKind { kItem, kSeparator, kCaption };

// What a tap on an entry does.
enum class EntryAction {
  kNone,        // nothing (captions, separators, placeholders)
  kStart,       // start a program or open a file: target, parameters
  kOpenMenu,    // open a menu beside the entry: target is the menu's name
  kOpenFolder,  // open a folder's contents beside the entry: target, parameters = mask
  kCommand,     // a built-in command or command words: target
  kBack,        // close this menu and return to the one it came from
};

// An icon of an icon library: "path?id"; an empty library is the default
// library ("deficons.dll" in the program folder).
struct IconRef {
  Text library;
  unsigned id = 0;
  bool operator==(const IconRef&) const = default;
};

struct MenuEntry {
  EntryKind kind = EntryKind::kItem;
  Text text;
  std::optional<IconRef> icon;  // nothing: no icon
  bool greyed = false;          // what it names is missing, or it cannot be used
  EntryAction action = EntryAction::kNone;
  Text target;
  Text parameters;

  bool Opens() const { return action == EntryAction::kOpenMenu || action == EntryAction::kOpenFolder; }
  bool Selectable() const { return kind == EntryKind::kItem; }
};

struct Menu {
  Text name;  // the menu file, folder or built-in name it came from
  std::vector<MenuEntry> entries;
};

// Icons of the default library, by what they stand for.
enum DefaultIcon : unsigned {
  kIconProgram = 1,
  kIconFolder = 2,
  kIconDocument = 3,
  kIconSettings = 4,
  kIconPower = 5,
  kIconScreen = 6,
  kIconTasks = 7,
  kIconFavourites = 8,
  kIconInformation = 9,
  kIconPicture = 11,
  kIconClose = 18,
  kIconHome = 20,
  kIconLock = 22,
  kIconSearch = 23,
  kIconPhone = 24,
};

// "path?id" (an empty path: the default library); nothing when the text
// has no "?" followed by a number.
std::optional<IconRef> ParseIconRef(TextView text);

// What the menu builders need besides the configuration.
struct MenuSources {
  const TemplateSet* templates = nullptr;
  const MenuList* favourites = nullptr;  // nothing: no favourites loaded
};

// The menu of `name`: "#TOP" the favourites, "#TASKS" and "#CLOSETASKS"
// the (empty) task list, other built-in names a menu of their own; else
// the menu file (the name itself when it names a file, else the name in
// the program folder). A menu without entries gets one greyed "(empty)".
Menu BuildMenu(TextView name, const Configuration& config, const MenuSources& sources);

// The entries of a list of menu items, "#insertfld" items expanded.
std::vector<MenuEntry> EntriesOfItems(const MenuList& items, const Configuration& config);
// The contents of a device folder: sub-folders first, then files matching
// the mask ("*.*" when empty), each sorted by name without regard to case.
std::vector<MenuEntry> EntriesOfFolder(TextView folder, TextView mask, const Configuration& config);
// A folder as a menu.
Menu BuildFolderMenu(TextView folder, TextView mask, const Configuration& config);

// The value of the first slot whose keyword is `keyword` (without regard to
// case); empty when none has it.
Text ItemValue(const MenuItem& item, TextView keyword);

}  // namespace zl::zelmor

namespace zl::zelmor {

// The command line a shortcut file holds ("18#\Windows\calendar.exe": the
// length, "#", the command line); nothing when the file is missing or not
// in that form.
std::optional<Text> ShortcutCommand(TextView devicePath);

}  // namespace zl::zelmor
