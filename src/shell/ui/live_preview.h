// The live preview of the configuration being edited: the menu program's
// window beside the editor, showing the configuration as it stands in the
// editor, unsaved. The configuration goes through a file of its own in the
// window directory's folder (which only the user can reach), never through
// the user's configuration file, the default configuration or the menu
// program's preview.tmp, and nothing of it is written to the device. Every
// committed change is written there and announced to the preview, which
// reads it at once; the preview closes with the editor.
#pragma once

#include <QObject>
#include <QTimer>
#include <filesystem>
#include <optional>

#include "config/configuration.h"
#include "platform/window_directory.h"

class QWidget;

namespace zl::ui {

// The editor's side of a committed change: writes `config` to the preview's
// `file` when its text differs from `shown` (what the preview shows), and
// then takes that text as shown. True when the file was written.
bool WriteWhenChanged(const Configuration& config, const std::filesystem::path& file, Text& shown);

class LivePreview : public QObject {
  Q_OBJECT
 public:
  // How often the configuration is compared with what the preview shows,
  // for changes that come by ways other than a row (Open, Restore
  // default): well within a quarter of a second.
  static constexpr int kPollMs = 100;

  explicit LivePreview(QWidget* editor);
  // Closes the preview and removes its file.
  ~LivePreview() override;

  // Opens the preview to the right of the editor's window, or shows the
  // configuration again in the one already open. False when the window
  // directory or the menu program is missing (nothing is left behind).
  bool Open();
  bool IsOpen() const { return !file_.empty(); }
  // Sends the configuration when it differs from what the preview shows.
  void Sync();
  // The preview's window, once it has registered.
  std::optional<WindowId> Window() const;
  const std::filesystem::path& File() const { return file_; }

 private:
  void Post(std::uint32_t message) const;

  QWidget* editor_;
  std::optional<WindowDirectory> directory_;
  std::filesystem::path file_;
  Text shown_;
  QTimer poll_;
};

}  // namespace zl::ui
