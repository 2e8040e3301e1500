/*
 * Tests how language modules in the device's program folder are found and used: names of the form
 * zlmcfg.exe.<hex>.mui become editor language entries, the cfglang registry value picks one, and
 * lookups take texts and menu bars from the chosen module, falling back to the built-in English
 * ones. Each fixture test runs on its own temporary device.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "locale/language_module.h"
#include "locale/language_modules.h"
#include "locale/language_names.h"
#include "locale/pe_resources.h"
#include "locale/program_settings.h"
#include "locale/menu_bars.h"
#include "locale/text_lookup.h"
#include "pe_image_builder.h"
#include "test_support.h"

namespace zl {
namespace {

const char kGermanModule[] = ZL_BUILD_DATA "/device/Program Files/Zelmor/zlmcfg.exe.0407.mui";

// Reads the whole host file in binary mode into a byte string.
std::string ReadHostFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A module holding one English (United States) text for id 20448.
std::string UsModule() {
  std::vector<std::u16string> block(16);
  // 20448 >> 4 is 1278 with remainder 0, and string blocks count from 1, so the text sits in block
  // 1279 at index 0.
  block[0] = u"US comment";  // id 20448 = block 1279, index 0
  const auto image = test::BuildPe({{kRtString, 1279, test::StringBlock(block)}});
  return std::string(image.bytes.begin(), image.bytes.end());
}

class LanguageModulesTest : public ::testing::Test {
 protected:
  // Clearing the module after each test keeps a chosen module from leaking into the next.
  void TearDown() override { SetLanguageModule(nullptr); }

  void Add(const std::u16string& name, const std::string& bytes) {
    device_.Write(JoinDevicePath(CurrentDevice().ProgramFolder(), name), bytes);
  }
  void SetCfglang(std::uint32_t code) {
    CurrentDevice().Registry().Set(Hive::CurrentUser, kEditorKey, kCfglangValue, RegValue::Dword(code));
  }
  // Scans the folder into the language lists, then applies cfglang; tests call it again after each
  // change to files or cfglang.
  void Start() {
    ScanLanguageModules();
    ChooseLanguageModule();
  }

  test::TempDevice device_;
};

TEST_F(LanguageModulesTest, NoModulesGiveDefaultOnly) {
  Start();
  const std::vector<LanguageEntry> only = {{u"Default", 0}};
  EXPECT_EQ(EditorLanguageList(), only);
  EXPECT_EQ(MenuLanguageList(), only);
  EXPECT_EQ(EditorLanguageCode(), 0u);
  EXPECT_EQ(EditorLanguagePosition(), 0);
  EXPECT_EQ(CurrentLanguageModule(), nullptr);
}

TEST_F(LanguageModulesTest, ChosenModuleGivesItsTextsWithEnglishFallback) {
  Add(u"zlmcfg.exe.0407.mui", ReadHostFile(kGermanModule));
  Add(u"ZLMCFG.EXE.0409.MUI", UsModule());  // upper case is recognised
  // A zelmor.exe module is listed only in the menu language list.
  Add(u"zelmor.exe.0407.mui", "menu program module, not read");
  SetCfglang(0x0407);
  Start();
  const std::vector<LanguageEntry> editor = {
      {u"Default", 0}, {u"German (Germany)", 0x0407}, {u"English (United States)", 0x0409}};
  EXPECT_EQ(EditorLanguageList(), editor);
  EXPECT_EQ(MenuLanguageList(), (std::vector<LanguageEntry>{{u"Default", 0}, {u"German (Germany)", 0x0407}}));
  EXPECT_EQ(EditorLanguageCode(), 0x0407u);
  // The position is the index in the editor list, where Default holds 0.
  EXPECT_EQ(EditorLanguagePosition(), 1);
  EXPECT_EQ(LookupText(20448), u"Men\u00fcdatei f\u00fcr Tippen auf den Aktivierungsbereich");
  EXPECT_EQ(LookupText(20041), u"Tippen Sie auf einen Eintrag der Liste");
  EXPECT_EQ(LookupMenuBar(kMainMenuBar).at(1).text, u"Bearbeiten ");
  EXPECT_EQ(LookupMenuBar(kFileDialogMenuBar).at(0).text, u"Aktion");

  // The upper-case module is found for its code as well.
  SetCfglang(0x0409);
  // Start runs again so the new cfglang takes effect; the US module sits at position 2.
  Start();
  EXPECT_EQ(EditorLanguagePosition(), 2);
  EXPECT_EQ(LookupText(20448), u"US comment");
  // The US module holds no menu bar, so the built-in main menu bar serves.
  EXPECT_EQ(LookupMenuBar(kMainMenuBar), BuiltinMenuBar(kMainMenuBar));  // the module has none
}

TEST_F(LanguageModulesTest, ListsOddNamesAsTheirCodes) {
  for (const char16_t* name : {u"zlmcfg.exe.00ff.mui", u"zlmcfg.exe.xyz.mui", u"zlmcfg.exe.407.mui",
                               u"zlmcfg.exe.0407.mui", u"zlmcfg.exe.mui", u"zlmcfg.exe.0407.mui.bak",
                               u"zlmcfg.exe.0410.txt", u"other.exe.0407.mui"}) {
    // Listing goes by file name alone, so none of these need real module content.
    Add(name, "not a module");
  }
  Add(u"zlmcfg.exe.0416.mui\\inside", "a folder of that name");  // folders are not listed
  Start();
  // 00ff lists as "ff", 407 reads as 0x0407 like 0407, and xyz gives code 0 shown as "0"; names
  // without a code, with another ending or for another program are left out.
  const std::vector<LanguageEntry> editor = {{u"Default", 0},
                                             {u"ff", 0x00ff},
                                             {u"German (Germany)", 0x0407},  // duplicates stay
                                             {u"German (Germany)", 0x0407},
                                             {u"0", 0}};
  EXPECT_EQ(EditorLanguageList(), editor);
}

TEST_F(LanguageModulesTest, MissingOrUnreadableModuleKeepsTheBuiltInTexts) {
  Add(u"zlmcfg.exe.0407.mui", "MZ but nothing else");
  for (std::uint32_t code : {0x0407u, 0x0410u}) {
    SetCfglang(code);
    Start();
    EXPECT_EQ(EditorLanguageCode(), code);
    // An unreadable 0407 module still holds position 1 and cfglang keeps its code; 0x0410 has no
    // module and falls to Default at 0, with the built-in text in both cases.
    EXPECT_EQ(EditorLanguagePosition(), code == 0x0407 ? 1 : 0);
    EXPECT_EQ(CurrentLanguageModule(), nullptr);
    EXPECT_EQ(LookupText(20448), u"Menu file for tap on activation area");
  }
}

TEST_F(LanguageModulesTest, CfglangOfAnotherTypeReadsAsZero) {
  Add(u"zlmcfg.exe.0407.mui", ReadHostFile(kGermanModule));
  // A string value is ignored even though 1031 is 0x0407 written in decimal.
  CurrentDevice().Registry().Set(Hive::CurrentUser, kEditorKey, kCfglangValue, RegValue::Sz(u"1031"));
  Start();
  EXPECT_EQ(EditorLanguageCode(), 0u);
  EXPECT_EQ(CurrentLanguageModule(), nullptr);
}

TEST_F(LanguageModulesTest, StoreEditorLanguageWritesCfglang) {
  // Storing sets both the registry value and the current code without a new Start.
  StoreEditorLanguage(0x0409);
  EXPECT_EQ(EditorLanguageCode(), 0x0409u);
  EXPECT_EQ(CurrentDevice().Registry().Get(Hive::CurrentUser, kEditorKey, kCfglangValue),
            RegValue::Dword(0x0409));
}

TEST_F(LanguageModulesTest, ModulePathIsProgramPathWithCode) {
  EXPECT_EQ(EditorModulePath(0x0409), u"\\Program Files\\Zelmor\\zlmcfg.exe.0409.mui");
  // The code is written as four hex digits, so 0x7 becomes 0007.
  EXPECT_EQ(EditorModulePath(0x7), u"\\Program Files\\Zelmor\\zlmcfg.exe.0007.mui");
}

TEST(ModuleCodeFromName, Cases) {
  const struct {
    const char16_t* name;
    bool listed;
    std::uint16_t code;
  } cases[] = {
      {u"zlmcfg.exe.0407.mui", true, 0x0407},
      {u"ZLMCFG.EXE.0409.MUI", true, 0x0409},
      {u"zlmcfg.exe.00ff.mui", true, 0x00ff},
      {u"zlmcfg.exe.xyz.mui", true, 0},
      {u"zlmcfg.exe..mui", true, 0},
      {u"zlmcfg.exe.10407.mui", true, 0x0407},  // low 16 bits
      {u"zlmcfg.exe.+409.mui", true, 0x0409},
      {u"zlmcfg.exe.-1.mui", true, 0xFFFF},     // negative, low 16 bits
      {u"zlmcfg.exe.mui", false, 0},
      {u"zlmcfg.mui.exe.0407", false, 0},
  };
  for (const auto& c : cases) {
    // 0xBEEF marks a code left unwritten; the code is checked only for names that are listed.
    std::uint16_t code = 0xBEEF;
    EXPECT_EQ(ModuleCodeFromName(c.name, code), c.listed) << ToUtf8(c.name);
    if (c.listed) {
      EXPECT_EQ(code, c.code) << ToUtf8(c.name);
    }
  }
}

// A program folder whose own name holds ".mui" or ".exe." does not hide
// the modules in it.
TEST(LanguageModulesFolder, FolderNameDoesNotDisturbTheCodes) {
  // The program folder's name ends in .mui, yet only the module file inside it is read for a code.
  test::TempDevice device(u"\\Apps\\Zelmor.mui");
  device.Write(u"\\Apps\\Zelmor.mui\\zlmcfg.exe.0407.mui", "x");
  ScanLanguageModules();
  EXPECT_EQ(EditorLanguageList(), (std::vector<LanguageEntry>{{u"Default", 0}, {u"German (Germany)", 0x0407}}));
}

TEST(LanguageNames, KnownAndUnknownCodes) {
  EXPECT_EQ(LanguageDisplayName(0x0407), u"German (Germany)");
  EXPECT_EQ(LanguageDisplayName(0x0409), u"English (United States)");
  EXPECT_EQ(LanguageDisplayName(0x00ff), u"ff");
  EXPECT_EQ(LanguageDisplayName(0), u"0");
  // Unknown codes show as lower-case hex without leading zeros.
  EXPECT_EQ(LanguageDisplayName(0xABCD), u"abcd");
}

// Locale names as translation files are named: the language for any
// region, the region where translations tell regions apart.
TEST(LanguageNames, LocaleNames) {
  // 0x0C07 gives "de" like 0x0407, while Portuguese and Chinese keep their regions; 0 and 0x00FF
  // have no locale name.
  const std::pair<std::uint16_t, const char*> cases[] = {
      {0x0407, "de"},    {0x0C07, "de"}, {0x0409, "en"}, {0x0416, "pt_BR"}, {0x0816, "pt_PT"},
      {0x0404, "zh_TW"}, {0x0804, "zh_CN"}, {0x0814, "nn"}, {0x0000, ""},    {0x00FF, ""},
  };
  for (const auto& [code, name] : cases) EXPECT_EQ(LocaleName(code), name) << code;
}

}  // namespace
}  // namespace zl
