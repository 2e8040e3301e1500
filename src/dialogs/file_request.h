// What a caller asks of the file dialog, and what it gets back.
#pragma once

#include "platform/text.h"

namespace zl {

struct FileRequest {
  bool folderChoice = false;  // choose a folder instead of a file
  bool mustExist = false;     // OK only for a name that exists
  bool fixedFolder = false;   // folders are not listed, the folder list is disabled
  Text startFolder;           // device folder shown first (at most 259 units)
  Text filter;                // wildcard patterns separated by ";"
  Text result;                // the chosen device path, on OK
};

}  // namespace zl
