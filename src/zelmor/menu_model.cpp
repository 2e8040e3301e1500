#include "zelmor/menu_model.h"

#include <algorithm>

#include "dialogs/wildcard.h"
#include "locale/text_lookup.h"
#include "menus/command_tables.h"
#include "menus/menu_file.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/text_ops.h"
#include "zelmor/screen_parts.h"

namespace zl::zelmor {

namespace {

bool EqualNoCase(TextView a, TextView b) { return CompareNoCase(a, b) == 0; }

// Only spaces are removed, so "# cmd" matches "#cmd"; tabs and other blanks stay.
Text WithoutBlanks(TextView text) {
  Text out;
  for (char16_t c : text) {
    if (c != u' ') out.push_back(c);
  }
  return out;
}

// Icon and action of each built-in command; a command not listed here is
// run as a plain command with the program icon.
struct CommandLook {
  const char16_t* command;
  unsigned icon;
  EntryAction action;
};

// Matched case-insensitively against the blank-stripped key, and only after kItemKinds. The action
// decides the target: #STARTMENU opens the start menu folder, and the others carry their own key.
constexpr CommandLook kCommandLooks[] = {
    {u"#POWEROFF", kIconPower, EntryAction::kCommand},
    {u"#SCREENOFF", kIconScreen, EntryAction::kCommand},
    {u"#TOP", kIconFavourites, EntryAction::kOpenMenu},
    {u"#ROTATE", kIconScreen, EntryAction::kCommand},
    {u"#RS0", kIconScreen, EntryAction::kCommand},
    {u"#RS90", kIconScreen, EntryAction::kCommand},
    {u"#RS180", kIconScreen, EntryAction::kCommand},
    {u"#RS270", kIconScreen, EntryAction::kCommand},
    {u"#VIEWCLOG", kIconPhone, EntryAction::kOpenMenu},
    {u"#CLEARCLOG", kIconPhone, EntryAction::kCommand},
    {u"#TASKS", kIconTasks, EntryAction::kOpenMenu},
    {u"#CLOSETASKS", kIconClose, EntryAction::kOpenMenu},
    {u"#CLOSEA", kIconClose, EntryAction::kCommand},
    {u"#CLOSEB", kIconClose, EntryAction::kCommand},
    {u"#CLOSEC", kIconClose, EntryAction::kCommand},
    {u"#TOTODAY", kIconHome, EntryAction::kCommand},
    {u"#CUT", kIconDocument, EntryAction::kCommand},
    {u"#COPY", kIconDocument, EntryAction::kCommand},
    {u"#PASTE", kIconDocument, EntryAction::kCommand},
    {u"#TODAY", kIconHome, EntryAction::kCommand},
    {u"#SIPON", kIconSettings, EntryAction::kCommand},
    {u"#SIPOFF", kIconSettings, EntryAction::kCommand},
    {u"#SIPTOGGLE", kIconSettings, EntryAction::kCommand},
    {u"#FS", kIconScreen, EntryAction::kCommand},
    {u"#SSCREEN", kIconPicture, EntryAction::kCommand},
    {u"#NEXTTASK", kIconTasks, EntryAction::kCommand},
    {u"#BACK", kIconHome, EntryAction::kBack},
    {u"#CONTROLPANEL", kIconSettings, EntryAction::kOpenMenu},
    {u"#STARTMENU", kIconHome, EntryAction::kOpenFolder},
    {u"#HELP", kIconInformation, EntryAction::kCommand},
    {u"#FIND", kIconSearch, EntryAction::kCommand},
    {u"#SOFTRESET", kIconPower, EntryAction::kCommand},
    {u"#QSOFTRESET", kIconPower, EntryAction::kCommand},
    {u"#HARDRESET", kIconPower, EntryAction::kCommand},
};

const CommandLook* FindCommandLook(TextView key) {
  for (const auto& look : kCommandLooks) {
    if (EqualNoCase(look.command, key)) return &look;
  }
  return nullptr;
}

// The label of a built-in command from the menu-command table.
Text CommandText(TextView key) {
  // Falls back to the key itself when the menu-command table has no entry for it.
  for (const auto& entry : Commands(CommandTable::Menu)) {
    if (EqualNoCase(entry.command, key)) return CommandLabel(entry);
  }
  return Text(key);
}

// The icon an item names with its ICON value, else `fallback`.
std::optional<IconRef> ItemIcon(const MenuItem& item, std::optional<IconRef> fallback) {
  // An item with no ICON value gives an empty text, which ParseIconRef rejects, so the fallback is
  // used.
  if (auto own = ParseIconRef(ItemValue(item, u"#ICON"))) return own;
  return fallback;
}

// A program, a shortcut or a file named by a path: the path itself, or the
// name in the Windows folder.
bool NamesFile(TextView path, DeviceLookups& lookups) {
  // A bare name without a backslash is also tried in the Windows folder. For example, "tool.exe"
  // is checked as given and then as WindowsFolder()\tool.exe.
  if (path.empty()) return false;
  if (lookups.Kind(path) == kFile) return true;
  return path.find(u'\\') == TextView::npos && lookups.Kind(JoinDevicePath(Device::WindowsFolder(), path)) == kFile;
}

bool NamesMenuFile(TextView name, DeviceLookups& lookups) {
  if (name.empty()) return false;
  // A name starting with '#' is never greyed, whatever it names.
  if (name.front() == u'#') return true;  // a built-in menu
  // Tried as given, then relative to the program folder.
  return lookups.Kind(name) == kFile || lookups.Kind(JoinDevicePath(ProgramFolder(), name)) == kFile;
}

bool NamesFolder(TextView path, DeviceLookups& lookups) {
  const int kind = lookups.Kind(path);
  // A storage card counts as a folder here.
  return kind == kFolder || kind == kStorageCard;
}

unsigned FileIcon(TextView name) {
  // The suffix test is case-insensitive. Only .exe and .lnk get the program icon; anything else
  // gets the document icon.
  return EndsWithNoCase(name, u".exe") || EndsWithNoCase(name, u".lnk") ? kIconProgram : kIconDocument;
}

// The program whose own icon an entry that starts `path` shows, unless the
// configuration turns individual icons off.
Text ProgramIcon(TextView path, const Configuration& config, DeviceLookups& lookups) {
  // An empty result means no own icon, either because the configuration turns icons off or because
  // no program was found.
  if (config.notGetIcons) return {};
  return lookups.ProgramFile(path).value_or(Text());
}

// Ids of the labels of stand-ins and of a cut menu.
constexpr unsigned kRunningProgramsLabel = 20712;
constexpr unsigned kProgramsToCloseLabel = 20713;
constexpr unsigned kCallLogLabel = 20714;
constexpr unsigned kControlPanelLabel = 20715;
constexpr unsigned kLeftOutLabel = 20718;

MenuEntry Item(const MenuItem& item, const Configuration& config, EntryAction action, Text target,
               std::optional<IconRef> icon) {
  MenuEntry entry;
  // hideFileTypes is a number and counts as on when nonzero. The icon comes from the item's own
  // ICON value, else from the given fallback.
  entry.text = ItemListText(item, config.hideFileTypes != 0);
  entry.icon = ItemIcon(item, icon);
  entry.action = action;
  entry.target = std::move(target);
  return entry;
}

// What building a menu's entries uses besides its items.
struct Context {
  const Configuration& config;
  DeviceLookups& lookups;
};

using Builder = void (*)(const MenuItem&, const Context&, std::vector<MenuEntry>&);

void AddProgram(const MenuItem& item, const Context& context, std::vector<MenuEntry>& out) {
  const Text path = ItemValue(item, u"#PATH");
  MenuEntry entry = Item(item, context.config, EntryAction::kStart, path, IconRef{{}, FileIcon(path)});
  // The program's own icon is looked up only when the item names no icon, so an explicit ICON
  // wins.
  if (ItemValue(item, u"#ICON").empty()) entry.programIcon = ProgramIcon(path, context.config, context.lookups);
  entry.parameters = ItemValue(item, u"#PARAM");
  // Greyed when the path names no file, either as given or in the Windows folder.
  entry.greyed = !NamesFile(path, context.lookups);
  out.push_back(std::move(entry));
}

void AddSubmenu(const MenuItem& item, const Context& context, std::vector<MenuEntry>& out) {
  const Text name = ItemValue(item, u"#PATH");
  MenuEntry entry = Item(item, context.config, EntryAction::kOpenMenu, name, IconRef{{}, kIconFolder});
  entry.greyed = !NamesMenuFile(name, context.lookups);
  out.push_back(std::move(entry));
}

void AddFolder(const MenuItem& item, const Context& context, std::vector<MenuEntry>& out) {
  const Text path = ItemValue(item, u"#PATH");
  MenuEntry entry = Item(item, context.config, EntryAction::kOpenFolder, path, IconRef{{}, kIconFolder});
  entry.parameters = ItemValue(item, u"#MASK");
  entry.greyed = !NamesFolder(path, context.lookups);
  out.push_back(std::move(entry));
}

void InsertFolder(const MenuItem& item, const Context& context, std::vector<MenuEntry>& out) {
  // Lists the folder with room for kMostEntries and does not count what does not fit.
  for (auto& entry : EntriesOfFolder(ItemValue(item, u"#PATH"), ItemValue(item, u"#MASK"), context.config,
                                     kMostEntries, nullptr, &context.lookups)) {
    out.push_back(std::move(entry));
  }
}

bool IsInsertFolder(const MenuItem& item) {
  return !item.IsRawLine() && EqualNoCase(WithoutBlanks(item.key), u"#insertfld");
}

// How many entries an item gives, without building them.
std::size_t EntryCount(const MenuItem& item, const Configuration& config) {
  // Every other kind gives exactly one entry. With room 0, every folder and matching file is only
  // counted.
  if (!IsInsertFolder(item)) return 1;
  std::size_t count = 0;
  EntriesOfFolder(ItemValue(item, u"#PATH"), ItemValue(item, u"#MASK"), config, 0, &count);
  return count;
}

void AddCommandWords(const MenuItem& item, const Context& context, std::vector<MenuEntry>& out) {
  const Configuration& config = context.config;
  const Text words = ItemValue(item, u"#TEXT");
  // Command words that show a menu open it beside the entry.
  const auto menu = ExtractValue(u"#MENU", words, u'(', u')');
  if (menu && !menu->empty()) {
    out.push_back(Item(item, config, EntryAction::kOpenMenu, *menu, IconRef{{}, kIconFolder}));
  } else {
    out.push_back(Item(item, config, EntryAction::kCommand, words, IconRef{{}, kIconProgram}));
  }
}

void AddMenuNew(const MenuItem& item, const Context& context, std::vector<MenuEntry>& out) {
  // For example, NAME "Work" gives the target "#MENUNEW #NAME(Work)".
  out.push_back(Item(item, context.config, EntryAction::kCommand, u"#MENUNEW #NAME(" + ItemValue(item, u"#NAME") + u")",
                     IconRef{{}, kIconDocument}));
}

void AddCaption(const MenuItem& item, const Context&, std::vector<MenuEntry>& out) {
  // A caption carries only its text; it gets no action, target or icon.
  MenuEntry entry;
  entry.kind = EntryKind::kCaption;
  entry.text = ItemValue(item, u"#TEXT");
  out.push_back(std::move(entry));
}

void AddSeparator(const MenuItem&, const Context&, std::vector<MenuEntry>& out) {
  MenuEntry entry;
  entry.kind = EntryKind::kSeparator;
  out.push_back(std::move(entry));
}

struct ItemKind {
  const char16_t* key;
  Builder build;
};

// The keys are lower case, but all matching is case-insensitive.
constexpr ItemKind kItemKinds[] = {
    {u"#cmd", AddProgram},       {u"#cfg", AddSubmenu},      {u"#fld", AddFolder},
    {u"#insertfld", InsertFolder}, {u"#keyword", AddCommandWords}, {u"#menunew", AddMenuNew},
    {u"#caption", AddCaption},   {u"#separator", AddSeparator},
};

void AddBuiltInCommand(const MenuItem& item, const CommandLook& look, std::vector<MenuEntry>& out) {
  MenuEntry entry;
  const Text name = ItemValue(item, u"#NAME");
  // An empty NAME takes the label from the command table.
  entry.text = name.empty() ? CommandText(look.command) : name;
  entry.icon = ItemIcon(item, IconRef{{}, look.icon});
  entry.action = look.action;
  // The target is the table's spelling of the command, not the item's. Only the folder action gets
  // the start menu folder with mask "*.*".
  entry.target = look.action == EntryAction::kOpenFolder ? Device::StartMenuFolder() : Text(look.command);
  entry.parameters = look.action == EntryAction::kOpenFolder ? Text(u"*.*") : Text();
  out.push_back(std::move(entry));
}

// A line no template explains: shown greyed as it stands.
void AddRawLine(const MenuItem& item, std::vector<MenuEntry>& out) {
  // Used for raw lines and for keys that match neither table.
  MenuEntry entry;
  entry.text = item.line;
  entry.greyed = true;
  out.push_back(std::move(entry));
}

void AddEntries(const MenuItem& item, const Context& context, std::vector<MenuEntry>& out) {
  // A key is tried first as an item kind, then as a built-in command. Raw lines skip both tables.
  const Text key = WithoutBlanks(item.key);
  if (!item.IsRawLine()) {
    for (const auto& kind : kItemKinds) {
      if (EqualNoCase(kind.key, key)) return kind.build(item, context, out);
    }
    if (const CommandLook* look = FindCommandLook(key)) return AddBuiltInCommand(item, *look, out);
  }
  AddRawLine(item, out);
}

MenuEntry EmptyPlaceholder() {
  MenuEntry entry;
  entry.text = u"(empty)";
  entry.greyed = true;
  return entry;
}

// "%d" of a looked-up text filled with a number.
Text WithNumber(unsigned id, std::size_t number) {
  // Only the first "%d" is replaced; for example, "%d more" with 3 gives "3 more". A text without
  // "%d" gets the number appended after a blank.
  Text text = LookupText(id);
  const auto mark = text.find(u"%d");
  const std::string digits = std::to_string(number);
  const Text value(digits.begin(), digits.end());
  if (mark == Text::npos) return text + u" " + value;
  return text.replace(mark, 2, value);
}

void Finish(Menu& menu) {
  // The count line is added after the trim, so a cut menu holds kMostEntries + 1 entries.
  if (menu.entries.size() > kMostEntries) {
    menu.leftOut += menu.entries.size() - kMostEntries;
    menu.entries.resize(kMostEntries);
  }
  if (menu.leftOut > 0) {
    MenuEntry entry;
    entry.text = WithNumber(kLeftOutLabel, menu.leftOut);
    entry.greyed = true;
    menu.entries.push_back(std::move(entry));
  }
  // A menu is never left with zero entries.
  if (menu.entries.empty()) menu.entries.push_back(EmptyPlaceholder());
}

// The built-in menus the desktop cannot fill: a caption that says they
// stand in, then the stand-in programs where running programs belong.
struct StandInMenu {
  const char16_t* name;
  unsigned label;
  // programs is false for the call log and control panel menus, so they show only their caption.
  bool programs;       // lists the stand-in programs
  EntryAction action;  // what a tap on one of them does
  const char16_t* verb;
};

constexpr StandInMenu kStandInMenus[] = {
    {u"#TASKS", kRunningProgramsLabel, true, EntryAction::kCommand, u"#SWITCHTO "},
    {u"#CLOSETASKS", kProgramsToCloseLabel, true, EntryAction::kCommand, u"#CLOSE "},
    {u"#VIEWCLOG", kCallLogLabel, false, EntryAction::kNone, u""},
    {u"#CONTROLPANEL", kControlPanelLabel, false, EntryAction::kNone, u""},
};

// Returns true for any listed name, even when no program follows the caption. The target joins the
// verb and the program name; for example, "#SWITCHTO " and "Notes" give "#SWITCHTO Notes".
bool BuildStandIn(TextView name, Menu& menu) {
  for (const StandInMenu& standIn : kStandInMenus) {
    if (!EqualNoCase(standIn.name, name)) continue;
    MenuEntry caption;
    caption.kind = EntryKind::kCaption;
    caption.text = LookupText(standIn.label);
    menu.entries.push_back(std::move(caption));
    if (standIn.programs) {
      for (const StandInProgram& program : StandInPrograms()) {
        MenuEntry entry;
        entry.text = program.name;
        entry.icon = IconRef{{}, program.icon};
        entry.action = standIn.action;
        entry.target = Text(standIn.verb) + program.name;
        menu.entries.push_back(std::move(entry));
      }
    }
    return true;
  }
  return false;
}

}  // namespace

Text ItemValue(const MenuItem& item, TextView keyword) {
  for (std::size_t i = 0; i < item.keywords.size(); ++i) {
    // Returns the first match, skipping empty keyword slots. A keyword that is absent gives an
    // empty text.
    if (!item.keywords[i].empty() && EqualNoCase(item.keywords[i], keyword)) return item.values[i];
  }
  return {};
}

std::optional<IconRef> ParseIconRef(TextView text) {
  const auto mark = text.rfind(u'?');
  // Splits at the last '?'. "lib.dll?12" gives file "lib.dll" and id 12. "x?" and "x?1a" give
  // nothing, and "?5" gives an empty file.
  if (mark == TextView::npos || mark + 1 >= text.size()) return std::nullopt;
  unsigned id = 0;
  for (char16_t c : text.substr(mark + 1)) {
    if (c < u'0' || c > u'9' || id > 65535) return std::nullopt;
    id = id * 10 + (c - u'0');
  }
  return IconRef{Text(text.substr(0, mark)), id};
}

std::vector<MenuEntry> EntriesOfItems(const MenuList& items, const Configuration& config, std::size_t* leftOut,
                                      DeviceLookups* lookups) {
  // Used only when the caller passes no lookups, and discarded at return.
  DeviceLookups once;
  const Context context{config, lookups ? *lookups : once};
  std::vector<MenuEntry> entries;
  std::size_t more = 0;
  for (const MenuItem& item : items) {
    // Once the menu is full, later items are only counted: one each, or the matching contents of
    // an inserted folder.
    if (entries.size() >= kMostEntries) {
      more += EntryCount(item, config);
      continue;
    }
    if (IsInsertFolder(item)) {
      // A folder's contents fill what room is left and count the rest.
      for (auto& entry : EntriesOfFolder(ItemValue(item, u"#PATH"), ItemValue(item, u"#MASK"), config,
                                         kMostEntries - entries.size(), &more, &context.lookups)) {
        entries.push_back(std::move(entry));
      }
      continue;
    }
    AddEntries(item, context, entries);
  }
  // Keeps the cap whatever a builder added.
  if (entries.size() > kMostEntries) {
    more += entries.size() - kMostEntries;
    entries.resize(kMostEntries);
  }
  // Adds to the caller's count rather than setting it, so BuildMenu's total includes earlier
  // additions.
  if (leftOut) *leftOut += more;
  return entries;
}

std::vector<MenuEntry> EntriesOfFolder(TextView folder, TextView mask, const Configuration& config, std::size_t room,
                                       std::size_t* leftOut, DeviceLookups* lookups) {
  DeviceLookups once;
  DeviceLookups& looked = lookups ? *lookups : once;
  auto listing = CurrentDevice().List(folder);
  // Sorted by name case-insensitively. Folders go first, and the stable partition keeps each group
  // in name order.
  std::stable_sort(listing.begin(), listing.end(),
                   [](const DeviceEntry& a, const DeviceEntry& b) { return CompareNoCase(a.name, b.name) < 0; });
  std::stable_partition(listing.begin(), listing.end(), [](const DeviceEntry& e) { return e.folder; });
  // An empty mask means "*.*".
  const auto patterns = SplitPatterns(mask.empty() ? TextView(u"*.*") : mask);
  std::vector<MenuEntry> entries;
  for (const DeviceEntry& e : listing) {
    // Beyond the room, folders and files matching the mask are counted, and other files are
    // ignored.
    if (entries.size() >= room) {
      // Beyond the room only counted.
      if (leftOut && (e.folder || MatchesAnyPattern(patterns, e.name))) ++*leftOut;
      continue;
    }
    MenuEntry entry;
    entry.target = JoinDevicePath(folder, e.name);
    entry.text = e.name;
    if (e.folder) {
      entry.action = EntryAction::kOpenFolder;
      // A subfolder carries the mask, so opening it filters the same way.
      entry.parameters = Text(mask);
      entry.icon = IconRef{{}, kIconFolder};
    } else {
      // Files that do not match the mask take no room.
      if (!MatchesAnyPattern(patterns, e.name)) continue;
      entry.action = EntryAction::kStart;
      entry.icon = IconRef{{}, FileIcon(e.name)};
      entry.programIcon = ProgramIcon(entry.target, config, looked);
      const auto dot = entry.text.rfind(u'.');
      // "notes.txt" shows as "notes". A dot at position 0 keeps ".profile" whole.
      if (config.hideFileTypes && dot != Text::npos && dot > 0) entry.text.resize(dot);
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

Menu BuildFolderMenu(TextView folder, TextView mask, const Configuration& config, DeviceLookups* lookups) {
  Menu menu{Text(folder), {}};
  menu.entries = EntriesOfFolder(folder, mask, config, kMostEntries, &menu.leftOut, lookups);
  Finish(menu);
  return menu;
}

bool MenuExists(TextView name) {
  // Same rule as NamesMenuFile, but asks the device directly, without a cache.
  if (!name.empty() && name.front() == u'#') return true;
  if (name.empty()) return false;
  Device& device = CurrentDevice();
  return device.FileKind(name) == kFile || device.FileKind(JoinDevicePath(device.ProgramFolder(), name)) == kFile;
}

Menu BuildMenu(TextView name, const Configuration& config, const MenuSources& sources) {
  Menu menu{Text(name), {}};
  // Without templates, menu files are loaded against an empty set.
  static const TemplateSet kNoTemplates;
  const TemplateSet& templates = sources.templates ? *sources.templates : kNoTemplates;
  if (EqualNoCase(name, u"#TOP")) {
    if (sources.favourites) {
      // A negative topNums takes none. For example, a topNums of 5 with 3 favourites takes all 3.
      MenuList top(sources.favourites->begin(),
                   sources.favourites->begin() +
                       std::min<std::ptrdiff_t>(std::max(config.topNums, 0),
                                                static_cast<std::ptrdiff_t>(sources.favourites->size())));
      menu.entries = EntriesOfItems(top, config, &menu.leftOut, sources.lookups);
    }
  } else if (!BuildStandIn(name, menu) && !name.empty() && name.front() != u'#') {
    MenuList items;
    LoadMenuFile(items, name, templates);
    menu.entries = EntriesOfItems(items, config, &menu.leftOut, sources.lookups);
  }
  Finish(menu);
  return menu;
}

}  // namespace zl::zelmor

namespace zl::zelmor {

std::optional<Text> ShortcutCommand(TextView devicePath) {
  if (!EndsWithNoCase(devicePath, u".lnk")) return std::nullopt;
  const auto host = CurrentDevice().HostPath(devicePath);
  if (!host) return std::nullopt;
  // Reads at most 4096 bytes and expects digits, then '#', then the command. For example,
  // "23#\"\\a.exe\" -s" gives "\"\\a.exe\" -s". The digits are only checked, never used.
  const auto bytes = ReadFileBytes(*host, 4096);
  if (!bytes) return std::nullopt;
  const auto mark = bytes->find('#');
  if (mark == std::string::npos || mark == 0) return std::nullopt;
  for (std::size_t i = 0; i < mark; ++i) {
    if ((*bytes)[i] < '0' || (*bytes)[i] > '9') return std::nullopt;
  }
  std::string command = bytes->substr(mark + 1);
  while (!command.empty() && (command.back() == '\r' || command.back() == '\n')) command.pop_back();
  return FromAnsi(command);
}

std::optional<Text> ProgramFileOf(TextView devicePath) {
  Text program;
  // An .exe is its own program; a shortcut gives the first word of its command.
  if (EndsWithNoCase(devicePath, u".exe")) {
    program = Text(devicePath);
  } else if (auto command = ShortcutCommand(devicePath)) {
    // The first word of the command line, which may be quoted.
    TextView line(*command);
    while (!line.empty() && line.front() == u' ') line.remove_prefix(1);
    // A quoted word runs to the closing quote, or to the end if there is none. For example, "
    // \"\\Program Files\\a.exe\" -x" gives "\Program Files\a.exe".
    if (!line.empty() && line.front() == u'"') {
      line.remove_prefix(1);
      program = Text(line.substr(0, line.find(u'"')));
    } else {
      program = Text(line.substr(0, line.find(u' ')));
    }
  }
  // Anything that is not an .exe, such as a shortcut to a document, gives nothing.
  if (program.empty() || !EndsWithNoCase(program, u".exe")) return std::nullopt;
  // A bare program name is taken to be in the Windows folder; for example, "a.exe" becomes
  // WindowsFolder()\a.exe.
  if (program.find(u'\\') == Text::npos) program = JoinDevicePath(Device::WindowsFolder(), program);
  return program;
}

}  // namespace zl::zelmor
