/*
 * Takes apart the menu program's command line in two layers. ParseProgramOptions walks the
 * arguments and looks up each one starting with "--" in the kOptions table, whose setters check
 * the value and store it in ProgramOptions; every other argument is kept as a request word.
 * ParseRequest then sorts request words into the menu, the configuration and the display flag, and
 * ParseRequestText first splits one text into such words.
 */
#include "zelmor/request.h"

#include <charconv>
#include <functional>

#include "menus/handoff.h"
#include "platform/text_ops.h"

namespace zl::zelmor {

namespace {

// "#WORD(value)": the value, or nothing when the word is another one.
std::optional<Text> BracketedValue(TextView word, TextView keyword) {
  // The "(" check right after the keyword makes a bare "#MENU" or "#MENUX(a)" count as another
  // word, while StartsWithNoCase lets "#menu(a)" match.
  if (!StartsWithNoCase(word, keyword) || word.size() <= keyword.size() || word[keyword.size()] != u'(') {
    return std::nullopt;
  }
  return ExtractValue(keyword, word, u'(', u')');
}

}  // namespace

Request ParseRequest(const std::vector<Text>& words) {
  Request request;
  for (const Text& word : words) {
    // A later word of the same kind overwrites an earlier one, so "#MENU(a) #MENU(b)" leaves the
    // menu b.
    if (auto menu = BracketedValue(word, handoff::kMenuWord)) {
      request.menu = *menu;
    } else if (auto config = BracketedValue(word, u"#config")) {
      request.config = *config;
    } else if (CompareNoCase(word, handoff::kDisplayWord) == 0) {
      request.display = true;
    } else {
      request.others.push_back(word);
    }
  }
  return request;
}

Request ParseRequestText(TextView text) {
  std::vector<Text> words;
  // RequestWords yields UTF-8 pieces, each converted to Text before the shared word parsing.
  for (const auto& word : handoff::RequestWords(text)) words.push_back(FromUtf8(word));
  return ParseRequest(words);
}

namespace {

using Setter = std::function<bool(ProgramOptions&, const std::string&)>;

// One row per option: `takesValue` makes the parser consume the next argument as the value, and
// `set` stores it or returns false to reject it.
struct OptionEntry {
  const char* name;
  bool takesValue;
  Setter set;
};

// Accepts only a whole decimal number within [low, high]. from_chars rejects empty text, leading
// blanks and "+", and the end check rejects trailing text, so "12a" fails.
bool ReadInt(const std::string& text, int low, int high, int& out) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
  out = value;
  return true;
}

const OptionEntry kOptions[] = {
    {"--root", true, [](ProgramOptions& o, const std::string& v) { o.root = v; return !v.empty(); }},
    {"--program-folder", true,
     [](ProgramOptions& o, const std::string& v) { o.programFolder = FromUtf8(v); return !v.empty(); }},
    {"--render", true, [](ProgramOptions& o, const std::string& v) { o.render = v; return !v.empty(); }},
    {"--zoom", true,
     [](ProgramOptions& o, const std::string& v) {
       // stod throws for text with no number or one out of range, and the catch turns both into a
       // rejection. The `used` check rejects "2x", and the negated range test also rejects NaN.
       try {
         std::size_t used = 0;
         const double zoom = std::stod(v, &used);
         if (used != v.size() || !(zoom >= 0.25 && zoom <= 8)) return false;
         o.zoom = zoom;
         return true;
       } catch (...) {
         return false;
       }
     }},
    {"--dpi", true,
     [](ProgramOptions& o, const std::string& v) {
       int dpi = 0;
       if (!ReadInt(v, 48, 480, dpi)) return false;
       o.dpi = dpi;
       return true;
     }},
    {"--select", true,
     [](ProgramOptions& o, const std::string& v) {
       // Clearing first makes a repeated --select replace the earlier list instead of adding to
       // it.
       o.select.clear();
       std::size_t start = 0;
       // For "9,2", the first pass reads "9" and start becomes 2. The next find returns npos,
       // clamped to 3, which reads "2" and sets start to 4, ending the loop. A trailing comma or
       // an empty value leaves an empty piece that ReadInt rejects, and a 17th position fails the
       // whole value.
       while (start <= v.size()) {
         const std::size_t comma = std::min(v.find(',', start), v.size());
         int position = 0;
         if (!ReadInt(v.substr(start, comma - start), 1, 9999, position) || o.select.size() >= 16) return false;
         o.select.push_back(position);
         start = comma + 1;
       }
       return true;
     }},
    {"--clock", true,
     [](ProgramOptions& o, const std::string& v) {
       int hours = 0, minutes = 0;
       // Only exactly "HH:MM" passes, so "9:30" fails on its length; the text is stored as given.
       if (v.size() != 5 || v[2] != ':' || !ReadInt(v.substr(0, 2), 0, 23, hours) ||
           !ReadInt(v.substr(3), 0, 59, minutes)) {
         return false;
       }
       o.clock = v;
       return true;
     }},
    {"--date", true,
     [](ProgramOptions& o, const std::string& v) {
       int year = 0, month = 0, day = 0;
       // Accepts year 1601–9999, month 1–12 and day 1–31 in "YYYY-MM-DD", storing the text
       // unchanged.
       if (v.size() != 10 || v[4] != '-' || v[7] != '-' || !ReadInt(v.substr(0, 4), 1601, 9999, year) ||
           !ReadInt(v.substr(5, 2), 1, 12, month) || !ReadInt(v.substr(8), 1, 31, day)) {
         return false;
       }
       o.date = v;
       return true;
     }},
    {"--live", true, [](ProgramOptions& o, const std::string& v) { o.live = v; return !v.empty(); }},
    {"--owner", true,
     [](ProgramOptions& o, const std::string& v) {
       int pid = 0;
       // The upper bound 1 << 30 is 1073741824.
       if (!ReadInt(v, 1, 1 << 30, pid)) return false;
       o.owner = pid;
       return true;
     }},
    {"--at", true,
     [](ProgramOptions& o, const std::string& v) {
       // The split is at the first comma, so with "10,-5,3" the y part is "-5,3" and fails.
       const std::size_t comma = v.find(',');
       int x = 0, y = 0;
       if (comma == std::string::npos || !ReadInt(v.substr(0, comma), -100000, 100000, x) ||
           !ReadInt(v.substr(comma + 1), -100000, 100000, y)) {
         return false;
       }
       o.at = std::make_pair(x, y);
       return true;
     }},
    {"--help", false, [](ProgramOptions& o, const std::string&) { o.help = true; return true; }},
    {"--version", false, [](ProgramOptions& o, const std::string&) { o.version = true; return true; }},
};

}  // namespace

