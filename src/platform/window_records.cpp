/*
 * Converts the window directory's "windows" file to and from a WindowIndex. ParseWindowIndex
 * checks the header and reads the next number from it. It then splits each later line on tabs,
 * parses the numeric fields with Number and SignedNumber, and unescapes class and title.
 * WindowIndexText writes the same layout back, escaping with Escape. Escape and Unescape are
 * paired, so a class or title that holds tabs, line ends or backslashes stays inside its own field
 * and line.
 */
#include "platform/window_records.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "platform/files.h"

namespace zl {

namespace {

constexpr char kIndexHeader[] = "zelmor-windows 1";

// Works on the UTF-8 bytes. A multibyte character passes through unchanged, since none of its
// bytes equals one of the four escaped characters. For example, "a<tab>b" becomes "a\tb".
std::string Escape(TextView text) {
  std::string out;
  for (char c : ToUtf8(text)) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

// Any other escaped character stands for itself, so "\x" gives "x". A lone backslash at the end is
// kept as it is.
Text Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\\' && i + 1 < text.size()) {
      char n = text[++i];
      out.push_back(n == 't' ? '\t' : n == 'n' ? '\n' : n == 'r' ? '\r' : n);
    } else {
      out.push_back(c);
    }
  }
  return FromUtf8(out);
}

// Empty fields are kept: "1<tab><tab>2" gives three fields. An empty line gives one empty field,
// which the field-count check then rejects.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return fields;
}

// Accepts plain digits only, so "+5", " 5" and an empty field give nothing. Nineteen digits stay
// below 2^64 (about 1.8 × 10^19), so the loop cannot wrap.
std::optional<std::uint64_t> Number(std::string_view text) {
  if (text.empty() || text.size() > 19) return std::nullopt;  // below 10^19: no overflow
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value;
}

// A 32-bit number with an optional "-"; nothing for anything else.
std::optional<std::int32_t> SignedNumber(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  auto magnitude = Number(negative ? text.substr(1) : text);
  // The negative bound is one larger, so "-2147483648" is accepted. A "-" on its own fails,
  // because Number refuses the empty rest.
  if (!magnitude || *magnitude > (negative ? 2147483648u : 2147483647u)) return std::nullopt;
  return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(*magnitude)
                                            : static_cast<std::int64_t>(*magnitude));
}

}  // namespace

WindowIndex ParseWindowIndex(std::string_view bytes) {
  WindowIndex index;
  auto lines = SplitLines(bytes);
  if (lines.empty()) return index;
  const std::string_view header = lines[0];
  const std::string_view prefix = kIndexHeader;
  if (header.substr(0, prefix.size()) != prefix) return index;
  // For example, "zelmor-windows 1 40" skips the space and reads 40. A missing or unreadable
  // number leaves next at 1, and 0 is raised to 1, so next is never kNoWindow.
  if (auto next = Number(header.size() > prefix.size() ? header.substr(prefix.size() + 1) : "")) {
    index.next = std::max<std::uint64_t>(*next, 1);
  }
  for (std::size_t i = 1; i < lines.size(); ++i) {
    auto fields = SplitTabs(lines[i]);
    // Records written before windows had a bottom edge have seven fields.
    if (fields.size() != 7 && fields.size() != 8) continue;
    // Fields 0 to 4 are id, process, order, visibility and parent; fields 5 and 6 are class and
    // title.
    auto id = Number(fields[0]);
    auto pid = Number(fields[1]);
    auto order = Number(fields[2]);
    auto parent = Number(fields[4]);
    // A process id beyond what a pid holds marks a damaged record.
    if (!id || *id == kNoWindow || !pid || *pid > static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ||
        !order || !parent) {
      continue;
    }
    WindowRecord record;
    record.id = *id;
    record.pid = static_cast<int>(*pid);
    record.order = *order;
    // Any text other than "1" reads as hidden.
    record.visible = fields[3] == "1";
    record.parent = *parent;
    record.className = Unescape(fields[5]);
    record.title = Unescape(fields[6]);
    // An empty or damaged eighth field leaves bottom unset but keeps the record.
    if (fields.size() == 8) record.bottom = SignedNumber(fields[7]);
    // For example, header next 5 and a record with id 7 and order 12 give 13. New ids and orders
    // then start above any that were read.
    index.next = std::max(index.next, std::max(record.id, record.order) + 1);
    index.records.push_back(std::move(record));
  }
  return index;
}

std::string WindowIndexText(const WindowIndex& index) {
  // Every record gets eight fields. An absent bottom edge becomes an empty last field, which
  // ParseWindowIndex reads back as no bottom edge.
  std::string text = std::string(kIndexHeader) + " " + std::to_string(index.next) + "\n";
  for (const auto& r : index.records) {
    text += std::to_string(r.id) + "\t" + std::to_string(r.pid) + "\t" + std::to_string(r.order) +
            "\t" + (r.visible ? "1" : "0") + "\t" + std::to_string(r.parent) + "\t" +
            Escape(r.className) + "\t" + Escape(r.title) + "\t" +
            (r.bottom ? std::to_string(*r.bottom) : std::string()) + "\n";
  }
  return text;
}

}  // namespace zl
