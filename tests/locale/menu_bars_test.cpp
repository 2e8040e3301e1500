/*
 * Tests the editor's menu bars: the built-in bars are rendered to indented text and compared
 * whole, a language module's bar replaces the built-in one only for the bars the module holds, and
 * command texts are looked up through nested popups. SetLanguageModule installs a module for
 * lookups, and the fixture removes it after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "locale/language_module.h"
#include "locale/menu_bars.h"

namespace zl {
namespace {

// One line per entry: indentation by level, "-" for separators, else
// "text=id" (id only for commands), popups marked with ">".
void Render(const std::vector<MenuEntry>& entries, int level, std::string& out) {
  for (const auto& e : entries) {
    // Two spaces per level show nesting, so a command two popups deep starts with four spaces.
    out += std::string(static_cast<std::size_t>(level) * 2, ' ');
    if (e.separator) {
      out += "-\n";
    } else if (!e.children.empty()) {
      out += ">" + ToUtf8(e.text) + "\n";
      Render(e.children, level + 1, out);
    } else {
      out += ToUtf8(e.text) + "=" + std::to_string(e.id) + "\n";
    }
  }
}

std::string Render(const std::vector<MenuEntry>& entries) {
  std::string out;
  Render(entries, 0, out);
  return out;
}

// Uses a language module whose main menu bar is one popup holding one
// command.
void UseModuleMainMenu(const Text& popup, unsigned id, const Text& command) {
  // The module gets no texts and one main menu bar; SetLanguageModule takes ownership of it.
  MenuEntry entry;
  entry.id = id;
  entry.text = command;
  MenuEntry menu;
  menu.text = popup;
  menu.children = {entry};
  SetLanguageModule(std::make_unique<LanguageModule>(
      std::map<unsigned, Text>{}, std::map<unsigned, std::vector<MenuEntry>>{{kMainMenuBar, {menu}}}));
}

class MenuBarsTest : public ::testing::Test {
 protected:
  void TearDown() override { SetLanguageModule(nullptr); }
};

TEST_F(MenuBarsTest, MainMenuBar) {
  // The trailing spaces in "File " and "Edit " and the tab before F5 belong to the built-in texts.
  EXPECT_EQ(Render(BuiltinMenuBar(kMainMenuBar)),
            ">File \n"
            "  Open ...=20001\n"
            "  -\n"
            "  Save=20002\n"
            "  Save as ...=20003\n"
            "  -\n"
            "  Save shortcut...=20082\n"
            "  -\n"
            "  Set as default=20009\n"
            "  Restore default=20004\n"
            "  -\n"
            "  Exit=20005\n"
            ">Edit \n"
            "  Menu editor=20016\n"
            "  Live preview\tF5=20719\n"
            "  >Tasks list editor\n"
            "    \"Ignore tasks\" list=20076\n"
            "    \"Not Close\" list=20075\n"
            "  >Extras\n"
            "    Configuration as text file=20078\n"
            "  -\n"
            "  Help =20060\n");
}

TEST_F(MenuBarsTest, OtherMenuBars) {
  EXPECT_EQ(Render(BuiltinMenuBar(kMenuEditorMenuBar)),
            ">Menu\n  New=20189\n  Save=20002\n  Preview=20058\n  -\n  Delete=20190\n  -\n  Help=20060\n"
            ">Item\n  Add=20048\n  -\n  Delete=20023\n  -\n  Copy=20080\n  Paste=20081\n  Edit=20046\n"
            "  -\n  Up=20027\n  Down=20031\n  -\n  Items list=20079\n");
  // This bar holds two top-level commands and no popups.
  EXPECT_EQ(Render(BuiltinMenuBar(kSaveCancelMenuBar)), "Save=1\nCancel=2\n");
  EXPECT_EQ(Render(BuiltinMenuBar(kFileDialogMenuBar)),
            ">Action\n  OK=1\n  Cancel=2\n"
            ">Tools\n  Switch window=702\n  Report view=904\n  List view=906\n  Folder Up=905\n");
  // An unknown bar id gives an empty bar.
  EXPECT_TRUE(BuiltinMenuBar(999).empty());
}

TEST_F(MenuBarsTest, ModuleMenuFirstBuiltinWhenMissing) {
  UseModuleMainMenu(u"Datei", 20005, u"Beenden");
  // The module's bar replaces the built-in one entirely, not entry by entry.
  EXPECT_EQ(Render(LookupMenuBar(kMainMenuBar)), ">Datei\n  Beenden=20005\n");
  // The module has no file dialog menu: the built-in one serves.
  EXPECT_EQ(LookupMenuBar(kFileDialogMenuBar), BuiltinMenuBar(kFileDialogMenuBar));
  // Removing the module brings back the built-in bar.
  SetLanguageModule(nullptr);
  EXPECT_EQ(LookupMenuBar(kMainMenuBar), BuiltinMenuBar(kMainMenuBar));
}

TEST_F(MenuBarsTest, CommandTextFromTheModuleWithoutMarks) {
  // MenuCommandText searches every popup level for the id.
  EXPECT_EQ(MenuCommandText(kMainMenuBar, 20016), Text(u"Menu editor"));  // nested in Edit
  EXPECT_EQ(MenuCommandText(kMainMenuBar, 20076), Text(u"\"Ignore tasks\" list"));  // two levels down
  // An id not found gives an empty text.
  EXPECT_EQ(MenuCommandText(kMainMenuBar, 4242), Text());
  UseModuleMainMenu(u"Bearbeiten", 20016, u"&Men\u00fc-Editor");
  // The & mark is removed from the module's text.
  EXPECT_EQ(MenuCommandText(kMainMenuBar, 20016), Text(u"Men\u00fc-Editor"));
}

}  // namespace
}  // namespace zl
