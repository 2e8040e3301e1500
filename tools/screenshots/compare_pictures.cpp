// compare_pictures EXPECTED.png ACTUAL.png: whether a screenshot still shows
// what the committed one shows. On machines of one kind (same fonts, same
// Qt) the pictures come out alike to the pixel; what may still move is the
// grey of anti-aliased edges. So the pictures count as alike when their
// sizes are equal and at most 1 pixel in 5,000 differs by more than 48 (of
// 255) in some colour channel. One small button more or less (the ☰ of the
// tab bar, 16 by 16 pixels) already changes about 330 pixels of the
// 480 by 640 window.
#include <QCoreApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: compare_pictures EXPECTED.png ACTUAL.png\n");
    return 2;
  }
  const QImage expected = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
  const QImage actual = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
  if (expected.isNull() || actual.isNull()) {
    std::fprintf(stderr, "compare_pictures: cannot read %s\n", expected.isNull() ? argv[1] : argv[2]);
    return 2;
  }
  if (expected.size() != actual.size()) {
    std::printf("%s: %dx%d, now %dx%d\n", argv[1], expected.width(), expected.height(), actual.width(),
                actual.height());
    return 1;
  }
  constexpr int kChannelTolerance = 48;
  long differing = 0;
  for (int y = 0; y < expected.height(); ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
    const auto* b = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
    for (int x = 0; x < expected.width(); ++x) {
      if (std::abs(qRed(a[x]) - qRed(b[x])) > kChannelTolerance ||
          std::abs(qGreen(a[x]) - qGreen(b[x])) > kChannelTolerance ||
          std::abs(qBlue(a[x]) - qBlue(b[x])) > kChannelTolerance) {
        ++differing;
      }
    }
  }
  const long pixels = static_cast<long>(expected.width()) * expected.height();
  const double share = 100.0 * static_cast<double>(differing) / static_cast<double>(pixels);
  std::printf("%s: %ld of %ld pixels differ (%.2f%%)\n", argv[1], differing, pixels, share);
  return differing * 5000 <= pixels ? 0 : 1;
}
