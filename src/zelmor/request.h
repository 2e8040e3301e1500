// What the menu program is asked to do: the request words of its command
// line ("#MENU(preview.tmp)", "#DISPLAY", "#config(\path\file.zcf)") and the
// options of the desktop program around them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/text.h"

namespace zl::zelmor {

// The request words taken apart. Words are matched without regard to case;
// a word that is none of these is kept in `others`.
struct Request {
  std::optional<Text> menu;    // #MENU(name): the menu to show
  bool display = false;        // #DISPLAY: show it now
  std::optional<Text> config;  // #config(path): the configuration to read
  std::vector<Text> others;

  bool operator==(const Request&) const = default;
};

Request ParseRequest(const std::vector<Text>& words);
// The same for one text holding several words (a CmdLine value, the TEXT
// of a command item), split at blanks outside parentheses.
Request ParseRequestText(TextView text);

// The program's command line: options, then the request words. Options and
// words may be mixed; "--" ends the options.
struct ProgramOptions {
  std::optional<std::filesystem::path> root;  // --root DIR
  std::optional<Text> programFolder;          // --program-folder DEVPATH
  std::optional<std::filesystem::path> render;  // --render OUT.png: draw and end
  double zoom = 1.0;                          // --zoom F: window size factor
  std::optional<int> dpi;                     // --dpi N: the device screen at N dpi
  std::vector<int> select;                    // --select 9,2: items tapped in turn (from 1)
  std::optional<std::string> clock;           // --clock HH:MM: the time the clock shows
  std::optional<std::string> date;            // --date YYYY-MM-DD: the date shown
  // --live FILE: a live preview of the configuration in this host file,
  // which its editor rewrites; --owner PID: the editor the window is opened
  // for, whose end (or the live file's) closes it; --at X,Y: where the
  // window stands.
  std::optional<std::filesystem::path> live;
  std::optional<int> owner;
  std::optional<std::pair<int, int>> at;
  bool help = false;                          // --help
  bool version = false;                       // --version
  std::vector<Text> words;
};

// Nothing, with a message in `error`, for an unknown option, a missing or
// malformed value.
std::optional<ProgramOptions> ParseProgramOptions(const std::vector<std::string>& arguments,
                                                  std::string* error);
std::string ProgramUsage();

}  // namespace zl::zelmor
