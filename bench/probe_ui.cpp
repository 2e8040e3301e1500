// The windows of the benchmarks, for bench/run-benchmarks.py.
//
//   probe_ui window            the start-up floor: a QMainWindow with a menu
//                              bar and one text label, shown
//   probe_ui bare              a bare QWidget window, shown
//   probe_ui dialog ROOT DEVPATH
//                              the file dialog opened on a device folder and
//                              painted, in an application that has already
//                              drawn text (prints "ns N" of the dialog alone;
//                              under callgrind with --collect-atstart=no only
//                              the dialog is counted)
//   probe_ui move ROOT NAME    the menu editor with the menu NAME of the
//                              device ROOT shown: ten moves of a row in the
//                              middle, Down, Up and drags by three rows, each
//                              with the repaint it causes (the measured part)
//   probe_ui choose ROOT NAME  the menu editor shown, then NAME chosen in its
//                              name box until its rows are painted (measured)
//   probe_ui live ROOT         a committed change in the settings editor
//                              reaching the live preview's picture, 20 times
//                              (the measured part): the editor's side (the
//                              configuration compared with what the preview
//                              shows and written to the preview's file) and
//                              the preview's (the file read again on the
//                              notice, the device screen repainted)
//   probe_ui repaint ROOT      its floor: the same preview repainted 20 times,
//                              without the editor
//   probe_ui textpng W H OUT LINE...
//                              the floor of the menu program's picture: the
//                              text lines drawn offscreen into a W x H image,
//                              one under another, saved as the PNG OUT
//
// The windows report their first expose as zlmcfg does with
// ZLMCFG_QUIT_AFTER_SHOW: "shown N" (CLOCK_MONOTONIC in nanoseconds), then
// they stay that many milliseconds (the variable's value, 0 when empty) and
// quit.
#include <valgrind/callgrind.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "config/config_reader.h"
#include "config/configuration.h"
#include "dialogs/editor_state.h"
#include "dialogs/ui/file_dialog.h"
#include "menus/handoff.h"
#include "menus/ui/menu_editor.h"
#include "menus/ui/menu_item_list.h"
#include "platform/device.h"
#include "platform/window_directory.h"
#include "shell/ui/live_preview.h"
#include "zelmor/request.h"
#include "zelmor/ui/device_fonts.h"
#include "zelmor/ui/zelmor_window.h"

namespace {

long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

class ReportShown : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = qobject_cast<QWindow*>(watched);
    if (event->type() == QEvent::Expose && window && window->isExposed()) {
      // Under callgrind started collecting, the count ends here: the
      // start-up up to the first shown window, without the quitting.
      CALLGRIND_TOGGLE_COLLECT;
      std::printf("shown %lld\n", MonotonicNs());
      std::fflush(stdout);
      window->removeEventFilter(this);
      const int linger = qEnvironmentVariableIntValue("ZLMCFG_QUIT_AFTER_SHOW");
      QTimer::singleShot(linger, qApp, &QCoreApplication::quit);
    }
    return false;
  }
};

int ShowAndRun(QApplication& app, QWidget& window) {
  window.resize(480, 640);
  window.winId();
  ReportShown report;
  window.windowHandle()->installEventFilter(&report);
  window.show();
  return app.exec();
}

int RunDialog(const char* root, const char* folder) {
  zl::SetCurrentDevice(std::make_unique<zl::Device>(root));
  QLabel warm(QStringLiteral("Zelmor"));
  warm.grab();
  zl::FileRequest request;
  request.startFolder = zl::FromUtf8(folder);
  request.filter = u"*.lnk;*.exe";
  const long long start = MonotonicNs();
  CALLGRIND_TOGGLE_COLLECT;
  {
    zl::ui::FileDialog dialog(request);
    dialog.resize(480, 640);
    dialog.show();
    QApplication::processEvents();
    dialog.grab();
  }
  CALLGRIND_TOGGLE_COLLECT;
  std::printf("ns %lld\n", MonotonicNs() - start);
  return 0;
}

// The menu editor shown on a device, with nothing chosen yet.
std::unique_ptr<zl::ui::MenuEditor> ShownMenuEditor(const char* root) {
  zl::SetCurrentDevice(std::make_unique<zl::Device>(root));
  zl::Editor().dpiX = zl::Editor().dpiY = 96;
  auto editor = std::make_unique<zl::ui::MenuEditor>();
  editor->resize(480, 640);
  editor->show();
  QApplication::processEvents();
  editor->grab();
  return editor;
}

bool Choose(zl::ui::MenuEditor& editor, const char* name) {
  const int index = editor.NameBox()->findText(QString::fromUtf8(name));
  if (index < 0) return false;
  editor.NameBox()->setCurrentIndex(index);
  QApplication::processEvents();  // the load it posts, and the paint
  return true;
}

