#include "shell/editor_state.h"

namespace zl {

EditorState& Editor() {
  static EditorState state;
  return state;
}

}  // namespace zl
