// The German editor module that ships with the sample device: complete, and
// shaped like the built-in table, so that choosing German leaves nothing in
// English and breaks nothing the editor fills in or counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "locale/builtin_strings.h"
#include "locale/language_module.h"
#include "locale/menu_bars.h"

namespace zl {
namespace {

const char kGermanModule[] = ZL_BUILD_DATA "/device/Program Files/Zelmor/zlmcfg.exe.0407.mui";

// The menu bars of the editor, each built into the program.
constexpr unsigned kMenuBars[] = {20361, 126, 128, 158};

class GermanModule : public ::testing::Test {
 protected:
  void SetUp() override {
    auto module = LanguageModule::FromFile(kGermanModule);
    ASSERT_TRUE(module) << kGermanModule;
    module_ = std::move(*module);
  }
  LanguageModule module_;
};

// The placeholders the editor fills in, in order.
std::string Placeholders(TextView text) {
  std::string found;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == u'%' && (text[i + 1] == u's' || text[i + 1] == u'd')) {
      found += '%';
      found += static_cast<char>(text[i + 1]);
    }
  }
  return found;
}

// A menu bar's shape without its texts: commands by id, separators, and
// sub-menus with their entries.
std::string Shape(const std::vector<MenuEntry>& entries) {
  std::string shape;
  for (const MenuEntry& entry : entries) {
    if (entry.separator) {
      shape += "- ";
    } else if (!entry.children.empty()) {
      shape += "[ " + Shape(entry.children) + "] ";
    } else {
      shape += std::to_string(entry.id) + " ";
    }
  }
  return shape;
}

TEST_F(GermanModule, HoldsEveryTextOfTheBuiltInTable) {
  std::string missing;
  for (const BuiltinString& s : BuiltinStrings()) {
    if (!module_.Find(s.id)) missing += " " + std::to_string(s.id) + " (" + ToUtf8(s.text) + ")";
  }
  EXPECT_EQ(missing, "") << "ids the German module lacks";
}

TEST_F(GermanModule, HoldsNoTextTheEditorDoesNotUse) {
  std::string extra;
  for (const auto& [id, text] : module_.Strings()) {
    if (!BuiltinText(id)) extra += " " + std::to_string(id);
  }
  EXPECT_EQ(extra, "");
}

TEST_F(GermanModule, KeepsThePlaceholdersAndTheNumberOfChoices) {
  for (const BuiltinString& s : BuiltinStrings()) {
    const Text* german = module_.Find(s.id);
    if (!german) continue;
    const TextView english = s.text;
    EXPECT_EQ(Placeholders(*german), Placeholders(english)) << s.id;
    // Choices and the two-part row labels are pieces between "/".
    EXPECT_EQ(std::count(german->begin(), german->end(), u'/'), std::count(english.begin(), english.end(), u'/'))
        << s.id << " " << ToUtf8(*german);
    EXPECT_EQ(std::count(german->begin(), german->end(), u'\n'),
              std::count(english.begin(), english.end(), u'\n'))
        << s.id << ": comment texts keep their lines";
  }
}

TEST_F(GermanModule, HasEveryMenuBarWithTheBuiltInCommands) {
  for (unsigned bar : kMenuBars) {
    const auto* german = module_.Menu(bar);
    ASSERT_TRUE(german) << "menu bar " << bar;
    EXPECT_EQ(Shape(*german), Shape(BuiltinMenuBar(bar))) << "menu bar " << bar;
  }
}

}  // namespace
}  // namespace zl
