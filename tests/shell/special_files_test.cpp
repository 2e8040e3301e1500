// Every reader of files refuses a FIFO or a device file at once instead of
// waiting for a writer or reading for ever.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>

#include <gtest/gtest.h>

#include "config/config_reader.h"
#include "locale/language_module.h"
#include "locale/pe_resources.h"
#include "menus/definitions.h"
#include "menus/menu_file.h"
#include "platform/files.h"
#include "platform/registry_store.h"
#include "dialogs/icon_library.h"
#include "shell/task_list.h"
#include "test_support.h"

namespace zl {
namespace {

namespace fs = std::filesystem;

struct Reader {
  const char* name;
  // Reads the file at the host path (device path \special for those that
  // take one); true when it claims to have read something.
  std::function<bool(const fs::path&)> read;
};

const Reader kReaders[] = {
    {"ReadFileBytes", [](const fs::path& f) { return ReadFileBytes(f).has_value(); }},
    {"ReadFileLines", [](const fs::path& f) { return ReadFileLines(f, [](std::string_view) {}); }},
    {"PeResources", [](const fs::path& f) { return PeResources::FromFile(f).has_value(); }},
    {"LanguageModule", [](const fs::path& f) { return LanguageModule::FromFile(f).has_value(); }},
    {"configuration", [](const fs::path& f) {
       Configuration config;
       return LoadConfigurationFile(config, f);
     }},
    {"menu file", [](const fs::path& f) {
       MenuList list;
       LoadMenuHostFile(list, f, {});
       return !list.empty();
     }},
    {"definitions", [](const fs::path& f) {
       TemplateSet templates;
       return LoadDefinitionsHostFile(templates, f) > 0;
     }},
    {"registry store", [](const fs::path& f) {
       RegistryStore store(f);
       return store.KeyExists(Hive::CurrentUser, u"Software");
     }},
    {"task list", [](const fs::path&) { return !ReadTaskList(u"\\special").empty(); }},
    {"icon library", [](const fs::path&) { return IconLibrary::Open(u"\\special").has_value(); }},
};

// Runs the reader on `file`; a reader still waiting after a while is let go
// by a writer that opens and closes the FIFO, and counts as hanging.
void ExpectRefusedAtOnce(const Reader& reader, const fs::path& file, bool fifo) {
  auto result = std::async(std::launch::async, reader.read, file);
  if (result.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
    ADD_FAILURE() << reader.name << " waits on " << file;
    if (fifo) ::close(::open(file.c_str(), O_RDWR | O_NONBLOCK));
    return;
  }
  EXPECT_FALSE(result.get()) << reader.name << " read " << file;
}

TEST(SpecialFiles, EveryReaderRefusesAFifoAtOnce) {
  test::TempDevice device;
  const fs::path fifo = device.Root() / "special";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  for (const Reader& reader : kReaders) ExpectRefusedAtOnce(reader, fifo, true);
}

TEST(SpecialFiles, ReadersOfHostPathsRefuseADeviceFile) {
  test::TempDevice device;
  // /dev/zero never ends: a reader that took it would read until its limit.
  for (const Reader& reader : kReaders) ExpectRefusedAtOnce(reader, "/dev/zero", false);
}

}  // namespace
}  // namespace zl
