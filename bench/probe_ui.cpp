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
//
// The windows report their first expose as zlmcfg does with
// ZLMCFG_QUIT_AFTER_SHOW: "shown N" (CLOCK_MONOTONIC in nanoseconds), then
// they stay that many milliseconds (the variable's value, 0 when empty) and
// quit.
#include <valgrind/callgrind.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "dialogs/ui/file_dialog.h"
#include "platform/device.h"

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
  std::fprintf(stderr, "usage: probe_ui window|bare|dialog ROOT DEVPATH\n");
  return 2;
}
