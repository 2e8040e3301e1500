/*
 * Checks FindHelp and ReadHelpCommandLine. FindHelp picks the help document for the editor's
 * language from the device's Windows folder and builds a command line with a topic anchor;
 * ReadHelpCommandLine parses such a line back. The fixture resets the editor state and stores
 * language 0x0407 before each test, making zelmor.0407.htm the language document with
 * zelmor.0000.htm as fallback. It stores 0 again afterwards.
 */
#include "dialogs/help_rule.h"

#include <gtest/gtest.h>

#include <fstream>

#include "dialogs/editor_state.h"
#include "locale/language_modules.h"
#include "test_support.h"

namespace zl {
namespace {

namespace fs = std::filesystem;

class HelpRuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Editor() = EditorState();
    StoreEditorLanguage(0x0407);
  }
  void TearDown() override { StoreEditorLanguage(0); }
  test::TempDevice device_;
};

struct HelpCase {
  const char* name;
  bool german;    // "\Windows\zelmor.0407.htm" present
  bool fallback;  // "\Windows\zelmor.0000.htm" present
  unsigned topic;
  unsigned current;
  const char16_t* commandLine;  // nullptr: nothing happens
};

TEST_F(HelpRuleTest, ChoosesTheDocumentAndTopic) {
  // A topic of 0 uses the editor's current help topic; otherwise the given topic wins.
  const HelpCase cases[] = {
      {"language document", true, true, 0, 99, u"file:zelmor.0407.htm#99"},
      {"fallback to code 0", false, true, 0, 99, u"file:zelmor.0000.htm#99"},
      {"neither document", false, false, 0, 99, nullptr},
      {"current topic of the menu editor", true, false, 0, 73, u"file:zelmor.0407.htm#73"},
      {"a given topic wins", true, false, 220, 73, u"file:zelmor.0407.htm#220"},
  };
  for (const HelpCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ec;
    // The Windows folder is rebuilt for each case, and the error code stops the removal from
    // throwing when the folder is absent.
    fs::remove_all(device_.Root() / "Windows", ec);
    if (c.german) device_.Write(u"\\Windows\\zelmor.0407.htm", "<p>de</p>");
    if (c.fallback) device_.Write(u"\\Windows\\zelmor.0000.htm", "<p>en</p>");
    Editor().helpTopic = c.current;
    const auto request = FindHelp(c.topic);
    if (!c.commandLine) {
      EXPECT_FALSE(request);
      continue;
    }
    ASSERT_TRUE(request);
    EXPECT_EQ(request->commandLine, c.commandLine);
  }
}

TEST_F(HelpRuleTest, FindsTheDocumentWithoutRegardToCase) {
  device_.Write(u"\\WINDOWS\\ZELMOR.0407.HTM", "x");
  const auto request = FindHelp(99);
  ASSERT_TRUE(request);
  EXPECT_EQ(request->code, 0x0407u);
  // A document found without regard to case is reported with a lower-case path.
  EXPECT_EQ(request->document, u"\\windows\\zelmor.0407.htm");
}

TEST_F(HelpRuleTest, AFolderIsNoDocument) {
  fs::create_directories(device_.Root() / "Windows" / "zelmor.0407.htm");
  device_.Write(u"\\Windows\\zelmor.0000.htm", "x");
  // A folder with the document's name is passed over in favour of the code-0 file.
  EXPECT_EQ(FindHelp(99)->code, 0u);
}

// A Windows folder that is a link out of the device root holds no help.
TEST_F(HelpRuleTest, ADocumentOutsideTheRootIsNotUsed) {

  const fs::path outside = device_.Root().parent_path() / (device_.Root().filename().string() + "-outside");
  fs::create_directories(outside);
  std::ofstream(outside / "zelmor.0407.htm") << "x";
  std::ofstream(outside / "zelmor.0000.htm") << "x";
  // Both documents exist behind the link, yet no help is found.
  fs::create_directory_symlink(outside, device_.Root() / "Windows");
  EXPECT_FALSE(FindHelp(99));
  fs::remove_all(outside);
}

TEST(ReadHelpCommandLine, TakesTheNameInTheWindowsFolderAndTheAnchor) {
  // The "file:" prefix ignores case and a name must follow it. The text after '#' is the anchor,
  // which is empty when there is no '#'.
  auto place = ReadHelpCommandLine(u"file:zelmor.0407.htm#73");
  ASSERT_TRUE(place);
  EXPECT_EQ(place->document, u"\\windows\\zelmor.0407.htm");
  EXPECT_EQ(place->anchor, u"73");
  place = ReadHelpCommandLine(u"FILE:x.htm");
  ASSERT_TRUE(place);
  EXPECT_EQ(place->anchor, u"");
  EXPECT_FALSE(ReadHelpCommandLine(u"zelmor.0000.htm#99"));
  EXPECT_FALSE(ReadHelpCommandLine(u"file:#99"));
  EXPECT_FALSE(ReadHelpCommandLine(u"fil"));
}

}  // namespace
}  // namespace zl
