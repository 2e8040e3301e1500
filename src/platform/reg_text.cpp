/*
 * Reads and writes the .reg text form of a Tree. ParseRegText turns the file's bytes into text
 * with DecodeFile (UTF-16LE after an FF FE mark, strictly valid UTF-8, or else FromAnsi). A Parser
 * then walks that text line by line: the header first, then section lines that select, create or
 * delete a key, and value lines that set or delete values in the selected key. Hex data may run
 * across several lines. Writing goes from AppendKey to AppendValue to AppendQuotedText or
 * AppendHex, producing CR LF lines that the Parser reads back.
 */
#include "platform/reg_text.h"

#include <cstdio>

namespace zl::reg {
namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// Only spaces and tabs are stripped. The result is a view into `s`, so it must not outlive the
// text it came from.
TextView Trim(TextView s) {
  std::size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// Parses 1 to `maxDigits` hex digits making up all of `s`.
std::optional<std::uint32_t> ParseHexNumber(TextView s, std::size_t maxDigits) {
  // The digit limit also bounds the value: 8 digits of 4 bits each fill exactly 32 bits, so
  // "ffffffff" fits and a ninth digit is rejected before any shift could overflow.
  if (s.empty() || s.size() > maxDigits) return std::nullopt;
  std::uint32_t v = 0;
  for (char16_t c : s) {
    int d = HexDigit(c);
    if (d < 0) return std::nullopt;
    v = (v << 4) | static_cast<std::uint32_t>(d);
  }
  return v;
}

// Lets "DWORD:" and "Hex(" match as well as their lowercase forms.
bool StartsWithNoCase(TextView s, TextView prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (LowerChar(s[i]) != LowerChar(prefix[i])) return false;
  }
  return true;
}


// The file's bytes as text, by its byte order mark or content.
std::optional<Text> DecodeFile(std::string_view bytes) {
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE) {
    if (bytes.size() % 2 != 0) return std::nullopt;
    Text out;
    out.reserve(bytes.size() / 2 - 1);
    // Low byte first, with the mark skipped: the bytes 41 00 give u'A'.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
      out.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                          (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    }
    return out;
  }
  // The UTF-8 mark is removed first, so the round-trip check below compares only the content, and
  // FromAnsi also receives the bytes without it.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  // Strictly valid UTF-8: encoding the decoded text again gives the same
  // bytes (overlong forms, surrogates and stray bytes do not).
  Text decoded = FromUtf8(bytes);
  return ToUtf8(decoded) == bytes ? std::move(decoded) : FromAnsi(bytes);
}

// Parsing state shared by all methods: pos_, line_ and lineNo_ track the current line, and
// current_ is the key that value lines write to. HexValue calls NextLine itself to consume
// continuation lines, so later faults report the last line read.
class Parser {
 public:
  Parser(TextView text, Tree& tree) : text_(text), tree_(tree) {}

  std::optional<RegParseError> Run() {
    bool headerSeen = false;
    while (NextLine()) {
      TextView line = Trim(line_);
      if (line.empty()) continue;
      // Blank lines may come before the header, but a ';' comment may not: it is checked only
      // after the header has been seen, so a leading comment fails here.
      if (!headerSeen) {
        if (line != kHeader5 && line != kHeader4) {
          return Fail("the first line is not \"Windows Registry Editor Version 5.00\" or \"REGEDIT4\"");
        }
        headerSeen = true;
        continue;
      }
      std::optional<RegParseError> fault;
      if (line[0] == u';') continue;
      if (line[0] == u'[') {
        fault = Section(line);
      } else if (line[0] == u'"' || line[0] == u'@') {
        fault = ValueLine(line);
      } else {
        fault = Fail("unrecognised line");
      }
      // Parsing stops at the first fault; changes made by earlier lines stay in the tree.
      if (fault) return fault;
    }
    // A text with only blank lines, or an empty one, never reaches the header check and parses as
    // an empty store without a fault.
    return std::nullopt;
  }

 private:
  // Splits at LF and drops one CR before it. A text ending in "\n" gives no extra empty line,
  // because pos_ then equals the size: "a\r\nb\n" yields "a" and "b".
  bool NextLine() {
    if (pos_ >= text_.size()) return false;
    std::size_t end = text_.find(u'\n', pos_);
    if (end == TextView::npos) end = text_.size();
    line_ = text_.substr(pos_, end - pos_);
    if (!line_.empty() && line_.back() == u'\r') line_.remove_suffix(1);
    pos_ = end + 1;
    ++lineNo_;
    return true;
  }

