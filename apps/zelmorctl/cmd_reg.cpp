// reg get KEY NAME, reg set KEY NAME TYPE VALUE, reg export [KEY]: the
// device's registry store.
#include <charconv>
#include <cstdio>
#include <iostream>

#include "ctl.h"

namespace zl::ctl {
namespace {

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

std::string TypeText(RegType type) {
  const auto number = static_cast<std::uint32_t>(type);
  for (const auto& t : kTypeNames) {
    if (t.number == number) return t.name;
  }
  char text[24];
  std::snprintf(text, sizeof text, "REG_TYPE_%u", number);
  return text;
}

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

// The value as `reg get` prints it, after the type name.
std::string ValueText(const RegValue& v) {
  if (v.raw || (v.type != RegType::Sz && v.type != RegType::Dword && v.type != RegType::Binary)) {
    char prefix[24];
    std::snprintf(prefix, sizeof prefix, "hex(%x):", static_cast<unsigned>(v.type));
    return prefix + HexBytes(v.bytes);
  }
  switch (v.type) {
    case RegType::Sz: return ToUtf8(v.AsText());  // as the editor reads it
    case RegType::Dword: {
      char text[40];
      std::snprintf(text, sizeof text, "0x%08x (%u)", static_cast<unsigned>(v.dword), static_cast<unsigned>(v.dword));
      return text;
    }
    case RegType::Binary: return HexBytes(v.bytes);
  }
  return {};
}

std::optional<RegValue> ParseDword(const std::string& text) {
  std::uint32_t n = 0;
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const char* first = text.data() + (hex ? 2 : 0);
  const char* last = text.data() + text.size();
  auto [end, ec] = std::from_chars(first, last, n, hex ? 16 : 10);
  if (ec != std::errc() || end != last || first == last) return std::nullopt;
  return RegValue::Dword(n);
}

// Hex digit pairs, optionally separated by commas or blanks.
std::optional<RegValue> ParseBinary(const std::string& text) {
  std::vector<std::uint8_t> bytes;
  std::size_t i = 0;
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

int Get(const Args& args) {
  if (args.size() != 2) return Usage("reg get needs KEY and NAME");
  auto key = KeyArg(args[0]);
  if (!key) return Usage("KEY must start with HKEY_CURRENT_USER\\ or HKEY_LOCAL_MACHINE\\: " + args[0]);
  if (auto code = DamagedStore()) return *code;
  auto value = CurrentDevice().Registry().Get(key->first, key->second, FromUtf8(args[1]));
  if (!value) return Fail("no value \"" + args[1] + "\" in " + args[0]);
  const std::string text = ValueText(*value);
  std::cout << TypeText(value->type) << (text.empty() ? "" : " ") << text << "\n";
  return kOk;
}

int Set(const Args& args) {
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
  if (store.Set(key->first, key->second, FromUtf8(args[1]), *value)) return kOk;
  if (auto code = DamagedStore()) return *code;
  return Fail("cannot write \"" + args[1] + "\" in " + args[0] + " to the registry store " + StoreName());
}

int Export(const Args& args) {
  if (args.size() > 1) return Usage("reg export takes at most one KEY");
  std::optional<std::pair<Hive, Text>> key;
  if (!args.empty()) {
    key = KeyArg(args[0]);
    if (!key) return Usage("KEY must start with HKEY_CURRENT_USER\\ or HKEY_LOCAL_MACHINE\\: " + args[0]);
  }
  if (auto code = DamagedStore()) return *code;
  RegistryStore& store = CurrentDevice().Registry();
  if (key && !store.KeyExists(key->first, key->second)) return Fail("no key " + args[0]);
  std::cout << store.Export(key);
  return kOk;
}

struct RegCommand {
  const char* word;
  int (*run)(const Args&);
};

constexpr RegCommand kRegCommands[] = {{"get", Get}, {"set", Set}, {"export", Export}};

}  // namespace

int RunReg(const Args& args) {
  if (args.empty()) return Usage("reg needs get, set or export");
  const Args rest(args.begin() + 1, args.end());
  for (const auto& command : kRegCommands) {
    if (args[0] == command.word) return command.run(rest);
  }
  return Usage("unknown reg command " + args[0]);
}

}  // namespace zl::ctl
