// The toolkit's own texts follow the language module in use: the buttons of
// a real message box in German with the German module, in English without
// a module, or for a language Qt has no translation of.
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <filesystem>

#include "dialogs/ui/questions.h"
#include "dialogs/write_failure.h"
#include "locale/language_modules.h"
#include "locale/text_lookup.h"
#include "platform/device.h"
#include "platform/files.h"
#include "shell/ui/toolkit_translations.h"
#include "test_support.h"

using namespace zl;
using namespace zl::ui;

class ToolkitTranslationsTest : public QObject {
  Q_OBJECT

 private slots:
  void messageBoxButtons_data() {
    QTest::addColumn<int>("code");
    // module: whether the German module file is copied onto the device under the row's language
    // code; installed: what InstallToolkitTranslations must return.
    QTest::addColumn<bool>("module");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("German module") << 0x0407 << true << true << QStringList({"&Ja", "&Nein", "Abbrechen"});
    QTest::newRow("German chosen, module missing") << 0x0407 << false << false
                                                   << QStringList({"&Yes", "&No", "Cancel"});
    // The German file sits at 0x0408's module path, but Qt has no translation for that language,
    // so nothing is installed and the buttons stay English.
    QTest::newRow("no translation of the language") << 0x0408 << true << false
                                                    << QStringList({"&Yes", "&No", "Cancel"});
  }

  void messageBoxButtons() {
    QFETCH(int, code);
    QFETCH(bool, module);
    QFETCH(bool, installed);
    QFETCH(QStringList, buttons);
    test::TempDevice device;
    if (module) {
      const auto german = ReadFileBytes(std::filesystem::path(ZL_BUILD_DATA) / "device" / "Program Files" /
                                        "Zelmor" / "zlmcfg.exe.0407.mui");
      QVERIFY(german);
      // The module goes to the path for the row's code, so in the 0x0408 row it is not at 0x0407's
      // path.
      device.Write(EditorModulePath(static_cast<std::uint32_t>(code)), *german);
    }
    // The language is stored, the modules are scanned and one is chosen; only then does the
    // install follow that choice.
    StoreEditorLanguage(static_cast<std::uint32_t>(code));
    ScanLanguageModules();
    ChooseLanguageModule();
    QCOMPARE(InstallToolkitTranslations(), installed);

    QStringList shown;
    // Queued so it runs inside the message box's own event loop, once Message below has opened the
    // box and is blocking.
    QTimer::singleShot(0, [&] {
      QTRY_VERIFY(QApplication::activeModalWidget());
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      for (auto button : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}) shown << box->button(button)->text();
      // Cancel closes the box, so Message returns with kAnswerCancel.
      box->button(QMessageBox::Cancel)->click();
    });
    QCOMPARE(Ask().Message(nullptr, QString(), "?", kYesNoCancel, kIconQuestion), int(kAnswerCancel));
    // The button texts include their & mnemonic markers.
    QCOMPARE(shown, buttons);
  }

  // With ZL_SCREENSHOTS naming a folder: the Exit question and a failed
  // save's message with the German module, as the real boxes show them
  // (run under Xvfb, once more with QT_FONT_DPI=192).
  void screenshots() {
    const QString dir = qEnvironmentVariable("ZL_SCREENSHOTS");
    if (dir.isEmpty()) QSKIP("ZL_SCREENSHOTS names no folder");
    test::TempDevice device;
    const auto german = ReadFileBytes(std::filesystem::path(ZL_BUILD_DATA) / "device" / "Program Files" /
                                      "Zelmor" / "zlmcfg.exe.0407.mui");
    QVERIFY(german);
    device.Write(EditorModulePath(0x0407), *german);
    StoreEditorLanguage(0x0407);
    ScanLanguageModules();
    ChooseLanguageModule();
    QVERIFY(InstallToolkitTranslations());
    const QString dpi = qEnvironmentVariable("QT_FONT_DPI", "96");
    const struct {
      const char* name;
      QString text;
      unsigned buttons;
      unsigned icon;
    } boxes[] = {
        {"exit", QString::fromStdU16String(LookupText(20115)), kYesNoCancel, kIconQuestion},
        {"cannot_save", QString::fromStdU16String(WriteFailureText(u"\\Program Files\\Zelmor\\zelmor.zcf", ENOSPC)),
         kOk, kIconError},
    };
    for (const auto& b : boxes) {
      // Armed before Message blocks; b stays valid because Message returns only after the box has
      // closed.
      QTimer::singleShot(300, [&] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box);
        // Gives the box time to paint before the grab.
        QTest::qWait(300);
        QVERIFY(box->grab().save(dir + "/german_" + b.name + "_" + dpi + ".png"));
        QTest::keyClick(box, Qt::Key_Escape);
        // If Escape did not close the box, it is rejected so that Message returns and the loop
        // goes on.
        if (QApplication::activeModalWidget() == box) static_cast<QDialog*>(box)->reject();
      });
      Ask().Message(nullptr, QString(), b.text, b.buttons, b.icon);
    }
  }
};

QTEST_MAIN(ToolkitTranslationsTest)
#include "toolkit_translations_test.moc"
