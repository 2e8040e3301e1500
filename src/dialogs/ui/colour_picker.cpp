/*
 * Builds the colour picker: a framed window with a preview swatch, a label showing the numbers,
 * and three sliders from 0 to 255. Each slider move repaints the preview and rewrites the numbers
 * from the slider positions, which hold the only colour state. OK through the frame's button, and
 * cancel through Escape or closing, both go via RunCommand to Close. Close stores the colour text
 * and the outcome before it ends the modal loop that RunColourPicker waits on.
 */
#include "dialogs/ui/colour_picker.h"

#include <algorithm>

#include <QGridLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "dialogs/ui/dialog_frame.h"
#include "dialogs/ui/file_dialog_list_model.h"

namespace zl::ui {

namespace {

// A rectangle filled with one colour: the preview and the three keys.
class Swatch : public QWidget {
 public:
  Swatch(QColor colour, QWidget* parent) : QWidget(parent), colour_(colour) {}
  void SetColour(QColor colour) {
    colour_ = colour;
    update();
  }
  QColor Colour() const { return colour_; }

 protected:
  // Fills its whole area with the colour, with no border.
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour_); }

 private:
  QColor colour_;
};

struct SliderRow {
  int id;
  const char* name;
  QColor key;
};

constexpr int kRowCount = 3;
// The ids name the slider objects, for example "slider5201".
const SliderRow kRows[kRowCount] = {
    {ColourPicker::kRedSliderId, "Red", QColor(255, 0, 0)},
    {ColourPicker::kGreenSliderId, "Green", QColor(0, 255, 0)},
    {ColourPicker::kBlueSliderId, "Blue", QColor(0, 0, 255)},
};

}  // namespace

std::optional<QString> RunColourPicker(QWidget* parent, const QString& colourText) {
  // exec blocks until Close calls done.
  ColourPicker picker(colourText, parent);
  picker.exec();
  if (!picker.Accepted()) return std::nullopt;
  return picker.ColourText();
}

ColourPicker::ColourPicker(const QString& colourText, QWidget* parent) : QDialog(parent) {
  QVBoxLayout* layout = FrameDialog(this, QStringLiteral("colourPicker"), QStringLiteral("Colour"), [this] { RunCommand(kOk); });

  auto* body = new QWidget(this);
  auto* grid = new QGridLayout(body);
  grid->setContentsMargins(ScaledX(2), ScaledY(2), ScaledX(2), ScaledY(2));
  grid->setHorizontalSpacing(ScaledX(3));
  grid->setVerticalSpacing(ScaledY(2));
  layout->addWidget(body, 1);

  const PickerColour start = ClampedToSliders(ReadPickerInput(FromQString(colourText)));
  // In the same order as kRows, so values[row] is where that row's slider starts.
  const int values[kRowCount] = {start.red, start.green, start.blue};

  auto* preview = new Swatch(QColor(start.red, start.green, start.blue), body);
  preview->setObjectName(QStringLiteral("preview"));
  preview->setAccessibleName(QStringLiteral("Preview"));
  preview->setMinimumHeight(ScaledY(20));
  preview_ = preview;
  numbers_ = new QLabel(body);
  numbers_->setObjectName(QStringLiteral("numbers"));
  // Named after what it holds; the numbers themselves are its description,
  // which accessibility tools read after the name.
  numbers_->setAccessibleName(QStringLiteral("Red, green, blue"));
  numbers_->setAlignment(Qt::AlignCenter);
  QFont font = numbers_->font();  // the window's face, 10 points, normal weight
  font.setPointSize(10);
  font.setWeight(QFont::Normal);
  numbers_->setFont(font);
  // Wide enough for the widest numbers in this font, with a margin each side.
  const QFontMetrics metrics(font);
  const int widest = metrics.horizontalAdvance(QStringLiteral("255,255,255"));
  // At least 78 units scaled, and wider when the font needs more room.
  numbers_->setFixedWidth(std::max(ScaledX(78), widest + 2 * ScaledX(4)));
  QPalette palette = numbers_->palette();
  palette.setColor(QPalette::WindowText, Qt::black);
  numbers_->setPalette(palette);
  grid->addWidget(preview, 0, 0, 1, 2);
  grid->addWidget(numbers_, 0, 2);

  for (int row = 0; row < kRowCount; ++row) {
    const SliderRow& r = kRows[row];
    auto* key = new Swatch(r.key, body);
    key->setObjectName(QStringLiteral("%1Key").arg(QString::fromLatin1(r.name).toLower()));
    key->setAccessibleName(QStringLiteral("%1 key").arg(QLatin1String(r.name)));
    key->setFixedSize(ScaledX(18), ScaledY(20));
    auto* slider = new QSlider(Qt::Horizontal, body);
    slider->setObjectName(QStringLiteral("slider%1").arg(r.id));
    slider->setAccessibleName(QLatin1String(r.name));
    slider->setRange(0, 255);
    slider->setPageStep(16);
    // The value is set before the slider is connected, so it does not call SlidersMoved; the
    // single call after the loop fills the preview and the numbers.
    slider->setValue(values[row]);
    slider->setMinimumHeight(ScaledY(20));
    connect(slider, &QSlider::valueChanged, this, &ColourPicker::SlidersMoved);
    sliders_[row] = slider;
    grid->addWidget(key, row + 1, 0);
    grid->addWidget(slider, row + 1, 1, 1, 2);
  }
  grid->setColumnStretch(1, 1);
  SlidersMoved();

  // 200 × 120 at 96 dpi, over the middle of the owner's window.
  resize(ScaledX(200), std::max(ScaledY(120), sizeHint().height()));
  if (QWidget* owner = parent ? parent->window() : nullptr) {
    const QRect frame = owner->frameGeometry();
    // Offsets of half the width and half the height put the window's centre on the owner's centre.
    move(frame.x() + frame.width() / 2 - ScaledX(100), frame.y() + frame.height() / 2 - ScaledY(60));
  }
  sliders_[0]->setFocus();
}

PickerColour ColourPicker::Colour() const {
  return {sliders_[0]->value(), sliders_[1]->value(), sliders_[2]->value()};
}

void ColourPicker::SlidersMoved() {
  const PickerColour c = Colour();
  static_cast<Swatch*>(preview_)->SetColour(QColor(c.red, c.green, c.blue));
  numbers_->setText(ToQString(PickerColourText(c)));
  // The description follows the text, so accessibility tools read the current numbers.
  numbers_->setAccessibleDescription(numbers_->text());
}

void ColourPicker::RunCommand(int id) {
  // Any other id does nothing.
  if (id == kOk) Close(true);
  if (id == kCancel) Close(false);
}

// Escape and closing the window arrive here, so both cancel like the Cancel command.
void ColourPicker::reject() { RunCommand(kCancel); }

void ColourPicker::Close(bool accepted) {
  // Written on cancel as well; RunColourPicker returns it only when accepted_ is true.
  colourText_ = ToQString(PickerColourText(Colour()));
  accepted_ = accepted;
  // Ends exec with the command id as its result.
  done(accepted ? kOk : kCancel);
}

}  // namespace zl::ui
