/*
 * Checks the messages the user gets when a save fails. The first test makes real writes of a
 * configuration, a task list and a shortcut against four prepared failures; each write, run
 * through AttemptWrite, must fail, and WriteFailureText must give "Can't save PATH!" plus the
 * reason on a second line. The second test maps error numbers straight to reason texts. It also
 * shows that a file with no write bit counts as read-only whatever error number comes in.
 */
#include "dialogs/write_failure.h"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "config/config_writer.h"
#include "config/configuration.h"
#include "shell/file_commands.h"
#include "shell/task_list.h"
#include "test_support.h"

namespace zl {
namespace {

namespace fs = std::filesystem;

// One failing setup: a name for the trace, the device path to write, a setUp run on a fresh
// device, and the expected reason; a null reason marks the link case.
struct FailedWrite {
  const char* name;
  Text path;
  std::function<void(test::TempDevice&)> setUp;
  const char16_t* reason;
};

// Real writes of each kind of file that fail, and the message each gives:
// the old file, where there is one, stays whole.
TEST(WriteFailure, EachFailedWriteNamesTheFileAndTheReason) {
  const Text config = u"\\Program Files\\Zelmor\\zelmor.zcf";
  const FailedWrite cases[] = {
      {"read-only file", config,
       [&](test::TempDevice& d) { fs::permissions(d.Write(config, "old"), fs::perms::owner_read); },
       u"The file is read-only."},
      {"folder missing", u"\\Program Files\\Gone\\zelmor.zcf", [](test::TempDevice&) {},
       u"The folder does not exist."},
      {"a folder of that name", config,
       [&](test::TempDevice& d) { fs::create_directories(*d.Dev().HostPath(config)); }, u"A folder has this name."},
      {"a link out of the device", config,
       [&](test::TempDevice& d) {
         fs::create_directories(*d.Dev().HostPath(u"\\Program Files\\Zelmor"));
         // The link "out" inside the Zelmor folder points at /tmp, so any path through it leaves
         // the device root.
         fs::create_symlink("/tmp", *d.Dev().HostPath(u"\\Program Files\\Zelmor") / "out");
       },
       nullptr},
  };
  using Writer = std::function<bool(TextView)>;
  const std::pair<const char*, Writer> writers[] = {
      {"configuration", [](TextView path) { return SaveConfiguration(DefaultConfiguration(), path); }},
      {"task list", [](TextView path) { return WriteTaskList(path, {u"notes"}); }},
      {"shortcut", [](TextView path) { return WriteShortcutFile(path, u"#TASKS"); }},
  };
  for (const auto& writer : writers) {
    const char* kind = writer.first;
    const Writer& write = writer.second;
    for (const FailedWrite& c : cases) {
      SCOPED_TRACE(std::string(kind) + ", " + c.name);
      test::TempDevice device;
      c.setUp(device);
      // The link case writes through the link rather than to c.path.
      const Text path = c.reason ? c.path : Text(u"\\Program Files\\Zelmor\\out\\zelmor.zcf");
      // AttemptWrite runs the writer and returns whether it wrote and the error number, which the
      // message text is then built from.
      const WriteResult result = AttemptWrite([&] { return write(path); });
      EXPECT_FALSE(result.written);
      const Text reason = c.reason ? c.reason : u"The path leads outside the device.";
      EXPECT_EQ(WriteFailureText(path, result.error), u"Can't save " + path + u"!\n" + reason);
      if (std::string(c.name) == "read-only file") {
        // Only this case has an old file, and it must keep its contents after the failed write.
        EXPECT_EQ(device.Read(path), "old");
      }
    }
  }
}

// The reasons the system gives, one text each; an error without a text of
// its own is the system's words, and none at all adds nothing.
TEST(WriteFailure, ReasonsOfErrorNumbers) {
  test::TempDevice device;
  const Text path = u"\\My Documents\\a.txt";
  const std::pair<int, Text> cases[] = {
      {ENOSPC, u"The disk is full."},
      {EDQUOT, u"The disk is full."},
      {ENOENT, u"The folder does not exist."},
      {EROFS, u"The disk is read-only."},
      {EACCES, u"You may not write in this folder."},
      {EIO, FromUtf8(std::strerror(EIO))},
      {0, Text()},
  };
  // ENOSPC and EDQUOT share one text; EIO has none of its own and gives strerror's words; 0 gives
  // no reason, so the full message ends right after the "!".
  for (const auto& [error, reason] : cases) {
    EXPECT_EQ(WriteFailureReason(path, error), reason) << error;
  }
  EXPECT_EQ(WriteFailureText(path, 0), u"Can't save " + path + u"!");
  // A file without any write bit is read-only whatever the error said.
  fs::permissions(device.Write(path, "x"), fs::perms::owner_read);
  EXPECT_EQ(WriteFailureReason(path, EIO), u"The file is read-only.");
}

}  // namespace
}  // namespace zl
