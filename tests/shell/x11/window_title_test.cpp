// What the X11 window system shows as the main window's title: the current
// file path, and nothing at all (not the program's name) when there is no
// current file. Runs on a virtual X server.
#include <QTemporaryDir>
#include <QtTest>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

#include "dialogs/editor_state.h"
#include "platform/device.h"
#include "shell/ui/main_window.h"
#include "test_support.h"

using namespace zl;
using namespace zl::ui;

namespace {

// The xcb connection of the running application, so the test needs Qt's xcb platform.
xcb_connection_t* Connection() {
  return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// The window's title property as the window manager reads it.
QByteArray TitleProperty(const QWidget& window, const char* propertyName) {
  // Interns the atom by name, creating it if it is missing, then reads up to 1024 32-bit units of
  // any type; a missing property gives an empty value. Both replies are allocated by xcb and freed
  // with free.
  xcb_connection_t* c = Connection();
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

class WindowTitleTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir runtime_;
  std::unique_ptr<test::TempDevice> device_;

 private slots:
  void initTestCase() { qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8()); }

  // Each test starts with a fresh device and the editor state reset.
  void init() {
    device_ = std::make_unique<test::TempDevice>();
    test::ResetEditorState();
  }

  void cleanup() { device_.reset(); }

  void titleIsTheCurrentFileOrNothing_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("no current file") << QString();
    QTest::newRow("a current file") << QStringLiteral("\\My Documents\\a.zcf");
  }

  void titleIsTheCurrentFileOrNothing() {
    QFETCH(QString, file);
    // Set before the window is built, since the window takes its title from the current file.
    Editor().currentFile = file.toStdU16String();
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), file);
    // _NET_WM_NAME holds UTF-8 and WM_NAME holds Latin-1; in the no-file row both must come out
    // empty.
    QCOMPARE(TitleProperty(window, "_NET_WM_NAME"), file.toUtf8());
    QCOMPARE(TitleProperty(window, "WM_NAME"), file.toLatin1());
  }

  void titleEmptiedLaterShowsNothing() {
    Editor().currentFile = u"\\My Documents\\a.zcf";
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Clearing the title after the window is shown must empty both properties as well.
    window.setWindowTitle(QString());
    QCOMPARE(TitleProperty(window, "_NET_WM_NAME"), QByteArray());
    QCOMPARE(TitleProperty(window, "WM_NAME"), QByteArray());
  }
};

QTEST_MAIN(WindowTitleTest)
#include "window_title_test.moc"
