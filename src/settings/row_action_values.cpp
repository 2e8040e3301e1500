/*
 * Builds the texts the row actions store from a chosen file, folder, shortcut name, icon or
 * command, and holds the fixed date and time picture entries. Each function stands alone and keeps
 * no state.
 */
#include "settings/row_action_values.h"

#include <string>

#include "platform/text_ops.h"

namespace zl {
namespace {

// Popup order; DatePictures and TimePictures return spans over these arrays, which live for the
// whole program.
constexpr const char16_t* kDatePictures[] = {
    u"dd/MM/yyyy", u"dd.MM.yyyy", u"MM/dd/yyyy", u"MM.dd.yyyy",
    u"dd/MM/yy",   u"dd.MM.yy",   u"MM/dd/yy",   u"MM.dd.yy",
};

constexpr const char16_t* kTimePictures[] = {u"hh:mm", u"hh:mm:ss", u"HH:mm", u"HH:mm:ss"};

// The command-line forms, each as the text before and after its argument.
struct FormText {
  CommandLineForm form;
  const char16_t* before;
  const char16_t* after;
};

constexpr FormText kForms[] = {
    {CommandLineForm::kMenu, u":ZELMOR #DISPLAY #MENU(", u")"},
    {CommandLineForm::kCommand, u":ZELMOR ", u""},
    {CommandLineForm::kNewMenu, u":ZELMOR #MENUNEW #NAME(", u")"},
    {CommandLineForm::kFile, u"\"", u"\""},
};

}  // namespace

Text ProgramFolderRelative(TextView path) {
  const std::size_t slash = path.rfind(u'\\');
  // Only a file directly in the program folder is shortened; a path without "\" or in a subfolder
  // keeps its full text.
  if (slash != TextView::npos && CompareNoCase(path.substr(0, slash), ProgramFolder()) == 0) {
    return Text(path.substr(slash + 1));
  }
  return Text(path);
}

Text CommandFileValue(TextView path) {
  // ".zmm" is matched anywhere, so "a.zmm.txt" is stored without "OPEN:".
  if (FindNoCase(path, u".zmm")) return Text(path);
  return u"OPEN:" + Text(path);
}

Text FolderValue(TextView folder) {
  Text value(folder);
  // An empty folder becomes "\".
  if (value.empty() || value.back() != u'\\') value += u'\\';
  return value;
}

Text ShortcutFileValue(TextView name) {
  Text value(name);
  if (!FindNoCase(value, u".lnk")) value += u".lnk";
  return value;
}

Text TrayIconValue(TextView library, int id) {
  return Text(library) + u"?" + FromUtf8(std::to_string(id));
}

Text CommandLine(CommandLineForm form, TextView argument) {
  // A form without an entry gives an empty text; for example kMenu with "x.zmm" gives ":ZELMOR
  // #DISPLAY #MENU(x.zmm)".
  for (const FormText& f : kForms) {
    if (f.form == form) {
      return Text(f.before) + Text(argument) + f.after;
    }
  }
  return Text();
}

std::span<const char16_t* const> DatePictures() { return kDatePictures; }
std::span<const char16_t* const> TimePictures() { return kTimePictures; }

}  // namespace zl
