/*
 * Holds the process's editor state, whose current file refers to CurrentFilePath().
 */
#include "dialogs/editor_state.h"

namespace zl {

EditorState& Editor() {
  static EditorState state{EditorState::OfProcess{}};
  return state;
}

EditorState& EditorState::operator=(const EditorState& other) {
  static_cast<EditorValues&>(*this) = other;
  currentFile = other.currentFile;
  return *this;
}

}  // namespace zl
