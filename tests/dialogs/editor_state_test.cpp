#include "dialogs/editor_state.h"

#include <gtest/gtest.h>

#include "config/config_writer.h"
#include "test_support.h"

namespace zl {
namespace {

// The editor's current file path and the path the configuration writer saves
// to without being given one are the same path; a fresh state puts every
// value, that path included, back to its start.
TEST(EditorState, CurrentFileIsThePathBesideTheConfigurationAndResetsWithTheRest) {
  test::TempDevice device;
  Editor().currentFile = u"\\a.zcf";
  EXPECT_EQ(CurrentFilePath(), u"\\a.zcf");
  CurrentFilePath() = u"\\b.zcf";
  EXPECT_EQ(Editor().currentFile, u"\\b.zcf");
  ASSERT_TRUE(SaveConfiguration(DefaultConfiguration()));
  EXPECT_FALSE(device.Read(u"\\b.zcf").empty());

  Editor().helpTopic = 7;
  Editor().dpiX = 192;
  Editor() = EditorState();
  EXPECT_TRUE(CurrentFilePath().empty());
  EXPECT_EQ(Editor().helpTopic, 99u);
  EXPECT_EQ(Editor().dpiX, 96);
  EXPECT_FALSE(SaveConfiguration(DefaultConfiguration()));

  // A state made apart keeps its path to itself.
  EditorState apart;
  apart.currentFile = u"\\c.zcf";
  EXPECT_TRUE(Editor().currentFile.empty());
}

}  // namespace
}  // namespace zl
