// reg get KEY NAME, reg set KEY NAME TYPE VALUE, reg export [KEY]: the
// device's registry store.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iostream>

#include "platform/text_ops.h"
#include "ctl.h"

namespace zl::ctl {
namespace {

// Pairs a registry value type number with its REG_ name, as .reg text and the Windows registry
// name them.
struct TypeName {
  std::uint32_t number;
  const char* name;
};

constexpr TypeName kTypeNames[] = {
    {0, "REG_NONE"},          {1, "REG_SZ"},        {2, "REG_EXPAND_SZ"},
    {3, "REG_BINARY"},        {4, "REG_DWORD"},     {5, "REG_DWORD_BIG_ENDIAN"},
    {6, "REG_LINK"},          {7, "REG_MULTI_SZ"},  {8, "REG_RESOURCE_LIST"},
    {9, "REG_FULL_RESOURCE_DESCRIPTOR"},            {10, "REG_RESOURCE_REQUIREMENTS_LIST"},
    {11, "REG_QWORD"},
};

// A number outside the table still gets a name: 42 gives "REG_TYPE_42".
std::string TypeText(RegType type) {
  const auto number = static_cast<std::uint32_t>(type);
  for (const auto& t : kTypeNames) {
    if (t.number == number) return t.name;
  }
  char text[24];
  std::snprintf(text, sizeof text, "REG_TYPE_%u", number);
  return text;
}

// Lowercase hex pairs joined by commas: {0x00, 0x24, 0x9c} gives "00,24,9c", and no bytes give an
// empty text.
std::string HexBytes(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
    if (i) out.push_back(',');
    out += hex;
  }
  return out;
}

// Only text, dword and binary values not marked raw are decoded; every other value is shown as its
// bytes.
bool Interpreted(const RegValue& v) {
  return !v.raw && (v.type == RegType::Sz || v.type == RegType::Dword || v.type == RegType::Binary);
}

// A text on one line: as it stands, unless it holds a control character
// (a line break, a tab); then in double quotes with C escapes. --json is
// the form that tells every text apart.
std::string OneLine(const std::string& text) {
  // Bytes below 0x20 and DEL count as control characters. The bytes of multi-byte UTF-8 are all
  // 0x80 or above, so they pass.
  const bool plain =
      std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
  return plain ? text : JsonString(text);
}

// The value as `reg get` prints it, after the type name.
std::string ValueText(const RegValue& v) {
  if (!Interpreted(v)) {
    char prefix[24];
    // The type number in hex leads the bytes, as .reg text writes such values: type 7 with bytes
    // 61,00 gives "hex(7):61,00".
    std::snprintf(prefix, sizeof prefix, "hex(%x):", static_cast<unsigned>(v.type));
    return prefix + HexBytes(v.bytes);
  }
  switch (v.type) {
    case RegType::Sz: return OneLine(ToUtf8(v.AsText()));  // as the editor reads it
    case RegType::Dword: {
      char text[40];
      // Shows hex and decimal together: 36 gives "0x00000024 (36)".
      std::snprintf(text, sizeof text, "0x%08x (%u)", static_cast<unsigned>(v.dword), static_cast<unsigned>(v.dword));
      return text;
    }
    case RegType::Binary: return HexBytes(v.bytes);
  }
  return {};
}

// {"type": ..., "value": ...}: a string for a text, a number for a dword,
// hex digit pairs for binary data and for the types the store keeps as bytes.
std::string ValueJson(const RegValue& v) {
  std::string value;
  // Bytes of an undecoded value become one JSON string of hex pairs, and the record gains "raw":
  // true so it cannot pass for binary.
  if (!Interpreted(v)) {
    value = JsonString(HexBytes(v.bytes));
  } else if (v.type == RegType::Sz) {
    value = JsonString(v.AsText());
  } else if (v.type == RegType::Dword) {
    value = std::to_string(v.dword);
  } else {
    value = JsonString(HexBytes(v.bytes));
  }
  return "\"type\": " + JsonString(TypeText(v.type)) + ", \"value\": " + value +
         (Interpreted(v) ? "" : ", \"raw\": true");
}

std::optional<RegValue> ParseDword(const std::string& text) {
  std::uint32_t n = 0;
  // A 0x prefix only counts with at least one digit after it; "0x" alone is read as decimal and
  // fails at the x.
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const char* first = text.data() + (hex ? 2 : 0);
  const char* last = text.data() + text.size();
  auto [end, ec] = std::from_chars(first, last, n, hex ? 16 : 10);
  // Empty text, a sign, trailing characters or a number above 4294967295 (out of range for
  // from_chars) all fail.
  if (ec != std::errc() || end != last || first == last) return std::nullopt;
  return RegValue::Dword(n);
}

// Hex digit pairs, optionally separated by commas or blanks.
std::optional<RegValue> ParseBinary(const std::string& text) {
  std::vector<std::uint8_t> bytes;
  std::size_t i = 0;
  // Commas and blanks are skipped between pairs, and each pair must be exactly two hex digits. So
  // "0a1" fails at its lone last digit, and "1,2" fails because "1," is not a pair. An empty text
  // gives no bytes and is accepted.
  while (i < text.size()) {
    if (text[i] == ',' || text[i] == ' ') {
      ++i;
      continue;
    }
    if (i + 1 >= text.size()) return std::nullopt;
    std::uint8_t b = 0;
    auto [end, ec] = std::from_chars(text.data() + i, text.data() + i + 2, b, 16);
    if (ec != std::errc() || end != text.data() + i + 2) return std::nullopt;
    bytes.push_back(b);
    i += 2;
  }
  return RegValue::Binary(std::move(bytes));
}

std::optional<RegValue> ParseSz(const std::string& text) { return RegValue::Sz(FromUtf8(text)); }

// One type word for reg set, with its parser and the form named in the error when the value does
// not parse.
struct SetType {
  const char* word;
  std::optional<RegValue> (*parse)(const std::string&);
  const char* form;
};

constexpr SetType kSetTypes[] = {
    {"sz", ParseSz, "a text"},
    {"dword", ParseDword, "a number from 0 to 4294967295, decimal or 0x hex"},
    {"binary", ParseBinary, "hex digit pairs such as 00,24,9c,00"},
};

std::string StoreName() { return CurrentDevice().Registry().File().string(); }

// Exit code 1 with the parse fault, when the store file cannot be used.
std::optional<int> DamagedStore() {
  auto fault = CurrentDevice().Registry().LastError();
  if (!fault) return std::nullopt;
  // Line 0: the file could not be read at all, no line is at fault.
  const std::string where = fault->line > 0 ? "line " + std::to_string(fault->line) + ": " : "";
  return Fail("registry store " + StoreName() + ": " + where + fault->message);
}

std::optional<std::pair<Hive, Text>> KeyArg(const std::string& arg) { return ParseRootedKey(FromUtf8(arg)); }

int Get(Args args) {
  // --json is removed first so that KEY and NAME are exactly the two words left.
  const bool json = TakeFlag(args, "--json");
  if (args.size() != 2) return Usage("reg get needs KEY and NAME");
  auto key = KeyArg(args[0]);
  if (!key) return Usage("KEY must start with HKEY_CURRENT_USER\\ or HKEY_LOCAL_MACHINE\\: " + args[0]);
  // A damaged store is reported before the lookup, so its parse fault is not mistaken for a
  // missing value.
  if (auto code = DamagedStore()) return *code;
  auto value = CurrentDevice().Registry().Get(key->first, key->second, FromUtf8(args[1]));
  if (!value) return Fail("no value \"" + args[1] + "\" in " + args[0]);
  if (json) {
    std::cout << "{" << ValueJson(*value) << "}\n";
    return kOk;
  }
  const std::string text = ValueText(*value);
  // An empty text value prints the type name alone, as "REG_SZ".
  std::cout << TypeText(value->type) << (text.empty() ? "" : " ") << text << "\n";
  return kOk;
}

int Set(Args args) {
  if (args.size() != 4) return Usage("reg set needs KEY, NAME, a type and a value");
  auto key = KeyArg(args[0]);
  if (!key) return Usage("KEY must start with HKEY_CURRENT_USER\\ or HKEY_LOCAL_MACHINE\\: " + args[0]);
  const SetType* type = nullptr;
  for (const auto& t : kSetTypes) {
    if (args[2] == t.word) type = &t;
  }
  if (!type) return Usage("unknown value type " + args[2] + " (sz, dword or binary)");
  auto value = type->parse(args[3]);
  if (!value) return Usage(std::string(type->word) + " value must be " + type->form + ": " + args[3]);
  RegistryStore& store = CurrentDevice().Registry();
  // The store is only checked for damage after a failed write, to say why the write failed.
  if (store.Set(key->first, key->second, FromUtf8(args[1]), *value)) return kOk;
  if (auto code = DamagedStore()) return *code;
  return Fail("cannot write \"" + args[1] + "\" in " + args[0] + " to the registry store " + StoreName());
}

const char* HiveName(Hive hive) {
  return hive == Hive::CurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
}

// Keys in the order of the .reg text: a key, then its sub-keys.
void ExportJson(const RegistryStore& store, Hive hive, const Text& key, bool& first) {
  // The hive root, with an empty key, writes no record and only walks into its sub-keys. The first
  // flag is shared through the recursion, so a comma comes before every record but the first.
  const std::string name = std::string(HiveName(hive)) + (key.empty() ? "" : "\\" + ToUtf8(key));
  const std::vector<Text> names = store.ValueNames(hive, key);
  if (!key.empty()) {
    std::cout << (first ? "\n" : ",\n") << "  {\"key\": " << JsonString(name) << ", \"values\": [";
    first = false;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (auto value = store.Get(hive, key, names[i])) {
        std::cout << (i ? ", " : "") << "{\"name\": " << JsonString(names[i]) << ", " << ValueJson(*value) << "}";
      }
    }
    std::cout << "]}";
  }
  // Sub-key paths are built by joining with a backslash: under key A, sub-key B is visited as A\B.
  for (const Text& sub : store.SubKeys(hive, key)) ExportJson(store, hive, key.empty() ? sub : key + u"\\" + sub, first);
}

