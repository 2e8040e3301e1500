/*
 * Runs the menu program's configuration cycle. Reload picks the configuration file, reads it,
 * switches the language module and templates, and hands screen, templates and configuration to the
 * shared state. The constructor reloads before reading favourites, since reading them needs the
 * loaded templates. Apply takes outside requests: a new configuration path reloads first, so a
 * menu shown by the same request already uses it.
 */
#include "zelmor/ui/menu_program.h"

#include "config/config_reader.h"
#include "locale/language_module.h"
#include "locale/registry_ops.h"
#include "menus/definitions.h"
#include "menus/favourites.h"
#include "menus/handoff.h"
#include "menus/menu_file.h"
#include "platform/device.h"
#include "platform/device_screen.h"
#include "platform/text_ops.h"

namespace zl::zelmor::ui {

namespace {

// "zelmor.exe.%04x.mui" in the program folder: the menu program's texts in
// the configuration's language.
void UseLanguage(std::uint32_t language) {
  // Language 0 clears the module, so the program's built-in texts are used.
  if (language == 0) {
    SetLanguageModule(nullptr);
    return;
  }
  char name[32];
  // Only the low 16 bits are used, written as four hexadecimal digits.
  std::snprintf(name, sizeof name, "zelmor.exe.%04x.mui", language & 0xFFFF);
  const auto host = CurrentDevice().HostPath(JoinDevicePath(ProgramFolder(), FromUtf8(name)));
  auto module = host ? LanguageModule::FromFile(*host) : std::nullopt;
  // A file that is missing or fails to load also leaves no module.
  SetLanguageModule(module ? std::make_unique<LanguageModule>(std::move(*module)) : nullptr);
}

// Why the configuration at `path` was not read, in the reader's own terms.
QString WhyNotRead(const Text& path) {
  Text file = path;
  // A path not found as given is tried again inside the program folder.
  if (FileKind(file) != kFile) file = JoinDevicePath(ProgramFolder(), path);
  const QString name = QString::fromStdU16String(path);
  if (FileKind(file) != kFile) {
    const bool folder = FileKind(path) == 2 || FileKind(file) == 2;
    return QStringLiteral("Cannot read configuration %1: %2").arg(name, folder ? "a folder" : "not found");
  }
  return QStringLiteral("Cannot read configuration %1: read-only or unreadable").arg(name);
}

std::optional<MenuList> ReadFavourites(const TemplateSet& templates) {
  const Text file = FavouritesFile(CurrentDevice().ProgramPath());
  // No favourites file gives nullopt; DropFavourites instead sets an empty list.
  if (FileKind(file) != kFile) return std::nullopt;
  MenuList items;
  LoadMenuFile(items, file, templates);
  return items;
}

}  // namespace

Screen DeviceScreenAt(std::optional<int> dpi) {
  Device& device = CurrentDevice();
  LoadDeviceScreen(device);
  const DeviceScreen& d = device.screen;
  Screen screen{d.width, d.height, d.dpi, d.taskBarBottom};
  if (dpi && d.dpi > 0) {
    // Example: a 240 by 320 device at 96 dpi shown at 192 becomes 480 by 640 with a 52 pixel task
    // bar. A device dpi of 0 or less keeps the device's values.
    screen.width = d.width * *dpi / d.dpi;
    screen.height = d.height * *dpi / d.dpi;
    screen.taskBarBottom = d.taskBarBottom * *dpi / d.dpi;
    screen.dpi = *dpi;
  }
  return screen;
}

MenuProgram::MenuProgram(std::optional<int> dpi) : dpi_(dpi) {
  Reload();
  state_.SetFavourites(ReadFavourites(state_.Templates()));
}

Text MenuProgram::ChooseConfiguration() const {
  // Order: the path from a request, then the configuration named in the registry's default command
  // line, then the default file in the program folder.
  if (requestedConfig_ && !requestedConfig_->empty()) return *requestedConfig_;
  Text cmdLine;
  RegGetString(Hive::CurrentUser, handoff::kRegistryKey, handoff::kDefaultConfigurationValue, cmdLine,
               kTextCapacity);
  const Request fromRegistry = ParseRequestText(cmdLine);
  if (fromRegistry.config && !fromRegistry.config->empty()) return *fromRegistry.config;
  return JoinDevicePath(ProgramFolder(), handoff::kConfigurationFile);
}

bool MenuProgram::Reload(bool deviceFiles) {
  // Taken from the configuration in use before reading, to tell whether the language changed.
  const unsigned language = state_.Config().language & 0xFFFF;
  Configuration config = state_.Config();
  bool read = false;
  if (liveFile_) {
    configPath_ = FromUtf8(liveFile_->string());
    // A live file replaces the chosen configuration for every reload after SetLiveFile.
    read = LoadConfigurationFile(config, *liveFile_);
  } else {
    configPath_ = ChooseConfiguration();
    read = LoadConfiguration(config, TextView(configPath_));
  }
  configProblem_ = read ? QString() : WhyNotRead(configPath_);
  UseLanguage(config.language);
  TemplateSet templates;
  // Templates are read again when device files change, the language changes or none are loaded;
  // otherwise the ones in use are kept.
  if (deviceFiles || (config.language & 0xFFFF) != language || state_.Templates().empty()) {
    LoadTemplateSet(templates, config.language & 0xFFFF);
  } else {
    templates = state_.Templates();
  }
  if (deviceFiles) {
    state_.Icons().Clear(state_.Icons().DefaultLibrary());
    state_.ForgetDeviceLookups();
  }
  // Runs even when reading failed, with the copy of the configuration that was in use.
  state_.Load(DeviceScreenAt(dpi_), std::move(templates), config);
  return read;
}

QStringList MenuProgram::Problems() const {
  QStringList problems;
  if (!configProblem_.isEmpty()) problems << configProblem_;
  // The configuration's problem, when there is one, comes before the image problems.
  return problems + state_.ImageProblems();
}

void MenuProgram::SetLiveFile(std::filesystem::path file) {
  liveFile_ = std::move(file);
  Reload();
}

void MenuProgram::DropFavourites() { state_.SetFavourites(MenuList{}); }

void MenuProgram::Apply(const Request& request) {
  if (request.config) {
    requestedConfig_ = request.config;
    // Reloading before the display part lets the menu opened below use the new configuration.
    Reload();
  }
  if (request.display) {
    if (request.menu) {
      state_.ShowMenu(*request.menu);
    } else {
      state_.OpenMainMenu();
    }
  }
}

}  // namespace zl::zelmor::ui
