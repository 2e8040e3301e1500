/*
 * Runs the menu program as a live preview beside the editor and keeps it up to date. Open writes
 * the configuration to a file named for this process in the window directory's folder, then starts
 * the program on that file. A timer then calls Sync every kPollMs. Sync rewrites the file only
 * when the text has changed, and then posts kLiveChanged. The preview's window is looked up each
 * time by its class and by the file's name as its title, so a post made before the preview
 * registers is dropped. A non-empty file_ means the preview is open; the destructor posts
 * kCloseWindow and removes the file.
 */
#include "shell/ui/live_preview.h"

#include <unistd.h>

#include <QWidget>

#include "config/config_writer.h"
#include "config/configuration.h"
#include "dialogs/ui/preview_place.h"
#include "menus/handoff.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/process.h"

namespace zl::ui {

LivePreview::LivePreview(QWidget* editor) : QObject(editor), editor_(editor) {
  poll_.setInterval(kPollMs);
  connect(&poll_, &QTimer::timeout, this, &LivePreview::Sync);
}

LivePreview::~LivePreview() {
  if (file_.empty()) return;
  Post(handoff::kCloseWindow);
  std::error_code ignored;
  std::filesystem::remove(file_, ignored);  // host path: the preview file in the window directory, outside every device root
}

std::optional<WindowId> LivePreview::Window() const {
  if (!directory_ || file_.empty()) return std::nullopt;
  const Text title = FromUtf8(file_.filename().string());
  auto window = directory_->FindWindow(handoff::kLivePreviewClass, TextView(title));
  if (!window) return std::nullopt;
  return window->id;
}

void LivePreview::Post(std::uint32_t message) const {
  if (auto window = Window()) directory_->Post(*window, {message, 0, 0});
}

bool LivePreview::Open() {
  // A preview that is open and whose window can be found is synced again. Otherwise a new copy is
  // started over the same file name, since that name depends only on the process id.
  if (IsOpen() && Window()) {
    Sync();
    return true;
  }
  directory_ = WindowDirectory::OpenDefault();
  const auto program = FindCompanionProgram("zelmor");
  if (!directory_ || !program) return false;
  file_ = directory_->Folder() / ("live." + std::to_string(::getpid()) + ".zcf");
  // An empty shown_ makes the first write happen even when the text matches what an earlier
  // preview showed.
  shown_.clear();
  if (!WriteWhenChanged(Config(), file_, shown_)) {
    file_.clear();
    return false;
  }
  const Device& device = CurrentDevice();
  const QPoint place = PreviewPlace(*editor_);
  const std::vector<std::string> arguments = {
      "--root",  device.Root().string(),
      "--program-folder", ToUtf8(device.ProgramFolder()),
      "--live",  file_.string(),
      "--owner", std::to_string(::getpid()),
      "--at",    std::to_string(place.x()) + "," + std::to_string(place.y()),
  };
  if (!StartProcess(*program, arguments)) {
    std::error_code ignored;
    std::filesystem::remove(file_, ignored);  // host path: the preview file in the window directory, outside every device root
    file_.clear();
    return false;
  }
  poll_.start();
  return true;
}

bool WriteWhenChanged(const Configuration& config, const std::filesystem::path& file, Text& shown) {
  Text text = ConfigurationText(config);
  // The file means nothing after a restart: it need not wait for the disk.
  if (text == shown || !WriteTextFile(file, text, FileFlush::kInMemory)) return false;
  // shown changes only after a successful write, so a failed write is tried again at the next
  // Sync.
  shown = std::move(text);
  return true;
}

void LivePreview::Sync() {
  if (IsOpen() && WriteWhenChanged(Config(), file_, shown_)) Post(handoff::kLiveChanged);
}

}  // namespace zl::ui
