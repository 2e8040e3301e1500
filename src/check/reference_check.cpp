#include "check/reference_check.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "config/config_reader.h"
#include "config/configuration.h"
#include "dialogs/icon_library.h"
#include "menus/definitions.h"
#include "menus/menu_file.h"
#include "platform/device.h"
#include "platform/entry_ops.h"
#include "platform/files.h"
#include "platform/text_ops.h"
#include "settings/hardware_buttons_page.h"

namespace zl {
namespace {

namespace fs = std::filesystem;

// What a value names, and how a finding calls it.
enum class Ref { kMenu, kSubMenu, kImage, kSkin, kProgram, kFolder, kIcon, kSound, kScreenshots, kBitmaps };

struct RefName {
  Ref ref;
  const char* what;
};

constexpr RefName kRefNames[] = {
    {Ref::kMenu, "menu file"},        {Ref::kSubMenu, "sub-menu file"},
    {Ref::kImage, "image"},           {Ref::kSkin, "close button skin"},
    {Ref::kProgram, "program or file"}, {Ref::kFolder, "folder"},
    {Ref::kIcon, "icon file"},         {Ref::kSound, "sound file"},
    {Ref::kScreenshots, "screenshot folder"}, {Ref::kBitmaps, "bitmaps library"},
};

const char* What(Ref ref) {
  for (const RefName& name : kRefNames) {
    if (name.ref == ref) return name.what;
  }
  return "file";
}

std::string Quoted(TextView text) { return "\"" + ToUtf8(text) + "\""; }

// A name from inside a file, which may hold anything: control characters
// shown as \xNN keep a finding on one line.
std::string QuotedName(TextView name) {
  Text shown;
  for (char16_t c : name) {
    if (c >= 0x20 && c != 0x7F) {
      shown += c;
      continue;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    shown += u"\\x";
    shown += static_cast<char16_t>(kHex[c >> 4]);
    shown += static_cast<char16_t>(kHex[c & 0xF]);
  }
  return Quoted(shown);
}

// Named icon groups a finding shows by name; beyond these, their count.
constexpr std::size_t kNamesShown = 5;

// What a finding says of an icon library that cannot be opened.
struct LibraryFailure {
  PeFileError error;
  const char* text;
};

constexpr LibraryFailure kLibraryFailures[] = {
    {PeFileError::kUnreadable, "cannot be read"},
    {PeFileError::kNotRegular, "is not a file"},
    {PeFileError::kTooLarge, "is larger than an icon library can be (1 GiB)"},
    {PeFileError::kNotPe, "is not an icon library"},
};

const char* LibraryFailureText(PeFileError error) {
  for (const LibraryFailure& failure : kLibraryFailures) {
    if (failure.error == error) return failure.text;
  }
  return "is not an icon library";
}

// Configuration fields that name a file, with what they name.
struct FieldRef {
  Text Configuration::*field;
  Ref ref;
};

constexpr FieldRef kFieldRefs[] = {
    {&Configuration::menuFile, Ref::kMenu},
    {&Configuration::tapHoldMenu, Ref::kMenu},
    {&Configuration::batteryMenu, Ref::kMenu},
    {&Configuration::batteryTapHoldMenu, Ref::kMenu},
    {&Configuration::closeButtonMenu, Ref::kMenu},
    {&Configuration::windowBitmap, Ref::kImage},
    {&Configuration::background, Ref::kImage},
    {&Configuration::closeSkinImage, Ref::kSkin},
    {&Configuration::notifySound, Ref::kSound},
    {&Configuration::sscreenPath, Ref::kScreenshots},
    {&Configuration::bitmaps, Ref::kBitmaps},
};
constexpr std::size_t kFieldRefCount = std::size(kFieldRefs);

// Short pictures the reader cuts to fit.
struct PictureLine {
  const char16_t* keyword;  // the line's beginning
  const char16_t* word;     // the bracketed value's keyword
  const char* what;
};

constexpr PictureLine kPictureLines[] = {
    {u"#DATEFORMAT", u"DATEFORMAT", "date picture"},
    {u"#TIMEFORMAT", u"TIMEFORMAT", "time picture"},
};

// Background words that name no file.
constexpr const char16_t* kBackgroundWords[] = {u"/TODAY", u"/WALLPAPER"};

// A menu file waiting to be read, with the reference that reached it.
struct PendingMenu {
  fs::path host;
  fs::path from;
  int line = 0;
};

class Checker {
 public:
  Checker() : device_(CurrentDevice()) {}

  void CheckConfiguration(const fs::path& file, std::string_view bytes);
  void CheckButtons();
  void CheckPendingMenus();
  std::vector<Finding> Take() { return std::move(findings_); }

 private:
  int Kind(TextView devicePath);
  std::optional<Text> Respelled(TextView devicePath);
  std::optional<Text> ResolveFile(TextView name);
  void Report(const fs::path& file, int line, Finding::Severity severity, std::string message);
  void CheckReference(const fs::path& file, int line, Ref ref, TextView value);
  void CheckIcon(const fs::path& file, int line, TextView value);
  void CheckGroupNames(const fs::path& file, int line, TextView library, const std::vector<Text>& names);
  struct LibraryIds;
  const LibraryIds& Library(const fs::path& file, int line, const Text& resolved);
  void CheckTray(const fs::path& file, int line, TextView command);
  void CheckMenu(const PendingMenu& menu);
  void CheckMenuItem(const fs::path& file, int line, TextView text);
  void FlushFile();

  Device& device_;
  // Names of the host folders looked at: as they are, and by lower case.
  struct Listing {
    std::unordered_set<std::string> names;
    std::unordered_map<Text, std::string> byLowerCase;
  };
  std::map<fs::path, Listing> listings_;
  std::map<Text, int> kinds_;                                  // by lower-case device path
  // An icon library as far as the check looks into it: the group ids the
  // chooser offers, or why it cannot be opened.
  struct LibraryIds {
    std::set<unsigned> ids;
    PeFileError error = PeFileError::kNone;
  };
  std::map<Text, LibraryIds> libraries_;  // by lower-case library path
  std::set<std::pair<dev_t, ino_t>> menusSeen_;
  std::set<fs::path> missingMenusSeen_;
  std::deque<PendingMenu> pending_;
  std::optional<TemplateSet> templates_;
  std::vector<Finding> fileFindings_;  // of the file being read, put in line order at its end
  std::vector<Finding> findings_;
};

// Each reference is looked up by the device, which matches every component
// without regard to case by reading its folder. Thousands of references into
// one folder would read it thousands of times; the check reads each folder
// once and hands the device the spelling it finds there. Nothing when a
// component is in none of them: the path names nothing.
std::optional<Text> Checker::Respelled(TextView devicePath) {
  fs::path host = device_.Root();
  Text out;
  bool matching = true;
  std::size_t i = 0;
  while (i < devicePath.size()) {
    std::size_t end = i;
    while (end < devicePath.size() && devicePath[end] != u'\\' && devicePath[end] != u'/') ++end;
    const TextView part = devicePath.substr(i, end - i);
    i = end + 1;
    if (part.empty()) continue;
    out += u'\\';
    if (part == u"." || part == u"..") matching = false;
    if (matching) {
      auto it = listings_.find(host);
      if (it == listings_.end()) {
        Listing listing;
        ListFolder(host, [&listing](std::string_view entry, const struct stat&) {
          std::string name(entry);
          listing.byLowerCase.emplace(LowerText(FromUtf8(name)), name);
          listing.names.insert(std::move(name));
        });
        it = listings_.emplace(host, std::move(listing)).first;
      }
      std::string name = ToUtf8(part);
      if (!it->second.names.contains(name)) {
        auto found = it->second.byLowerCase.find(LowerText(part));
        if (found == it->second.byLowerCase.end()) return std::nullopt;
        name = found->second;
      }
      host /= name;
      out += FromUtf8(name);
      continue;
    }
    out += part;
  }
  return out;
}

int Checker::Kind(TextView devicePath) {
  const Text key = LowerText(devicePath);
  auto it = kinds_.find(key);
  if (it == kinds_.end()) {
    const auto spelled = Respelled(devicePath);
    it = kinds_.emplace(key, spelled ? device_.FileKind(*spelled) : int(kNothing)).first;
  }
  return it->second;
}

// The name itself when it names a file, else the name in the program folder.
std::optional<Text> Checker::ResolveFile(TextView name) {
  if (Kind(name) == kFile) return Text(name);
  Text inFolder = JoinDevicePath(device_.ProgramFolder(), name);
  if (Kind(inFolder) == kFile) return inFolder;
  return std::nullopt;
}

void Checker::Report(const fs::path& file, int line, Finding::Severity severity, std::string message) {
  fileFindings_.push_back(Finding{file, line, severity, std::move(message)});
}

void Checker::FlushFile() {
  std::stable_sort(fileFindings_.begin(), fileFindings_.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
  findings_.insert(findings_.end(), fileFindings_.begin(), fileFindings_.end());
  fileFindings_.clear();
}

void Checker::CheckReference(const fs::path& file, int line, Ref ref, TextView value) {
  if (value.empty()) return;
  if (ref == Ref::kIcon) return CheckIcon(file, line, value);
  if (ref == Ref::kFolder || ref == Ref::kScreenshots) {
    const int kind = Kind(value);
    if (kind != kFolder && kind != kStorageCard) {
      Report(file, line, Finding::kError, std::string(What(ref)) + " " + Quoted(value) + " not found");
    }
    return;
  }
  auto resolved = ResolveFile(value);
  // The bitmaps library may be named without its ".dll".
  if (!resolved && ref == Ref::kBitmaps) resolved = ResolveFile(Text(value) + u".dll");
  if (!resolved) {
    Report(file, line, Finding::kError, std::string(What(ref)) + " " + Quoted(value) + " not found");
    return;
  }
  if (ref == Ref::kMenu || ref == Ref::kSubMenu) {
    if (auto host = device_.HostPath(*resolved)) pending_.push_back(PendingMenu{*host, file, line});
  }
  // The menu program takes its default icons from the bitmaps library: its
  // groups named by a string are out of the chooser's reach as well.
  if (ref == Ref::kBitmaps) Library(file, line, *resolved);
}

// An icon library at a resolved device path, read once however often it
// is named: what it holds by name is reported at its first reference.
const Checker::LibraryIds& Checker::Library(const fs::path& file, int line, const Text& resolved) {
  auto it = libraries_.find(LowerText(resolved));
  if (it == libraries_.end()) {
    LibraryIds library;
    if (auto opened = IconLibrary::Open(resolved, &library.error)) {
      library.ids.insert(opened->Ids().begin(), opened->Ids().end());
      CheckGroupNames(file, line, resolved, opened->GroupNames());
    }
    it = libraries_.emplace(LowerText(resolved), std::move(library)).first;
  }
  return it->second;
}

// "library?id", as the icon chooser stores it; without "?" an icon file.
void Checker::CheckIcon(const fs::path& file, int line, TextView value) {
  const std::size_t mark = value.rfind(u'?');
  if (mark == TextView::npos) return CheckReference(file, line, Ref::kImage, value);
  const TextView library = value.substr(0, mark);
  auto resolved = ResolveFile(library);
  if (!resolved) {
    Report(file, line, Finding::kError, "icon library " + Quoted(library) + " not found");
    return;
  }
  const LibraryIds& opened = Library(file, line, *resolved);
  if (opened.error != PeFileError::kNone) {
    Report(file, line, Finding::kError, Quoted(library) + " " + LibraryFailureText(opened.error));
    return;
  }
  const TextView idText = value.substr(mark + 1);
  const bool digits = !idText.empty() && std::all_of(idText.begin(), idText.end(),
                                                     [](char16_t c) { return c >= u'0' && c <= u'9'; });
  const std::int32_t id = NumberFromText(idText);
  if (!digits || id < 0 || !opened.ids.contains(static_cast<unsigned>(id))) {
    Report(file, line, Finding::kError,
           "icon library " + Quoted(library) + " holds no icon " + Quoted(idText));
  }
}

// Icon groups named by a string are in the library, but the icon chooser
// offers groups by number: it cannot list them, nor can a reference reach
// them. One finding a library, with the names (or the first of them and how
// many more).
void Checker::CheckGroupNames(const fs::path& file, int line, TextView library, const std::vector<Text>& names) {
  if (names.empty()) return;
  const std::size_t count = names.size();
  std::string message = "icon library " + Quoted(library) + " holds " + std::to_string(count) +
                        (count == 1 ? " icon group" : " icon groups") +
                        " named by a string, which the icon chooser cannot list: ";
  for (std::size_t i = 0; i < std::min(count, kNamesShown); ++i) message += (i ? ", " : "") + QuotedName(names[i]);
  if (count > kNamesShown) message += " and " + std::to_string(count - kNamesShown) + " more";
  Report(file, line, Finding::kWarning, std::move(message));
}

// A tray command: "OPEN:file", a menu file, a command of the menu program
// ("#..."), or a program.
void Checker::CheckTray(const fs::path& file, int line, TextView command) {
  if (command.empty() || command[0] == u'#') return;
  if (StartsWithNoCase(command, u"OPEN:")) return CheckReference(file, line, Ref::kProgram, command.substr(5));
  const Ref ref = EndsWithNoCase(command, u".zmm") ? Ref::kMenu : Ref::kProgram;
  CheckReference(file, line, ref, command);
}

void Checker::CheckConfiguration(const fs::path& file, std::string_view bytes) {
  // Every field keeps the number of the line that last set it; the values
  // that count are those left at the end, as the menu program reads them.
  Configuration config = DefaultConfiguration();
  std::array<int, kFieldRefCount> fieldLines{};
  std::array<int, kTraySlots> trayLines{};
  Configuration probe = DefaultConfiguration();
  const Text unset(1, char16_t{0xD800});  // a lone surrogate: no text read from a file holds one
  const std::vector<std::string> raw = SplitLines(bytes);
  int lastLongLine = 0;
  ForEachConfigurationLine(bytes, [&](int number, TextView line) {
    const std::size_t length = static_cast<std::size_t>(number) <= raw.size() ? raw[number - 1].size() : 0;
    if (length > kConfigurationPieceLength && lastLongLine != number) {
      lastLongLine = number;
      Report(file, number, Finding::kWarning,
             "line is longer than " + std::to_string(kConfigurationPieceLength) +
                 " characters; the editor reads the rest as a line of its own");
    }
    for (const PictureLine& picture : kPictureLines) {
      if (!StartsWithNoCase(line, picture.keyword)) continue;
      auto value = ExtractValue(picture.word, line, u'(', u')');
      if (value && value->size() >= kShortTextCapacity) {
        Report(file, number, Finding::kWarning,
               std::string(picture.what) + " is longer than " + std::to_string(kShortTextCapacity - 1) +
                   " characters; the editor cuts it");
      }
    }
    // Which fields the line sets, even to the value they hold: the line
    // applied once more to a probe whose fields hold what no line can give.
    for (const FieldRef& ref : kFieldRefs) probe.*ref.field = unset;
    ApplyConfigurationLine(probe, line);
    for (std::size_t i = 0; i < kFieldRefCount; ++i) {
      if (probe.*kFieldRefs[i].field != unset) fieldLines[i] = number;
    }
    const std::int32_t trayCount = config.trayCount;
    ApplyConfigurationLine(config, line);
    if (config.trayCount != trayCount && trayCount >= 0 && trayCount < kTraySlots) {
      trayLines[static_cast<std::size_t>(trayCount)] = number;
    }
  });
  const Configuration defaults = DefaultConfiguration();
  for (std::size_t i = 0; i < kFieldRefCount; ++i) {
    const Text& value = config.*kFieldRefs[i].field;
    // A built-in default that no line of the file names is not held against
    // the device; a line that names it, even as the default, is.
    if (fieldLines[i] == 0 && value == defaults.*kFieldRefs[i].field) continue;
    if (kFieldRefs[i].field == &Configuration::background &&
        std::any_of(std::begin(kBackgroundWords), std::end(kBackgroundWords),
                    [&](const char16_t* word) { return CompareNoCase(value, word) == 0; })) {
      continue;
    }
    CheckReference(file, fieldLines[i], kFieldRefs[i].ref, value);
  }
  for (std::size_t slot = 0; slot < kTraySlots && static_cast<std::int32_t>(slot) < config.trayCount; ++slot) {
    CheckTray(file, trayLines[slot], config.trayCommand[slot]);
    CheckReference(file, trayLines[slot], Ref::kIcon, config.trayIcon[slot]);
  }
  FlushFile();
}

void Checker::CheckMenuItem(const fs::path& file, int number, TextView line) {
  const auto item = ReadMenuLine(line, *templates_);
  if (!item) {
    // An empty line loses nothing; any other line that is no item is gone
    // after the editor's next save.
    if (line.find_first_not_of(u" \t\r") == TextView::npos) return;
    const bool blank = line[0] == u' ' || line[0] == u'\t';
    Report(file, number, Finding::kWarning,
           blank ? "line begins with a blank; the editor drops it when it reads the menu"
                 : "line does not begin with \"#\"; the editor drops it when it reads the menu");
    return;
  }
  const std::string limit = std::to_string(MenuItem::kLineLimit);
  if (line.size() > MenuItem::kLineLimit) {
    Report(file, number, Finding::kWarning,
           "line is " + std::to_string(line.size()) + " characters long; the menu program takes at most " + limit +
               " (the editor keeps the line as it stands)");
  } else if (KeptAsRead(*item)) {
    Report(file, number, Finding::kWarning,
           "in the editor's form the line would be " + std::to_string(ComposedLength(*item)) +
               " characters long, more than " + limit + "; the editor keeps it as it stands");
  }
  if (item->IsRawLine()) {
    Report(file, number, Finding::kWarning, "line matches no item template; the editor keeps it as it stands");
    return;
  }
  const bool subMenu = CompareNoCase(item->key, u"#cfg") == 0;
  for (std::size_t s = 0; s < MenuItem::kSlots; ++s) {
    const Text& keyword = item->keywords[s];
    if (keyword.empty()) continue;
    const Text& value = item->values[s];
    if (value.empty()) continue;
    if (subMenu && CompareNoCase(keyword, u"#PATH") == 0) {
      CheckReference(file, number, Ref::kSubMenu, value);
    } else if (item->kinds[s] == kParameterFile) {
      CheckReference(file, number, Ref::kProgram, value);
    } else if (item->kinds[s] == kParameterFolder) {
      CheckReference(file, number, Ref::kFolder, value);
    } else if (item->kinds[s] == kParameterIcon) {
      CheckReference(file, number, Ref::kIcon, value);
    } else if (auto menu = ExtractValue(u"#MENU", value, u'(', u')'); menu && !menu->empty() && (*menu)[0] != u'#') {
      // Command words that show a menu file: "#DISPLAY #MENU(tools.zmm)".
      CheckReference(file, number, Ref::kMenu, *menu);
    }
  }
}

void Checker::CheckMenu(const PendingMenu& menu) {
  auto bytes = ReadFileBytes(menu.host);
  if (!bytes) {
    Report(menu.from, menu.line, Finding::kError, "menu file " + menu.host.string() + " cannot be read");
    FlushFile();
    return;
  }
  if (!templates_) {
    templates_.emplace();
    LoadTemplateSet(*templates_);
  }
  if (templates_->empty()) {
    Report(menu.host, 1, Finding::kError,
           "no item templates: " + ToUtf8(EditorDefinitionsFileName()) +
               " cannot be used, so the editor cannot read this menu");
    FlushFile();
    return;
  }
  const std::vector<std::string> lines = SplitLines(*bytes);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    CheckMenuItem(menu.host, static_cast<int>(i + 1), FromAnsi(lines[i]));
  }
  FlushFile();
}

void Checker::CheckPendingMenus() {
  while (!pending_.empty()) {
    PendingMenu menu = std::move(pending_.front());
    pending_.pop_front();
    // A menu is checked once, however it is reached: by its identity on the
    // disk, or by its path while it cannot be found.
    struct stat st {};
    const bool seen = StatEntry(menu.host, st) == 0
                          ? !menusSeen_.insert({st.st_dev, st.st_ino}).second
                          : !missingMenusSeen_.insert(menu.host.lexically_normal()).second;
    if (seen) continue;
    CheckMenu(menu);
  }
}

// The line of the store file that holds a button's "Default" value (the
// key's line when the value line is not found, 1 when neither is).
int StoreLine(const std::vector<std::string>& lines, TextView key) {
  const std::string section = "[" + ToUtf8(LowerText(u"HKEY_LOCAL_MACHINE\\" + Text(key))) + "]";
  const std::string shortSection = "[" + ToUtf8(LowerText(u"HKLM\\" + Text(key))) + "]";
  int keyLine = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string text = lines[i];
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    if (!text.empty() && text[0] == '[') {
      if (keyLine) break;
      if (text == section || text == shortSection) keyLine = static_cast<int>(i + 1);
    } else if (keyLine && text.rfind("\"default\"", 0) == 0) {
      return static_cast<int>(i + 1);
    }
  }
  return keyLine ? keyLine : 1;
}

// The store's lines as 8-bit text: UTF-16 stores keep the low byte of each
// unit, enough to find the key and value lines.
std::vector<std::string> StoreLines(const std::string& bytes) {
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE) {
    std::string narrow;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
      narrow.push_back(bytes[i + 1] == 0 ? bytes[i] : '?');
    }
    return SplitLines(narrow);
  }
  return SplitLines(bytes);
}

