// The file commands of the main window on a temporary device, every
// question answered through the seam: what each command asks, with which
// caption, buttons and icon, what it writes (configuration file, CmdLine),
// the title, and the reload notices a "Zelmor" window receives, in this
// process and in another one.
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <fstream>

#include "config/config_reader.h"
#include "config/configuration.h"
#include "dialogs/editor_state.h"
#include "dialogs/ui/scripted_questions.h"
#include "locale/program_settings.h"
#include "locale/registry_ops.h"
#include "menus/handoff.h"
#include "platform/device.h"
#include "platform/files.h"
#include "settings/settings_pages.h"
#include "settings/ui/property_list.h"
#include "shell/ui/file_commands.h"
#include "shell/ui/main_window.h"
#include "test_support.h"

using namespace zl;
using namespace zl::ui;

namespace fs = std::filesystem;

namespace {

const Text kProgramFolder = u"\\Program Files\\Zelmor";
const Text kConfig = u"\\Program Files\\Zelmor\\zelmor.zcf";
const Text kOther = u"\\Program Files\\Zelmor\\other.zcf";

QString Q(const Text& text) { return QString::fromStdU16String(text); }

std::optional<Text> CmdLine() {
  Text value;
  if (!RegGetString(Hive::CurrentUser, u"Software\\qv\\zelmor", u"CmdLine", value, 1024)) return std::nullopt;
  return value;
}

// A message box as the commands show it.
struct Box {
  QString caption;
  QString text;
  unsigned buttons;
  unsigned icon;
};

}  // namespace

class FileCommandsTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir runtime_;
  std::unique_ptr<test::TempDevice> device_;
  std::unique_ptr<ScriptedQuestions> questions_;
  std::unique_ptr<RegisteredWindow> zelmor_;  // the menu program's window

  fs::path Host(const Text& devicePath) { return *CurrentDevice().HostPath(devicePath); }

  std::string Read(const Text& devicePath) { return ReadFileBytes(Host(devicePath)).value_or("<none>"); }
  bool Exists(const Text& devicePath) { return fs::exists(Host(devicePath)); }

  // The font size a configuration file holds, as the reader sees it.
  int FontSizeIn(const Text& devicePath) {
    Configuration read = DefaultConfiguration();
    LoadConfigurationText(read, Read(devicePath));
    return read.fontSize;
  }

  // Reload notices the menu program's window got since the last look.
  int Notices() {
    int count = 0;
    for (const WindowMessage& m : zelmor_->ReadMessages()) {
      if (m.number == handoff::kReloadNotice && m.wParam == 0 && m.lParam == 0) ++count;
    }
    return count;
  }

  void ExpectBoxes(const QList<Box>& expected) {
    QList<AskedQuestion> boxes;
    for (const AskedQuestion& q : questions_->Asked()) {
      if (q.kind == QuestionKind::Message) boxes << q;
    }
    QCOMPARE(boxes.size(), expected.size());
    for (int i = 0; i < boxes.size(); ++i) {
      QCOMPARE(boxes[i].caption, expected[i].caption);
      QCOMPARE(boxes[i].text, expected[i].text);
      QCOMPARE(boxes[i].buttons, expected[i].buttons);
      QCOMPARE(boxes[i].icon, expected[i].icon);
    }
  }

  int FileQuestions() {
    int count = 0;
    for (const AskedQuestion& q : questions_->Asked()) count += q.kind == QuestionKind::File;
    return count;
  }

  static Box MakeDefault(const Text& path) {
    return {QString(), Q(u"Make as default configuration " + path + u"?"), kYesNo, kIconNone};
  }
  static Box Overwrite(const Text& path) {
    return {QStringLiteral("ZelmorCfg"), Q(u"File " + path + u" exist. Qverwrite?"), kYesNo, kIconWarning};
  }
  static Box CannotSave(const Text& path, const QString& reason) {
    return {QString(), Q(u"Can't save " + path + u"!\n") + reason, kOk, kIconError};
  }
  static Box SaveQuestion() { return {QString(), QStringLiteral("Save configuration?"), kYesNoCancel, kIconQuestion}; }

 private slots:
  void initTestCase() { qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8()); }

  void init() {
    device_ = std::make_unique<test::TempDevice>();
    test::ResetEditorState();
    questions_ = std::make_unique<ScriptedQuestions>();
    zelmor_ = WindowDirectory::OpenDefault()->Register(handoff::kMenuProgramClass, u"Zelmor", true);
    QVERIFY(zelmor_);
  }

  void cleanup() {
    QVERIFY2(questions_->Unexpected().isEmpty(), qPrintable(questions_->Unexpected().join("; ")));
    QCOMPARE(questions_->Pending(), std::size_t{0});
    questions_.reset();
    zelmor_.reset();
    device_.reset();
  }

  // Open: the chooser's request, the new file in every row, the title, the
  // default question, CmdLine and the notice on Yes only.
  void open_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("made default") << int(kAnswerYes);
    QTest::newRow("not made default") << int(kAnswerNo);
  }

  void open() {
    QFETCH(int, answer);
    device_->Write(kOther, "#FontSize 14\r\n#Background \\My Documents\\sky.bmp\r\n");
    Editor().currentFile = kConfig;
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The row bound on the Menu page holds the old background in its editor;
    // Open must not commit it into the new configuration.
    PropertyList& list = *window.Properties();
    list.ShowPage(PagePosition(kMenuPage, 5));
    list.Panel().BindRow(&list.Rows()[1]);
    QVERIFY(list.Panel().TextBox()->isVisible());

    questions_->AnswerFile(Q(kOther));
    questions_->AnswerMessage(answer);
    window.Command(kCmdOpen);

    const AskedQuestion& chooser = questions_->Asked().first();
    QCOMPARE(chooser.kind, QuestionKind::File);
    QVERIFY(!chooser.request.folderChoice);
    QVERIFY(chooser.request.mustExist);
    QVERIFY(chooser.request.fixedFolder);
    QCOMPARE(chooser.request.startFolder, kProgramFolder);
    QCOMPARE(chooser.request.filter, Text(u"*.zcf"));
    ExpectBoxes({MakeDefault(kOther)});

    QCOMPARE(Editor().currentFile, kOther);
    QCOMPARE(window.windowTitle(), Q(kOther));
    QCOMPARE(Config().fontSize, 14);
    QCOMPARE(Config().background, Text(u"\\My Documents\\sky.bmp"));
    QCOMPARE(list.CurrentPage(), 0);
    QVERIFY(list.isVisible() && list.isEnabled());
    QVERIFY(!list.Panel().BoundRow());
    if (answer == kAnswerYes) {
      QCOMPARE(CmdLine(), std::optional<Text>(u"#config(" + kOther + u")"));
      QCOMPARE(Notices(), 1);
    } else {
      QCOMPARE(CmdLine(), std::nullopt);
      QCOMPARE(Notices(), 0);
    }
  }

  void openCancelledChangesNothing() {
    device_->Write(kConfig, "#FontSize 12\r\n");
    Editor().currentFile = kConfig;
    MainWindow window;
    questions_->CancelFile();
    window.Command(kCmdOpen);
    QCOMPARE(Editor().currentFile, kConfig);
    QCOMPARE(Config().fontSize, 12);
    QCOMPARE(questions_->Asked().size(), 1);
    QCOMPARE(Notices(), 0);
  }

  // Save writes the file Save finds, or turns into Save as.
  void save_data() {
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("written");  // empty: Save as runs
    QTest::newRow("full path") << Q(kConfig) << Q(kConfig);
    QTest::newRow("bare name in the program folder") << "ZELMOR.zcf" << Q(kProgramFolder + u"\\ZELMOR.zcf");
    QTest::newRow("bare name found nowhere") << "nowhere.zcf" << QString();
    QTest::newRow("no file") << QString() << QString();
    QTest::newRow("quoted path") << Q(u"\"" + kConfig + u"\"") << QString();
  }

  void save() {
    QFETCH(QString, current);
    QFETCH(QString, written);
    device_->Write(kConfig, "#FontSize 12\r\n");
    Editor().currentFile = current.toStdU16String();
    MainWindow window;
    Config().fontSize = 20;
    if (written.isEmpty()) questions_->CancelFile();
    window.Command(kCmdSave);
    if (written.isEmpty()) {
      QCOMPARE(FileQuestions(), 1);
      QVERIFY(questions_->Asked().first().request.startFolder == kProgramFolder);
      QVERIFY(!questions_->Asked().first().request.mustExist);
      QCOMPARE(FontSizeIn(kConfig), 12);
      QCOMPARE(Notices(), 0);
    } else {
      QVERIFY(questions_->Asked().isEmpty());
      QCOMPARE(FontSizeIn(written.toStdU16String()), 20);
      QCOMPARE(Notices(), 1);
    }
    // Save never changes the current file path.
    QCOMPARE(Editor().currentFile, current.toStdU16String());
    QCOMPARE(window.windowTitle(), current);
  }

  // Save as: the name as stored, the overwrite question, the default
  // question, the notice and the title.
  void saveAs_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("no extension") << Q(kProgramFolder + u"\\new") << Q(kProgramFolder + u"\\new.zcf");
    QTest::newRow("upper-case extension") << Q(kProgramFolder + u"\\NEW.ZCF") << Q(kProgramFolder + u"\\NEW.ZCF");
    QTest::newRow(".zcf inside the name") << Q(kProgramFolder + u"\\a.zcf.old") << Q(kProgramFolder + u"\\a.zcf.old");
  }

  void saveAs() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    Editor().currentFile = kConfig;
    MainWindow window;
    Config().fontSize = 18;
    questions_->AnswerFile(typed);
    questions_->AnswerMessage(kAnswerNo);  // not the default
    window.Command(kCmdSaveAs);
    ExpectBoxes({MakeDefault(stored.toStdU16String())});
    QVERIFY(!questions_->Asked().first().request.mustExist);
    QCOMPARE(FontSizeIn(stored.toStdU16String()), 18);
    QCOMPARE(Editor().currentFile, stored.toStdU16String());
    QCOMPARE(window.windowTitle(), stored);
    QCOMPARE(CmdLine(), std::nullopt);
    QCOMPARE(Notices(), 1);  // whatever the answer
  }

  void saveAsOverAnExistingFile_data() {
    QTest::addColumn<int>("overwrite");
    QTest::newRow("yes") << int(kAnswerYes);
    QTest::newRow("no") << int(kAnswerNo);
  }

  void saveAsOverAnExistingFile() {
    QFETCH(int, overwrite);
    device_->Write(kOther, "#FontSize 12\r\n");
    Editor().currentFile = kConfig;
    MainWindow window;
    window.setWindowTitle("changed");
    Config().fontSize = 18;
    questions_->AnswerFile(Q(kOther));
    questions_->AnswerMessage(overwrite);
    if (overwrite == kAnswerYes) questions_->AnswerMessage(kAnswerYes);  // made default
    window.Command(kCmdSaveAs);
    if (overwrite == kAnswerYes) {
      ExpectBoxes({Overwrite(kOther), MakeDefault(kOther)});
      QCOMPARE(FontSizeIn(kOther), 18);
      QCOMPARE(Editor().currentFile, kOther);
      QCOMPARE(CmdLine(), std::optional<Text>(u"#config(" + kOther + u")"));
      QCOMPARE(Notices(), 1);
    } else {
      ExpectBoxes({Overwrite(kOther)});
      QCOMPARE(FontSizeIn(kOther), 12);
      QCOMPARE(Editor().currentFile, kConfig);
      QCOMPARE(CmdLine(), std::nullopt);
      QCOMPARE(Notices(), 0);
    }
    QCOMPARE(window.windowTitle(), Q(Editor().currentFile));
  }

  // A Save as whose write fails changes nothing: no default question, the
  // current file and the title stay, no notice; one message says why.
  void saveAsFailedWriteChangesNothing_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("existing");  // a read-only file, overwritten on Yes
    QTest::addColumn<QString>("reason");
    QTest::newRow("read-only target") << Q(kOther) << Q(kOther) << true << "The file is read-only.";
    QTest::newRow("folder missing") << Q(kProgramFolder + u"\\gone\\new") << Q(kProgramFolder + u"\\gone\\new.zcf")
                                    << false << "The folder does not exist.";
  }

  void saveAsFailedWriteChangesNothing() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(bool, existing);
    QFETCH(QString, reason);
    if (existing) {
      device_->Write(kOther, "#FontSize 12\r\n");
      fs::permissions(Host(kOther), fs::perms::owner_read);
    }
    Editor().currentFile = kConfig;
    MainWindow window;
    window.setWindowTitle(Q(kConfig));
    Config().fontSize = 18;
    questions_->AnswerFile(typed);
    if (existing) questions_->AnswerMessage(kAnswerYes);  // overwrite
    questions_->AnswerMessage(kAnswerOk);
    window.Command(kCmdSaveAs);
    QList<Box> boxes;
    if (existing) boxes << Overwrite(kOther);
    ExpectBoxes(boxes << CannotSave(stored.toStdU16String(), reason));
    QCOMPARE(Editor().currentFile, kConfig);
    QCOMPARE(window.windowTitle(), Q(kConfig));
    QCOMPARE(CmdLine(), std::nullopt);
    QCOMPARE(Notices(), 0);
    QCOMPARE(Config().fontSize, 18);
    if (existing) QCOMPARE(Read(kOther), std::string("#FontSize 12\r\n"));
  }

  void saveAsCancelledResetsTheTitle() {
    Editor().currentFile = kConfig;
    MainWindow window;
    window.setWindowTitle("changed");
    questions_->CancelFile();
    window.Command(kCmdSaveAs);
    QCOMPARE(window.windowTitle(), Q(kConfig));
    QVERIFY(!Exists(kConfig));
    QCOMPARE(Notices(), 0);
  }

  // Set as default and Restore default: the question, CmdLine, the
  // information box, and the notice after Set as default only.
  void defaults_data() {
    QTest::addColumn<unsigned>("command");
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("information");  // empty: none
    QTest::addColumn<QString>("cmdLine");      // "-": not written
    QTest::addColumn<int>("notices");
    QTest::newRow("set") << unsigned(kCmdSetAsDefault) << Q(kOther) << int(kAnswerYes)
                         << Q(u"Make as default configuration " + kOther + u"?")
                         << Q(u"Now " + kOther + u" is default config file.") << Q(u"#config(" + kOther + u")")
                         << 1;
    QTest::newRow("set with no file") << unsigned(kCmdSetAsDefault) << QString() << int(kAnswerYes)
                                      << "Make as default configuration ?" << "Now  is default config file."
                                      << "#config()" << 1;
    QTest::newRow("set answered no") << unsigned(kCmdSetAsDefault) << Q(kOther) << int(kAnswerNo)
                                     << Q(u"Make as default configuration " + kOther + u"?") << QString() << "-"
                                     << 0;
    QTest::newRow("restore") << unsigned(kCmdRestoreDefault) << Q(kOther) << int(kAnswerYes)
                             << "Make as default configuration zelmor.zcf?"
                             << "Now default for Zelmor is zelmor.zcf file." << QString() << 0;
    QTest::newRow("restore answered no") << unsigned(kCmdRestoreDefault) << Q(kOther) << int(kAnswerNo)
                                         << "Make as default configuration zelmor.zcf?" << QString() << "-" << 0;
  }

  void defaults() {
    QFETCH(unsigned, command);
    QFETCH(QString, current);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(QString, information);
    QFETCH(QString, cmdLine);
    QFETCH(int, notices);
    Editor().currentFile = current.toStdU16String();
    MainWindow window;
    questions_->AnswerMessage(answer);
    if (!information.isEmpty()) questions_->AnswerMessage(kAnswerOk);
    window.Command(command);
    QList<Box> boxes = {{QStringLiteral("Are you sure?"), question, kYesNo, kIconNone}};
    if (!information.isEmpty()) boxes << Box{QStringLiteral("ZelmorCfg"), information, kOk, kIconInformation};
    ExpectBoxes(boxes);
    if (cmdLine == "-") {
      QCOMPARE(CmdLine(), std::nullopt);
    } else {
      QCOMPARE(CmdLine(), std::optional<Text>(cmdLine.toStdU16String()));
    }
    QCOMPARE(Notices(), notices);
    QVERIFY(!Exists(kOther));  // neither writes the configuration
  }

  // Configuration as text file: nothing without a path; otherwise the save,
  // the notice and the text editor on the saved file.
  void configurationAsTextFile_data() {
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("chosen");  // for Save as; empty: not asked, "-": cancelled
    QTest::addColumn<QString>("shown");   // empty: the editor is not started
    QTest::newRow("no file") << QString() << QString() << QString();
    QTest::newRow("existing file") << Q(kConfig) << QString() << Q(kConfig);
    QTest::newRow("bare name") << "zelmor.zcf" << QString() << Q(kConfig);
    QTest::newRow("new file") << "new.zcf" << Q(kOther) << Q(kOther);
    QTest::newRow("save as cancelled") << "new.zcf" << "-" << QString();
  }

  void configurationAsTextFile() {
    QFETCH(QString, current);
    QFETCH(QString, chosen);
    QFETCH(QString, shown);
    const fs::path record = fs::path(device_->Root().string() + "-editor.txt");
    const fs::path script = fs::path(device_->Root().string() + "-editor.sh");
    std::ofstream(script) << "#!/bin/sh\necho \"$1\" > '" << record.string() << ".tmp'\nmv '" << record.string()
                          << ".tmp' '" << record.string() << "'\n";
    fs::permissions(script, fs::perms::owner_all);
    qputenv("VISUAL", QByteArray::fromStdString(script.string()));
    device_->Write(kConfig, "#FontSize 12\r\n");
    Editor().currentFile = current.toStdU16String();
    MainWindow window;
    Config().fontSize = 16;
    if (chosen == "-") questions_->CancelFile();
    if (!chosen.isEmpty() && chosen != "-") {
      questions_->AnswerFile(chosen);
      questions_->AnswerMessage(kAnswerNo);
    }
    window.Command(kCmdConfigurationAsText);
    qunsetenv("VISUAL");
    QCOMPARE(FileQuestions(), chosen.isEmpty() ? 0 : 1);
    if (shown.isEmpty()) {
      QCOMPARE(FontSizeIn(kConfig), 12);
      QCOMPARE(Notices(), 0);
      QTest::qWait(300);
      QVERIFY(!fs::exists(record));
      if (current.isEmpty()) QVERIFY(questions_->Asked().isEmpty());
    } else {
      QCOMPARE(FontSizeIn(shown.toStdU16String()), 16);
      QCOMPARE(Notices(), 1);
      QTRY_VERIFY(fs::exists(record));
      QCOMPARE(ReadFileBytes(record), Host(shown.toStdU16String()).string() + "\n");
    }
    fs::remove(record);
    fs::remove(script);
  }

  // Exit: Cancel stays; No closes without saving; Yes saves and closes, or
  // stays open when the save did not happen, so that nothing is lost.
  void exit_data() {
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveAsCancelled");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("storedSize");
    QTest::newRow("cancel") << Q(kConfig) << int(kAnswerCancel) << false << false << false << 12;
    QTest::newRow("no") << Q(kConfig) << int(kAnswerNo) << false << false << true << 12;
    QTest::newRow("yes") << Q(kConfig) << int(kAnswerYes) << false << false << true << 16;
    QTest::newRow("yes, save as cancelled") << "new.zcf" << int(kAnswerYes) << true << false << false << 12;
    QTest::newRow("yes, read-only file") << Q(kConfig) << int(kAnswerYes) << false << true << false << 12;
  }

  void exit() {
    QFETCH(QString, current);
    QFETCH(int, answer);
    QFETCH(bool, saveAsCancelled);
    QFETCH(bool, readOnly);
    QFETCH(bool, closes);
    QFETCH(int, storedSize);
    device_->Write(kConfig, "#FontSize 12\r\n");
    if (readOnly) fs::permissions(Host(kConfig), fs::perms::owner_read);
    Editor().currentFile = current.toStdU16String();
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Config().fontSize = 16;
    questions_->AnswerMessage(answer);
    if (saveAsCancelled) questions_->CancelFile();
    if (readOnly) questions_->AnswerMessage(kAnswerOk);  // the failed save says so
    window.Command(kCmdExit);
    QCOMPARE(questions_->Asked().first().kind, QuestionKind::Message);
    QCOMPARE(questions_->Asked().first().text, SaveQuestion().text);
    QCOMPARE(questions_->Asked().first().caption, SaveQuestion().caption);
    QCOMPARE(questions_->Asked().first().buttons, SaveQuestion().buttons);
    QCOMPARE(questions_->Asked().first().icon, SaveQuestion().icon);
    QCOMPARE(FileQuestions(), saveAsCancelled ? 1 : 0);
    if (readOnly) QCOMPARE(questions_->Asked().last().text, CannotSave(kConfig, "The file is read-only.").text);
    QTRY_COMPARE(window.isVisible(), !closes);
    QCOMPARE(FontSizeIn(kConfig), storedSize);
    if (!closes) {
      // The editor is still usable and holds the edit.
      QCOMPARE(Config().fontSize, 16);
      QVERIFY(window.Properties()->isEnabled());
    }
  }

  // The title bar's OK button (command 1) is Exit.
  void okButtonIsExit() {
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    questions_->AnswerMessage(kAnswerCancel);
    window.Command(kCmdOk);
    ExpectBoxes({SaveQuestion()});
    QVERIFY(window.isVisible());
  }

  // A registry store that cannot be parsed: nothing claims success, the
  // store file stays as it was, and the editor goes on.
  void aDamagedRegistryStoreIsLeftWhole() {
    const fs::path store = CurrentDevice().Registry().File();
    const std::string damaged = "garbage\n[HKEY_CURRENT_USER\\broken\n";
    std::ofstream(store, std::ios::binary) << damaged;
    device_->Write(kOther, "#FontSize 14\r\n");
    MainWindow window;
    questions_->AnswerMessage(kAnswerYes);  // Set as default: sure
    window.Command(kCmdSetAsDefault);
    questions_->AnswerMessage(kAnswerYes);  // Restore default: sure
    window.Command(kCmdRestoreDefault);
    questions_->AnswerFile(Q(kOther));
    questions_->AnswerMessage(kAnswerYes);  // Open: make default
    window.Command(kCmdOpen);
    QCOMPARE(questions_->Asked().size(), 4);  // no information box claimed success
    QCOMPARE(ReadFileBytes(store), damaged);
    QCOMPARE(Config().fontSize, 14);
  }

  // A read-only or vanished target: Save says why it could not write and
  // loses nothing.
  void aReadOnlyOrVanishedTarget() {
    device_->Write(kConfig, "#FontSize 12\r\n");
    fs::permissions(Host(kConfig), fs::perms::owner_read);
    Editor().currentFile = kConfig;
    MainWindow window;
    Config().fontSize = 30;
    questions_->AnswerMessage(kAnswerOk);
    window.Command(kCmdSave);
    ExpectBoxes({CannotSave(kConfig, "The file is read-only.")});
    QCOMPARE(Read(kConfig), std::string("#FontSize 12\r\n"));
    QCOMPARE(Notices(), 1);  // the notice still goes out

    // The file vanishes: Save turns into Save as.
    fs::permissions(Host(kConfig), fs::perms::owner_all);
    fs::remove(Host(kConfig));
    questions_->AnswerFile(Q(kOther));
    questions_->AnswerMessage(kAnswerNo);
    window.Command(kCmdSave);
    QCOMPARE(FontSizeIn(kOther), 30);

    // The program folder is gone: the bare name finds nothing, and Save as
    // still asks (its dialog shows what is there).
    fs::remove_all(Host(kProgramFolder));
    Editor().currentFile = u"zelmor.zcf";
    questions_->CancelFile();
    window.Command(kCmdSave);
    QCOMPARE(Editor().currentFile, Text(u"zelmor.zcf"));
  }

  // Two processes: a stand-in menu program window in its own process gets
  // the reload notice after Save and none after Restore default.
  void reloadNoticeReachesAnotherProcess() {
    zelmor_.reset();  // only the other process's window
    QProcess peer;
    peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    peer.start(QStringLiteral(ZL_FAKE_ZELMOR), {});
    QVERIFY(peer.waitForStarted());
    QVERIFY(peer.waitForReadyRead(5000));
    QCOMPARE(peer.readLine().trimmed(), QByteArray("ready"));

    device_->Write(kConfig, "#FontSize 12\r\n");
    Editor().currentFile = kConfig;
    MainWindow window;
    window.Command(kCmdSave);
    QTRY_VERIFY(peer.canReadLine());
    QCOMPARE(peer.readLine().trimmed(), QByteArray("message 1357"));

    questions_->AnswerMessage(kAnswerYes);
    questions_->AnswerMessage(kAnswerOk);
    window.Command(kCmdRestoreDefault);
    QCOMPARE(CmdLine(), std::optional<Text>(Text()));
    // A marker posted after Restore default is the next thing to arrive.
    auto directory = WindowDirectory::OpenDefault();
    auto peerWindow = directory->FindWindow(handoff::kMenuProgramClass);
    QVERIFY(peerWindow);
    QCOMPARE(peerWindow->pid, int(peer.processId()));
    QVERIFY(directory->Post(peerWindow->id, WindowMessage{0x12, 0, 0}));
    QVERIFY(peer.waitForFinished(5000));
    QCOMPARE(peer.readAll().trimmed(), QByteArray("message 18"));
    QCOMPARE(peer.exitCode(), 0);
  }

  // The Exit question as the real message box shows it over the editor,
  // pictured with the whole screen, then cancelled.
  void screenshots() {
    const QString dir = qEnvironmentVariable("ZL_SCREENSHOTS");
    if (dir.isEmpty()) QSKIP("ZL_SCREENSHOTS names no folder");
    questions_.reset();  // the real questions
    Editor().currentFile = kConfig;
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTimer::singleShot(300, this, [&] {
      QWidget* box = QApplication::activeModalWidget();
      QVERIFY(box);
      QTest::qWait(300);
      QVERIFY(box->screen()->grabWindow(0).save(dir + "/exit_question.png"));
      QTest::keyClick(box, Qt::Key_Escape);
    });
    window.Command(kCmdExit);
    QVERIFY(window.isVisible());  // Escape is Cancel: the editor stays
    questions_ = std::make_unique<ScriptedQuestions>();
  }
};

QTEST_MAIN(FileCommandsTest)
#include "file_commands_test.moc"
