// Where a preview of the device's screen opens: beside the editor's window,
// on the screen, never over the editor while the screen has room for both.
#include <QScreen>
#include <QWidget>
#include <QtTest>

#include "dialogs/ui/preview_place.h"
#include "platform/device_screen.h"
#include "platform/registry_store.h"
#include "test_support.h"

using namespace zl;
using namespace zl::ui;

class PreviewPlaceTest : public QObject {
  Q_OBJECT

 private slots:
  void placeBeside_data() {
    QTest::addColumn<QRect>("editor");
    QTest::addColumn<QPoint>("expected");
    QTest::addColumn<bool>("clear");  // the preview clear of the editor
    // A 260 x 400 preview on a 1280 x 1000 screen whose top 30 rows are a panel.
    QTest::newRow("room on the right") << QRect(100, 100, 500, 600) << QPoint(608, 100) << true;
    QTest::newRow("right edge exactly reached") << QRect(100, 100, 912, 600) << QPoint(1020, 100) << true;
    QTest::newRow("no room right: left") << QRect(700, 100, 500, 600) << QPoint(432, 100) << true;
    QTest::newRow("left edge exactly reached") << QRect(268, 100, 1000, 600) << QPoint(0, 100) << true;
    QTest::newRow("neither: the wider side, right") << QRect(100, 100, 1000, 600) << QPoint(1020, 100) << false;
    QTest::newRow("neither: the wider side, left") << QRect(200, 100, 1000, 600) << QPoint(0, 100) << false;
    QTest::newRow("low editor: moved up to fit") << QRect(100, 800, 500, 150) << QPoint(608, 600) << true;
    QTest::newRow("editor above the panel: not above the screen") << QRect(100, 0, 500, 600) << QPoint(608, 30)
                                                                   << true;
  }

  void placeBeside() {
    QFETCH(QRect, editor);
    QFETCH(QPoint, expected);
    QFETCH(bool, clear);
    const QSize size(260, 400);
    const QRect available(0, 30, 1280, 970);
    const QPoint place = PlaceBeside(editor, size, available);
    QCOMPARE(place, expected);
    const QRect preview(place, size);
    QVERIFY(available.contains(preview));
    QCOMPARE(!preview.intersects(editor), clear);
  }

  // The preview is the device's screen at the same size in inches: a
  // 480 x 640 screen at 192 dpi takes what 240 x 320 at 96 does.
  void theSizeIsTheDevicesOnTheDesktop() {
    test::TempDevice device;
    QWidget editor;
    const QSize small = PreviewFrameSize(editor);
    QVERIFY(small.width() >= 240 && small.width() < 260);
    QVERIFY(small.height() > 320 && small.height() < 380);
    RegistryStore& store = device.Dev().Registry();
    QVERIFY(store.Set(Hive::LocalMachine, kDeviceScreenKey, u"Width", RegValue::Dword(480)));
    QVERIFY(store.Set(Hive::LocalMachine, kDeviceScreenKey, u"Height", RegValue::Dword(640)));
    QVERIFY(store.Set(Hive::LocalMachine, kDeviceScreenKey, u"Dpi", RegValue::Dword(192)));
    QCOMPARE(PreviewFrameSize(editor), small);
    QVERIFY(store.Set(Hive::LocalMachine, kDeviceScreenKey, u"Dpi", RegValue::Dword(96)));
    QCOMPARE(PreviewFrameSize(editor), small + QSize(240, 320));
  }

  // A shown window: the preview's frame stands on its screen, clear of it.
  void aShownEditorKeepsItsPreviewBesideIt() {
    test::TempDevice device;
    QWidget editor;
    const QRect available = editor.screen()->availableGeometry();
    editor.setGeometry(available.left() + 20, available.top() + 40, 300, 420);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    const QRect preview(PreviewPlace(editor), PreviewFrameSize(editor));
    QVERIFY(available.contains(preview));
    QVERIFY(!preview.intersects(editor.frameGeometry()));
    QCOMPARE(preview.left(), editor.frameGeometry().right() + 1 + kPreviewGap);
    QCOMPARE(preview.top(), editor.frameGeometry().top());
  }
};

QTEST_MAIN(PreviewPlaceTest)
#include "preview_place_test.moc"
