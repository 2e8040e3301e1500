// Editor-wide state: one instance per process, shared by the main window,
// the file commands, the dialogs and help.
#pragma once

#include <cstdint>

#include "config/configuration.h"
#include "platform/text.h"

namespace zl {

// The values of the state that a reset puts back to their start.
struct EditorValues {
  Text scratchPath;       // second path buffer of the file commands
  Text fileDialogFolder;  // the folder the file dialog last showed
  unsigned helpTopic = 99;
  Text programPath;       // the editor's own executable (device path)
  Text quotedProgramPath; // the same in double quotes
  int dpiX = 96;          // host screen resolution read at start-up
  int dpiY = 96;
};

struct EditorState : EditorValues {
  static constexpr std::size_t kPathCapacity = 260;  // units, terminator included

  // The configuration file being edited; empty: none. In the state of the
  // process (Editor()) it is the path kept beside the configuration object
  // (CurrentFilePath()), which the configuration writer saves to when it is
  // given no path; a state made apart holds a path of its own.
  Text& currentFile;

  EditorState() : currentFile(ownFile_) {}
  EditorState(const EditorState&) = delete;
  // Copies the values and the current file path: `Editor() = EditorState()`
  // puts the editor back to its start.
  EditorState& operator=(const EditorState& other);

 private:
  friend EditorState& Editor();
  struct OfProcess {};
  explicit EditorState(OfProcess) : currentFile(CurrentFilePath()) {}

  Text ownFile_;
};

EditorState& Editor();

}  // namespace zl
