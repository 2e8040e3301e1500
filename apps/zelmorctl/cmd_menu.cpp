// zelmorctl menu: a menu file as the menu editor lists it, and a menu file
// read and written again.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <iostream>

#include "ctl.h"
#include "menus/definitions.h"
#include "menus/menu_file.h"
#include "menus/menu_line_bytes.h"
#include "platform/files.h"

namespace zl::ctl {

namespace {

constexpr std::size_t kPrintPart = 64u << 10;

struct MenuArgs {
  std::string file;
  std::string defs;
  std::string out;
  bool hideTypes = false;
  bool json = false;
};

// Reads the words after "dump" or "save"; an error text when they are wrong.
std::string ParseMenuArgs(const Args& args, bool save, MenuArgs& parsed) {
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--defs" && i + 1 < args.size()) {
      parsed.defs = args[++i];
    } else if (save && a == "-o" && i + 1 < args.size()) {
      parsed.out = args[++i];
    } else if (!save && a == "--hide-types") {
      parsed.hideTypes = true;
    } else if (!save && a == "--json") {
      parsed.json = true;
    } else if (a.rfind("-", 0) == 0 || !parsed.file.empty()) {
      return "menu: unexpected " + a;
    } else {
      parsed.file = a;
    }
  }
  if (parsed.file.empty()) return "menu: no menu file given";
  if (parsed.defs.empty()) return "menu: --defs DEFS is required";
  if (save && parsed.out.empty()) return "menu: -o OUT is required";
  return {};
}

// Whether a file can be opened for reading and is a plain file, without
// reading it (a menu is read a part at a time afterwards).
bool Readable(const std::filesystem::path& file) {
  const int fd = OpenFile(file, O_RDONLY | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st {};
  const bool plain = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  ::close(fd);
  return plain;
}

// Loads the definitions and the menu; an exit code other than kOk on failure.
int LoadBoth(const MenuArgs& a, MenuList& list) {
  auto defs = InputFile(a.defs);
  if (!defs || !ReadFileBytes(*defs)) return Fail(CannotRead(a.defs));
  TemplateSet templates;
  if (LoadDefinitionsHostFile(templates, *defs) == 0) return Fail("no item templates in " + a.defs);
  auto menu = InputFile(a.file);
  if (!menu || !Readable(*menu)) return Fail(CannotRead(a.file));
  LoadMenuHostFile(list, *menu, templates);
  return kOk;
}

}  // namespace

int RunMenu(const Args& args) {
  if (args.empty() || (args[0] != "dump" && args[0] != "save")) return Usage("menu: expected dump or save");
  const bool save = args[0] == "save";
  MenuArgs a;
  if (auto error = ParseMenuArgs(args, save, a); !error.empty()) return Usage(error);
  MenuList list;
  if (int rc = LoadBoth(a, list); rc != kOk) return rc;
  if (save) {
    return WriteOutput(a.out, [&list](const std::filesystem::path& file) { return SaveMenuHostFile(list, file); });
  }
  if (a.json) {
    std::cout << "[";
    const char* separator = "\n";
    for (auto& item : list) {
      ComposeLine(item);
      std::cout << separator << "  {\"text\": " << JsonString(Text(ItemListText(item, a.hideTypes)))
                << ", \"line\": " << JsonString(Text(item.line)) << ", \"key\": " << JsonString(Text(item.key))
                << ", \"values\": {";
      const char* inner = "";
      for (std::size_t s = 0; s < MenuItem::kSlots; ++s) {
        if (item.keywords[s].empty() || item.values[s].empty()) continue;
        std::cout << inner << JsonString(Text(item.keywords[s])) << ": " << JsonString(item.values[s].Get());
        inner = ", ";
      }
      std::cout << "}}";
      separator = ",\n";
    }
    std::cout << (list.empty() ? "]\n" : "\n]\n");
    return kOk;
  }
  // Each row made from the line's bytes, printed a part at a time.
  MenuLineBytes rows;
  std::string out;
  out.reserve(kPrintPart + 1024);
  for (auto& item : list) {
    ComposeLine(item);
    rows.AppendListRow(out, item, a.hideTypes);
    out.push_back('\n');
    if (out.size() >= kPrintPart) {
      std::cout.write(out.data(), static_cast<std::streamsize>(out.size()));
      out.clear();
    }
  }
  std::cout.write(out.data(), static_cast<std::streamsize>(out.size()));
  return kOk;
}

}  // namespace zl::ctl
