#include "shell/ui/file_commands.h"

#include "config/config_reader.h"
#include "config/config_writer.h"
#include "config/configuration.h"
#include "dialogs/editor_state.h"
#include "dialogs/ui/questions.h"
#include "dialogs/ui/write_failure_box.h"
#include "dialogs/write_failure.h"
#include "locale/text_lookup.h"
#include "menus/handoff.h"
#include "platform/device.h"
#include "platform/text_ops.h"
#include "settings/ui/property_list.h"
#include "settings/ui/settings_commands.h"
#include "settings/ui/settings_tracker.h"
#include "shell/file_commands.h"
#include "shell/ui/main_window.h"

namespace zl::ui {

namespace {

// Message texts by label id.
constexpr unsigned kSaveQuestion = 20115;         // "Save configuration?"
constexpr unsigned kAreYouSure = 20112;           // "Are you sure?"
constexpr unsigned kMakeDefault = 20113;          // "Make as default configuration %s?"
constexpr unsigned kMakeStandardDefault = 20114;  // "Make as default configuration zelmor.zcf?"
constexpr unsigned kNowDefault = 20109;           // "Now %s is default config file."
constexpr unsigned kNowStandardDefault = 20010;   // "Now default for Zelmor is zelmor.zcf file."
constexpr unsigned kOverwrite = 20021;            // "File %s exist. Qverwrite?"

QString Q(const Text& text) { return QString::fromStdU16String(text); }

int Message(MainWindow& window, const QString& caption, const Text& text, unsigned buttons,
            unsigned icon = kIconNone) {
  return Ask().Message(&window, caption, Q(text), buttons, icon);
}

void ShowCurrentFileAsTitle(MainWindow& window) { window.setWindowTitle(Q(Editor().currentFile)); }

// "Make as default configuration %s?" for the current file; Yes stores it.
void OfferAsDefault(MainWindow& window, bool notify) {
  const Text& current = Editor().currentFile;
  if (Message(window, QString(), LookupFilled(kMakeDefault, current), kYesNo) != kAnswerYes) return;
  StoreDefaultConfiguration(current);
  if (notify) handoff::SendReloadNotice();
}

// Writes the configuration to `target`; a failed write is reported with
// its reason and the old file stays whole.
SaveOutcome Write(MainWindow& window, TextView target) {
  const WriteResult result = AttemptWrite([&] { return SaveConfiguration(Config(), target); });
  if (result.written) return SaveOutcome::kWritten;
  ReportWriteFailure(&window, target, result.error);
  return SaveOutcome::kNotWritten;
}

// Writes the configuration to an existing file and tells the menu program.
SaveOutcome WriteAndNotify(MainWindow& window, TextView target) {
  const SaveOutcome outcome = Write(window, target);
  handoff::SendReloadNotice();
  return outcome;
}

// A written file holds the values in use: they count as unchanged from
// now on. The undo history stays.
SaveOutcome Saved(MainWindow& window, SaveOutcome outcome) {
  if (outcome != SaveOutcome::kWritten) return outcome;
  if (SettingsCommands* commands = window.Settings()) commands->Tracker().Saved();
  return outcome;
}

}  // namespace

bool ChooseConfigurationFile(QWidget* owner, bool saveMode) {
  FileRequest request;
  request.folderChoice = false;
  request.mustExist = !saveMode;
  request.fixedFolder = true;
  request.startFolder = ProgramFolder();
  request.filter = kConfigurationFilter;
  if (!Ask().ChooseFile(owner, request) || request.result.empty()) return false;
  Editor().scratchPath = saveMode ? WithExtension(request.result, kConfigurationExtension)
                                  : Truncated(request.result, EditorState::kPathCapacity);
  return true;
}

void OpenConfiguration(MainWindow& window) {
  if (!ChooseConfigurationFile(&window, false)) return;
  PropertyList* list = window.Properties();
  if (list) list->DisableAndHide();
  EditorState& editor = Editor();
  editor.currentFile = editor.scratchPath;
  LoadConfiguration(Config(), editor.currentFile);
  if (list) {
    // The bound row belonged to the configuration shown before: it is
    // dropped, not committed, and every row shows the new values.
    list->Panel().DropBoundRow();
    list->Panel().BindRow(nullptr);
    list->ShowPage(0);
    list->EnableAndShow();
  }
  // The undo history ends here; the values read count as unchanged.
  if (SettingsCommands* commands = window.Settings()) commands->Tracker().Opened();
  ShowCurrentFileAsTitle(window);
  OfferAsDefault(window, true);
}

SaveOutcome SaveConfigurationCommand(MainWindow& window) {
  const Text& current = Editor().currentFile;
  if (current.empty()) return SaveConfigurationAs(window);
  const auto target = ExistingConfigurationFile(current);
  if (!target) return SaveConfigurationAs(window);
  return Saved(window, WriteAndNotify(window, *target));
}

SaveOutcome SaveConfigurationAs(MainWindow& window) {
  EditorState& editor = Editor();
  if (!ChooseConfigurationFile(&window, true)) {
    ShowCurrentFileAsTitle(window);
    return SaveOutcome::kCancelled;
  }
  if (FileKind(editor.scratchPath) == kFile &&
      Message(window, Q(kEditorCaption), LookupFilled(kOverwrite, editor.scratchPath), kYesNo,
              kIconWarning) != kAnswerYes) {
    ShowCurrentFileAsTitle(window);
    return SaveOutcome::kCancelled;
  }
  // A file that could not be written becomes neither the current file nor
  // the default: nothing follows the message.
  if (Write(window, editor.scratchPath) != SaveOutcome::kWritten) {
    ShowCurrentFileAsTitle(window);
    return SaveOutcome::kNotWritten;
  }
  editor.currentFile = editor.scratchPath;
  OfferAsDefault(window, false);
  handoff::SendReloadNotice();
  ShowCurrentFileAsTitle(window);
  return Saved(window, SaveOutcome::kWritten);
}

void SetAsDefault(MainWindow& window) {
  const Text& current = Editor().currentFile;
  if (Message(window, Q(LookupText(kAreYouSure)), LookupFilled(kMakeDefault, current), kYesNo) !=
      kAnswerYes) {
    return;
  }
  // A store that could not be written does not claim success.
  if (StoreDefaultConfiguration(current)) {
    Message(window, Q(kEditorCaption), LookupFilled(kNowDefault, current), kOk, kIconInformation);
  }
  handoff::SendReloadNotice();
}

void RestoreDefault(MainWindow& window) {
  if (Message(window, Q(LookupText(kAreYouSure)), LookupText(kMakeStandardDefault), kYesNo) !=
      kAnswerYes) {
    return;
  }
  if (StoreStandardConfiguration()) {
    Message(window, Q(kEditorCaption), LookupText(kNowStandardDefault), kOk, kIconInformation);
  }
  // No reload notice: the menu program reads the default at its next start.
}

void ConfigurationAsTextFile(MainWindow& window) {
  const Text& current = Editor().currentFile;
  if (current.empty()) return;
  Text shown;
  // Nothing is opened when the save did not happen: the file would not
  // show the configuration, and the current file path may name none.
  if (const auto target = ExistingConfigurationFile(current)) {
    if (Saved(window, WriteAndNotify(window, *target)) != SaveOutcome::kWritten) return;
    shown = *target;
  } else {
    if (SaveConfigurationAs(window) != SaveOutcome::kWritten) return;
    shown = Editor().currentFile;
  }
  StartTextEditor(shown);
}

void ExitEditor(MainWindow& window) {
  const int answer = Message(window, QString(), LookupText(kSaveQuestion), kYesNoCancel, kIconQuestion);
  if (answer == kAnswerCancel) return;
  if (answer == kAnswerYes && SaveConfigurationCommand(window) != SaveOutcome::kWritten) return;
  window.CloseWithoutQuestion();
}

}  // namespace zl::ui
