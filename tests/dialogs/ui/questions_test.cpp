// The questions seam: the real message boxes and popup menus answer with
// the platform's codes; the scripted questions answer from their queue and
// record what was asked.
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "dialogs/ui/questions.h"
#include "dialogs/ui/scripted_questions.h"

using namespace zl::ui;

// Each slot arms its answer with WhenOpen before calling Ask(), because Message and Popup on the
// real questions block in a modal loop until the box or menu closes; the armed callback runs
// inside that loop.
class QuestionsTest : public QObject {
  Q_OBJECT

  // Runs `answer` on the modal box or menu once it is open.
  template <class Widget, class Answer>
  static void WhenOpen(Answer answer) {
    // A zero timer fires only once the event loop runs, which first happens inside the modal loop
    // of the call that follows, so the callback must be armed before that call.
    QTimer::singleShot(0, [answer] {
      // A menu is a popup rather than a modal widget, so both are polled; QTRY_VERIFY keeps
      // processing events until one is shown or the wait runs out.
      QTRY_VERIFY(QApplication::activePopupWidget() || QApplication::activeModalWidget());
      QWidget* open = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                        : QApplication::activeModalWidget();
      // qobject_cast gives null when the open widget is of the other kind, so the check below
      // fails the test instead of passing null to answer.
      auto* widget = qobject_cast<Widget*>(open);
      QVERIFY(widget);
      answer(widget);
    });
  }

 private slots:
  void messageBoxesAnswerWithThePlatformCodes_data() {
    QTest::addColumn<unsigned>("buttons");
    QTest::addColumn<int>("press");  // QMessageBox::StandardButton, 0: Escape
    QTest::addColumn<int>("answer");
    // Each row gives the buttons passed to Message, the standard button to click and the answer
    // code Message must return.
    QTest::newRow("yes") << unsigned(kYesNoCancel) << int(QMessageBox::Yes) << int(kAnswerYes);
    QTest::newRow("no") << unsigned(kYesNo) << int(QMessageBox::No) << int(kAnswerNo);
    QTest::newRow("cancel") << unsigned(kOkCancel) << int(QMessageBox::Cancel) << int(kAnswerCancel);
    QTest::newRow("ok") << unsigned(kOk) << int(QMessageBox::Ok) << int(kAnswerOk);
    // Escape on a box that has Cancel gives Cancel; on a box with only Ok it gives Ok.
    QTest::newRow("escape cancels") << unsigned(kYesNoCancel) << 0 << int(kAnswerCancel);
    QTest::newRow("escape on ok") << unsigned(kOk) << 0 << int(kAnswerOk);
  }

  void messageBoxesAnswerWithThePlatformCodes() {
    QFETCH(unsigned, buttons);
    QFETCH(int, press);
    QFETCH(int, answer);
    QString caption;
    QString text;
    // caption and text are captured by reference: the lambda runs during the Message call below,
    // while both locals still exist, and they are compared after it returns.
    WhenOpen<QMessageBox>([press, &caption, &text](QMessageBox* box) {
      caption = box->windowTitle();
      text = box->text();
      if (press == 0) {
        QTest::keyClick(box, Qt::Key_Escape);
      } else {
        // button() finds the box's button for that standard code; each row presses a button that
        // is among its own buttons.
        box->button(static_cast<QMessageBox::StandardButton>(press))->click();
      }
    });
    QCOMPARE(Ask().Message(nullptr, "Zelmor", "Save changes?", buttons, kIconQuestion), answer);
    QCOMPARE(caption, QStringLiteral("Zelmor"));
    QCOMPARE(text, QStringLiteral("Save changes?"));
  }

