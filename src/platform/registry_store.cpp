#include "platform/registry_store.h"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>

#include "platform/entry_ops.h"
#include "platform/files.h"
#include "platform/reg_lock.h"
#include "platform/reg_text.h"
#include "platform/reg_tree.h"

namespace zl {

namespace fs = std::filesystem;

// The store file's bytes as read; a missing file is an empty store.
struct reg::FileBytes {
  bool exists = false;
  std::string bytes;
};

std::size_t RegValue::DataSize() const {
  if (raw) return bytes.size();
  switch (type) {
    case RegType::Sz: return 2 * (text.size() + 1);
    case RegType::Dword: return 4;
    case RegType::Binary: return bytes.size();
  }
  return bytes.size();
}

Text RegValue::AsText() const {
  // The platform's texts end at their first NUL, whatever the data holds after it.
  if (!raw) return text.substr(0, text.find(u'\0'));
  Text out;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto c = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    if (c == 0) break;
    out.push_back(c);
  }
  return out;
}

// What identifies one version of the store file. A save renames a new file
// over the old one, so the inode changes with every save; size and times
// guard against a reused inode.
struct RegistryStore::Stamp {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  timespec mtime{};
  timespec ctime{};
  // The file was older than the timestamp granularity when it was read, so
  // a later save cannot carry the same times.
  bool settled = false;

  static Stamp Of(const struct stat& st) {
    Stamp s;
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.size = st.st_size;
    s.mtime = st.st_mtim;
    s.ctime = st.st_ctim;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    s.settled = std::chrono::duration_cast<std::chrono::seconds>(now).count() - st.st_mtim.tv_sec > 2;
    return s;
  }
  bool Same(const Stamp& o) const {
    return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec &&
           ctime.tv_nsec == o.ctime.tv_nsec;
  }
};

namespace {

struct Location {
  Text root;
  std::vector<Text> path;
};

std::optional<Location> Locate(Hive hive, TextView key) {
  auto path = reg::SplitKeyPath(key);
  if (!path) return std::nullopt;
  return Location{reg::RootName(hive), std::move(*path)};
}

// Reads the store file's bytes; a missing file is an empty store.
std::optional<reg::FileBytes> ReadStoreBytes(const fs::path& file, std::optional<RegParseError>& error,
                                         struct stat* seen) {
  error.reset();
  struct stat st {};
  if (const int why = StatEntry(file, st)) {
    if (why == ENOENT) {
      if (seen) *seen = {};
      return reg::FileBytes{};
    }
    error = RegParseError{0, "the registry store cannot be read: " + FileErrorText(why)};
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    error = RegParseError{0, "the registry store cannot be read: not a regular file"};
    return std::nullopt;
  }
  if (seen) *seen = st;
  if (static_cast<std::size_t>(st.st_size) > RegistryStore::kMaxFileSize) {
    error = RegParseError{0, "the registry store is larger than 64 MiB"};
    return std::nullopt;
  }
  auto bytes = ReadFileBytes(file, RegistryStore::kMaxFileSize);
  if (!bytes) {
    const int why = errno;
    if (StatEntry(file, st) == ENOENT) return reg::FileBytes{};
    error = RegParseError{0, "the registry store cannot be read: " + FileErrorText(why)};
    return std::nullopt;
  }
  return reg::FileBytes{true, std::move(*bytes)};
}

// The tree the bytes hold; nothing when they cannot be parsed.
std::shared_ptr<reg::Tree> ParseStore(const reg::FileBytes& read, std::optional<RegParseError>& error) {
  auto tree = std::make_shared<reg::Tree>();
  if (!read.exists) return tree;
  if (auto fault = reg::ParseRegText(read.bytes, *tree)) {
    error = std::move(fault);
    return nullptr;
  }
  return tree;
}

}  // namespace

RegistryStore::RegistryStore(fs::path file) : file_(std::move(file)) {}
RegistryStore::~RegistryStore() = default;

fs::path RegistryStore::LockFile() const {
  fs::path lock = file_;
  lock.replace_extension(".lock");
  return lock;
}

std::shared_ptr<const reg::Tree> RegistryStore::Load() const {
  struct stat st {};
  if (cache_ && stamp_ && stamp_->settled && ::stat(file_.c_str(), &st) == 0 &&
      stamp_->Same(Stamp::Of(st))) {
    return cache_;
  }
  struct stat seen {};
  auto read = ReadStoreBytes(file_, error_, &seen);
  if (!read) {
    Forget();
    return nullptr;
  }
  // A file read again but unchanged (its times too fresh to trust, or a
  // save that wrote the same text) is not parsed again.
  if (!Holds(*read)) {
    auto tree = ParseStore(*read, error_);
    Forget();
    if (!tree) return nullptr;
    cache_ = std::move(tree);
    bytes_ = std::make_unique<reg::FileBytes>(std::move(*read));
  }
  stamp_.reset();
  if (seen.st_ino != 0) stamp_ = std::make_unique<Stamp>(Stamp::Of(seen));
  return cache_;
}

bool RegistryStore::Holds(const reg::FileBytes& read) const {
  return cache_ && bytes_ && bytes_->exists == read.exists && bytes_->bytes == read.bytes;
}

void RegistryStore::Forget() const {
  cache_.reset();
  bytes_.reset();
  stamp_.reset();
}