std::optional<ProgramOptions> ParseProgramOptions(const std::vector<std::string>& arguments,
                                                  std::string* error) {
  ProgramOptions options;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // rfind at position 0 is a prefix test, so a single-dash argument such as "-x" is a request
    // word, and after "--" every argument is one.
    if (optionsEnded || argument.rfind("--", 0) != 0) {
      options.words.push_back(FromUtf8(argument));
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    const OptionEntry* entry = nullptr;
    // Matching is exact and case-sensitive, so "--zoom=2" is reported as unknown.
    for (const auto& e : kOptions) {
      if (argument == e.name) entry = &e;
    }
    if (!entry) {
      if (error) *error = "unknown option " + argument;
      return std::nullopt;
    }
    std::string value;
    // The next argument is taken as the value even when it starts with "--", so "--root --help"
    // sets the root to "--help".
    if (entry->takesValue) {
      if (i + 1 >= arguments.size()) {
        if (error) *error = argument + " needs a value";
        return std::nullopt;
      }
      value = arguments[++i];
    }
    // Options without a value get an empty string. The setters of --root, --program-folder,
    // --render and --live reject an empty value.
    if (!entry->set(options, value)) {
      if (error) *error = "bad value for " + argument + ": " + value;
      return std::nullopt;
    }
  }
  // `error` is left untouched on success.
  return options;
}

std::string ProgramUsage() {
  return "Usage: zelmor [OPTIONS] [REQUEST WORDS]\n"
         "Shows menus as the Zelmor menu program draws them on the handheld.\n"
         "\n"
         "Request words:\n"
         "  #MENU(name)          the menu to show (a name without a path is looked\n"
         "                       for in the program folder; #TOP, #TASKS and the\n"
         "                       like name the built-in menus)\n"
         "  #DISPLAY             show that menu at once\n"
         "  #config(path)        read this configuration instead of the default one\n"
         "\n"
         "Options:\n"
         "  --root DIR           the device root (default $XDG_DATA_HOME/zelmor/device)\n"
         "  --program-folder P   the program folder on the device (\\Program Files\\Zelmor)\n"
         "  --render OUT.png     draw the screen into a PNG picture and end\n"
         "  --dpi N              the device screen at N dots per inch, same size in inches\n"
         "  --zoom F             window size factor (default 1)\n"
         "  --select 9,2         tap these items in turn (counted from 1), opening sub-menus\n"
         "  --clock HH:MM        the time the clock shows in a picture (default: now)\n"
         "  --date YYYY-MM-DD    the date shown in a picture (default: today)\n"
         "  --live FILE          a live preview of the configuration in FILE, read\n"
         "                       again whenever its editor says it changed\n"
         "  --owner PID          the editor the window is opened for; it closes\n"
         "                       when the editor ends (or the live file goes)\n"
         "  --at X,Y             where the window stands on the desktop\n"
         "  --help               this text\n"
         "  --version            the version\n"
         "\n"
         "A running window takes over the request of a second start. It reads the\n"
         "configuration again on the reload notice (1357) and drops its favourites\n"
         "on the favourites notice (1427).\n";
}

}  // namespace zl::zelmor