// A key as the store spells it (the command line may spell it otherwise).
Text StoredSpelling(const RegistryStore& store, Hive hive, TextView key) {
  Text spelled;
  std::size_t i = 0;
  // Walks the key one part at a time. Each part takes the spelling of the stored sub-key it
  // matches without regard to case, or stays as typed if none matches. Empty parts from doubled or
  // trailing backslashes are dropped. The loop runs to key.size() inclusive so that the last part
  // is taken.
  while (i <= key.size()) {
    std::size_t end = key.find(u'\\', i);
    if (end == TextView::npos) end = key.size();
    const TextView part = key.substr(i, end - i);
    i = end + 1;
    if (part.empty()) continue;
    Text name(part);
    for (const Text& sub : store.SubKeys(hive, spelled)) {
      // There is no break, so when several stored sub-keys match, the last one listed wins.
      if (CompareNoCase(sub, part) == 0) name = sub;
    }
    spelled += (spelled.empty() ? u"" : u"\\") + name;
  }
  return spelled;
}

int Export(Args args) {
  const bool json = TakeFlag(args, "--json");
  if (args.size() > 1) return Usage("reg export takes at most one KEY");
  std::optional<std::pair<Hive, Text>> key;
  if (!args.empty()) {
    key = KeyArg(args[0]);
    if (!key) return Usage("KEY must start with HKEY_CURRENT_USER\\ or HKEY_LOCAL_MACHINE\\: " + args[0]);
  }
  if (auto code = DamagedStore()) return *code;
  RegistryStore& store = CurrentDevice().Registry();
  // A named key must exist; without a KEY the whole store is exported.
  if (key && !store.KeyExists(key->first, key->second)) return Fail("no key " + args[0]);
  if (json) {
    bool first = true;
    std::cout << "[";
    if (key) {
      // The stored spelling makes record names match the store, whatever case the command line
      // used.
      ExportJson(store, key->first, StoredSpelling(store, key->first, key->second), first);
    } else {
      for (Hive hive : {Hive::CurrentUser, Hive::LocalMachine}) ExportJson(store, hive, Text(), first);
    }
    std::cout << (first ? "]\n" : "\n]\n");
    return kOk;
  }
  // Prints .reg text straight from the store; an absent key exports the whole store.
  std::cout << store.Export(key);
  return kOk;
}

struct RegCommand {
  const char* word;
  int (*run)(Args);
};

constexpr RegCommand kRegCommands[] = {{"get", Get}, {"set", Set}, {"export", Export}};

}  // namespace

// The first word picks the command by exact match, and the rest go to it as its own argument list.
int RunReg(const Args& args) {
  if (args.empty()) return Usage("reg needs get, set or export");
  const Args rest(args.begin() + 1, args.end());
  for (const auto& command : kRegCommands) {
    if (args[0] == command.word) return command.run(rest);
  }
  return Usage("unknown reg command " + args[0]);
}

}  // namespace zl::ctl