  RegParseError Fail(std::string message) const { return RegParseError{lineNo_, std::move(message)}; }

  std::optional<RegParseError> Section(TextView line) {
    // A line of just "[" fails here, so `line` has at least two characters below and size() - 2
    // cannot underflow.
    if (line.back() != u']') return Fail("a key line must end with ']'");
    TextView inner = line.substr(1, line.size() - 2);
    bool remove = false;
    if (!inner.empty() && inner[0] == u'-') {
      remove = true;
      inner.remove_prefix(1);
    }
    // The root is the text before the first backslash, so "[HKLM]" names the root itself with an
    // empty path. Short forms are accepted and replaced by the canonical long name.
    const std::size_t cut = inner.find(u'\\');
    const TextView rootText = inner.substr(0, cut);
    auto root = CanonicalRoot(rootText);
    if (!root) return Fail("unknown root key \"" + ToUtf8(rootText) + "\"");
    auto path = SplitKeyPath(cut == TextView::npos ? TextView() : inner.substr(cut + 1));
    if (!path) return Fail("key name too long or nested too deep");
    for (const auto& part : *path) {
      if (!IsWritableName(part)) return Fail("invalid character in a key name");
    }
    // Cleared before a deletion, so value lines after "[-KEY]" fail with "value outside a key"
    // instead of writing to a stale or removed key.
    current_ = nullptr;
    if (remove) {
      if (path->empty()) return Fail("a root key cannot be deleted");
      // Deleting a key that does not exist is not a fault; Remove's result is ignored.
      tree_.Remove(*root, *path);
      return std::nullopt;
    }
    // Creates every missing key along the path.
    current_ = &tree_.Create(*root, *path);
    return std::nullopt;
  }

  // A quoted string starting at s[i] == '"'; i ends past the closing quote.
  std::optional<RegParseError> Quoted(TextView s, std::size_t& i, Text& out) const {
    out.clear();
    ++i;
    while (i < s.size()) {
      char16_t c = s[i++];
      if (c == u'"') return std::nullopt;
      if (c == u'\\') {
        if (i >= s.size()) break;
        char16_t e = s[i++];
        if (e != u'\\' && e != u'"') return Fail("unknown escape \"\\" + ToUtf8(TextView(&e, 1)) + "\"");
        c = e;
      }
      out.push_back(c);
    }
    return Fail("unterminated string");
  }

  std::optional<RegParseError> ValueLine(TextView line) {
    if (!current_) return Fail("value outside a key");
    std::size_t i = 0;
    Text name;
    // "@" stands for the default value and leaves `name` empty.
    if (line[0] == u'@') {
      i = 1;
    } else if (auto fault = Quoted(line, i, name)) {
      return fault;
    }
    if (!IsWritableName(name)) return Fail("invalid character in a value name");
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i >= line.size() || line[i] != u'=') return Fail("expected '=' after the value name");
    ++i;
    while (i < line.size() && IsBlank(line[i])) ++i;
    TextView data = line.substr(i);

