// pe dump FILE: the resources of a PE file as the core reads them, one line
// each, for checks against other readers.
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <string>

#include "ctl.h"
#include "locale/pe_resources.h"
#include "platform/entry_ops.h"

namespace zl::ctl {
namespace {

// UTF-8 with backslash, tab, line feed, carriage return and other control
// characters escaped, so that every record stays on one line.
std::string Escaped(TextView text) {
  std::string out;
  for (char16_t c : text) {
    switch (c) {
      case u'\\': out += "\\\\"; break;
      case u'\t': out += "\\t"; break;
      case u'\n': out += "\\n"; break;
      case u'\r': out += "\\r"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned>(c));
          out += buf;
        } else {
          out += ToUtf8(TextView(&c, 1));
        }
    }
  }
  return out;
}

void DumpMenu(const std::vector<MenuEntry>& entries, unsigned menuId, const std::string& path) {
  int n = 0;
  for (const auto& e : entries) {
    const std::string here = path + (path.empty() ? "" : ".") + std::to_string(++n);
    // A popup always has entries: the template format has no empty popup.
    const char* kind = e.separator ? "separator" : e.children.empty() ? "item" : "popup";
    std::cout << "menuitem\t" << menuId << '\t' << here << '\t' << kind << '\t' << e.id << '\t'
              << (e.grayed ? "g" : "-") << (e.checked ? "c" : "-") << '\t' << Escaped(e.text) << '\n';
    DumpMenu(e.children, menuId, here);
  }
}

int Dump(const std::string& arg) {
  const auto file = InputFile(arg);
  if (!file) return Fail(CannotRead(arg));
  PeFileError error = PeFileError::kNone;
  const auto pe = PeResources::FromFile(*file, &error);
  if (!pe && error == PeFileError::kTooLarge) return Fail(arg + ": too large");
  if (!pe && error == PeFileError::kNotRegular) return Fail("cannot read " + arg + ": not a regular file");
  if (!pe && error == PeFileError::kUnreadable) return Fail(CannotRead(arg));
  if (!pe) return Fail("cannot read " + arg + " as a PE file");
  for (const auto& [id, text] : pe->Strings()) std::cout << "string\t" << id << '\t' << Escaped(text) << '\n';
  for (unsigned id : pe->Ids(kRtMenu)) {
    const auto menu = pe->Menu(id);
    std::cout << "menu\t" << id << '\t' << (menu ? "ok" : "unreadable") << '\n';
    if (menu) DumpMenu(*menu, id, "");
  }
  for (unsigned id : pe->IconGroupIds()) {
    const auto group = pe->IconGroup(id);
    std::cout << "icongroup\t" << id << '\t' << (group ? "ok" : "unreadable") << '\n';
    if (!group) continue;
    for (const auto& e : *group) {
      std::cout << "iconentry\t" << id << '\t' << e.width << '\t' << e.height << '\t' << e.colorCount << '\t'
                << e.planes << '\t' << e.bitCount << '\t' << e.bytesInRes << '\t' << e.iconId << '\n';
    }
  }
  for (unsigned id : pe->Ids(kRtIcon)) std::cout << "icon\t" << id << '\t' << pe->Icon(id)->size() << '\n';
  return kOk;
}

}  // namespace

int RunPe(const Args& args) {
  if (args.size() == 2 && args[0] == "dump") return Dump(args[1]);
  return Usage("pe: expected pe dump FILE");
}

}  // namespace zl::ctl
