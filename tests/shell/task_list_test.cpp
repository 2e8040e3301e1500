/*
 * Checks the task list: parsing text into lower-case entries with comments and empty lines
 * dropped, adding entries without duplicates, writing and reading the file on a temporary device,
 * and choosing which windows are offered. Only the file test needs a TempDevice alive so that
 * device paths resolve; the others work on values alone.
 */
#include "shell/task_list.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "test_support.h"

namespace zl {
namespace {

const Text kFile = u"\\Program Files\\Zelmor\\ignoretasks.txt";

TEST(TaskList, ReadsEntriesInLowerCaseWithoutCommentsOrEmptyLines) {
  EXPECT_EQ(ParseTaskList(";comment\r\n\r\nNotes\r\nCalendar\nx\r"), (std::vector<Text>{u"notes", u"calendar", u"x"}));
  // A 600-character line comes back as a single entry cut to kTaskEntryLimit characters and
  // lower-cased from 'A' to 'a'.
  const std::string longLine(600, 'A');
  const auto entries = ParseTaskList(longLine + "\n");
  ASSERT_EQ(entries.size(), 1u);  // one line stays one entry
  EXPECT_EQ(entries[0], Text(kTaskEntryLimit, u'a'));
  // Writing keeps each entry's case and ends every line with CRLF.
  EXPECT_EQ(TaskListBytes({u"notes", u"Calendar"}), "notes\r\nCalendar\r\n");
}

TEST(TaskList, AddKeepsOrderAndRefusesDuplicatesAndEmptyText) {
  std::vector<Text> entries{u"notes"};
  // The duplicate check ignores case, so "Notes" matches the stored "notes".
  EXPECT_FALSE(AddTaskEntry(entries, u"Notes"));
  EXPECT_FALSE(AddTaskEntry(entries, u""));
  EXPECT_TRUE(AddTaskEntry(entries, u"Calendar"));
  EXPECT_EQ(entries, (std::vector<Text>{u"notes", u"Calendar"}));
}

TEST(TaskList, FileRoundTripAndUnusableFiles) {
  test::TempDevice device;
  // Before any write the file is absent, which reads as an empty list.
  EXPECT_TRUE(ReadTaskList(kFile).empty());
  EXPECT_TRUE(WriteTaskList(kFile, {u"notes", u"Calendar"}));
  EXPECT_EQ(device.Read(kFile), "notes\r\nCalendar\r\n");
  EXPECT_EQ(ReadTaskList(kFile), (std::vector<Text>{u"notes", u"calendar"}));
  // With the host file made read-only, reading gives no entries and writing fails, leaving the
  // earlier contents in place.
  const auto host = device.Dev().HostPath(kFile);
  ::chmod(host->c_str(), 0444);
  EXPECT_TRUE(ReadTaskList(kFile).empty());  // must allow reading and writing
  EXPECT_FALSE(WriteTaskList(kFile, {u"x"}));
  EXPECT_EQ(device.Read(kFile), "notes\r\nCalendar\r\n");
}

TEST(TaskList, OfferedWindows) {
  const struct {
    const char16_t* className;
    const char16_t* title;
    bool visible;
    bool offered;
  } cases[] = {
      {u"Notes", u"Notes", true, true},
      {u"Notes", u"Notes", false, false},
      {u"Anything", u"Desktop", true, false},
      {u"ZelmorCFG", u"x", true, false},
      {u"Zelmor", u"x", true, false},
      {u"zelmor", u"x", true, true},  // classes compare exactly
      {u"HHTaskBar", u"", true, false},
      {u"my_ms_softkey_bar", u"x", true, false},
      {u"Worker", u"", true, true},
  };
  std::vector<WindowRecord> windows;
  for (const auto& c : cases) {
    WindowRecord w;
    w.className = c.className;
    w.title = c.title;
    w.visible = c.visible;
    EXPECT_EQ(OfferedWindow(w), c.offered) << ToUtf8(c.className) << " " << ToUtf8(c.title);
    windows.push_back(w);
  }
  // Each offered window gives its title, or its class name when the title is empty, as with
  // Worker.
  EXPECT_EQ(OfferedWindowTexts(windows), (std::vector<Text>{u"Notes", u"x", u"Worker"}));
}

}  // namespace
}  // namespace zl
