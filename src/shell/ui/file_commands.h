// The main window's file commands: Open, Save, Save as, Set as default,
// Restore default, Configuration as text file and Exit. Every question and
// information box goes through the questions seam; the configuration file
// is written by the configuration writer, the default configuration is the
// registry value the menu program reads, and a running menu program is told
// to reload after every save and change of the default (not after Restore
// default, which takes effect at its next start).
#pragma once

class QWidget;

namespace zl::ui {

class MainWindow;

// What a save came to.
enum class SaveOutcome {
  kWritten,     // the configuration is in the file
  kNotWritten,  // the file could not be written (read-only, gone); the old one stays whole
  kCancelled,   // the user chose no file or would not overwrite one
};

// The configuration-file chooser: the file dialog in the program folder,
// files only, "*.zcf", the name must exist in open mode; in save mode
// ".zcf" is appended unless the name holds it. The chosen path goes into
// the scratch path; false, leaving it as it was, when nothing was chosen.
bool ChooseConfigurationFile(QWidget* owner, bool saveMode);

void OpenConfiguration(MainWindow& window);
SaveOutcome SaveConfigurationCommand(MainWindow& window);
SaveOutcome SaveConfigurationAs(MainWindow& window);
void SetAsDefault(MainWindow& window);
void RestoreDefault(MainWindow& window);
void ConfigurationAsTextFile(MainWindow& window);
// Every failed write of the configuration shows one message naming the
// file and the reason; after a failed Save as the current file, the title
// and the default stay as they were.
//
// Exit: Yes saves and closes, No closes, Cancel stays. When the save
// does not happen (the Save as it turned into was cancelled, or the file
// could not be written, which the save's message says) the editor stays
// open, so no edit is lost.
void ExitEditor(MainWindow& window);

}  // namespace zl::ui
