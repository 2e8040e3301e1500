/*
 * Loads pictures from the device: image files and icons from icon libraries. An image file is read
 * whole, up to 64 MiB, and its pixel size is checked from its header before it is decoded.
 * IconCache opens each library once per asked path and keeps every icon at every size, null
 * results included, so a missing library or icon is looked up only once. Both maps stay until
 * Clear or a change of default library empties them.
 */
#include "zelmor/ui/picture_sources.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include "dialogs/ui/icon_chooser.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/text_ops.h"

namespace zl::zelmor::ui {

namespace {

// Largest picture file read (a background of the largest side is far less).
constexpr std::size_t kMostPictureBytes = 64u << 20;

// The name is tried first as a device path, then in the program folder. A host path is returned
// only when FileKind reports a regular file.
std::optional<std::filesystem::path> DeviceFile(TextView name) {
  if (name.empty()) return std::nullopt;
  Text path(name);
  if (FileKind(path) != kFile) path = JoinDevicePath(ProgramFolder(), name);
  if (FileKind(path) != kFile) return std::nullopt;
  return CurrentDevice().HostPath(path);
}

}  // namespace

QImage LoadDeviceImage(TextView name, QString* problem) {
  const auto fail = [&](const QString& why) {
    if (problem) *problem = QStringLiteral("Cannot read image %1: %2").arg(QString::fromStdU16String(Text(name)), why);
    return QImage();
  };
  // An empty name gives a null image without setting `problem`.
  if (name.empty()) return {};
  const auto file = DeviceFile(name);
  if (!file) return fail(QStringLiteral("not found"));
  // Read through a descriptor opened beneath the device root, decoded from
  // memory: no second look-up of the path that a link could divert.
  const auto bytes = ReadFileBytes(*file, kMostPictureBytes);
  if (!bytes) return fail(QStringLiteral("cannot be read"));
  // fromRawData does not copy, so `bytes` must outlive the buffer and the reader; both end inside
  // this function.
  QByteArray data = QByteArray::fromRawData(bytes->data(), static_cast<qsizetype>(bytes->size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // size() reads only the header, so an image over kMaxImageSide is refused before its pixels are
  // decoded.
  const QSize size = reader.size();
  if (!size.isValid()) return fail(reader.errorString());
  if (size.width() > kMaxImageSide || size.height() > kMaxImageSide) {
    return fail(QStringLiteral("%1 x %2 pixels, more than %3 a side")
                    .arg(size.width())
                    .arg(size.height())
                    .arg(kMaxImageSide));
  }
  QImage image = reader.read();
  if (image.isNull()) return fail(reader.errorString());
  return image;
}

Text DefaultIconLibrary(TextView bitmaps, DeviceLookups& lookups) {
  if (!bitmaps.empty()) {
    const Text named(bitmaps);
    // The first candidate that is a regular file wins. For "icons" the order is "icons",
    // "icons.dll", then each of those in the program folder.
    for (const Text& candidate : {named, named + u".dll", JoinDevicePath(ProgramFolder(), named),
                                  JoinDevicePath(ProgramFolder(), named + u".dll")}) {
      if (lookups.Kind(candidate) == kFile) return candidate;
    }
  }
  return IconLibrary::DefaultLibraryPath();
}

const IconLibrary* IconCache::Library(const Text& path) {
  auto it = libraries_.find(path);
  if (it == libraries_.end()) {
    // The cache key stays the path as asked, with empty meaning the default library. That default
    // is defaultLibrary_, or DefaultLibraryPath when none is set.
    Text device = path.empty() ? (defaultLibrary_.empty() ? IconLibrary::DefaultLibraryPath() : defaultLibrary_) : path;
    if (FileKind(device) != kFile) device = JoinDevicePath(ProgramFolder(), path);
    // What Open gives is stored even when it holds no library, so a library that cannot be opened
    // is not tried again.
    it = libraries_.emplace(path, IconLibrary::Open(device)).first;
  }
  return it->second ? &*it->second : nullptr;
}

QPixmap IconCache::ProgramIcon(const Text& program, int size) {
  // Id 0 stands for "the first group" in the cache's key.
  const auto key = std::make_tuple(program, 0u, size);
  auto it = icons_.find(key);
  if (it != icons_.end()) return it->second;
  QPixmap icon;
  // Only a regular file is opened, and its first listed id gives the icon.
  const IconLibrary* library = FileKind(program) == kFile ? Library(program) : nullptr;
  if (library && !library->Ids().empty()) icon = zl::ui::LoadIconImage(*library, library->Ids().front(), size);
  // Null pixmaps are cached too, so a failed icon is not read again.
  icons_.emplace(key, icon);
  return icon;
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

void IconCache::UseDefaultLibrary(Text defaultLibrary) {
  // An unchanged default keeps the libraries and icons already cached.
  if (defaultLibrary != defaultLibrary_) Clear(std::move(defaultLibrary));
}

void IconCache::Clear(Text defaultLibrary) {
  defaultLibrary_ = std::move(defaultLibrary);
  libraries_.clear();
  icons_.clear();
}

}  // namespace zl::zelmor::ui