bool RegistryStore::Modify(const std::function<bool(reg::Tree&)>& change,
                           const std::function<bool(const reg::Tree&)>& alreadySo) {
  reg::FileLock lock(LockFile());
  if (!lock.Held()) return false;
  auto read = ReadStoreBytes(file_, error_, nullptr);
  if (!read) {
    Forget();
    return false;
  }
  // Read afresh under the lock; the tree of the same bytes already in
  // memory answers whether anything is to be done at all.
  std::shared_ptr<reg::Tree> tree;
  if (alreadySo) {
    if (Holds(*read)) {
      if (alreadySo(*cache_)) return true;
    } else {
      tree = ParseStore(*read, error_);
      if (!tree) {
        Forget();
        return false;
      }
      if (alreadySo(*tree)) {
        // Kept for the reads that follow; its stamp is taken at the next read.
        cache_ = std::move(tree);
        bytes_ = std::make_unique<reg::FileBytes>(std::move(*read));
        stamp_.reset();
        return true;
      }
    }
  }
  if (!tree && Holds(*read) && cache_.use_count() == 1) {
    // The tree in memory is the file's and nobody else holds it: it is
    // changed itself, and forgotten, whatever the change or the save does.
    tree = std::const_pointer_cast<reg::Tree>(std::move(cache_));
    Forget();
  }
  if (!tree) tree = ParseStore(*read, error_);
  if (!tree) {
    Forget();
    return false;
  }
  if (!change(*tree)) return false;
  if (!WriteFileAtomic(file_, reg::WriteRegText(*tree))) return false;
  // The next read re-reads the file.
  Forget();
  return true;
}

bool RegistryStore::KeyExists(Hive hive, TextView key) const {
  auto at = Locate(hive, key);
  auto tree = Load();
  return at && tree && tree->Find(at->root, at->path) != nullptr;
}

std::optional<RegValue> RegistryStore::Get(Hive hive, TextView key, TextView name) const {
  auto at = Locate(hive, key);
  auto tree = Load();
  if (!at || !tree) return std::nullopt;
  const reg::Key* k = tree->Find(at->root, at->path);
  if (!k) return std::nullopt;
  const RegValue* v = k->Find(name);
  if (!v) return std::nullopt;
  return *v;
}

std::vector<Text> RegistryStore::SubKeys(Hive hive, TextView key) const {
  std::vector<Text> names;
  auto at = Locate(hive, key);
  auto tree = Load();
  if (!at || !tree) return names;
  if (const reg::Key* k = tree->Find(at->root, at->path)) {
    for (const auto& child : k->Children()) names.push_back(child->Name());
  }
  return names;
}

std::vector<Text> RegistryStore::ValueNames(Hive hive, TextView key) const {
  std::vector<Text> names;
  auto at = Locate(hive, key);
  auto tree = Load();
  if (!at || !tree) return names;
  if (const reg::Key* k = tree->Find(at->root, at->path)) {
    for (const auto& value : k->Values()) names.push_back(value.name);
  }
  return names;
}

bool RegistryStore::Set(Hive hive, TextView key, TextView name, const RegValue& value) {
  auto at = Locate(hive, key);
  if (!at || !reg::IsWritableName(name)) return false;
  for (const auto& part : at->path) {
    if (!reg::IsWritableName(part)) return false;
  }
  return Modify(
      [&](reg::Tree& tree) {
        tree.Create(at->root, at->path).Set(name, value);
        return true;
      },
      [&](const reg::Tree& tree) {
        // The same value under the same key: the file stays as it is.
        const reg::Key* k = tree.Find(at->root, at->path);
        const RegValue* held = k ? k->Find(name) : nullptr;
        return held && *held == value;
      });
}

bool RegistryStore::CreateKey(Hive hive, TextView key) {
  auto at = Locate(hive, key);
  if (!at) return false;
  for (const auto& part : at->path) {
    if (!reg::IsWritableName(part)) return false;
  }
  return Modify([&](reg::Tree& tree) {
    if (tree.Find(at->root, at->path)) return false;  // nothing to save
    tree.Create(at->root, at->path);
    return true;
  }) || KeyExists(hive, key);
}

bool RegistryStore::DeleteValue(Hive hive, TextView key, TextView name) {
  auto at = Locate(hive, key);
  if (!at) return false;
  return Modify([&](reg::Tree& tree) {
    reg::Key* found = tree.Find(at->root, at->path);
    return found && found->Remove(name);
  });
}

bool RegistryStore::DeleteKey(Hive hive, TextView key) {
  auto at = Locate(hive, key);
  if (!at || at->path.empty()) return false;
  return Modify([&](reg::Tree& tree) { return tree.Remove(at->root, at->path); });
}

std::string RegistryStore::Export(std::optional<std::pair<Hive, Text>> key) const {
  auto tree = Load();
  if (!tree) return {};
  if (!key) return reg::WriteRegText(*tree);
  auto at = Locate(key->first, key->second);
  if (!at) return {};
  // The key's name as the store spells it.
  const reg::Key* k = tree->Find(at->root, {});
  Text full = at->root;
  for (std::size_t i = 0; k && i < at->path.size(); ++i) {
    k = k->Child(at->path[i]);
    if (k) full += u'\\' + k->Name();
  }
  if (!k) return {};
  return reg::WriteRegKey(*k, full);
}

std::optional<RegParseError> RegistryStore::LastError() const {
  Load();
  return error_;
}

std::optional<std::pair<Hive, Text>> ParseRootedKey(TextView rooted) {
  const std::size_t cut = rooted.find(u'\\');
  auto root = reg::CanonicalRoot(rooted.substr(0, cut));
  if (!root) return std::nullopt;
  Hive hive;
  if (*root == reg::RootName(Hive::CurrentUser)) {
    hive = Hive::CurrentUser;
  } else if (*root == reg::RootName(Hive::LocalMachine)) {
    hive = Hive::LocalMachine;
  } else {
    return std::nullopt;
  }
  return std::make_pair(hive, cut == TextView::npos ? Text() : Text(rooted.substr(cut + 1)));
}

}  // namespace zl