  // Escape gives the answer that changes nothing, or does nothing where a
  // question must be answered; Return presses the default button. Each
  // row's keys are pressed in turn; 0 stands for the window's close button.
  void escapeAndReturnFollowTheDefault_data() {
    QTest::addColumn<unsigned>("buttons");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("answer");
    // Keys are kept as ints so that 0 can stand for the close button in the same list.
    const int esc = Qt::Key_Escape;
    const int ret = Qt::Key_Return;
    // Escape and closing leave a yes/no box open, so the Return that follows presses the default
    // Yes; the lambda checks the box is still visible before each key.
    QTest::newRow("yes/no: escape does nothing") << unsigned(kYesNo) << QList<int>{esc, ret} << int(kAnswerYes);
    QTest::newRow("yes/no: closing does nothing") << unsigned(kYesNo) << QList<int>{0, ret} << int(kAnswerYes);
    QTest::newRow("yes/no, default no: return") << unsigned(kYesNo | kDefaultSecond) << QList<int>{ret}
                                                << int(kAnswerNo);
    QTest::newRow("yes/no, default no: escape") << unsigned(kYesNo | kDefaultSecond) << QList<int>{esc}
                                                << int(kAnswerNo);
    QTest::newRow("yes/no/cancel: return") << unsigned(kYesNoCancel) << QList<int>{ret} << int(kAnswerYes);
    QTest::newRow("yes/no/cancel: closing") << unsigned(kYesNoCancel) << QList<int>{0} << int(kAnswerCancel);
    QTest::newRow("yes/no/cancel, default no: return") << unsigned(kYesNoCancel | kDefaultSecond)
                                                       << QList<int>{ret} << int(kAnswerNo);
    QTest::newRow("yes/no/cancel, default no: escape") << unsigned(kYesNoCancel | kDefaultSecond)
                                                       << QList<int>{esc} << int(kAnswerCancel);
    QTest::newRow("ok/cancel: escape") << unsigned(kOkCancel) << QList<int>{esc} << int(kAnswerCancel);
  }

