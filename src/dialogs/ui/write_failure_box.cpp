/*
 * Shows the write-failure text in one untitled error box with only OK, through Ask() so tests can
 * script it.
 */
#include "dialogs/ui/write_failure_box.h"

#include <QString>

#include "dialogs/ui/questions.h"
#include "dialogs/write_failure.h"

namespace zl::ui {

void ReportWriteFailure(QWidget* parent, TextView devicePath, int error) {
  Ask().Message(parent, QString(), QString::fromStdU16String(WriteFailureText(devicePath, error)), kOk,
                kIconError);
}

}  // namespace zl::ui
