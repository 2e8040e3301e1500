/*
 * Holds the three command tables as static arrays, with kTables tying each CommandTable value to
 * its name and entries. Every lookup by table goes through Info. Positions are 1-based to match
 * popup results. Labels are fetched by id at call time, so they follow the current language
 * module.
 */
#include "menus/command_tables.h"

#include "locale/text_lookup.h"

namespace zl {

namespace {

// Each entry pairs the command text written into a menu with the string-table id of its label.
// Array order is popup order, so inserting an entry shifts the position of every later one.
constexpr CommandEntry kMenuCommands[] = {
    {u"#POWEROFF", 302},      {u"#SCREENOFF", 308},    {u"#TOP", 330},
    {u"#ROTATE", 309},        {u"#RS0", 20442},        {u"#RS90", 20443},
    {u"#RS180", 20444},       {u"#RS270", 20445},      {u"#VIEWCLOG", 20447},
    {u"#CLEARCLOG", 20446},   {u"#TASKS", 313},        {u"#CLOSETASKS", 20524},
    {u"#CLOSEA", 316},        {u"#CLOSEB", 317},       {u"#CLOSEC", 315},
    {u"#TOTODAY", 319},       {u"#CUT", 321},          {u"#COPY", 320},
    {u"#PASTE", 322},         {u"#TODAY", 310},        {u"#SIPON", 323},
    {u"#SIPOFF", 324},        {u"#SIPTOGGLE", 325},    {u"#FS", 20508},
    {u"#SSCREEN", 326},       {u"#NEXTTASK", 327},     {u"#BACK", 20183},
    {u"#CONTROLPANEL", 305},  {u"#STARTMENU", 20191},  {u"#HELP", 328},
    {u"#FIND", 329},          {u"#SOFTRESET", 301},    {u"#QSOFTRESET", 334},
    {u"#HARDRESET", 311},
};

// The order differs from the menu table: #FS follows the rotations here and #BACK is absent, so
// the same position can mean different commands in the two tables.
constexpr CommandEntry kButtonCommands[] = {
    {u"#POWEROFF", 302},
    {u"#SCREENOFF", 308},
    {u"#DISPLAY #MENU(#TOP)", 330},
    {u"#ROTATE", 309},
    {u"#RS0", 20442},
    {u"#RS90", 20443},
    {u"#RS180", 20444},
    {u"#RS270", 20445},
    {u"#FS", 20508},
    {u"#DISPLAY #MENU(#VIEWCLOG)", 20447},
    {u"#CLEARCLOG", 20446},
    {u"#TASKS", 313},
    {u"#CLOSETASKS", 20524},
    {u"#CLOSEA", 316},
    {u"#CLOSEB", 317},
    {u"#CLOSEC", 315},
    {u"#TOTODAY", 319},
    {u"#CUT", 321},
    {u"#COPY", 320},
    {u"#PASTE", 322},
    {u"#TODAY", 310},
    {u"#SIPON", 323},
    {u"#SIPOFF", 324},
    {u"#SIPTOGGLE", 325},
    {u"#ISSCREEN", 326},
    {u"#NEXTTASK", 327},
    {u"#DISPLAY #MENU(#CONTROLPANEL)", 305},
    {u"#STARTMENU", 20191},
    {u"#HELP", 328},
    {u"#FIND", 329},
    {u"#SOFTRESET", 301},
    {u"#QSOFTRESET", 334},
    {u"#HARDRESET", 311},
};

// This table lacks #TOP, #TASKS, #CLOSETASKS and #BACK: it has 30 entries, against 34 in the menu
// table and 33 in the button table.
constexpr CommandEntry kRowCommands[] = {
    {u"#POWEROFF", 302},     {u"#SCREENOFF", 308},    {u"#ROTATE", 309},
    {u"#RS0", 20442},        {u"#RS90", 20443},       {u"#RS180", 20444},
    {u"#RS270", 20445},      {u"#VIEWCLOG", 20447},   {u"#CLEARCLOG", 20446},
    {u"#CLOSEA", 316},       {u"#CLOSEB", 317},       {u"#CLOSEC", 315},
    {u"#TOTODAY", 319},      {u"#CUT", 321},          {u"#COPY", 320},
    {u"#PASTE", 322},        {u"#TODAY", 310},        {u"#SIPON", 323},
    {u"#SIPOFF", 324},       {u"#SIPTOGGLE", 325},    {u"#SSCREEN", 326},
    {u"#FS", 20508},         {u"#NEXTTASK", 327},     {u"#CONTROLPANEL", 305},
    {u"#STARTMENU", 20191},  {u"#HELP", 328},         {u"#FIND", 329},
    {u"#SOFTRESET", 301},    {u"#QSOFTRESET", 334},   {u"#HARDRESET", 311},
};

struct TableInfo {
  CommandTable table;
  const char* name;
  std::span<const CommandEntry> entries;
};
constexpr TableInfo kTables[] = {
    {CommandTable::Menu, "menu", kMenuCommands},
    {CommandTable::Button, "button", kButtonCommands},
    {CommandTable::Row, "row", kRowCommands},
};

const TableInfo& Info(CommandTable table) {
  for (const auto& info : kTables) {
    if (info.table == table) return info;
  }
  // Not reached for the three enum values; any other value falls back to the menu table instead of
  // failing.
  return kTables[0];
}

}  // namespace

std::span<const CommandEntry> Commands(CommandTable table) { return Info(table).entries; }

std::optional<CommandEntry> CommandAt(CommandTable table, int position) {
  auto entries = Commands(table);
  // A position of 0 or below, as from a dismissed popup, and any position past the end give
  // nothing. For example, position 34 is #HARDRESET in the menu table and nothing in the row
  // table.
  if (position < 1 || static_cast<std::size_t>(position) > entries.size()) return std::nullopt;
  return entries[static_cast<std::size_t>(position - 1)];
}

Text CommandLabel(const CommandEntry& entry) { return LookupText(entry.labelId); }

const char* CommandTableName(CommandTable table) { return Info(table).name; }

std::optional<CommandTable> CommandTableFromName(std::string_view name) {
  for (const auto& info : kTables) {
    // Names are compared exactly, so case must match.
    if (name == info.name) return info.table;
  }
  return std::nullopt;
}

}  // namespace zl