    // "-" deletes the value; a value that is missing is not a fault.
    if (data == u"-") {
      current_->Remove(name);
      return std::nullopt;
    }
    if (!data.empty() && data[0] == u'"') {
      std::size_t j = 0;
      Text text;
      if (auto fault = Quoted(data, j, text)) return fault;
      // Blanks after the closing quote are allowed, but `"a"x` fails.
      if (!Trim(data.substr(j)).empty()) return Fail("text after the closing quote");
      current_->Set(name, RegValue::Sz(std::move(text)));
      return std::nullopt;
    }
    if (StartsWithNoCase(data, u"dword:")) {
      // Skips the six characters of "dword:", so "dword: 9" gives 9 and "dword:" with nothing
      // after it fails.
      auto v = ParseHexNumber(Trim(data.substr(6)), 8);
      if (!v) return Fail("a dword value needs 1 to 8 hex digits");
      current_->Set(name, RegValue::Dword(*v));
      return std::nullopt;
    }
    // Only the three letters are consumed; "hexadecimal" leaves "adecimal", which fails as an
    // unknown type.
    if (StartsWithNoCase(data, u"hex")) return HexValue(name, data.substr(3));
    return Fail("unknown value type");
  }

  // After "hex": either ":" (binary) or "(N):" (type N), then bytes that may
  // continue on following lines after a trailing "\".
  std::optional<RegParseError> HexValue(const Text& name, TextView rest) {
    std::uint32_t type = static_cast<std::uint32_t>(RegType::Binary);
    if (!rest.empty() && rest[0] == u'(') {
      std::size_t close = rest.find(u')');
      if (close == TextView::npos) return Fail("unknown value type");
      // N is read as hex, from 1 to 8 digits; "hex():" fails.
      auto n = ParseHexNumber(rest.substr(1, close - 1), 8);
      if (!n) return Fail("a hex(N) type needs 1 to 8 hex digits");
      type = *n;
      rest.remove_prefix(close + 1);
    }
    if (rest.empty() || rest[0] != u':') return Fail("unknown value type");
    rest.remove_prefix(1);

    Text joined;
    TextView part = Trim(rest);
    // Each piece is trimmed and its trailing backslash dropped, and the pieces are joined with no
    // separator: "00,\" followed by "  01" becomes "00,01".
    while (!part.empty() && part.back() == u'\\') {
      joined.append(part.substr(0, part.size() - 1));
      if (!NextLine()) return Fail("the value continues past the end of the file");
      part = Trim(line_);
    }
    joined.append(part);

    std::vector<std::uint8_t> bytes;
    TextView all = Trim(joined);
    std::size_t start = 0;
    // Tokens between commas must have 1 or 2 hex digits. "hex:" with no bytes gives an empty
    // vector, and "00,01," stops by the loop bound once `start` reaches the end.
    while (start < all.size()) {
      std::size_t comma = all.find(u',', start);
      const bool last = comma == TextView::npos;
      TextView token = Trim(all.substr(start, last ? TextView::npos : comma - start));
      auto byte = ParseHexNumber(token, 2);
      if (!byte) {
        // A trailing comma before the end is harmless.
        if (token.empty() && !last && Trim(all.substr(comma + 1)).empty()) break;
        // The message quotes at most 16 characters of the bad token.
        return Fail("bad hex byte \"" + ToUtf8(token.substr(0, 16)) + "\"");
      }
      bytes.push_back(static_cast<std::uint8_t>(*byte));
      if (last) break;
      start = comma + 1;
    }
    current_->Set(name, FromTyped(type, std::move(bytes)));
    return std::nullopt;
  }

  // Typed data in its plain form where the type has one, else kept raw.
  static RegValue FromTyped(std::uint32_t type, std::vector<std::uint8_t> bytes) {
    if (type == static_cast<std::uint32_t>(RegType::Binary)) return RegValue::Binary(std::move(bytes));
    if (type == static_cast<std::uint32_t>(RegType::Dword) && bytes.size() == 4) {
      // Little-endian order: 09,00,00,00 gives 9. The top byte is widened first, so a value of
      // 0x80 or more is not shifted into the sign bit of an int.
      return RegValue::Dword(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) |
                             (static_cast<std::uint32_t>(bytes[3]) << 24));
    }
    if (type == static_cast<std::uint32_t>(RegType::Sz) && bytes.size() >= 2 && bytes.size() % 2 == 0 &&
        bytes[bytes.size() - 1] == 0 && bytes[bytes.size() - 2] == 0) {
      Text text;
      // The final zero pair is left out: 41,00,00,00 gives "A".
      for (std::size_t i = 0; i + 2 < bytes.size(); i += 2) {
        text.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
      }
      return RegValue::Sz(std::move(text));
    }
    return RegValue::Raw(static_cast<RegType>(type), std::move(bytes));
  }

  // A view into the decoded text, which ParseRegText keeps alive for the whole run.
  TextView text_;
  Tree& tree_;
  std::size_t pos_ = 0;
  TextView line_;
  int lineNo_ = 0;
  // Points into tree_, which owns the key. Each section line resets it.
  Key* current_ = nullptr;
};

// "text" with "\\" and "\"" escaped.
void AppendQuotedText(std::string& out, TextView text) {
  Text escaped;
  escaped.reserve(text.size() + 2);
  for (char16_t c : text) {
    if (c == u'\\' || c == u'"') escaped.push_back(u'\\');
    escaped.push_back(c);
  }
  out.push_back('"');
  out += ToUtf8(escaped);
  out.push_back('"');
}

