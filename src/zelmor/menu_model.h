// The entries of a menu as the menu program shows them: built from a menu
// file's items (with the template set of the definitions file), from the
// contents of a device folder, or from the favourites; with the text, the
// icon and the action of each entry.
#pragma once

#include <optional>
#include <vector>

#include "config/configuration.h"
#include "menus/menu_item.h"
#include "zelmor/device_lookups.h"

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
  // The program whose own icon (its first icon group) the entry shows when
  // it has one; empty: `icon` alone.
  Text programIcon;

  bool Opens() const { return action == EntryAction::kOpenMenu || action == EntryAction::kOpenFolder; }
  bool Selectable() const { return kind == EntryKind::kItem; }
};

// A menu shows at most this many entries; the rest are counted and the
// menu says how many were left out.
inline constexpr std::size_t kMostEntries = 500;

struct Menu {
  Text name;  // the menu file, folder or built-in name it came from
  std::vector<MenuEntry> entries;
  std::size_t leftOut = 0;  // entries beyond kMostEntries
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
  kIconInternet = 12,
  kIconMail = 13,
  kIconCalendar = 14,
  kIconContacts = 15,
  kIconCalculator = 16,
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
  // Answers about the entries' paths kept from earlier builds; nothing:
  // each build asks the device.
  DeviceLookups* lookups = nullptr;
};

// The menu of `name`: "#TOP" the favourites; "#TASKS", "#CLOSETASKS",
// "#VIEWCLOG" and "#CONTROLPANEL" a stand-in headed by a caption that says
// so; other built-in names a menu of their own; else the menu file (the
// name itself when it names a file, else the name in the program folder).
// A menu without entries gets one greyed "(empty)"; one cut at
// kMostEntries ends in a greyed entry saying how many were left out.
Menu BuildMenu(TextView name, const Configuration& config, const MenuSources& sources);

// Whether BuildMenu finds what `name` names: a built-in menu ("#TOP"), or a
// menu file (the name itself when it names a device file, else the name in
// the program folder).
bool MenuExists(TextView name);

// The entries of a list of menu items, "#insertfld" items expanded; at
// most kMostEntries, the others counted in `leftOut` when given.
std::vector<MenuEntry> EntriesOfItems(const MenuList& items, const Configuration& config,
                                      std::size_t* leftOut = nullptr, DeviceLookups* lookups = nullptr);
// The contents of a device folder: sub-folders first, then files matching
// the mask ("*.*" when empty), each sorted by name without regard to case;
// as many as `room` allows, the others counted in `leftOut` when given.
std::vector<MenuEntry> EntriesOfFolder(TextView folder, TextView mask, const Configuration& config,
                                       std::size_t room = kMostEntries, std::size_t* leftOut = nullptr,
                                       DeviceLookups* lookups = nullptr);
// A folder as a menu.
Menu BuildFolderMenu(TextView folder, TextView mask, const Configuration& config, DeviceLookups* lookups = nullptr);

// The value of the first slot whose keyword is `keyword` (without regard to
// case); empty when none has it.
Text ItemValue(const MenuItem& item, TextView keyword);

}  // namespace zl::zelmor

namespace zl::zelmor {

// The command line a shortcut file holds ("18#\Windows\calendar.exe": the
// length, "#", the command line); nothing when the file is missing or not
// in that form.
std::optional<Text> ShortcutCommand(TextView devicePath);

// The program file an entry starts: a ".exe" itself, a shortcut's target
// (the first word of its command line); a name without a folder is in the
// Windows folder. Nothing for other files.
std::optional<Text> ProgramFileOf(TextView devicePath);

}  // namespace zl::zelmor
