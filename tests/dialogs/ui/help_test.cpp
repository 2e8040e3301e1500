// Help through the real viewer window: the document of the editor language
// or the fallback, the topic's anchor, links, back and forward inside the
// sample documents, and what the viewer refuses to read or follow.
#include <QDialog>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QToolButton>
#include <QAccessible>
#include <QtTest>
#include <fstream>

#include "config/configuration.h"
#include "dialogs/editor_state.h"
#include "dialogs/ui/help.h"
#include "dialogs/ui/help_viewer.h"
#include "dialogs/ui/scripted_questions.h"
#include "locale/language_modules.h"
#include "locale/program_settings.h"
#include "platform/device.h"
#include "shell/ui/main_window.h"
#include "test_support.h"

using namespace zl;
using namespace zl::ui;

namespace fs = std::filesystem;

namespace {

const fs::path kSampleWindows = fs::path(ZL_SAMPLE_DEVICE) / "Windows";

// The text of the block at the top of the viewer's visible area.
QString TopLine(HelpViewer& viewer) {
  HelpBrowser* browser = viewer.Browser();
  return browser->cursorForPosition(QPoint(4, 4)).block().text().trimmed();
}

}  // namespace

class HelpTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir runtime_;
  std::unique_ptr<test::TempDevice> device_;
  std::unique_ptr<ScriptedQuestions> questions_;

  fs::path Host(const Text& devicePath) { return *CurrentDevice().HostPath(devicePath); }


  void CopySampleDocument(const char* name) {
    fs::create_directories(Host(u"\\Windows"));
    fs::copy_file(kSampleWindows / name, Host(u"\\Windows") / name);
  }

  HelpViewer& OpenedViewer() {
    HelpViewer* viewer = CurrentHelpViewer();
    if (!viewer) qFatal("no help viewer");
    if (!QTest::qWaitForWindowExposed(viewer)) qFatal("help viewer not shown");
    return *viewer;
  }

 private slots:
  void initTestCase() { qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8()); }

  void init() {
    device_ = std::make_unique<test::TempDevice>();
    test::ResetEditorState();
    StoreEditorLanguage(0);
    questions_ = std::make_unique<ScriptedQuestions>();
  }

  void cleanup() {
    delete CurrentHelpViewer();
    QVERIFY2(questions_->Unexpected().isEmpty(), qPrintable(questions_->Unexpected().join("; ")));
    QVERIFY(questions_->Asked().isEmpty());  // help never asks anything
    questions_.reset();
    device_.reset();
  }

  // Help in the main window (command 20060, F1) opens the sample document of
  // the editor language at topic 99, with the anchor's heading at the top.
  void mainWindowHelpOpensTopic99_data() {
    QTest::addColumn<unsigned>("code");
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("heading");
    QTest::newRow("german") << 0x0407u << true << "file:zelmor.0407.htm#99"
                            << QString::fromUtf8("Hilfe zur Zelmor-Konfiguration")
                            << "Der Einstellungseditor";
    QTest::newRow("german without its document") << 0x0407u << false << "file:zelmor.0000.htm#99"
                                                 << "Zelmor Configuration Help" << "The settings editor";
    QTest::newRow("english") << 0u << true << "file:zelmor.0000.htm#99" << "Zelmor Configuration Help"
                             << "The settings editor";
  }

  void mainWindowHelpOpensTopic99() {
    QFETCH(unsigned, code);
    QFETCH(bool, german);
    QFETCH(QString, commandLine);
    QFETCH(QString, title);
    QFETCH(QString, heading);
    CopySampleDocument("zelmor.0000.htm");
    if (german) CopySampleDocument("zelmor.0407.htm");
    StoreEditorLanguage(code);
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.Command(kCmdHelp);
    HelpViewer& viewer = OpenedViewer();
    QCOMPARE(QString::fromStdU16String(viewer.CommandLine()), commandLine);
    QCOMPARE(viewer.windowTitle(), title);
    // Accessibility tools see a window named after the document's title.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&viewer);
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::Window);
    QCOMPARE(face->text(QAccessible::Name), title);
    QCOMPARE(viewer.parentWidget(), &window);
    QTRY_COMPARE(TopLine(viewer), heading);
  }

  void f1AsksForTheCurrentTopic() {
    CopySampleDocument("zelmor.0000.htm");
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Editor().helpTopic = 73;
    QTest::keyClick(&window, Qt::Key_F1);
    HelpViewer& viewer = OpenedViewer();
    QCOMPARE(viewer.CommandLine(), Text(u"file:zelmor.0000.htm#73"));
    QTRY_COMPARE(TopLine(viewer), QStringLiteral("The menu editor"));
  }

  // The menu editor is a modal dialog: the viewer opens over it, so that it
  // can be read and used while the dialog is open.
  void helpOverAModalDialogBelongsToTheDialog() {
    CopySampleDocument("zelmor.0407.htm");
    StoreEditorLanguage(0x0407);
    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    Editor().helpTopic = 73;
    Help(0, &dialog);
    HelpViewer& viewer = OpenedViewer();
    QCOMPARE(viewer.parentWidget(), &dialog);
    QTRY_COMPARE(TopLine(viewer), QString::fromUtf8("Der Menü-Editor"));
    // Items list asks for topic 220 whatever the current topic is; the
    // same viewer moves there.
    Help(220, &dialog);
    QCOMPARE(CurrentHelpViewer(), &viewer);
    QCOMPARE(viewer.CommandLine(), Text(u"file:zelmor.0407.htm#220"));
    QCOMPARE(viewer.Browser()->source().fragment(), QStringLiteral("220"));
  }

  // A document in the device's code page (Windows-1252, as the handheld's
  // own documents come) reads as well as one in UTF-8.
  void aDocumentInTheCodePageIsRead_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("Windows-1252, declared")
        << QByteArray("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
                      "<title>Hilfe</title></head><body><p>Men\xfc und Gr\xf6\xdf" "e</p></body></html>");
    QTest::newRow("Windows-1252, undeclared") << QByteArray("<title>Hilfe</title><p>Men\xfc und Gr\xf6\xdf" "e</p>");
    QTest::newRow("UTF-8, declared")
        << QByteArray("<html><head><meta charset=\"utf-8\"><title>Hilfe</title></head>"
                      "<body><p>Men\xc3\xbc und Gr\xc3\xb6\xc3\x9f" "e</p></body></html>");
  }

  void aDocumentInTheCodePageIsRead() {
    QFETCH(QByteArray, bytes);
    StoreEditorLanguage(0x0407);
    device_->Write(u"\\Windows\\zelmor.0407.htm", bytes.toStdString());
    Help(99);
    HelpViewer& viewer = OpenedViewer();
    QTRY_VERIFY(viewer.Browser()->toPlainText().contains(QString::fromUtf8("Menü und Größe")));
  }

  void withoutAnyDocumentNothingHappens() {
    StoreEditorLanguage(0x0407);
    Help(99);
    QVERIFY(!CurrentHelpViewer());
    // A document of another language does not stand in.
    device_->Write(u"\\Windows\\zelmor.0409.htm", "<p>x</p>");
    Help(99);
    QVERIFY(!CurrentHelpViewer());
  }

  // Links inside a document and into the other language's document, then
  // back and forward with the buttons and the keyboard.
  void linksBackAndForward() {
    CopySampleDocument("zelmor.0000.htm");
    CopySampleDocument("zelmor.0407.htm");
    Help(99);
    HelpViewer& viewer = OpenedViewer();
    HelpBrowser* browser = viewer.Browser();
    QVERIFY(!viewer.BackButton()->isEnabled());
    const QUrl first = browser->source();

    browser->setSource(QUrl(QStringLiteral("#220")));
    QCOMPARE(browser->source().fragment(), QStringLiteral("220"));
    QVERIFY(viewer.BackButton()->isEnabled());

    browser->setSource(QUrl(QStringLiteral("zelmor.0407.htm#99")));
    QCOMPARE(browser->source().fileName(), QStringLiteral("zelmor.0407.htm"));
    QCOMPARE(viewer.windowTitle(), QString::fromUtf8("Hilfe zur Zelmor-Konfiguration"));
    QVERIFY(browser->toPlainText().contains(QString::fromUtf8("Menüdatei")));  // UTF-8, declared

    QTest::mouseClick(viewer.BackButton(), Qt::LeftButton);
    QCOMPARE(browser->source().fragment(), QStringLiteral("220"));
    QCOMPARE(viewer.windowTitle(), QStringLiteral("Zelmor Configuration Help"));
    QTest::keyClick(browser, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(browser->source(), first);
    QVERIFY(viewer.ForwardButton()->isEnabled());
    QTest::mouseClick(viewer.ForwardButton(), Qt::LeftButton);
    QCOMPARE(browser->source().fragment(), QStringLiteral("220"));
  }

  // Nothing outside the device root is read or followed, whether named by
  // a relative link that climbs out, an absolute file, a link in the device
  // that points outside, or another scheme.
  void nothingOutsideTheRootIsFollowed() {
    const fs::path root = CurrentDevice().Root();
    const fs::path outside = root.parent_path() / (root.filename().string() + "-outside.htm");
    std::ofstream(outside) << "<title>Outside</title><p>secret</p>";
    fs::create_directories(Host(u"\\Windows"));
    fs::create_symlink(outside, Host(u"\\Windows") / "link.htm");
    device_->Write(u"\\Windows\\zelmor.0000.htm",
          "<title>Inside</title><p>inside</p><img src=\"../../" + outside.filename().string() + "\">");
    Help(99);
    HelpViewer& viewer = OpenedViewer();
    HelpBrowser* browser = viewer.Browser();
    const QUrl inside = browser->source();
    const QStringList refused = {
        QStringLiteral("../../") + QString::fromStdString(outside.filename().string()),
        QUrl::fromLocalFile(QString::fromStdString(outside.string())).toString(),
        QStringLiteral("link.htm"),
        QStringLiteral("http://example.invalid/"),
    };
    for (const QString& link : refused) {
      browser->setSource(QUrl(link));
      QCOMPARE(browser->source(), inside);
      QVERIFY(!browser->toPlainText().contains("secret"));
    }
    QVERIFY(browser->loadResource(QTextDocument::ImageResource,
                                  QUrl::fromLocalFile(QString::fromStdString(outside.string())))
                .isNull());
    QVERIFY(!viewer.BackButton()->isEnabled());
    // The viewer's command line cannot name a document outside either.
    QVERIFY(!StartHelpViewer(QStringLiteral("file:link.htm#1")));
    QVERIFY(!StartHelpViewer(QStringLiteral("file:..\\..\\x.htm")));
    fs::remove(outside);
  }

  // A document that is not valid HTML still shows what it holds.
  void brokenHtmlStillShows() {
    device_->Write(u"\\Windows\\zelmor.0000.htm",
          std::string("<html><body><p>Still <b>readable <a name=\"99\">here</i>\x00\xff<table><tr>", 60));
    Help(99);
    HelpViewer& viewer = OpenedViewer();
    QVERIFY(viewer.Browser()->toPlainText().contains("Still readable"));
  }

  void keyboardAndAccessibleNames() {
    CopySampleDocument("zelmor.0000.htm");
    Help(99);
    HelpViewer& viewer = OpenedViewer();
    for (QWidget* widget : {static_cast<QWidget*>(&viewer), static_cast<QWidget*>(viewer.Browser()),
                            static_cast<QWidget*>(viewer.BackButton()),
                            static_cast<QWidget*>(viewer.ForwardButton())}) {
      QVERIFY2(!widget->accessibleName().isEmpty(), widget->metaObject()->className());
    }
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(viewer.Browser()));
    QPointer<HelpViewer> alive(&viewer);
    QTest::keyClick(viewer.Browser(), Qt::Key_Escape);
    QTRY_VERIFY(!alive);  // closed and gone
  }

  // Pictures for the eye: topics 99 and 73 in English and German.
  void screenshots() {
    const QString dir = qEnvironmentVariable("ZL_SCREENSHOTS");
    if (dir.isEmpty()) QSKIP("ZL_SCREENSHOTS names no folder");
    CopySampleDocument("zelmor.0000.htm");
    CopySampleDocument("zelmor.0407.htm");
    for (unsigned code : {0u, 0x0407u}) {
      StoreEditorLanguage(code);
      for (unsigned topic : {99u, 73u}) {
        Help(topic);
        HelpViewer& viewer = OpenedViewer();
        QTest::qWait(200);
        QVERIFY(viewer.grab().save(QStringLiteral("%1/help_%2_%3.png").arg(dir).arg(code, 4, 16, QChar('0')).arg(topic)));
      }
    }
  }
};

QTEST_MAIN(HelpTest)
#include "help_test.moc"
