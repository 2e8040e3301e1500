// config dump | save | set | defaults: configuration files on the command line.
#include <iostream>
#include <optional>

#include "config/config_fields.h"
#include "config/config_reader.h"
#include "config/config_writer.h"
#include "config/configuration.h"
#include "ctl.h"
#include "locale/language_modules.h"

namespace zl::ctl {
namespace {

// The words of one sub-command: plain words, and the values of the options
// it allows ("-o", "--module").
struct Words {
  // The plain words in order: the FILE arguments, and for set the NAME=VALUE words that follow its
  // FILE.
  Args plain;
  // Holds the -o value only when the sub-command allows -o.
  std::optional<std::string> out;
  std::optional<std::string> module;
};

// Splits the words in one pass. An option not allowed here, such as -o for dump, falls into the
// unknown-option branch because it begins with '-'. A lone "-" is kept as a plain word. For
// example "a.cfg x=1 -o b.cfg" gives plain [a.cfg, x=1] and out b.cfg.
std::optional<Words> SplitWords(const Args& args, bool allowOut, bool allowModule, std::string& error) {
  Words words;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::optional<std::string>* slot = nullptr;
    if (a == "-o" && allowOut) slot = &words.out;
    if (a == "--module" && allowModule) slot = &words.module;
    if (slot) {
      // The comma expression sets the error text and returns nothing in one statement. An option
      // given as the last word has no value to take.
      if (i + 1 >= args.size()) return error = a + " needs a value", std::nullopt;
      // A repeated option is refused rather than letting the later value win.
      if (*slot) return error = a + " given twice", std::nullopt;
      *slot = args[++i];
    } else if (a.size() > 1 && a[0] == '-') {
      return error = "unknown option " + a, std::nullopt;
    } else {
      words.plain.push_back(a);
    }
  }
  return words;
}

// How a FILE argument is read: as the editor opens it (a read-only file is
// refused, since the editor would write it back), or for inspection only.
enum class Reading { kForEditing, kForInspection };

// Loads one FILE argument into the configuration; the file read, or nothing
// after reporting.
std::optional<std::filesystem::path> Load(Configuration& config, const std::string& arg,
                                          Reading reading = Reading::kForEditing) {
  auto file = InputFile(arg);
  // For editing, the read refuses a read-only file, while inspection only reads it. A path that
  // InputFile cannot resolve counts as unread.
  const bool read = file && (reading == Reading::kForEditing ? LoadConfigurationFile(config, *file)
                                                              : InspectConfigurationFile(config, *file));
  if (!read) {
    std::error_code ec;
    const bool found = file && std::filesystem::exists(*file, ec);  // host path: only to choose the message
    Fail(found && reading == Reading::kForEditing ? "cannot read " + arg + " (not a file, or read-only)"
         : found                                  ? "cannot read " + arg + " (not a file)"
                                                  : CannotRead(arg));
    return std::nullopt;
  }
  return file;
}

// Writes back to the path Load resolved, so set without -o changes the very FILE it read.
int SaveTo(const Configuration& config, const std::optional<std::filesystem::path>& file,
           const std::string& arg) {
  if (!file || !SaveConfigurationFile(config, *file)) return Fail("cannot write " + arg);
  return kOk;
}

// Writes to the -o argument as given, through WriteOutput.
int Save(const Configuration& config, const std::string& arg) {
  return WriteOutput(arg, [&config](const std::filesystem::path& file) { return SaveConfigurationFile(config, file); });
}

int Dump(const Args& args) {
  Args rest = args;
  // --json is taken out first, since SplitWords allows no option here and would refuse it.
  const bool json = TakeFlag(rest, "--json");
  std::string error;
  auto words = SplitWords(rest, false, false, error);
  if (!words) return Usage("config dump: " + error);
  if (words->plain.empty()) return Usage("config dump: no FILE given");
  Configuration& config = Config();
  // Each FILE is read in turn into the same configuration. The first that cannot be read stops
  // with kFileError before anything is printed.
  for (const auto& arg : words->plain) {
    if (!Load(config, arg, Reading::kForInspection)) return kFileError;
  }
  if (json) {
    const char* separator = "{\n";
    for (const ConfigField& field : ConfigFields()) {
      std::cout << separator << "  " << JsonString(field.name) << ": " << JsonString(FieldValueText(config, field));
      separator = ",\n";
    }
    std::cout << "\n}\n";
    return kOk;
  }
  // Prints one NAME=VALUE line per field, in the order ConfigFields lists them.
  for (const ConfigField& field : ConfigFields()) {
    std::cout << field.name << "=" << FieldValueText(config, field) << "\n";
  }
  return kOk;
}

int SaveCommand(const Args& args) {
  std::string error;
  auto words = SplitWords(args, true, true, error);
  if (!words) return Usage("config save: " + error);
  if (words->plain.empty() || !words->out) return Usage("config save: IN... and -o OUT are needed");
  // A --module language module is taken into use before any FILE is read.
  if (words->module) {
    const auto module = InputFile(*words->module);
    if (!module || !UseLanguageModuleFile(*module)) {
      return Fail("cannot read " + *words->module + " as a language module");
    }
  }
  Configuration& config = Config();
  for (const auto& arg : words->plain) {
    if (!Load(config, arg)) return kFileError;
  }
  return Save(config, *words->out);
}

int Set(const Args& args) {
  std::string error;
  auto words = SplitWords(args, true, false, error);
  if (!words) return Usage("config set: " + error);
  if (words->plain.size() < 2) return Usage("config set: FILE and NAME=VALUE are needed");
  // Every assignment is checked before anything is read or written.
  std::vector<std::pair<const ConfigField*, std::string>> assignments;
  for (std::size_t i = 1; i < words->plain.size(); ++i) {
    const std::string& a = words->plain[i];
    // The name ends at the first '=', so the value may hold more: "title=a=b" sets field title to
    // "a=b".
    const std::size_t eq = a.find('=');
    if (eq == std::string::npos) return Usage("config set: " + a + " is not NAME=VALUE");
    const ConfigField* field = FindConfigField(std::string_view(a).substr(0, eq));
    if (!field) return Usage("config set: unknown field " + a.substr(0, eq));
    assignments.emplace_back(field, a.substr(eq + 1));
  }
  Configuration& config = Config();
  const auto file = Load(config, words->plain[0]);
  if (!file) return kFileError;
  // Values are set on a copy, so a value that does not parse leaves Config() as loaded and nothing
  // is written.
  Configuration changed = config;
  for (const auto& [field, value] : assignments) {
    if (auto message = SetFieldFromText(changed, *field, value)) return Usage("config set: " + *message);
  }
  config = changed;
  return words->out ? Save(config, *words->out) : SaveTo(config, file, words->plain[0]);
}

int Defaults(const Args& args) {
  std::string error;
  auto words = SplitWords(args, true, false, error);
  if (!words) return Usage("config defaults: " + error);
  // No FILE is read, so the output is Config() as it stands before any load.
  if (!words->plain.empty() || !words->out) return Usage("config defaults: -o OUT is needed");
  return Save(Config(), *words->out);
}

struct SubCommand {
  const char* name;
  int (*run)(const Args&);
};

const SubCommand kSubCommands[] = {
    {"dump", Dump},
    {"save", SaveCommand},
    {"set", Set},
    {"defaults", Defaults},
};

}  // namespace

// The first word picks the sub-command by exact match, and the rest are passed on without it.
int RunConfig(const Args& args) {
  if (args.empty()) return Usage("config: no sub-command given");
  const Args rest(args.begin() + 1, args.end());
  for (const auto& sub : kSubCommands) {
    if (args[0] == sub.name) return sub.run(rest);
  }
  return Usage("config: unknown sub-command " + args[0]);
}

}  // namespace zl::ctl
