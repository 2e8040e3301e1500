// The toolkit's own texts follow the language module in use: the buttons of
// a real message box in German with the German module, in English without
// a module, or for a language Qt has no translation of.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <filesystem>

#include "dialogs/ui/questions.h"
#include "locale/language_modules.h"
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
    QTest::addColumn<bool>("module");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("German module") << 0x0407 << true << true << QStringList({"&Ja", "&Nein", "Abbrechen"});
    QTest::newRow("German chosen, module missing") << 0x0407 << false << false
                                                   << QStringList({"&Yes", "&No", "Cancel"});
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
      device.Write(EditorModulePath(static_cast<std::uint32_t>(code)), *german);
    }
    StoreEditorLanguage(static_cast<std::uint32_t>(code));
    ScanLanguageModules();
    ChooseLanguageModule();
    QCOMPARE(InstallToolkitTranslations(), installed);

    QStringList shown;
    QTimer::singleShot(0, [&] {
      QTRY_VERIFY(QApplication::activeModalWidget());
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      for (auto button : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}) shown << box->button(button)->text();
      box->button(QMessageBox::Cancel)->click();
    });
    QCOMPARE(Ask().Message(nullptr, QString(), "?", kYesNoCancel, kIconQuestion), int(kAnswerCancel));
    QCOMPARE(shown, buttons);
  }
};

QTEST_MAIN(ToolkitTranslationsTest)
#include "toolkit_translations_test.moc"
