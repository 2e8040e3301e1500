#include "zelmor/ui/picture_sources.h"

#include <QImageReader>

#include "dialogs/ui/icon_chooser.h"
#include "platform/device.h"
#include "platform/text_ops.h"

namespace zl::zelmor::ui {

namespace {

std::optional<std::filesystem::path> DeviceFile(TextView name) {
  if (name.empty()) return std::nullopt;
  Text path(name);
  if (FileKind(path) != kFile) path = JoinDevicePath(ProgramFolder(), name);
  if (FileKind(path) != kFile) return std::nullopt;
  return CurrentDevice().HostPath(path);
}

}  // namespace

QImage LoadDeviceImage(TextView name) {
  const auto file = DeviceFile(name);
  if (!file) return {};
  QImageReader reader(QString::fromStdString(file->string()));
  const QSize size = reader.size();
  if (!size.isValid() || size.width() > kMaxImageSide || size.height() > kMaxImageSide) return {};
  return reader.read();
}

const IconLibrary* IconCache::Library(const Text& path) {
  auto it = libraries_.find(path);
  if (it == libraries_.end()) {
    Text device = path.empty() ? IconLibrary::DefaultLibraryPath() : path;
    if (FileKind(device) != kFile) device = JoinDevicePath(ProgramFolder(), path);
    it = libraries_.emplace(path, IconLibrary::Open(device)).first;
  }
  return it->second ? &*it->second : nullptr;
}

QPixmap IconCache::Icon(const IconRef& ref, int size) {
  const auto key = std::make_tuple(ref.library, ref.id, size);
  auto it = icons_.find(key);
  if (it != icons_.end()) return it->second;
  QPixmap icon;
  if (const IconLibrary* library = Library(ref.library)) icon = zl::ui::LoadIconImage(*library, ref.id, size);
  icons_.emplace(key, icon);
  return icon;
}

void IconCache::Clear() {
  libraries_.clear();
  icons_.clear();
}

}  // namespace zl::zelmor::ui