// Wraps after a comma once the column passes 76. The column count includes the name and prefix.
// With the prefix "hex:" (4 columns) each byte adds 3, so the first line holds 25 bytes (4 + 75 =
// 79); continuation lines start at column 2 and also hold 25.
void AppendHex(std::string& out, std::string_view prefix, const std::vector<std::uint8_t>& bytes) {
  out += prefix;
  std::size_t column = prefix.size();
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
    out += hex;
    column += 2;
    // No comma or wrap follows the last byte, so a value never ends with a trailing "\" that
    // HexValue would try to continue.
    if (i + 1 < bytes.size()) {
      out.push_back(',');
      ++column;
      if (column > 76) {
        out += "\\\r\n  ";
        column = 2;
      }
    }
  }
}

// Low byte first, followed by two zero bytes: "A" becomes 41,00,00,00.
std::vector<std::uint8_t> Utf16Bytes(TextView text) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(2 * text.size() + 2);
  for (char16_t c : text) {
    bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  bytes.push_back(0);
  bytes.push_back(0);
  return bytes;
}

void AppendValue(std::string& out, const Value& value) {
  std::string head;
  if (value.name.empty()) {
    // An empty name is written as "@", the form ValueLine reads as the default value.
    head = "@";
  } else {
    AppendQuotedText(head, value.name);
  }
  head.push_back('=');
  const RegValue& v = value.data;
  // Raw values and types other than the three plain ones are written as hex(N) with their stored
  // bytes. N is lowercase hex without padding, which HexValue parses back.
  if (v.raw || (v.type != RegType::Sz && v.type != RegType::Dword && v.type != RegType::Binary)) {
    char prefix[24];
    std::snprintf(prefix, sizeof prefix, "hex(%x):", static_cast<unsigned>(v.type));
    AppendHex(out, head + prefix, v.bytes);
  } else if (v.type == RegType::Sz && IsWritableName(v.text)) {
    out += head;
    AppendQuotedText(out, v.text);
  } else if (v.type == RegType::Sz) {
    // Line ends, NUL characters or lone surrogates: the data as UTF-16.
    AppendHex(out, head + "hex(1):", Utf16Bytes(v.text));
  } else if (v.type == RegType::Dword) {
    char dword[16];
    // Always 8 digits: 9 becomes "00000009".
    std::snprintf(dword, sizeof dword, "%08x", static_cast<unsigned>(v.dword));
    out += head + "dword:" + dword;
  } else {
    AppendHex(out, head + "hex:", v.bytes);
  }
  out += "\r\n";
}

// Depth first, using one shared `path` buffer that is extended for each child and cut back
// afterwards. A section is written when forced, when the key holds values, or when it has no
// children. A key with children only is implied by the sections below it.
void AppendKey(std::string& out, const Key& key, Text& path, bool force) {
  if (force || !key.Values().empty() || key.Children().empty()) {
    out += "\r\n[" + ToUtf8(path) + "]\r\n";
    for (const auto& value : key.Values()) AppendValue(out, value);
  }
  for (const auto& child : key.Children()) {
    const std::size_t size = path.size();
    path += u'\\';
    path += child->Name();
    AppendKey(out, *child, path, false);
    path.resize(size);
  }
}

}  // namespace

std::optional<RegParseError> ParseRegText(std::string_view bytes, Tree& tree) {
  auto text = DecodeFile(bytes);
  if (!text) return RegParseError{1, "UTF-16 text with an odd number of bytes"};
  return Parser(*text, tree).Run();
}

std::string WriteRegText(const Tree& tree) {
  // Each section that AppendKey writes starts with a blank line, which separates it from the
  // header.
  std::string out = ToUtf8(kHeader5) + "\r\n";
  for (const auto& root : tree.Roots()) {
    Text path = root->Name();
    // Roots are not forced, so a root with only sub-keys gets no section of its own.
    AppendKey(out, *root, path, false);
  }
  return out;
}

std::string WriteRegKey(const Key& key, TextView path) {
  std::string out = ToUtf8(kHeader5) + "\r\n";
  Text full(path);
  // Forced, so the requested key always gets a section, even when it holds no values.
  AppendKey(out, key, full, true);
  return out;
}

}  // namespace zl::reg
