// Start-up: the command line, the device root seeded from the sample image,
// and the single instance through the window directory.
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QtTest>
#include <fstream>

#include "config/configuration.h"
#include "dialogs/editor_state.h"
#include "locale/program_settings.h"
#include "platform/device.h"
#include "platform/window_directory.h"
#include "shell/ui/main_window.h"
#include "shell/ui/startup.h"

using namespace zl;
using namespace zl::ui;

namespace fs = std::filesystem;

// Start-up tests; both temporary folders live as long as the fixture, so every test shares one
// runtime folder and one data folder.
class StartupTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir runtime_;
  // Given as XDG_DATA_HOME; the default device root is expected under it at zelmor/device, and the
  // refused-root test makes its paths here too.
  QTemporaryDir data_;

 private slots:
  void initTestCase() {
    // Set once, before the first test, so every later call that reads these variables sees the
    // temporary folders and not the user's own.
    qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8());
    qputenv("XDG_DATA_HOME", data_.path().toUtf8());
  }

  // Several tests give the device a root inside a local QTemporaryDir that is removed when the
  // test ends, so the current device is cleared to keep it from reaching the next test.
  void cleanup() { SetCurrentDevice(nullptr); }

  // Arguments are given without a program name; an empty expected root or program folder means
  // that option stays unset.
  void optionsComeFirstAndTheRestIsTheFile_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<QString>("commandLine");
    QTest::newRow("nothing") << QStringList{} << "" << "" << "";
    QTest::newRow("file only") << QStringList{"\\My Documents\\a.zcf"} << "" << ""
                               << "\\My Documents\\a.zcf";
    // Trace: --root takes /tmp/dev, --program-folder takes \Windows, and x.zcf, the first word
    // that is no option, becomes the command line.
    QTest::newRow("options then file")
        << QStringList{"--root", "/tmp/dev", "--program-folder", "\\Windows", "x.zcf"}
        << "/tmp/dev" << "\\Windows" << "x.zcf";
    QTest::newRow("option=value") << QStringList{"--root=/d"} << "/d" << "" << "";
    // Words after the options are joined with one blank, so a path split at its blank comes back
    // as "\Program Files\z.zcf".
    QTest::newRow("words joined as one line")
        << QStringList{"\\Program", "Files\\z.zcf"} << "" << "" << "\\Program Files\\z.zcf";
    QTest::newRow("quotes kept") << QStringList{"\"\\a.zcf\""} << "" << "" << "\"\\a.zcf\"";
    // Once a file word has been seen, later words that look like options are kept as text and not
    // parsed.
    QTest::newRow("options end at the file")
        << QStringList{"a.zcf", "--root", "/d"} << "" << "" << "a.zcf --root /d";
    // "--" ends the options, so the next word is the file even though it starts with dashes.
    QTest::newRow("double dash") << QStringList{"--", "--odd.zcf"} << "" << "" << "--odd.zcf";
    QTest::newRow("version flag") << QStringList{"--version", "a.zcf"} << "" << "" << "a.zcf";
  }

  void optionsComeFirstAndTheRestIsTheFile() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, root);
    QFETCH(QString, programFolder);
    QFETCH(QString, commandLine);
    QString error;
    auto options = ParseStartOptions(arguments, &error);
    QVERIFY2(options, qPrintable(error));
    // An unset option becomes a null QString, which QCOMPARE finds equal to the row's empty
    // string; an option set to empty never gets here, as it is refused.
    QCOMPARE(options->root ? QString::fromStdString(options->root->string()) : QString(), root);
    QCOMPARE(options->programFolder ? QString::fromStdU16String(*options->programFolder) : QString(),
             programFolder);
    QCOMPARE(QString::fromStdU16String(options->commandLine), commandLine);
  }

  void badCommandLinesAreRefused_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown") << QStringList{"--rot", "/d"} << "unknown option --rot";
    QTest::newRow("no value") << QStringList{"--root"} << "--root needs a value";
    QTest::newRow("empty value") << QStringList{"--program-folder="} << "--program-folder needs a value";
    // 260 characters, one more than the limit the message names.
    QTest::newRow("too long") << QStringList{QString(260, 'a')}
                              << "the file path is longer than 259 characters";
  }

  void badCommandLinesAreRefused() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QString error;
    // A refusal gives an empty result and fills the error with exactly the row's text.
    QVERIFY(!ParseStartOptions(arguments, &error));
    QCOMPARE(error, message);
  }

  // With no --root the root is XDG_DATA_HOME/zelmor/device, copied from the application folder's
  // data/device image while it is empty; a root that already holds files is later used as it is.
  void theDefaultRootIsSeededFromTheSampleDevice() {
    QTemporaryDir app;
    const fs::path image = fs::path(app.path().toStdString()) / "data" / "device";
    fs::create_directories(image / "Windows");
    std::ofstream(image / "Windows" / "marker.txt") << "sample";

    QString error;
    // StartOptions{} carries no root, so the default one is used; app.path() is the folder holding
    // data/device.
    QVERIFY2(SetUpDevice(StartOptions{}, app.path(), &error), qPrintable(error));
    const fs::path root = fs::path(data_.path().toStdString()) / "zelmor" / "device";
    // Root() reports the canonical form, so the expected path goes through weakly_canonical as
    // well.
    QCOMPARE(CurrentDevice().Root(), fs::weakly_canonical(root));
    // Device paths use backslashes and the lookup ignores case: \windows\MARKER.TXT finds the
    // copied Windows/marker.txt.
    QCOMPARE(CurrentDevice().FileKind(u"\\windows\\MARKER.TXT"), int(kFile));

    // A root that holds something is used as it is.
    fs::remove(image / "Windows" / "marker.txt");
    std::ofstream(image / "Windows" / "other.txt") << "sample";
    // data_ is the same folder as before, so the root already holds marker.txt from the first
    // call; other.txt is therefore not copied, and marker.txt stays although the image lost it.
    QVERIFY(SetUpDevice(StartOptions{}, app.path(), &error));
    QCOMPARE(CurrentDevice().FileKind(u"\\Windows\\other.txt"), int(kNothing));
    QCOMPARE(CurrentDevice().FileKind(u"\\Windows\\marker.txt"), int(kFile));
  }

  void aRootThatIsNoFolderIsRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("file");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << QStringLiteral("missing") << false << QStringLiteral("does not exist");
    QTest::newRow("a file") << QStringLiteral("plain") << true << QStringLiteral("is not a folder");
  }

  void aRootThatIsNoFolderIsRefused() {
    QFETCH(QString, name);
    QFETCH(bool, file);
    QFETCH(QString, reason);
    const fs::path path = fs::path(data_.path().toStdString()) / name.toStdString();
    // Only the "a file" row creates the path; the "missing" row leaves nothing there.
    if (file) std::ofstream(path) << "x";
    StartOptions options;
    options.root = path;
    QString error;
    QVERIFY(!SetUpDevice(options, data_.path(), &error));
    QVERIFY2(error.contains(reason) && error.contains(QString::fromStdString(path.string())), qPrintable(error));
  }

  void theProgramFolderOptionNamesTheProgramPath() {
    QTemporaryDir root;
    StartOptions options;
    options.root = root.path().toStdString();
    // The folder ends in a backslash, and the program path appends zlmcfg.exe without adding a
    // second one.
    options.programFolder = u"\\Windows\\";
    QString error;
    QVERIFY(SetUpDevice(options, root.path(), &error));
    QCOMPARE(CurrentDevice().ProgramPath(), Text(u"\\Windows\\zlmcfg.exe"));
  }

  // A file opened from the desktop arrives as a host path.
  void hostPathsBecomeDevicePaths_data() {
    QTest::addColumn<QString>("given");     // "@" stands for the root, "~" for outside it
    QTest::addColumn<QString>("expected");  // empty: refused
    QTest::newRow("device path") << "\\Program Files\\a.zcf" << "\\Program Files\\a.zcf";
    QTest::newRow("bare name") << "a.zcf" << "a.zcf";
    // A host path under the root loses the root prefix and has its slashes turned into
    // backslashes.
    QTest::newRow("inside") << "@/Program Files/Zelmor/zelmor.zcf"
                            << "\\Program Files\\Zelmor\\zelmor.zcf";
    QTest::newRow("blanks and dots") << "@/My Documents/./x y.zcf" << "\\My Documents\\x y.zcf";
    QTest::newRow("outside") << "~/a.zcf" << "";
    // ".." climbing out of the root is refused although the text begins with the root's path.
    QTest::newRow("up and out") << "@/../a.zcf" << "";
  }

  void hostPathsBecomeDevicePaths() {
    QFETCH(QString, given);
    QFETCH(QString, expected);
    QTemporaryDir root;
    QTemporaryDir outside;
    SetCurrentDevice(std::make_unique<Device>(root.path().toStdString()));
    // The placeholders are filled in place, so on refusal the line is compared with the host path
    // as actually given.
    given.replace('@', root.path()).replace('~', outside.path());
    Text line = given.toStdU16String();
    QString error;
    const bool taken = HostFileToDevicePath(line, &error);
    QCOMPARE(taken, !expected.isEmpty());
    if (taken) {
      QCOMPARE(QString::fromStdU16String(line), expected);
    } else {
      QVERIFY(error.contains("is not on the device"));
      QCOMPARE(QString::fromStdU16String(line), given);
    }
  }

  // Relative host paths resolve against the working folder, here root/sub: "../a.zcf" gives \a.zcf
  // and "./b.zcf" gives \sub\b.zcf.
  void relativeHostPathsCountFromTheWorkingFolder() {
    QTemporaryDir root;
    SetCurrentDevice(std::make_unique<Device>(root.path().toStdString()));
    fs::create_directories(fs::path(root.path().toStdString()) / "sub");
    const fs::path before = fs::current_path();
    fs::current_path(fs::path(root.path().toStdString()) / "sub");
    Text inside = u"../a.zcf";
    Text here = u"./b.zcf";
    QString error;
    const bool a = HostFileToDevicePath(inside, &error);
    const bool b = HostFileToDevicePath(here, &error);
    // Restored before any check, since a failed QVERIFY returns at once and would leave the
    // process in a folder that is removed with root.
    fs::current_path(before);
    QVERIFY(a && b);
    QCOMPARE(inside, Text(u"\\a.zcf"));
    QCOMPARE(here, Text(u"\\sub\\b.zcf"));
  }

  void aSecondStartHandsOverToTheFirst() {
    QTemporaryDir root;
    SetCurrentDevice(std::make_unique<Device>(root.path().toStdString()));
    Switches().notask = 1;
    // Nothing is registered yet, so there is no copy to hand over to and the call returns false.
    QVERIFY(!HandOverToRunningCopy());

    // Set before the window is built, as its registered record carries the current file as its
    // title.
    Editor().currentFile = u"\\first.zcf";
    auto first = std::make_unique<MainWindow>();
    QSignalSpy front(first.get(), &MainWindow::broughtToFront);
    auto directory = WindowDirectory::OpenDefault();
    QVERIFY(directory);
    auto found = directory->FindWindow(kMainWindowClass);
    QVERIFY(found);
    QCOMPARE(found->title, Text(u"\\first.zcf"));

    // The second start names another file; the first keeps its own.
    QVERIFY(HandOverToRunningCopy());
    // The first window learns of the hand-over through the event loop, so the spy is polled.
    QTRY_COMPARE(front.count(), 1);
    QCOMPARE(first->windowTitle(), QStringLiteral("\\first.zcf"));
    QCOMPARE(Editor().currentFile, Text(u"\\first.zcf"));

    // Once the first copy has closed, a start no longer finds it.
    first.reset();
    // Destroying the window removes its record, so the next start has nothing to find.
    QVERIFY(!HandOverToRunningCopy());
    QVERIFY(!directory->FindWindow(kMainWindowClass));
  }

  // A copy that ended without unregistering (killed) leaves a record in
  // front; the hand-over drops it and reaches the copy that runs.
  void aStaleRecordDoesNotHideTheRunningCopy() {
    QTemporaryDir root;
    SetCurrentDevice(std::make_unique<Device>(root.path().toStdString()));
    Switches().notask = 1;
    auto running = std::make_unique<MainWindow>();
    QSignalSpy front(running.get(), &MainWindow::broughtToFront);

    // The child registers a window and ends with _exit, which runs no destructors, so its record
    // stays behind as a killed copy's would; the child never returns into the test runner.
    const pid_t child = fork();
    if (child == 0) {
      auto directory = WindowDirectory::OpenDefault();
      auto window = directory ? directory->Register(kMainWindowClass, u"stale", true) : nullptr;
      _exit(window ? 0 : 1);  // leaves without unregistering
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    // Status 0 shows the child's registration succeeded, so the stale record really exists.
    QCOMPARE(WEXITSTATUS(status), 0);

    QVERIFY(HandOverToRunningCopy());
    QTRY_COMPARE(front.count(), 1);
    running.reset();
    // With the running copy gone, the stale record alone does not make the hand-over succeed.
    QVERIFY(!HandOverToRunningCopy());
  }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
