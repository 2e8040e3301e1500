// Start-up of the editor: the command line, the device, the single instance
// and the language module, then the main window and its message loop.
#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>

#include "platform/text.h"

class QApplication;

namespace zl::ui {

// What the command line asks for. Options come first; everything after
// them is the configuration file to open, a device path, taken as it stands.
struct StartOptions {
  std::optional<std::filesystem::path> root;  // --root DIR
  std::optional<Text> programFolder;          // --program-folder DEVPATH
  Text commandLine;                           // the rest, joined by single blanks
  bool help = false;                          // --help
  bool version = false;                       // --version
};

// The command line without the program name (Qt's own options already
// removed). Nothing, with a message in `error`, for an unknown option or an
// option without its value.
std::optional<StartOptions> ParseStartOptions(const QStringList& arguments, QString* error);
QString StartUsage();

// The sample device image installed with the program: <exe dir>/data/device
// in the build tree, <exe dir>/../share/zlmcfg/device when installed.
// Nothing when neither exists.
std::optional<std::filesystem::path> SampleDeviceImage(const QString& applicationDir);

// Makes the device of the options the current device: the given root, or
// the default root, seeded from the sample device image at the first start.
// False, with a message in `error`, when the root cannot be used.
bool SetUpDevice(const StartOptions& options, const QString& applicationDir, QString* error);

// A file named by a host path (one that begins with "/", "./" or "../", as a
// file manager hands it over) becomes the device path of that file on the
// current device; any other command line stays as it is. False, with a
// message in `error`, when the host path lies outside the device root.
bool HostFileToDevicePath(Text& commandLine, QString* error);

// The single instance: when a main window of the editor is registered, asks
// it to come to the front and returns true.
bool HandOverToRunningCopy();

// The whole start-up after the options: hand-over, current file path, start
// switches, language module, main window, message loop. Returns the exit code.
int RunEditor(QApplication& app, const StartOptions& options);

}  // namespace zl::ui
