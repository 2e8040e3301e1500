// The New-menu chooser: its popup lists the "New" menu's names where the
// caller says and gives back the chosen name.
#include <QtTest>

#include "dialogs/ui/scripted_questions.h"
#include "locale/registry_ops.h"
#include "menus/new_menu.h"
#include "menus/ui/new_menu_chooser.h"
#include "test_support.h"

namespace zl::ui {
namespace {

void Name(const QString& subkey, const Text& name) {
  RegSetString(Hive::LocalMachine, Text(kNewMenuKey) + u"\\" + subkey.toStdU16String(), u"", name);
}

class NewMenuChooserTest : public QObject {
  Q_OBJECT

 private slots:
  void theChosenNameComesBackAndThePopupOpensWhereAsked() {
    test::TempDevice device;
    Name("{1}", u"Appointment");
    Name("{2}", u"Q&A");
    Name("{3}", u"Word Document");
    ScriptedQuestions questions;
    questions.AnswerPopup(2);
    questions.AnswerPopup(3);
    questions.AnswerPopup(0);
    QCOMPARE(ChooseNewMenuItem(nullptr, QPoint(12, 34)), std::optional<Text>(u"Q&A"));
    QCOMPARE(ChooseNewMenuItem(nullptr, QPoint(0, 1000)), std::optional<Text>(u"Word Document"));
    QCOMPARE(ChooseNewMenuItem(nullptr, QPoint(0, 1000)), std::nullopt);
    QCOMPARE(questions.Asked().size(), 3);
    const AskedQuestion& first = questions.Asked()[0];
    QCOMPARE(first.position, QPoint(12, 34));
    QCOMPARE(first.entries.size(), 3);
    QCOMPARE(first.entries[0].id, 1);
    QCOMPARE(first.entries[0].text, QStringLiteral("Appointment"));
    // "&" is shown as itself, not as a shortcut key.
    QCOMPARE(first.entries[1].text, QStringLiteral("Q&&A"));
    QCOMPARE(questions.Asked()[1].position, QPoint(0, 1000));
  }

  void noNamesGiveNothingWithoutAPopup() {
    test::TempDevice device;
    Name("{1}", u"");
    ScriptedQuestions questions;
    QCOMPARE(ChooseNewMenuItem(nullptr, QPoint()), std::nullopt);
    QVERIFY(questions.Asked().isEmpty());
  }

  // The real popup with a thousand names stays a usable menu: the last name
  // can still be reached with the keyboard.
  void aThousandNamesStayReachable() {
    test::TempDevice device;
    std::string reg = "Windows Registry Editor Version 5.00\r\n\r\n";
    for (int i = 0; i < 1000; ++i) {
      reg += "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Shell\\Extensions\\NewMenu\\k" +
             std::to_string(i) + "]\r\n@=\"Item " + std::to_string(i) + "\"\r\n\r\n";
    }
    device.Write(u"\\.registry.reg", reg);
    QTimer::singleShot(0, [] {
      QTRY_VERIFY(QApplication::activePopupWidget());
      QWidget* menu = QApplication::activePopupWidget();
      QVERIFY(menu->height() <= menu->screen()->availableGeometry().height());
      QTest::keyClick(menu, Qt::Key_Up);  // wraps round to the last entry
      QTest::keyClick(menu, Qt::Key_Return);
    });
    QCOMPARE(ChooseNewMenuItem(nullptr, QPoint(0, 0)), std::optional<Text>(u"Item 999"));
  }
};

}  // namespace
}  // namespace zl::ui

QTEST_MAIN(zl::ui::NewMenuChooserTest)
#include "new_menu_chooser_test.moc"
