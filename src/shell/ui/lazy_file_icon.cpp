#include "shell/ui/lazy_file_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <cmath>

namespace zl::ui {
namespace {

class LazyFileIconEngine : public QIconEngine {
 public:
  LazyFileIconEngine(QString file, int size) : file_(std::move(file)), size_(size) {}

  QIconEngine* clone() const override { return new LazyFileIconEngine(*this); }
  QString key() const override { return QStringLiteral("LazyFileIconEngine"); }
  bool isNull() override { return false; }

  // As the loaded icon answers, without loading it: its one image, shrunk
  // to fit a smaller size.
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    QSize actual(size_, size_);
    if (actual.width() > size.width() || actual.height() > size.height()) {
      actual.scale(size, Qt::KeepAspectRatio);
    }
    return actual;
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Loaded().pixmap(size, 1.0, mode, state);
  }

  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    // The loaded icon asks its engine for size × scale device pixels.
    const QSize logical(static_cast<int>(std::lround(size.width() / scale)),
                        static_cast<int>(std::lround(size.height() / scale)));
    return Loaded().pixmap(logical, scale, mode, state);
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    // QIcon::paint hands over a rect of the actual size already; centred
    // again, it stays where it is.
    Loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
  }

  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Loaded().availableSizes(mode, state);
  }

 private:
  const QIcon& Loaded() {
    if (loaded_.isNull()) loaded_.addFile(file_, QSize(size_, size_));
    return loaded_;
  }

  QString file_;
  int size_;
  QIcon loaded_;
};

}  // namespace

QIcon LazyFileIcon(const QString& file, int size) { return QIcon(new LazyFileIconEngine(file, size)); }

}  // namespace zl::ui
