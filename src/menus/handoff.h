// Everything the editor hands to the separate menu program, in one place:
// names, request words, message numbers, files and command-line forms; the
// reload and favourites notices; and the preview.
//
// The menu program is known to the handheld's shell as ":ZELMOR". Here that
// name stands for the program `zelmor` installed beside the editor; it is
// started with an argument vector, never through a shell:
//   zelmor --root ROOT --program-folder FOLDER WORD...
// ROOT is the device root on the host, FOLDER the device's program folder,
// and the WORDs are the request split at blanks outside parentheses
// ("#MENU(preview.tmp)", "#DISPLAY").
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "menus/menu_item.h"
#include "platform/window_directory.h"

namespace zl::handoff {

// The menu program.
inline constexpr char16_t kShellName[] = u":ZELMOR";
inline constexpr char kMenuProgram[] = "zelmor";  // beside the editor
inline constexpr char16_t kMenuProgramClass[] = u"Zelmor";
inline constexpr char16_t kTaskBarClass[] = u"HHTaskBar";

// Window messages, counted from WM_USER.
inline constexpr std::uint32_t kUserMessage = 1024;
inline constexpr std::uint32_t kReloadNotice = kUserMessage + 333;      // 1357
inline constexpr std::uint32_t kFavouritesNotice = kUserMessage + 403;  // 1427

// The delivery rule: at most this many windows a notice, class names read
// with at most this many characters.
inline constexpr std::size_t kMostNoticeWindows = 32;

// The desktop's live preview: a window of the menu program of its own
// class (so that neither notices nor a second start reach it), titled with
// the name of the file it shows. The editor writes the configuration being
// edited to that file, outside the device, and posts kLiveChanged.
inline constexpr char16_t kLivePreviewClass[] = u"ZelmorLive";
inline constexpr std::uint32_t kLiveChanged = 1358;  // WM_USER + 334
// Menu files have changed (the menu editor's preview.tmp): the menu
// program builds its open menus again at once.
inline constexpr std::uint32_t kMenuFilesChanged = 1359;  // WM_USER + 335
// Closes a window of the menu program (WM_CLOSE).
inline constexpr std::uint32_t kCloseWindow = 16;
inline constexpr std::size_t kClassNameLength = 63;

// Files in the program folder.
inline constexpr char16_t kConfigurationFile[] = u"zelmor.zcf";
inline constexpr char16_t kPreviewFile[] = u"preview.tmp";
inline constexpr char16_t kIgnoreTasksFile[] = u"ignoretasks.txt";
inline constexpr char16_t kNotCloseTasksFile[] = u"notclosetasks.txt";
inline constexpr char16_t kMenuFilePattern[] = u"*.zmm";
inline constexpr char16_t kMenuFileExtension[] = u".zmm";

// Request words and command-line forms ("%s" is filled by the caller).
inline constexpr char16_t kDisplayWord[] = u"#DISPLAY";
inline constexpr char16_t kMenuWord[] = u"#MENU";
inline constexpr char16_t kPreviewRequest[] = u"#MENU(preview.tmp) #DISPLAY";
inline constexpr char16_t kShowMenuCommandLine[] = u":ZELMOR #DISPLAY #MENU(%s)";
inline constexpr char16_t kCommandCommandLine[] = u":ZELMOR %s";
inline constexpr char16_t kMenuNewCommandLine[] = u":ZELMOR #MENUNEW #NAME(%s)";
inline constexpr char16_t kMenuNewNameLine[] = u"#NAME(%s)";

// The default configuration: registry string CmdLine of the menu program's
// key (current user), "#config(%s)" with a path, or empty for the standard
// file.
inline constexpr char16_t kRegistryKey[] = u"Software\\qv\\zelmor";
inline constexpr char16_t kDefaultConfigurationValue[] = u"CmdLine";
inline constexpr char16_t kDefaultConfigurationForm[] = u"#config(%s)";

// Autostart: a shortcut in the startup folder running the start program.
inline constexpr char16_t kStartProgram[] = u"\\windows\\zururade.exe";
inline constexpr char16_t kStartupWord[] = u"#STARTUP";
inline constexpr char16_t kAutostartShortcut[] = u"zelmor.lnk";

// A request split into program arguments: at blanks, except blanks inside
// parentheses, so "#NAME(My file)" stays one word.
std::vector<std::string> RequestWords(TextView request);

// A window of the menu program opened for an editor: it stands at (x, y)
// on the desktop, beside the editor's window, and belongs to the editor's
// process `owner`. It is titled for its owner in the window directory, so
// that the editor can close it, and it closes by itself when the owner
// ends. A request handed over to a menu program that was already running
// leaves that window where it is and as it is.
struct EditorWindow {
  int x = 0;
  int y = 0;
  int owner = 0;
};
// The title in the window directory of the window opened for `owner`.
Text EditorWindowTitle(int owner);

// Starts the menu program with a request on the current device, for an
// editor when `forEditor` is given. False when the program is missing
// beside the editor or could not be started; nothing else is examined.
bool StartMenuProgram(TextView request, const std::optional<EditorWindow>& forEditor = std::nullopt);

// Writes the list to "preview.tmp" in the program folder and starts the menu
// program with the preview request. An empty list writes and starts
// nothing. The program is started even when the file could not be written.
// True when the program was started.
bool Preview(MenuList& list, const std::optional<EditorWindow>& forEditor = std::nullopt);
// Closes the menu program's window opened for the editor process `owner`;
// false when there is none (it was never opened, the request went to a
// menu program that was running already, or it has closed).
bool CloseEditorWindow(const WindowDirectory& directory, int owner);
bool CloseEditorWindow(int owner);
// After a preview, an edit of the list: writes "preview.tmp" again and
// tells the menu program's windows that menu files changed, so that the
// shown preview follows the list. An empty list writes and sends nothing.
// True when the file was written.
bool FollowPreview(MenuList& list);

// The windows a notice goes to under the delivery rule: every window of
// class exactly "Zelmor" among the top-level windows (front first), then
// among the children of the top-level "HHTaskBar" window, at most 32; when
// there is none, the top-level window found by class "Zelmor", if any.
std::vector<WindowId> NoticeTargets(const WindowDirectory& directory);

// Posts `message` (both parameters 0) to the notice targets without waiting
// and returns how many windows it was posted to.
std::size_t SendNotice(const WindowDirectory& directory, std::uint32_t message);
// The same on the user's window directory; nothing when it is refused.
std::size_t SendNotice(std::uint32_t message);
inline std::size_t SendReloadNotice() { return SendNotice(kReloadNotice); }
inline std::size_t SendFavouritesNotice() { return SendNotice(kFavouritesNotice); }

}  // namespace zl::handoff
