// The menu program's working state around the screen: which configuration
// it reads (a #config request, else the default configuration the editor
// stores as CmdLine, else "zelmor.zcf" in the program folder), its language
// module, the template set, the favourites, and the requests it is given.
#pragma once

#include <QStringList>
#include <filesystem>
#include <optional>

#include "zelmor/request.h"
#include "zelmor/ui/screen_state.h"

namespace zl::zelmor::ui {

class MenuProgram {
 public:
  // `dpi`: the device screen at this many dots per inch (same size in
  // inches) instead of the device's own.
  explicit MenuProgram(std::optional<int> dpi = std::nullopt);

  ScreenState& State() { return state_; }

  // Reads the configuration again (and with it the language module and
  // the template set) and redraws the open menus from their files. False
  // when no configuration file could be read (the one before stays). With
  // `deviceFiles` false only the configuration is known to have changed:
  // the icons read and the template set of an unchanged language are kept.
  bool Reload(bool deviceFiles = true);
  // Drops the favourites read from the favourites file.
  void DropFavourites();
  // Takes a request: a new #config names the configuration to read;
  // #DISPLAY shows the request's #MENU, or the main menu without one. The
  // request's menu is shown for that request only: a tap on the activation
  // area still opens the configuration's main menu.
  void Apply(const Request& request);

  // Reads the configuration from this host file from now on (a live
  // preview), whatever the requests and the default configuration say.
  void SetLiveFile(std::filesystem::path file);

  // The configuration file read last, as a device path.
  const Text& ConfigurationPath() const { return configPath_; }
  // Whether the last reading of the configuration found it.
  bool ConfigurationRead() const { return configProblem_.isEmpty(); }
  // What could not be read, each with its file and the reason: the
  // configuration, then its images. Empty when all was read.
  QStringList Problems() const;

 private:
  Text ChooseConfiguration() const;

  ScreenState state_;
  std::optional<int> dpi_;
  std::optional<Text> requestedConfig_;
  std::optional<std::filesystem::path> liveFile_;
  Text configPath_;
  QString configProblem_;
};

// The device screen of the current device; at `dpi`, width and height are
// scaled to keep its size in inches.
Screen DeviceScreenAt(std::optional<int> dpi);

}  // namespace zl::zelmor::ui
