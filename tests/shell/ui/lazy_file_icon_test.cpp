// An icon read on first use looks and measures as one read at once.
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include "shell/ui/lazy_file_icon.h"

using namespace zl::ui;

// Compares a LazyFileIcon with a QIcon that adds the same file at once, across every mode, state,
// requested size and device pixel ratio tried.
class LazyFileIconTest : public QObject {
  Q_OBJECT

 private:
  // Holds the PNG written by initTestCase; the folder lives as long as the test object, so file_
  // stays readable in every test function.
  QTemporaryDir dir_;
  QString file_;

  // Paints the icon into a fresh transparent canvas of 40x40 logical pixels scaled by dpr, so two
  // icons are also compared by what QIcon::paint draws, not only by pixmap().
  static QImage Painted(const QIcon& icon, const QRect& rect, qreal dpr, QIcon::Mode mode, QIcon::State state) {
    QImage canvas(QSize(40, 40) * dpr, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(dpr);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    icon.paint(&painter, rect, Qt::AlignCenter, mode, state);
    return canvas;
  }

 private slots:
  void initTestCase() {
    // A 16-pixel image with alpha and no two pixels alike along a row.
    QImage image(16, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y) {
      // Red grows with x and green with y in steps of 16, reaching at most 240, and alpha runs
      // from 64 to 244 across a row, so any difference in scaling or premultiplying changes the
      // compared images.
      for (int x = 0; x < 16; ++x) image.setPixelColor(x, y, QColor(x * 16, y * 16, 128, 64 + 12 * x));
    }
    file_ = dir_.filePath(QStringLiteral("icon.png"));
    QVERIFY(image.save(file_));
  }

  void answersAsTheIconReadAtOnce() {
    QIcon eager;
    eager.addFile(file_, QSize(16, 16));
    // The 16 matches the size given to the eager icon's addFile, so both icons claim the same
    // stored size.
    const QIcon lazy = LazyFileIcon(file_, 16);
    QVERIFY(!lazy.isNull());
    const QIcon::Mode modes[] = {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected};
    for (QIcon::Mode mode : modes) {
      for (QIcon::State state : {QIcon::Off, QIcon::On}) {
        // Sizes below, at and above 16, and one that is not square, make both icons scale down,
        // keep and scale up.
        for (const QSize size : {QSize(8, 8), QSize(16, 16), QSize(24, 12), QSize(32, 32)}) {
          const QString what = QStringLiteral("mode %1 state %2 size %3x%4")
                                   .arg(mode).arg(state).arg(size.width()).arg(size.height());
          QCOMPARE(lazy.actualSize(size, mode, state), eager.actualSize(size, mode, state));
          for (qreal dpr : {1.0, 2.0}) {
            const QPixmap a = lazy.pixmap(size, dpr, mode, state);
            const QPixmap b = eager.pixmap(size, dpr, mode, state);
            // Converting to images makes the pixel data decide equality, not the pixmaps'
            // identity.
            QVERIFY2(a.toImage() == b.toImage(), qPrintable(what));
            QCOMPARE(a.devicePixelRatio(), b.devicePixelRatio());
            const QRect rect(QPoint(3, 5), size);
            // The rect starts at (3,5) to test placement away from the origin; even the 32x32 size
            // ends at (35,37), inside the 40x40 canvas.
            QVERIFY2(Painted(lazy, rect, dpr, mode, state) == Painted(eager, rect, dpr, mode, state),
                     qPrintable(what));
          }
        }
        QCOMPARE(lazy.availableSizes(mode, state), eager.availableSizes(mode, state));
      }
    }
  }
};

QTEST_MAIN(LazyFileIconTest)
#include "lazy_file_icon_test.moc"
