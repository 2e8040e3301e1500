// The working state of the file dialog, without any window: the current
// folder, the name text, the patterns, the listed items and the rules of
// every command. The dialog window shows this state and forwards the user's
// actions to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "dialogs/device_entry_ops.h"
#include "dialogs/file_request.h"
#include "platform/text.h"

namespace zl {

// Attribute bits of a listed item, as the platform's find functions give them.
inline constexpr unsigned kAttributeReadOnly = 0x01;
inline constexpr unsigned kAttributeFolder = 0x10;
inline constexpr unsigned kAttributeStorageCard = 0x100;  // storage cards carry the folder bit too

// A listed entry. Its size and date texts are made when asked for, so that
// a large folder formats only the rows a view draws.
struct FileItem {
  Text name;
  std::uint64_t size = 0;
  std::filesystem::file_time_type modified{};
  unsigned attributes = 0;

  bool IsFolder() const { return (attributes & (kAttributeFolder | kAttributeStorageCard)) != 0; }
  bool IsStorageCard() const { return (attributes & kAttributeStorageCard) != 0; }
  // Empty for folders and storage cards.
  Text SizeText() const;
  Text DateText() const;
};

class FileDialogModel {
 public:
  static constexpr std::size_t kPathCapacity = 260;  // units, terminator included
  static constexpr char16_t kNewFolderName[] = u"NewFolder";
  static constexpr int kNewFolderLastNumber = 100;

  // Starts in the request's start folder (the root when it is empty) with
  // the patterns of its filter. Nothing is listed until Refill().
  explicit FileDialogModel(FileRequest request);

  const FileRequest& Request() const { return request_; }
  const std::vector<Text>& Patterns() const { return patterns_; }
  // Always ends with "\"; "\" alone is the root.
  const Text& CurrentFolder() const { return currentFolder_; }
  const std::vector<FileItem>& Items() const { return items_; }
  // Index of the item of that name (any case), or -1.
  int FindItem(TextView name) const;

  // Lists the current folder again: the entries the request and the patterns
  // let through, in ascending order of name with folders first. A folder that
  // cannot be read gives an empty list.
  void Refill();

  // The folder list: "\" and then one entry per level of the current folder,
  // indented by its depth. The deepest entry is the selected one.
  std::vector<Text> FolderListEntries() const;
  int FolderListSelection() const;
  // Keeps the first `level` levels of the current folder (0: the root).
  void ChooseFolderLevel(int level);
  // One level up; the root stays the root.
  void FolderUp();
  // Goes down into a listed folder or storage card. False when the path
  // would not fit its field.
  bool EnterFolder(TextView name);

  // The last name typed or picked (at most 259 units).
  const Text& NameText() const { return nameText_; }
  void SetNameText(TextView name);
  // Whether the current folder plus the name is an existing regular file.
  bool IsExistingFile(TextView name) const;
  // Whether the current folder plus the name exists at all.
  bool Exists(TextView name) const;

  // Creates "NewFolder", else "NewFolder#2" up to "NewFolder#100" in the
  // current folder, then lists again. The created name, or nothing, with
  // `error` (when given) saying why.
  std::optional<Text> NewFolder(int* error = nullptr);

  // Label editing: between begin and end, commands are ignored.
  void BeginLabelEdit(TextView name);
  // Whether a file or folder can bear the name on the handheld: not empty,
  // none of :*?"<>|, not blanks only, not ending in a dot or a blank.
  static bool IsHoldableName(TextView name);
  // Ends editing; a new text renames the edited entry, never over another
  // entry and never to a name the handheld's file names cannot hold (see
  // IsHoldableName). Lists again whenever a text was given. Fails, saying
  // why, only when a rename was tried and refused.
  EntryResult EndLabelEdit(const std::optional<Text>& newText);
  bool LabelEditing() const { return labelEditing_; }
  const Text& EditedName() const { return editedName_; }

  // Deletes the named file, or removes the named empty folder, then lists
  // again. The caller has asked the user first. Fails, saying why, when the
  // entry is there and was not removed.
  EntryResult DeleteItem(TextView name);

  // OK with the name box text: true when the dialog may close, with the
  // chosen path in Request().result; false to stay, silently.
  bool Accept(TextView nameBoxText);

 private:
  Text PathOf(TextView name) const;

  FileRequest request_;
  std::vector<Text> patterns_;
  Text currentFolder_;
  Text nameText_;
  std::vector<FileItem> items_;
  bool labelEditing_ = false;
  Text editedName_;
};

}  // namespace zl
