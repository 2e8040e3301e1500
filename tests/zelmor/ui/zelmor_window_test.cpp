// The menu program's window: keys, taps with the mouse, the status line and
// accessible names.
#include <QtTest>

#include "zelmor/ui/zelmor_window.h"
#include "zelmor_test_support.h"

using namespace zl;
using namespace zl::zelmor;
using namespace zl::zelmor::ui;

// Drives one ZelmorWindow per test over a fresh sample device, checking the screen state after
// each key or click.
class ZelmorWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void keysWorkTheMenus() {
    test::SampleDevice device;
    // The 2.0 is the view's factor, checked in tapsWithTheMouse; it does not change which keys are
    // sent here.
    ZelmorWindow window(std::nullopt, 2.0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ScreenView* view = window.View();
    view->setFocus();
    // A reference, so each check below reads the state as the last key left it.
    ScreenState& state = window.Program().State();

    QTest::keyClick(view, Qt::Key_Return);  // the main menu, from the activation area
    QCOMPARE(state.Menus().size(), std::size_t(1));
    QCOMPARE(state.Menus().front().rect.top(), state.Area().Bottom());
    QTest::keyClick(view, Qt::Key_Down);  // the caption is passed over
    QCOMPARE(state.Menus().front().selected, 1);
    QTest::keyClick(view, Qt::Key_Up);  // round to the last entry
    QVERIFY(state.Menus().front().selected > 1);
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    QVERIFY(window.Status().startsWith(QStringLiteral("Would start: \\Windows\\Start Menu\\Calendar.lnk")));
    for (int i = 0; i < 7; ++i) QTest::keyClick(view, Qt::Key_Down);  // "Tools"
    QTest::keyClick(view, Qt::Key_Right);
    QCOMPARE(state.Menus().size(), std::size_t(2));
    QTest::keyClick(view, Qt::Key_Escape);
    QCOMPARE(state.Menus().size(), std::size_t(1));
    // With only the main menu open, Left closes it too, leaving no menu.
    QTest::keyClick(view, Qt::Key_Left);
    QVERIFY(state.Menus().empty());
  }

  void tapsWithTheMouse() {
    test::SampleDevice device;
    ZelmorWindow window(std::nullopt, 2.0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ScreenView* view = window.View();
    ScreenState& state = window.Program().State();
    QCOMPARE(view->Factor(), 2.0);
    const Rect area = state.Area();
    // The area is in screen units and mouse positions are in view pixels, so each coordinate is
    // doubled: an area at x 0 with width 40 gives 20, then 40.
    const QPoint areaMiddle((area.x + area.width / 2) * 2, (area.y + area.height / 2) * 2);
    QTest::mouseClick(view, Qt::LeftButton, {}, areaMiddle);
    QCOMPARE(state.Menus().size(), std::size_t(1));
    const MenuView& menu = state.Menus().front();
    const QRect row = menu.RowOfEntry(2)->rect;  // "Contacts"
    // Row rectangles are in screen units too, so the centre is scaled by the factor.
    QTest::mouseClick(view, Qt::LeftButton, {}, row.center() * 2);
    QVERIFY(window.Status().contains(QStringLiteral("addrbook.exe")));
    // A tap near the view's bottom-right corner closes the open menu.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(view->width() - 2, view->height() - 2));
    QVERIFY(state.Menus().empty());

    // Tap and hold (the right button) on the area: its own menu. A tap on
    // the indicator: the indicator's menu, beside it.
    Configuration config = state.Config();
    // A changed copy of the configuration is handed back through SetConfiguration, so the right
    // button opens this menu.
    config.tapHoldMenu = u"tools.zmm";
    state.SetConfiguration(config);
    QTest::mouseClick(view, Qt::RightButton, {}, areaMiddle);
    QCOMPARE(state.Menus().size(), std::size_t(1));
    QCOMPARE(state.Menus().front().menu.name, Text(u"tools.zmm"));
    const Rect indicator = state.Indicator();
    QVERIFY(!indicator.Empty());
    // Two screen units inside the indicator's corner, scaled by the factor to view pixels.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(indicator.x + 2, indicator.y + 2) * 2);
    QCOMPARE(state.Menus().size(), std::size_t(1));
    QCOMPARE(state.Menus().front().menu.name, config.batteryMenu);
    // The indicator's menu starts at the indicator's left edge.
    QCOMPARE(state.Menus().front().rect.left(), indicator.x);
    // A second tap on the indicator closes its menu again.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(indicator.x + 2, indicator.y + 2) * 2);
    QVERIFY(state.Menus().empty());
  }

  void accessibleNames() {
    test::SampleDevice device;
    // The window is never shown here; names and focus policy are read straight from the widgets.
    ZelmorWindow window(std::nullopt, 1.0);
    QCOMPARE(window.accessibleName(), QStringLiteral("Zelmor"));
    QCOMPARE(window.View()->accessibleName(), QStringLiteral("Device screen"));
    QCOMPARE(window.findChild<QLabel*>()->accessibleName(), QStringLiteral("Status"));
    // StrongFocus lets the view take the keyboard by tab or click, which the key test relies on
    // after setFocus.
    QCOMPARE(window.View()->focusPolicy(), Qt::StrongFocus);
  }
};

QTEST_MAIN(ZelmorWindowTest)
#include "zelmor_window_test.moc"
