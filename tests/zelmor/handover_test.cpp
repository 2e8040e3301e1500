/*
 * Tests handing a request to a menu program's window through a window directory in a fresh
 * temporary folder: HandOver writes a request file for this process and posts kRequestMessage
 * carrying the process id, and TakeRequest reads that file back and deletes it.
 */
#include "zelmor/handover.h"

#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

#include "menus/handoff.h"

namespace zl::zelmor {
namespace {

namespace fs = std::filesystem;

class HandOverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zl-handover-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    base_ = pattern;
    auto dir = WindowDirectory::Open(base_ / "zelmor");
    ASSERT_TRUE(dir);
    dir_.emplace(*dir);
  }
  void TearDown() override { fs::remove_all(base_); }

  fs::path base_;
  std::optional<WindowDirectory> dir_;
};

TEST_F(HandOverTest, RequestTravelsThroughTheFolderAndIsTakenOnce) {
  auto other = dir_->Register(u"zelmor", u"", true);  // differs in case only
  // A class name that matches the menu program's class only up to letter case does not count as a
  // running menu program.
  EXPECT_FALSE(RunningMenuProgram(*dir_));
  auto window = dir_->Register(handoff::kMenuProgramClass, u"Zelmor", true);
  ASSERT_TRUE(window);
  ASSERT_EQ(RunningMenuProgram(*dir_)->id, window->Id());

  const HandedRequest request{"/some root/dev", u"\\Program Files\\Zelmor",
                              {u"#MENU(my menu.zmm)", u"#DISPLAY", u"#NAME(\u00e9)"}};
  ASSERT_TRUE(HandOver(*dir_, window->Id(), request));
  const auto messages = window->ReadMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].number, kRequestMessage);
  EXPECT_EQ(messages[0].wParam, ::getpid());
  EXPECT_EQ(TakeRequest(*dir_, messages[0].wParam), request);
  // The first take deleted the file, so a second one finds nothing.
  EXPECT_FALSE(TakeRequest(*dir_, messages[0].wParam));
  EXPECT_FALSE(fs::exists(RequestFile(*dir_, ::getpid())));
}

TEST_F(HandOverTest, NoWindowLeavesNoFile) {
  auto window = dir_->Register(handoff::kMenuProgramClass, u"Zelmor", true);
  const WindowId id = window->Id();
  window.reset();
  // Once the window is gone, HandOver fails and no request file remains.
  EXPECT_FALSE(HandOver(*dir_, id, {"/r", u"\\P", {}}));
  EXPECT_FALSE(fs::exists(RequestFile(*dir_, ::getpid())));
}

TEST_F(HandOverTest, MalformedRequestsAreRefused) {
  // Files that do not parse are refused: one without a separator and one of three bytes starting
  // with NUL. An id with no file at all is refused too.
  std::ofstream(RequestFile(*dir_, 7)) << "no separator";
  EXPECT_FALSE(TakeRequest(*dir_, 7));
  std::ofstream(RequestFile(*dir_, 8)) << std::string("\0\\P", 3);
  EXPECT_FALSE(TakeRequest(*dir_, 8));
  EXPECT_FALSE(TakeRequest(*dir_, 9));
}

}  // namespace
}  // namespace zl::zelmor
