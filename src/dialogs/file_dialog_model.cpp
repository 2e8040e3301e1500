/*
 * Models the device file dialog: a current folder always ending in a backslash, the items listed
 * from it, the name box text and a label edit. Navigation changes only currentFolder_ and does not
 * refill; the create, rename and delete commands refill after acting. Accept checks the chosen
 * path against the request and stores it as its result.
 */
#include "dialogs/file_dialog_model.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "dialogs/device_entry_ops.h"
#include "dialogs/file_texts.h"
#include "dialogs/wildcard.h"
#include "platform/device.h"
#include "platform/text_ops.h"

namespace zl {

namespace {

constexpr std::size_t kMaxPath = FileDialogModel::kPathCapacity - 1;

// The levels of a folder path: "\a\b\" gives "a" and "b".
std::vector<Text> Levels(TextView folder) {
  std::vector<Text> levels;
  std::size_t start = 0;
  while (start < folder.size()) {
    std::size_t end = folder.find(u'\\', start);
    if (end == TextView::npos) end = folder.size();
    // Empty pieces are skipped, so a leading, trailing or doubled backslash adds no level.
    if (end > start) levels.emplace_back(folder.substr(start, end - start));
    start = end + 1;
  }
  return levels;
}

Text FolderOfLevels(const std::vector<Text>& levels, std::size_t count) {
  Text folder(u"\\");
  for (std::size_t i = 0; i < count && i < levels.size(); ++i) {
    folder += levels[i];
    folder += u'\\';
  }
  return folder;
}

// Every doubled backslash reduced to one.
Text SingleBackslashes(Text path) {
  // Erasing one of each pair and searching again shrinks any run to one: "\a\\\b" becomes "\a\b".
  std::size_t at;
  while ((at = path.find(u"\\\\")) != Text::npos) path.erase(at, 1);
  return path;
}

}  // namespace

Text FileItem::SizeText() const { return IsFolder() ? Text() : FileSizeText(size); }

Text FileItem::DateText() const { return FileDateText(modified); }

FileDialogModel::FileDialogModel(FileRequest request)
    : request_(std::move(request)), patterns_(SplitPatterns(request_.filter)) {
  currentFolder_ = Truncated(request_.startFolder, kPathCapacity - 1);
  if (currentFolder_.empty() || currentFolder_.back() != u'\\') currentFolder_ += u'\\';
}

Text FileDialogModel::PathOf(TextView name) const {
  Text path = currentFolder_;
  path += name;
  return path;
}

int FileDialogModel::FindItem(TextView name) const {
  // The size check skips lowering names that cannot match; the first match wins, -1 for none.
  const Text wanted = LowerText(name);
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].name.size() == wanted.size() && LowerText(items_[i].name) == wanted) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void FileDialogModel::Refill() {
  items_.clear();
  std::vector<DeviceEntry> entries = CurrentDevice().List(currentFolder_);

  // Folders first, each group in ascending order of name without regard to
  // case, then of the name itself. Each listed record gets a sort key in one
  // shared buffer: its group, then its lower-case name as big-endian UTF-16,
  // so that comparing two keys byte by byte orders them as the names' code
  // units. The records stay where they are; their indices are sorted.
  std::vector<FileItem> listed;
  listed.reserve(entries.size());
  std::string keyBytes;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> keys;  // offset, length
  keys.reserve(entries.size());
  Text lower;
  for (auto& entry : entries) {
    const bool folder = entry.folder || entry.storageCard;
    // A folder choice lists only folders, a fixed folder only files; names starting with a dot are
    // always hidden.
    if (request_.folderChoice && !folder) continue;
    if (!entry.name.empty() && entry.name[0] == u'.') continue;
    if (request_.fixedFolder && folder) continue;
    lower.assign(entry.name);
    LowerInPlace(lower);
    // Folders are never filtered; files must match a lower-case pattern.
    if (!folder && !MatchesAnyLowerPattern(patterns_, lower)) continue;
    const std::size_t at = keyBytes.size();
    // One group byte plus two per code unit: folder "Ab" gets bytes 00 00 61 00 62.
    keys.emplace_back(static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(1 + 2 * lower.size()));
    keyBytes.resize(at + 1 + 2 * lower.size());
    char* key = keyBytes.data() + at;
    *key++ = folder ? '\0' : '\1';
    for (char16_t c : lower) {
      *key++ = static_cast<char>(c >> 8);
      *key++ = static_cast<char>(c & 0xFF);
    }
    FileItem item;
    item.attributes = (folder ? kAttributeFolder : 0) | (entry.storageCard ? kAttributeStorageCard : 0) |
                      (entry.readOnly ? kAttributeReadOnly : 0);
    item.size = entry.size;
    item.modified = entry.modified;
    item.name = std::move(entry.name);
    listed.push_back(std::move(item));
  }
  std::vector<std::uint32_t> order(listed.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  const char* bytes = keyBytes.data();
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    const auto [atA, sizeA] = keys[a];
    const auto [atB, sizeB] = keys[b];
    // A key that is a prefix of another sorts first; equal keys fall back to the names themselves,
    // so "README" precedes "readme".
    const int byKey = std::memcmp(bytes + atA, bytes + atB, std::min(sizeA, sizeB));
    if (byKey != 0) return byKey < 0;
    if (sizeA != sizeB) return sizeA < sizeB;
    return listed[a].name < listed[b].name;
  });
  items_.reserve(listed.size());
  for (std::uint32_t i : order) items_.push_back(std::move(listed[i]));
}