// Hardware-button commands: ":ZELMOR #DISPLAY #MENU(file)" shows a menu
// file, "\"file\"" (arguments may follow) starts a program or opens a file;
// other commands name nothing on the device.
void Checker::CheckButtons() {
  RegistryStore& registry = device_.Registry();
  const fs::path store = registry.File();
  std::optional<std::vector<std::string>> lines;
  for (const Text& subkey : registry.SubKeys(Hive::LocalMachine, kButtonsKey)) {
    const Text key = JoinDevicePath(kButtonsKey, subkey);
    auto value = registry.Get(Hive::LocalMachine, key, u"Default");
    if (!value || value->type != RegType::Sz) continue;
    Text command = value->AsText();
    command.erase(0, std::min(command.find_first_not_of(u' '), command.size()));
    Ref ref = Ref::kProgram;
    Text named;
    if (StartsWithNoCase(command, u":ZELMOR")) {
      auto menu = ExtractValue(u"#MENU", command, u'(', u')');
      if (!menu || menu->empty() || (*menu)[0] == u'#') continue;
      ref = Ref::kMenu;
      named = *menu;
    } else if (!command.empty() && command[0] == u'"') {
      const std::size_t close = command.find(u'"', 1);
      named = command.substr(1, close == Text::npos ? Text::npos : close - 1);
    }
    if (named.empty()) continue;
    if (!lines) lines = StoreLines(ReadFileBytes(store).value_or(std::string()));
    CheckReference(store, StoreLine(*lines, key), ref, named);
  }
  FlushFile();
}

}  // namespace

std::string FindingText(const Finding& finding) {
  return finding.file.string() + ":" + std::to_string(finding.line) + ": " +
         (finding.severity == Finding::kError ? "error" : "warning") + ": " + finding.message;
}

std::optional<std::vector<Finding>> CheckConfigurationReferences(const fs::path& start) {
  auto bytes = ReadFileBytes(start);
  if (!bytes) return std::nullopt;
  Checker checker;
  checker.CheckConfiguration(start, *bytes);
  checker.CheckPendingMenus();
  checker.CheckButtons();
  checker.CheckPendingMenus();
  return checker.Take();
}

}  // namespace zl
