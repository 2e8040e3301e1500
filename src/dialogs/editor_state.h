// Editor-wide state: one instance per process, shared by the main window,
// the file commands, the dialogs and help.
#pragma once

#include <cstdint>

#include "platform/text.h"

namespace zl {

struct EditorState {
  static constexpr std::size_t kPathCapacity = 260;  // units, terminator included

  Text currentFile;       // the configuration file being edited; empty: none
  Text scratchPath;       // second path buffer of the file commands
  Text fileDialogFolder;  // the folder the file dialog last showed
  unsigned helpTopic = 99;
  Text programPath;       // the editor's own executable (device path)
  Text quotedProgramPath; // the same in double quotes
  int dpiX = 96;          // host screen resolution read at start-up
  int dpiY = 96;
};

EditorState& Editor();

}  // namespace zl