template <typename Work>
int MeasureUi(Work work) {
  const long long start = MonotonicNs();
  CALLGRIND_TOGGLE_COLLECT;
  work();
  CALLGRIND_TOGGLE_COLLECT;
  std::printf("ns %lld\n", MonotonicNs() - start);
  return 0;
}

int RunMoves(const char* root, const char* name) {
  auto editor = ShownMenuEditor(root);
  if (!Choose(*editor, name)) return 1;
  const int middle = editor->List()->topLevelItemCount() / 2;
  editor->SelectRow(static_cast<std::size_t>(middle));
  // The row in the middle of the view, as on 20 items, where every row is
  // in sight: a move that takes the row out of sight scrolls the view,
  // which costs the same on any number of items but never happens on 20.
  editor->List()->scrollTo(editor->List()->currentIndex(), QAbstractItemView::PositionAtCenter);
  QApplication::processEvents();
  return MeasureUi([&] {
    for (int i = 0; i < 10; ++i) {
      switch (i % 4) {
        case 0: editor->RunCommand(zl::ui::MenuEditor::kDown); break;
        case 1: editor->RunCommand(zl::ui::MenuEditor::kUp); break;
        case 2: emit editor->List()->rowDropped(middle, middle + 3); break;
        default: emit editor->List()->rowDropped(middle + 3, middle); break;
      }
      QApplication::processEvents();
    }
  });
}

int RunChoose(const char* root, const char* name) {
  auto editor = ShownMenuEditor(root);
  bool chosen = false;
  // The load the choice posts and the paint of the rows it shows both
  // run in Choose's round of events.
  MeasureUi([&] { chosen = Choose(*editor, name); });
  return chosen ? 0 : 1;
}

int RunLivePreview(const char* root, bool withEditor) {
  zl::SetCurrentDevice(std::make_unique<zl::Device>(root));
  zl::zelmor::ui::AddDeviceFonts();
  zl::LoadConfiguration(zl::Config());
  // The preview's file stands in the window directory's folder, as the
  // editor's does.
  const auto directory = zl::WindowDirectory::OpenDefault();
  if (!directory) return 1;
  const std::filesystem::path file = directory->Folder() / "live.zcf";
  zl::Text shown;
  if (!zl::ui::WriteWhenChanged(zl::Config(), file, shown)) return 1;
  // The preview as the editor opens it: the main menu open.
  zl::zelmor::ui::ZelmorWindow preview(std::nullopt, 1.0);
  preview.Program().SetLiveFile(file);
  zl::zelmor::Request request;
  request.display = true;
  preview.Apply(request);
  preview.View()->grab();  // fonts and pictures read once
  constexpr int kChanges = 20;
  bool written = true;
  MeasureUi([&] {
    for (int i = 0; i < kChanges; ++i) {
      zl::Config().wnColor = static_cast<zl::Colour>(0x000000C8 + i);  // a committed row
      if (withEditor) {
        written = zl::ui::WriteWhenChanged(zl::Config(), file, shown) && written;
        preview.Handle({zl::handoff::kLiveChanged, 0, 0});
      }
      preview.View()->grab();
    }
  });
  std::filesystem::remove(file);
  return written && preview.Reloads() == (withEditor ? kChanges : 0) ? 0 : 1;
}

int DrawTextPng(int width, int height, const char* out, char** lines, int count) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setPen(Qt::black);
    const int step = painter.fontMetrics().height() + 4;
    for (int i = 0; i < count; ++i) {
      painter.drawText(QRect(4, 4 + i * step, width - 8, step), Qt::AlignVCenter, QString::fromUtf8(lines[i]));
    }
  }
  return image.save(QString::fromUtf8(out), "PNG") ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "window") {
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("File"));
    window.setCentralWidget(new QLabel(QStringLiteral("Zelmor")));
    return ShowAndRun(app, window);
  }
  if (mode == "bare") {
    QWidget window;
    return ShowAndRun(app, window);
  }
  if (mode == "dialog" && argc == 4) return RunDialog(argv[2], argv[3]);
  if (mode == "textpng" && argc >= 5) return DrawTextPng(std::atoi(argv[2]), std::atoi(argv[3]), argv[4], argv + 5, argc - 5);
  if (mode == "move" && argc == 4) return RunMoves(argv[2], argv[3]);
  if (mode == "choose" && argc == 4) return RunChoose(argv[2], argv[3]);
  if ((mode == "live" || mode == "repaint") && argc == 3) return RunLivePreview(argv[2], mode == "live");
  std::fprintf(stderr,
               "usage: probe_ui window|bare|dialog ROOT DEVPATH|move ROOT NAME|choose ROOT NAME|live ROOT|"
               "repaint ROOT|textpng W H OUT LINE...\n");
  return 2;
}
