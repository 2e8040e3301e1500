// Start-up time of the editor beside a bare Qt Widgets window: each
// iteration starts the program as a new process and measures from just
// before the process is spawned to the moment its main window is first
// exposed on the screen (the program prints CLOCK_MONOTONIC then and quits;
// zlmcfg does so with ZLMCFG_QUIT_AFTER_SHOW set). The bare window is this
// same program started with --bare-window. Needs a display: run it through
// bench/startup_bench.sh, which starts Xvfb when there is none.
//
// Environment: ZLMCFG names the editor (default: ../zlmcfg beside this
// program's folder); ZL_BENCH_DEVICE names the device image it runs on
// (default: ../data/device, the staged sample device, copied first).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// --bare-window: a plain Qt Widgets window of the editor's size, reporting
// its first expose the way zlmcfg does.
class ReportShown : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = qobject_cast<QWindow*>(watched);
    if (event->type() == QEvent::Expose && window && window->isExposed()) {
      std::printf("shown %lld\n", MonotonicNs());
      std::fflush(stdout);
      window->removeEventFilter(this);
      QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }
    return false;
  }
};

int RunBareWindow(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(480, 640);
  window.winId();
  ReportShown report;
  window.windowHandle()->installEventFilter(&report);
  window.show();
  return app.exec();
}

struct Setup {
  fs::path self;
  fs::path zlmcfg;
  fs::path device;   // a private copy of the device image
  fs::path runtime;  // a private window directory, so no running editor interferes
};

Setup& TheSetup() {
  static Setup setup;
  return setup;
}

// Runs `argv` with `env` added; returns the seconds from spawn to shown, or
// a negative value when the program never reported it.
double TimeToShown(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
  std::vector<std::string> envStrings = extraEnv;
  for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
  std::vector<char*> env;
  for (auto& s : envStrings) env.push_back(s.data());
  env.push_back(nullptr);
  std::vector<std::string> argStrings = args;
  std::vector<char*> argv;
  for (auto& s : argStrings) argv.push_back(s.data());
  argv.push_back(nullptr);

  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const long long start = MonotonicNs();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return -1;
  }
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  long long shown = 0;
  const std::size_t at = text.find("shown ");
  if (at == std::string::npos) return -1;
  shown = std::atoll(text.c_str() + at + 6);
  return static_cast<double>(shown - start) / 1e9;
}

double totals[2];
int counts[2];

void Measure(benchmark::State& state, int which, const std::vector<std::string>& args,
             const std::vector<std::string>& env) {
  for (auto _ : state) {
    const double seconds = TimeToShown(args, env);
    if (seconds < 0) {
      state.SkipWithError("the program did not report its window as shown");
      return;
    }
    state.SetIterationTime(seconds);
    totals[which] += seconds;
    ++counts[which];
  }
}

void BM_BareQtWindow(benchmark::State& state) {
  Measure(state, 0, {TheSetup().self.string(), "--bare-window"},
          {"XDG_RUNTIME_DIR=" + TheSetup().runtime.string()});
}

void BM_Zlmcfg(benchmark::State& state) {
  const Setup& s = TheSetup();
  Measure(state, 1, {s.zlmcfg.string(), "--root", s.device.string()},
          {"ZLMCFG_QUIT_AFTER_SHOW=1", "XDG_RUNTIME_DIR=" + s.runtime.string()});
}

BENCHMARK(BM_BareQtWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Zlmcfg)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--bare-window") return RunBareWindow(argc, argv);

  Setup& s = TheSetup();
  s.self = fs::canonical("/proc/self/exe");
  const fs::path build = s.self.parent_path().parent_path();
  const char* zlmcfg = std::getenv("ZLMCFG");
  s.zlmcfg = zlmcfg ? fs::path(zlmcfg) : build / "zlmcfg";
  const char* image = std::getenv("ZL_BENCH_DEVICE");
  const fs::path source = image ? fs::path(image) : build / "data" / "device";
  char pattern[] = "/tmp/zl-startup-bench-XXXXXX";
  const char* work = mkdtemp(pattern);
  if (!work || !fs::exists(s.zlmcfg) || !fs::is_directory(source)) {
    std::fprintf(stderr, "startup_bench: needs %s and the device image %s\n", s.zlmcfg.c_str(),
                 source.c_str());
    return 1;
  }
  s.device = fs::path(work) / "device";
  s.runtime = fs::path(work) / "runtime";
  fs::copy(source, s.device, fs::copy_options::recursive);
  fs::create_directories(s.runtime);
  fs::permissions(s.runtime, fs::perms::owner_all);

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (counts[0] > 0 && counts[1] > 0) {
    const double bare = totals[0] / counts[0] * 1000;
    const double editor = totals[1] / counts[1] * 1000;
    std::printf("\nprocess start to main window shown (mean): bare Qt window %.1f ms, zlmcfg %.1f ms, "
                "ratio %.2f\n", bare, editor, editor / bare);
  }
  std::error_code ec;
  fs::remove_all(work, ec);
  return 0;
}
