// Help: every window of the editor that offers help calls this one
// operation. The handheld starts its help viewer "peghelp.exe" with the
// document and topic; here the editor's own help viewer shows them.
#pragma once

#include <QString>

class QWidget;

namespace zl::ui {

class HelpViewer;

// Shows `topic` (0: the editor's current help topic) of the help document
// of the editor language, or of the document for code 0 when that language
// has none; does nothing, without a message, when neither exists. The
// viewer opens over `owner`'s window (so that a modal dialog's help can be
// read while the dialog is open) and is used again by later calls.
void Help(unsigned topic, QWidget* owner = nullptr);

// The viewer "peghelp.exe" stands for: opens (or reuses) the viewer window
// over `owner` with a viewer command line. False when it names nothing to
// show; the viewer is then not shown.
bool StartHelpViewer(const QString& commandLine, QWidget* owner = nullptr);

// The viewer window while there is one.
HelpViewer* CurrentHelpViewer();

}  // namespace zl::ui
