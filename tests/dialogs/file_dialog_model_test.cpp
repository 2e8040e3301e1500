/*
 * Drives FileDialogModel over a test::TempDevice whose device folders are real folders under
 * device.Root(). Request builds a FileRequest from a start folder, a semicolon-separated filter
 * and the folder-choice, must-exist and fixed-folder flags. From that request the model lists the
 * current folder through Refill and Items and moves through folders. Accept decides whether OK
 * ends the dialog and what path goes into Request().result. The model also creates, renames and
 * deletes entries on the device, and Names flattens the listing so a test can compare it whole.
 */
#include "dialogs/file_dialog_model.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "dialogs/file_texts.h"
#include "test_support.h"

namespace zl {
namespace {

namespace fs = std::filesystem;

std::vector<Text> Names(const FileDialogModel& model) {
  std::vector<Text> names;
  for (const auto& item : model.Items()) names.push_back(item.name);
  return names;
}

// A device with files, folders, a hidden name and a storage card.
struct Sample {
  test::TempDevice device;
  // Writing a file creates its folders, so Backup and alpha exist only through the files in them.
  // The .storagecard file marks "Storage Card" as a storage card, and names beginning with a dot
  // never show in the listings below.
  Sample() {
    device.Write(u"\\Program Files\\Zelmor\\zelmor.zcf", "a");
    device.Write(u"\\Program Files\\Zelmor\\OLD.ZCF", std::string(10000, 'x'));
    device.Write(u"\\Program Files\\Zelmor\\main.zmm", "m");
    device.Write(u"\\Program Files\\Zelmor\\readme", "r");
    device.Write(u"\\Program Files\\Zelmor\\.hidden.zcf", "h");
    device.Write(u"\\Program Files\\Zelmor\\Backup\\b.zcf", "b");
    device.Write(u"\\Program Files\\Zelmor\\alpha\\x", "");
    device.Write(u"\\Storage Card\\.storagecard", "");
    device.Write(u"\\Windows\\pword.exe", "");
  }
};

// Only the start folder and filter must be given; the three flags default to off.
FileRequest Request(Text start, Text filter, bool folderChoice = false, bool mustExist = false,
                    bool fixedFolder = false) {
  FileRequest r;
  r.startFolder = std::move(start);
  r.filter = std::move(filter);
  r.folderChoice = folderChoice;
  r.mustExist = mustExist;
  r.fixedFolder = fixedFolder;
  return r;
}

// The host write time is set to a known moment so that DateText can be compared with FileDateText
// for it.
TEST(FileDialogModel, ListsFoldersFirstThenMatchingFilesByName) {
  Sample s;
  const std::time_t written = 1700000000;
  fs::last_write_time(s.device.Root() / "Program Files" / "Zelmor" / "OLD.ZCF",
                      std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(written)));
  // The start folder gains a trailing backslash. Folders come first whatever the filter, and the
  // pattern matches without regard to case. main.zmm, readme and the dot-named .hidden.zcf are
  // left out. The 10000-byte file shows as "10KB", while a folder has no size text.
  FileDialogModel model(Request(u"\\Program Files\\Zelmor", u"*.ZCF"));
  EXPECT_EQ(model.CurrentFolder(), Text(u"\\Program Files\\Zelmor\\"));
  model.Refill();
  EXPECT_EQ(Names(model), (std::vector<Text>{u"alpha", u"Backup", u"OLD.ZCF", u"zelmor.zcf"}));
  const auto& old = model.Items()[2];
  EXPECT_EQ(old.SizeText(), Text(u"10KB"));
  EXPECT_EQ(old.DateText(), FileDateText(written));
  EXPECT_TRUE(model.Items()[0].IsFolder());
  EXPECT_TRUE(model.Items()[0].SizeText().empty());
}

TEST(FileDialogModel, NamesSortByTheirLowerCaseCodeUnitsThenByThemselves) {
  test::TempDevice device;
  // U+0100 lowers to U+0101, which comes after U+00FF; names equal but for
  // case (the host's folder may hold both) come in the order of their code
  // units.
  for (const char16_t* name : {u"\u0100.zcf", u"\u00FF.zcf", u"b.zcf", u"ab.zcf", u"abc.zcf", u"a.zcf",
                               u"Z.zcf"}) {
    device.Write(Text(u"\\F\\") + name, "");
  }
  // This file is written straight into the host folder so that B.zcf and b.zcf both exist. They
  // tie once lowered and then sort by code unit, 'B' (0x42) before 'b' (0x62).
  std::ofstream(device.Root() / "F" / "B.zcf");
  FileDialogModel model(Request(u"\\F", u"*.zcf"));
  model.Refill();
  EXPECT_EQ(Names(model), (std::vector<Text>{u"a.zcf", u"ab.zcf", u"abc.zcf", u"B.zcf", u"b.zcf", u"Z.zcf",
                                             u"\u00FF.zcf", u"\u0100.zcf"}));
}

TEST(FileDialogModel, FilterDecidesWhichFilesShow) {
  Sample s;
  struct Case {
    const char16_t* filter;
    std::vector<Text> names;
  };
  // Patterns split at semicolons, and "*.*" also matches "readme", which has no dot.
  const Case cases[] = {
      {u"*.*", {u"alpha", u"Backup", u"main.zmm", u"OLD.ZCF", u"readme", u"zelmor.zcf"}},
      {u";", {u"alpha", u"Backup"}},  // no patterns: folders only
      {u"*.zmm;*.zcf", {u"alpha", u"Backup", u"main.zmm", u"OLD.ZCF", u"zelmor.zcf"}},
  };
  for (const auto& c : cases) {
    FileDialogModel model(Request(u"\\Program Files\\Zelmor\\", c.filter));
    model.Refill();
    EXPECT_EQ(Names(model), c.names) << ToUtf8(c.filter);
  }
}

TEST(FileDialogModel, RequestFlagsNarrowTheList) {
  Sample s;
  // With must-exist and a fixed folder set, no folders are listed. Folder choice from an empty
  // start lists only the root's folders.
  FileDialogModel fixed(Request(u"\\Program Files\\Zelmor", u"*.zcf", false, true, true));
  fixed.Refill();
  EXPECT_EQ(Names(fixed), (std::vector<Text>{u"OLD.ZCF", u"zelmor.zcf"}));

  FileDialogModel folders(Request(u"", u"*.*", true));
  folders.Refill();
  EXPECT_EQ(Names(folders), (std::vector<Text>{u"Program Files", u"Storage Card", u"Windows"}));
  EXPECT_TRUE(folders.Items()[1].IsStorageCard());
  // A storage card carries both the folder bit and the storage card bit.
  EXPECT_EQ(folders.Items()[1].attributes, kAttributeFolder | kAttributeStorageCard);
}

TEST(FileDialogModel, FolderListAndNavigation) {
  Sample s;
  FileDialogModel model(Request(u"\\Program Files\\Zelmor", u"*.zcf"));
  // There is one entry per level, each indented by one more blank, and the selection equals the
  // depth of the current folder.
  EXPECT_EQ(model.FolderListEntries(), (std::vector<Text>{u"\\", u" Program Files", u"  Zelmor"}));
  EXPECT_EQ(model.FolderListSelection(), 2);
  ASSERT_TRUE(model.EnterFolder(u"Backup"));
  EXPECT_EQ(model.CurrentFolder(), Text(u"\\Program Files\\Zelmor\\Backup\\"));
  // Choosing level 1 keeps the first folder below the root and drops the deeper ones.
  model.ChooseFolderLevel(1);
  EXPECT_EQ(model.CurrentFolder(), Text(u"\\Program Files\\"));
  model.EnterFolder(u"Zelmor");
  model.ChooseFolderLevel(0);
  EXPECT_EQ(model.CurrentFolder(), Text(u"\\"));
  EXPECT_EQ(model.FolderListEntries(), (std::vector<Text>{u"\\"}));
  // Going up from the root, or from a folder just below it, ends at the root.
  model.FolderUp();
  EXPECT_EQ(model.CurrentFolder(), Text(u"\\"));
  model.EnterFolder(u"Windows");
  model.FolderUp();
  EXPECT_EQ(model.CurrentFolder(), Text(u"\\"));
  // A folder whose path would not fit its field is not entered.
  EXPECT_FALSE(model.EnterFolder(Text(300, u'a')));
  EXPECT_EQ(model.CurrentFolder(), Text(u"\\"));
}

// Accept joins the current folder and the typed name into Request().result, and NameText keeps the
// typed name.
TEST(FileDialogModel, OkRulesInFileMode) {
  Sample s;
  FileDialogModel model(Request(u"\\Program Files\\Zelmor", u"*.zcf"));
  EXPECT_FALSE(model.Accept(u""));            // no name: stay
  EXPECT_FALSE(model.Accept(u"Backup"));      // a folder: stay
  EXPECT_TRUE(model.Accept(u"new.zcf"));      // must exist off: a new name is fine
  EXPECT_EQ(model.Request().result, Text(u"\\Program Files\\Zelmor\\new.zcf"));
  EXPECT_EQ(model.NameText(), Text(u"new.zcf"));

  FileDialogModel mustExist(Request(u"\\Program Files\\Zelmor", u"*.zcf", false, true));
  EXPECT_FALSE(mustExist.Accept(u"new.zcf"));
  // The existence check ignores case, yet the result keeps the name as typed.
  EXPECT_TRUE(mustExist.Accept(u"ZELMOR.zcf"));
  EXPECT_EQ(mustExist.Request().result, Text(u"\\Program Files\\Zelmor\\ZELMOR.zcf"));

  FileDialogModel root(Request(u"", u"*.*", false, true));
  EXPECT_TRUE(root.Accept(u"Storage Card"));  // a storage card is not a folder here
  EXPECT_EQ(root.Request().result, Text(u"\\Storage Card"));
}

// In folder mode an empty name accepts the current folder, given without a trailing backslash, and
// a typed folder name accepts that folder instead.
TEST(FileDialogModel, OkRulesInFolderMode) {
  Sample s;
  FileDialogModel root(Request(u"", u"", true));
  EXPECT_TRUE(root.Accept(u""));
  EXPECT_EQ(root.Request().result, Text());  // the root gives an empty path

  FileDialogModel inFolder(Request(u"\\Program Files\\Zelmor\\Backup", u"", true));
  EXPECT_TRUE(inFolder.Accept(u""));
  EXPECT_EQ(inFolder.Request().result, Text(u"\\Program Files\\Zelmor\\Backup"));

  FileDialogModel onFile(Request(u"\\Program Files\\Zelmor", u"", true));
  EXPECT_FALSE(onFile.Accept(u"main.zmm"));  // a file is not a folder
  EXPECT_TRUE(onFile.Accept(u"Backup"));
  EXPECT_EQ(onFile.Request().result, Text(u"\\Program Files\\Zelmor\\Backup"));

  FileDialogModel card(Request(u"\\Storage Card", u"", true, true));
  EXPECT_TRUE(card.Accept(u""));
  EXPECT_EQ(card.Request().result, Text(u"\\Storage Card"));
}

// Names run NewFolder, NewFolder#2, NewFolder#3 and so on. With the first two taken in either
// case, #3 is created, and FindItem finds it at once, without another Refill.
TEST(FileDialogModel, NewFolderTakesTheFirstFreeNumber) {
  Sample s;
  s.device.Write(u"\\Windows\\NewFolder\\x", "");
  s.device.Write(u"\\Windows\\newfolder#2\\x", "");  // any case counts as taken
  FileDialogModel model(Request(u"\\Windows", u"*.*"));
  model.Refill();
  auto created = model.NewFolder();
  ASSERT_TRUE(created);
  EXPECT_EQ(*created, Text(u"NewFolder#3"));
  EXPECT_EQ(s.device.Dev().FileKind(u"\\Windows\\NewFolder#3"), kFolder);
  EXPECT_GE(model.FindItem(u"NewFolder#3"), 0);

  // In a folder with no such name the plain name is taken, even without a prior Refill.
  FileDialogModel fresh(Request(u"\\Program Files", u"*.*"));
  EXPECT_EQ(fresh.NewFolder(), Text(u"NewFolder"));
}

// A file named NewFolder also takes the plain name. With #2 to #100 taken as well the model stops,
// returning nothing and creating no #101.
TEST(FileDialogModel, NewFolderGivesUpAfterAHundred) {
  Sample s;
  s.device.Write(u"\\Windows\\NewFolder", "a file takes the name as well");
  for (int i = 2; i <= 100; ++i) {
    fs::create_directories(s.device.Root() / "Windows" / ("NewFolder#" + std::to_string(i)));
  }
  FileDialogModel model(Request(u"\\Windows", u"*.*"));
  EXPECT_FALSE(model.NewFolder());
  EXPECT_FALSE(fs::exists(s.device.Root() / "Windows" / "NewFolder#101"));
}

// The rename happens on the device and in the list: afterwards the new name is found and the old
// one is gone.
TEST(FileDialogModel, RenameMovesTheEditedEntry) {
  Sample s;
  FileDialogModel model(Request(u"\\Program Files\\Zelmor", u"*.*"));
  model.Refill();
  model.BeginLabelEdit(u"main.zmm");
  EXPECT_TRUE(model.LabelEditing());
  EXPECT_EQ(model.EditedName(), Text(u"main.zmm"));
  model.EndLabelEdit(Text(u"start.zmm"));
  EXPECT_FALSE(model.LabelEditing());
  EXPECT_EQ(s.device.Read(u"\\Program Files\\Zelmor\\start.zmm"), "m");
  EXPECT_GE(model.FindItem(u"start.zmm"), 0);
  EXPECT_LT(model.FindItem(u"main.zmm"), 0);

  // Cancelled editing changes nothing.
  model.BeginLabelEdit(u"readme");
  // Ending with no text cancels: editing stops and the file keeps its name.
  model.EndLabelEdit(std::nullopt);
  EXPECT_FALSE(model.LabelEditing());
  EXPECT_EQ(s.device.Dev().FileKind(u"\\Program Files\\Zelmor\\readme"), kFile);
}

TEST(FileDialogModel, RenameNeverReplacesAnotherEntry) {
  Sample s;
  FileDialogModel model(Request(u"\\Program Files\\Zelmor", u"*.*"));
  model.BeginLabelEdit(u"main.zmm");
  model.EndLabelEdit(Text(u"README"));  // another file, spelled in another case
  EXPECT_EQ(s.device.Read(u"\\Program Files\\Zelmor\\readme"), "r");
  EXPECT_EQ(s.device.Read(u"\\Program Files\\Zelmor\\main.zmm"), "m");
  // Changing only the case of a name keeps the file and takes the spelling.
  model.BeginLabelEdit(u"main.zmm");
  model.EndLabelEdit(Text(u"Main.ZMM"));
  EXPECT_TRUE(fs::exists(s.device.Root() / "Program Files" / "Zelmor" / "Main.ZMM"));
  // Reading the old spelling still finds the file, since the device looks names up without regard
  // to case.
  EXPECT_EQ(s.device.Read(u"\\Program Files\\Zelmor\\main.zmm"), "m");
  // Names the handheld cannot hold are refused.
  model.BeginLabelEdit(u"readme");
  model.EndLabelEdit(Text(u"read?me"));
  EXPECT_EQ(s.device.Read(u"\\Program Files\\Zelmor\\readme"), "r");
  // So are names of blanks only and names ending in a dot or a blank; a new
  // folder is named through the same editing.
  for (const char16_t* name : {u"   ", u"read.", u"read ", u"read. ", u"re|ad", u""}) {
    model.BeginLabelEdit(u"readme");
    model.EndLabelEdit(Text(name));
    EXPECT_EQ(s.device.Read(u"\\Program Files\\Zelmor\\readme"), "r") << ToUtf8(name);
  }
  const auto folder = model.NewFolder();
  ASSERT_TRUE(folder);
  model.BeginLabelEdit(*folder);
  // A trailing dot is refused for folders as for files, so the folder keeps its numbered name.
  model.EndLabelEdit(Text(u"New."));
  EXPECT_EQ(s.device.Dev().FileKind(u"\\Program Files\\Zelmor\\" + *folder), kFolder);
  model.BeginLabelEdit(*folder);
  model.EndLabelEdit(Text(u" My .folder"));  // inner blanks and dots are fine
  EXPECT_EQ(s.device.Dev().FileKind(u"\\Program Files\\Zelmor\\ My .folder"), kFolder);
  // A name that climbs out of the device goes nowhere.
  model.BeginLabelEdit(u"readme");
  // Parent-folder steps in the name are refused, so nothing lands outside the device root.
  model.EndLabelEdit(Text(u"..\\..\\..\\..\\outside"));
  EXPECT_EQ(s.device.Read(u"\\Program Files\\Zelmor\\readme"), "r");
}

TEST(FileDialogModel, DeleteRemovesFilesAndEmptyFoldersOnly) {
  Sample s;
  // Writing .x creates the folder, and removing .x leaves Windows\Empty empty.
  s.device.Write(u"\\Windows\\Empty\\.x", "");
  fs::remove(s.device.Root() / "Windows" / "Empty" / ".x");
  FileDialogModel model(Request(u"\\Windows", u"*.*"));
  model.DeleteItem(u"pword.exe");
  EXPECT_EQ(s.device.Dev().FileKind(u"\\Windows\\pword.exe"), kNothing);
  model.DeleteItem(u"Empty");
  EXPECT_EQ(s.device.Dev().FileKind(u"\\Windows\\Empty"), kNothing);

  FileDialogModel top(Request(u"\\Program Files", u"*.*"));
  top.DeleteItem(u"Zelmor");  // not empty
  EXPECT_EQ(s.device.Dev().FileKind(u"\\Program Files\\Zelmor"), kFolder);

  FileDialogModel root(Request(u"\\", u"*.*"));
  fs::remove(s.device.Root() / "Storage Card" / ".storagecard");
  s.device.Write(u"\\Storage Card\\.storagecard", "");
  // The storage card is not deleted and keeps its kind.
  root.DeleteItem(u"Storage Card");
  EXPECT_EQ(s.device.Dev().FileKind(u"\\Storage Card"), kStorageCard);

  // A read-only file stays.
  auto host = s.device.Write(u"\\Windows\\locked.txt", "l");
  // On the host, removing a file depends on its folder's permissions. This file therefore stays
  // only because the model itself refuses a file without write permission.
  fs::permissions(host, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  model.DeleteItem(u"locked.txt");
  EXPECT_EQ(s.device.Read(u"\\Windows\\locked.txt"), "l");
}

TEST(FileDialogModel, UnreadableFolderListsNothing) {
  Sample s;
  FileDialogModel missing(Request(u"\\Nowhere", u"*.*"));
  missing.Refill();
  EXPECT_TRUE(missing.Items().empty());
  // A missing folder lists nothing. The unreadable case needs a non-root user, since root can read
  // any folder.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every folder";
  fs::permissions(s.device.Root() / "Windows", fs::perms::none);
  FileDialogModel model(Request(u"\\Windows", u"*.*"));
  model.Refill();
  EXPECT_TRUE(model.Items().empty());
  // Owner permissions are put back so the folder can be entered and removed afterwards.
  fs::permissions(s.device.Root() / "Windows", fs::perms::owner_all);
}

}  // namespace
}  // namespace zl