std::vector<Text> FileDialogModel::FolderListEntries() const {
  std::vector<Text> entries{Text(u"\\")};
  const auto levels = Levels(currentFolder_);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // For "\a\b\" the entries are "\", " a" and "  b".
    entries.push_back(Text(i + 1, u' ') + levels[i]);
  }
  return entries;
}

int FileDialogModel::FolderListSelection() const {
  return static_cast<int>(Levels(currentFolder_).size());
}

void FileDialogModel::ChooseFolderLevel(int level) {
  // Level 0 is the root; a level beyond the current depth keeps the whole path.
  if (level < 0) return;
  currentFolder_ = FolderOfLevels(Levels(currentFolder_), static_cast<std::size_t>(level));
}

void FileDialogModel::FolderUp() {
  const auto levels = Levels(currentFolder_);
  currentFolder_ = FolderOfLevels(levels, levels.empty() ? 0 : levels.size() - 1);
}

bool FileDialogModel::EnterFolder(TextView name) {
  Text folder = PathOf(name);
  folder += u'\\';
  // Too long a path is not entered, and the current folder stays.
  if (folder.size() > kMaxPath) return false;
  currentFolder_ = std::move(folder);
  return true;
}

void FileDialogModel::SetNameText(TextView name) { nameText_ = Truncated(name, kPathCapacity); }

bool FileDialogModel::IsExistingFile(TextView name) const {
  return !name.empty() && CurrentDevice().FileKind(PathOf(name)) == kFile;
}

bool FileDialogModel::Exists(TextView name) const {
  return !name.empty() && CurrentDevice().FileKind(PathOf(name)) != kNothing;
}

std::optional<Text> FileDialogModel::NewFolder(int* error) {
  std::optional<Text> created;
  int why = 0;
  // Tries kNewFolderName, then with "#2", "#3" and so on, stopping at the first one created.
  for (int number = 1; number <= kNewFolderLastNumber && !created; ++number) {
    Text name(kNewFolderName);
    if (number > 1) name += u'#' + FromUtf8(std::to_string(number));
    const EntryResult made = CreateDeviceFolder(PathOf(name));
    if (made) created = std::move(name);
    why = made.error;
    // Only a name that is taken is worth trying the next number for.
    if (why != 0 && why != EEXIST) break;
  }
  // The last attempt's error number: 0 after success, EEXIST when every number is taken.
  if (error) *error = why;
  if (!created) return std::nullopt;
  Refill();
  return created;
}

void FileDialogModel::BeginLabelEdit(TextView name) {
  editedName_ = Truncated(name, kPathCapacity - 1);
  labelEditing_ = true;
}

bool FileDialogModel::IsHoldableName(TextView name) {
  // Characters the handheld's file names cannot hold make the move fail
  // there; so does a name of blanks only, or one that ends in a dot or a
  // blank (the file system drops those, so the name would not stay).
  if (name.empty() || name.find_first_of(u":*?\"<>|") != TextView::npos) return false;
  if (name.find_first_not_of(u' ') == TextView::npos) return false;
  return name.back() != u'.' && name.back() != u' ';
}

EntryResult FileDialogModel::EndLabelEdit(const std::optional<Text>& newText) {
  labelEditing_ = false;
  if (!newText) return {};
  EntryResult moved;
  // An unholdable or unchanged name skips the move but still refills and reports success.
  if (IsHoldableName(*newText) && *newText != editedName_) {
    // currentFolder_ already ends in a backslash; SingleBackslashes removes the doubled pair.
    moved = MoveDeviceEntry(SingleBackslashes(currentFolder_ + u'\\' + editedName_),
                            SingleBackslashes(currentFolder_ + u'\\' + *newText));
  }
  Refill();
  return moved;
}

EntryResult FileDialogModel::DeleteItem(TextView name) {
  if (!Exists(name)) return {};
  const EntryResult removed = DeleteDeviceEntry(PathOf(name));
  Refill();
  return removed;
}

bool FileDialogModel::Accept(TextView nameBoxText) {
  SetNameText(nameBoxText);
  // An empty name box is accepted only for a folder choice, meaning the current folder.
  if (nameText_.empty() && !request_.folderChoice) return false;
  Text result = Truncated(PathOf(nameText_), kPathCapacity);
  if (request_.folderChoice) {
    // At the root this leaves nothing, and the cleared result is accepted without asking the
    // device.
    if (!result.empty() && result.back() == u'\\') result.pop_back();
    if (result.empty()) {
      request_.result.clear();
      return true;
    }
  }
  const int kind = CurrentDevice().FileKind(result);
  // Each rejection leaves request_.result unchanged.
  if (request_.mustExist && kind == kNothing) return false;
  if (!request_.folderChoice && kind == kFolder) return false;
  if (request_.folderChoice && kind == kFile) return false;
  request_.result = std::move(result);
  return true;
}

}  // namespace zl
