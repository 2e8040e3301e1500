// How long the file dialog takes to list folders of 1,000 to 50,000 files,
// and the icon chooser a library of 1,000 icon groups: the core alone, and
// the dialogs as the user opens them (offscreen).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <string>

#include "../tests/locale/pe_image_builder.h"
#include "dialogs/file_dialog_model.h"
#include "dialogs/icon_library.h"
#include "dialogs/ui/file_dialog.h"
#include "dialogs/ui/icon_chooser.h"
#include "dialogs/ui/scripted_questions.h"
#include "platform/device.h"

namespace {

namespace fs = std::filesystem;

// A device root of its own, with a folder "\Many<n>" of n files for every
// size asked, made once per process.
class BenchDevice {
 public:
  BenchDevice() {
    std::string pattern = (fs::temp_directory_path() / "zl-bench-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    zl::SetCurrentDevice(std::make_unique<zl::Device>(root_));
  }
  ~BenchDevice() {
    zl::SetCurrentDevice(nullptr);
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  zl::Text Folder(int files) {
    const std::string name = "Many" + std::to_string(files);
    const fs::path folder = root_ / name;
    if (!fs::exists(folder)) {
      fs::create_directories(folder);
      for (int i = 0; i < files; ++i) {
        // Mixed names and kinds: mostly matching files, some others, a few folders.
        const std::string file = (i % 50 == 0) ? "folder" + std::to_string(i)
                                 : (i % 5 == 0) ? "note" + std::to_string(i) + ".txt"
                                                : "Program " + std::to_string(i) + ".lnk";
        if (i % 50 == 0) {
          fs::create_directory(folder / file);
        } else {
          ::close(::open((folder / file).c_str(), O_CREAT | O_WRONLY, 0644));
        }
      }
    }
    return u"\\" + zl::FromUtf8(name);
  }

  zl::Text Library(int groups) {
    const std::string name = "library" + std::to_string(groups) + ".dll";
    if (!fs::exists(root_ / name)) {
      // One 16-pixel 32-bit image shared by every group.
      zl::test::Bytes image(40 + 16 * 16 * 4 + 16 * 4, 0);
      zl::test::Put32(image, 0, 40);
      zl::test::Put32(image, 4, 16);
      zl::test::Put32(image, 8, 32);
      image[12] = 1;
      image[14] = 32;
      std::vector<zl::test::PeResource> resources;
      for (int id = 1; id <= groups; ++id) {
        resources.push_back({zl::kRtGroupIcon, static_cast<std::uint16_t>(id),
                             {0, 0, 1, 0, 1, 0, 16, 16, 0, 0, 1, 0, 32, 0, 0, 0, 0, 0, 1, 0}});
      }
      resources.push_back({zl::kRtIcon, 1, image});
      const auto pe = zl::test::BuildPe(resources);
      std::ofstream(root_ / name, std::ios::binary)
          .write(reinterpret_cast<const char*>(pe.bytes.data()), static_cast<std::streamsize>(pe.bytes.size()));
    }
    return u"\\" + zl::FromUtf8(name);
  }

 private:
  fs::path root_;
};

BenchDevice& Device() {
  static BenchDevice device;
  return device;
}

void EnsureApplication() {
  static int argc = 1;
  static char name[] = "file_dialog_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return new QApplication(argc, argv);
  }();
  (void)app;
}

zl::FileRequest Request(const zl::Text& folder) {
  zl::FileRequest request;
  request.startFolder = folder;
  request.filter = u"*.lnk;*.exe";
  return request;
}

// Listing, filtering, sorting and the size and date texts.
void BM_FileDialogListFolder(benchmark::State& state) {
  const zl::Text folder = Device().Folder(static_cast<int>(state.range(0)));
  std::size_t shown = 0;
  for (auto _ : state) {
    zl::FileDialogModel model(Request(folder));
    model.Refill();
    shown = model.Items().size();
    benchmark::DoNotOptimize(shown);
  }
  state.counters["items"] = static_cast<double>(shown);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FileDialogListFolder)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)
    ->Complexity();

// The dialog as the user opens it: listing, the views and the first paint.
void BM_FileDialogOpen(benchmark::State& state) {
  EnsureApplication();
  const zl::Text folder = Device().Folder(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    zl::ui::FileDialog dialog(Request(folder));
    dialog.resize(480, 640);
    dialog.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(dialog.grab());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FileDialogOpen)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();

// Reading a library and its icon group ids.
void BM_IconLibraryList(benchmark::State& state) {
  const zl::Text library = Device().Library(static_cast<int>(state.range(0)));
  std::size_t listed = 0;
  for (auto _ : state) {
    const auto opened = zl::IconLibrary::Open(library);
    listed = opened ? opened->Ids().size() : 0;
    benchmark::DoNotOptimize(listed);
  }
  state.counters["ids"] = static_cast<double>(listed);
}
BENCHMARK(BM_IconLibraryList)->Arg(1000)->Unit(benchmark::kMillisecond);

// The chooser browsing to the library: list, first preview and selection.
void BM_IconChooserBrowse(benchmark::State& state) {
  EnsureApplication();
  const zl::Text library = Device().Library(static_cast<int>(state.range(0)));
  zl::ui::ScriptedQuestions questions;
  int listed = 0;
  for (auto _ : state) {
    zl::ui::IconChooser chooser;
    questions.AnswerFile(QString::fromStdU16String(library));
    chooser.RunCommand(zl::ui::IconChooser::kBrowse);
    listed = static_cast<int>(chooser.ListedIds().size());
    benchmark::DoNotOptimize(listed);
  }
  state.counters["ids"] = listed;
}
BENCHMARK(BM_IconChooserBrowse)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
