// The message of a failed write: one box naming the file and the reason,
// shown through the questions seam.
#pragma once

#include "platform/text.h"

class QWidget;

namespace zl::ui {

void ReportWriteFailure(QWidget* parent, TextView devicePath, int error);

}  // namespace zl::ui