  void escapeAndReturnFollowTheDefault() {
    QFETCH(unsigned, buttons);
    QFETCH(QList<int>, keys);
    QFETCH(int, answer);
    WhenOpen<QMessageBox>([keys](QMessageBox* box) {
      // QPointer becomes null if the box is deleted once answered, so a key sent after the box
      // went away fails the check below instead of touching a freed box.
      QPointer<QMessageBox> open(box);
      for (int key : keys) {
        QVERIFY2(open && open->isVisible(), "the box closed before its last key");
        if (key == 0) {
          open->close();
        } else {
          // The key goes to the widget with focus, as a real key press would, and to the box
          // itself when no widget has focus.
          QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box,
                          static_cast<Qt::Key>(key));
        }
        // Processing events lets the key or close take effect before the next key checks
        // visibility.
        QCoreApplication::processEvents();
      }
    });
    QCOMPARE(Ask().Message(nullptr, QString(), "Delete?", buttons, kIconWarning), answer);
  }

  void popupMenusReturnTheChosenIdOrZero() {
    // An entry with id 0 and empty text becomes a separator and an entry with children a sub-menu,
    // as the checks in the lambda show.
    const QList<PopupEntry> entries = {
        {1, "Menu ...", false, true, {}},
        {0, "", false, true, {}},
        {0, "More", false, true, {{7, "Deep", false, true, {}}}},
        {3, "Restore default", false, true, {}},
    };
    WhenOpen<QMenu>([](QMenu* menu) {
      const auto actions = menu->actions();
      QCOMPARE(actions.size(), 4);
      QVERIFY(actions[1]->isSeparator());
      QCOMPARE(actions[2]->menu()->actions().first()->text(), QStringLiteral("Deep"));
      // Clicking the fourth action, "Restore default", makes Popup return its id 3.
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(actions[3]).center());
    });
    QCOMPARE(Ask().Popup(nullptr, QPoint(10, 10), entries), 3);

    // Closing the menu without a choice makes Popup return 0.
    WhenOpen<QMenu>([](QMenu* menu) { menu->close(); });
    QCOMPARE(Ask().Popup(nullptr, QPoint(10, 10), entries), 0);
  }

  void popupMenusAnswerTheKeyboard() {
    const QList<PopupEntry> entries = {
        {1, "Menu ...", false, true, {}},
        {2, "Command ...", false, true, {}},
        {5, "File ...", false, true, {}},
    };
    WhenOpen<QMenu>([](QMenu* menu) {
      // No item is active when the menu opens, so the first Down highlights id 1 and the third
      // highlights id 5, which Return chooses.
      QTest::keyClick(menu, Qt::Key_Down);
      QTest::keyClick(menu, Qt::Key_Down);
      QTest::keyClick(menu, Qt::Key_Down);
      QTest::keyClick(menu, Qt::Key_Return);
    });
    QCOMPARE(Ask().Popup(nullptr, QPoint(10, 10), entries), 5);

    WhenOpen<QMenu>([](QMenu* menu) { QTest::keyClick(menu, Qt::Key_Escape); });
    QCOMPARE(Ask().Popup(nullptr, QPoint(10, 10), entries), 0);
  }

  void scriptedQuestionsAnswerInOrderAndRecord() {
    ScriptedQuestions script;
    // Constructing a ScriptedQuestions makes Ask() return it for as long as it lives.
    QCOMPARE(&Ask(), static_cast<Questions*>(&script));
    // The queue is used in order: this answer goes to the next Message, the path to the next
    // ChooseFile and the cancel to the next ChooseColour.
    script.AnswerMessage(kAnswerNo);
    script.AnswerFile("\\Program Files\\Zelmor\\main.zmm");
    script.CancelColour();

    QCOMPARE(Ask().Message(nullptr, "Zelmor", "Save?", kYesNoCancel, kIconQuestion), int(kAnswerNo));
    zl::FileRequest request;
    request.filter = u"*.zmm";
    // ChooseFile returns true and writes the scripted path into request.result.
    QVERIFY(Ask().ChooseFile(nullptr, request));
    QCOMPARE(request.result, zl::Text(u"\\Program Files\\Zelmor\\main.zmm"));
    QVERIFY(!Ask().ChooseColour(nullptr, "1,2,3"));

    // Asked keeps one record per question in the order asked, with its arguments: the caption and
    // buttons of the message, the file request and the colour text.
    QCOMPARE(script.Asked().size(), 3);
    QCOMPARE(script.Asked()[0].caption, QStringLiteral("Zelmor"));
    QCOMPARE(script.Asked()[0].buttons, unsigned(kYesNoCancel));
    QCOMPARE(script.Asked()[1].request.filter, zl::Text(u"*.zmm"));
    QCOMPARE(script.Asked()[2].colourText, QStringLiteral("1,2,3"));
    QVERIFY(script.Unexpected().isEmpty());
    QCOMPARE(script.Pending(), std::size_t{0});
  }

  void anUnscriptedQuestionIsDismissedAndNoted() {
    ScriptedQuestions script;
    script.AnswerPopup(2);
    // The unscripted message logs a warning; declaring it expected keeps it from showing as stray
    // test output.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unscripted question"));
    // The next scripted answer is for a popup, so the message is dismissed with kAnswerNo and the
    // mismatch is noted; the popup answer stays queued and serves the Popup below.
    QCOMPARE(Ask().Message(nullptr, "Zelmor", "Really?", kYesNo, kIconWarning), int(kAnswerNo));
    QCOMPARE(script.Unexpected().size(), 1);
    QVERIFY(script.Unexpected().first().contains("popup menu answer was next"));
    QCOMPARE(Ask().Popup(nullptr, QPoint(), {{2, "Two", false, true, {}}}), 2);
  }

  void scriptsNestAndRestoreTheQuestionsBefore() {
    Questions* real = &Ask();
    {
      ScriptedQuestions outer;
      {
        ScriptedQuestions inner;
        // The innermost live script answers; destroying one gives Ask() back the questions that
        // were in place before it.
        QCOMPARE(&Ask(), static_cast<Questions*>(&inner));
      }
      QCOMPARE(&Ask(), static_cast<Questions*>(&outer));
    }
    QCOMPARE(&Ask(), real);
  }
};

QTEST_MAIN(QuestionsTest)
#include "questions_test.moc"
