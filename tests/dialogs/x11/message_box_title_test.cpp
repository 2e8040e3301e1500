// What the X11 window system shows as the title of a message box: its
// caption, and nothing at all (not the program's name) for an empty one.
// Runs on a virtual X server.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

#include "dialogs/ui/questions.h"

using namespace zl::ui;

namespace {

// The window's title property as the window manager reads it.
QByteArray TitleProperty(const QWidget& window, const char* propertyName) {
  xcb_connection_t* c = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
  auto* atom = xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(propertyName)), propertyName), nullptr);
  auto* reply = xcb_get_property_reply(
      c, xcb_get_property(c, 0, static_cast<xcb_window_t>(window.winId()), atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
      nullptr);
  std::free(atom);
  QByteArray value(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
  std::free(reply);
  return value;
}

}  // namespace

class MessageBoxTitleTest : public QObject {
  Q_OBJECT

 private slots:
  void titleIsTheCaptionOrNothing_data() {
    QTest::addColumn<QString>("caption");
    QTest::newRow("empty caption") << QString();
    QTest::newRow("a caption") << QStringLiteral("Are you sure?");
  }

  void titleIsTheCaptionOrNothing() {
    QFETCH(QString, caption);
    QByteArray netName = "unread";
    QByteArray name = "unread";
    QTimer::singleShot(0, [&] {
      QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(QTest::qWaitForWindowExposed(box));
      netName = TitleProperty(*box, "_NET_WM_NAME");
      name = TitleProperty(*box, "WM_NAME");
      box->button(QMessageBox::Ok)->click();
    });
    QCOMPARE(Ask().Message(nullptr, caption, QStringLiteral("Please enter menu name"), kOk, kIconNone),
             int(kAnswerOk));
    QCOMPARE(netName, caption.toUtf8());
    QCOMPARE(name, caption.toLatin1());
  }
};

QTEST_MAIN(MessageBoxTitleTest)
#include "message_box_title_test.moc"
