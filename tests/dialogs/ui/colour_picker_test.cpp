// The colour picker: reading its input, the sliders, preview and numbers,
// and what OK and Cancel give back.
#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QtTest>

#include "dialogs/editor_state.h"
#include "dialogs/ui/colour_picker.h"

using zl::ui::ColourPicker;

namespace {

// Looks the slider up by object name, "slider" followed by the id, so id 5201 searches for
// "slider5201"; findChild gives null when no child has that name, and every caller dereferences
// the result at once, so each queried id must exist in the picker.
QSlider* Slider(ColourPicker& picker, int id) {
  return picker.findChild<QSlider*>(QStringLiteral("slider%1").arg(id));
}

// Samples the middle pixel of the preview as it is actually painted, so the check covers what the
// user sees rather than a stored value; a 40 by 20 preview would be read at (20, 10).
QColor PreviewColour(ColourPicker& picker) {
  QWidget* preview = picker.findChild<QWidget*>("preview");
  return preview->grab().toImage().pixelColor(preview->width() / 2, preview->height() / 2);
}

}  // namespace

class ColourPickerTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row gives an input text and the slider values it must yield: commas, spaces and
  // semicolons all separate numbers, values above 255 clamp to 255, negatives clamp to 0, and text
  // that gives no numbers leaves all three at 0.
  void startsFromTheInput_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::newRow("orange") << "255,128,0" << 255 << 128 << 0;
    QTest::newRow("space and semicolon") << "10 20;30" << 10 << 20 << 30;
    QTest::newRow("too large") << "300,0,0" << 255 << 0 << 0;
    QTest::newRow("negative") << "-4,1,2" << 0 << 1 << 2;
    QTest::newRow("empty") << "" << 0 << 0 << 0;
    QTest::newRow("letters") << "red" << 0 << 0 << 0;
  }
  // All three views of the colour must agree for each row: the sliders, the numbers label built
  // from the expected values, and the painted preview.
  void startsFromTheInput() {
    QFETCH(QString, input);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    ColourPicker picker(input);
    QCOMPARE(Slider(picker, ColourPicker::kRedSliderId)->value(), red);
    QCOMPARE(Slider(picker, ColourPicker::kGreenSliderId)->value(), green);
    QCOMPARE(Slider(picker, ColourPicker::kBlueSliderId)->value(), blue);
    QCOMPARE(picker.findChild<QLabel*>("numbers")->text(), QString("%1,%2,%3").arg(red).arg(green).arg(blue));
    QCOMPARE(PreviewColour(picker), QColor(red, green, blue));
  }

  // The widest numbers fit whole in the numbers field, at 96 and 192 dpi.
  void numbersFieldHoldsTheWidestNumbers_data() {
    QTest::addColumn<int>("dpi");
    QTest::newRow("96 dpi") << 96;
    QTest::newRow("192 dpi") << 192;
  }
  void numbersFieldHoldsTheWidestNumbers() {
    QFETCH(int, dpi);
    // The dpi lives in the shared editor state and is read when the picker is built, so it is set
    // before construction and put back to 96 once the label has been measured, before the width
    // checks.
    zl::Editor().dpiX = zl::Editor().dpiY = dpi;
    ColourPicker picker("255,255,255");
    auto* numbers = picker.findChild<QLabel*>("numbers");
    QCOMPARE(numbers->text(), QString("255,255,255"));
    // The text width is measured in the label's own font, so the check holds whatever font the
    // picker gives the label.
    const int needed = QFontMetrics(numbers->font()).horizontalAdvance(numbers->text());
    zl::Editor().dpiX = zl::Editor().dpiY = 96;
    QVERIFY2(numbers->width() > needed, qPrintable(QString("%1 <= %2").arg(numbers->width()).arg(needed)));
    // The lower bound is 78 pixels scaled to the dpi and rounded to nearest: at 96 dpi (7488 + 48)
    // / 96 = 78, at 192 dpi (14976 + 48) / 96 = 156.
    QVERIFY(numbers->width() >= (78 * dpi + 48) / 96);
  }

  void slidersRangeAndKeys() {
    ColourPicker picker("0,0,0");
    for (int id : {5201, 5202, 5203}) {
      QSlider* slider = Slider(picker, id);
      QVERIFY(slider);
      QCOMPARE(slider->minimum(), 0);
      QCOMPARE(slider->maximum(), 255);
    }
    QWidget* redKey = picker.findChild<QWidget*>("redKey");
    // The key swatches are read at pixel (2, 2), inside the swatch, and must be pure red and pure
    // blue.
    QCOMPARE(redKey->grab().toImage().pixelColor(2, 2), QColor(255, 0, 0));
    QCOMPARE(picker.findChild<QWidget*>("blueKey")->grab().toImage().pixelColor(2, 2), QColor(0, 0, 255));
  }

  void movingASliderRepaintsPreviewAndNumbers() {
    ColourPicker picker("0,0,0");
    QSlider* green = Slider(picker, ColourPicker::kGreenSliderId);
    green->setFocus();
    // End moves the green slider to its maximum 255; the label and the preview must follow the
    // slider at once, before any OK.
    QTest::keyClick(green, Qt::Key_End);
    QCOMPARE(picker.findChild<QLabel*>("numbers")->text(), QString("0,255,0"));
    // Accessibility tools read what the field holds, and the numbers.
    QAccessibleInterface* numbers = QAccessible::queryAccessibleInterface(picker.findChild<QLabel*>("numbers"));
    QCOMPARE(numbers->text(QAccessible::Name), QString("Red, green, blue"));
    QCOMPARE(numbers->text(QAccessible::Description), QString("0,255,0"));
    QCOMPARE(PreviewColour(picker), QColor(0, 255, 0));
    // Left steps one down, to 254, and Colour() reports the new value as three numbers.
    QTest::keyClick(green, Qt::Key_Left);
    QCOMPARE(picker.Colour(), (zl::PickerColour{0, 254, 0}));
  }

  void okGivesTheNewTextAndCancelNothing() {
    // RunColourPicker runs the picker modally, so this zero-delay timer fires inside its event
    // loop and drives the active modal widget; "300,128,0" starts as 255,128,0, and blue set to 77
    // gives "255,128,77".
    QTimer::singleShot(0, [] {
      auto* picker = qobject_cast<ColourPicker*>(QApplication::activeModalWidget());
      QVERIFY(picker);
      Slider(*picker, ColourPicker::kBlueSliderId)->setValue(77);
      picker->findChild<QPushButton*>("doneButton")->click();
    });
    QCOMPARE(zl::ui::RunColourPicker(nullptr, "300,128,0"), std::optional<QString>("255,128,77"));

    // A slider moved before Escape still gives no result: Cancel discards changes.
    QTimer::singleShot(0, [] {
      auto* picker = QApplication::activeModalWidget();
      QVERIFY(picker);
      Slider(*qobject_cast<ColourPicker*>(picker), ColourPicker::kRedSliderId)->setValue(5);
      QTest::keyClick(picker, Qt::Key_Escape);
    });
    QCOMPARE(zl::ui::RunColourPicker(nullptr, "1,2,3"), std::nullopt);

    // Closing a shown picker counts as not accepted, and its text stays the input unchanged.
    ColourPicker picker("1,2,3");
    picker.show();
    picker.close();  // the window's close button cancels too
    QVERIFY(!picker.Accepted());
    QCOMPARE(picker.ColourText(), QString("1,2,3"));
  }

  void sitsOverTheMiddleOfItsOwner() {
    QWidget owner;
    owner.setGeometry(300, 200, 480, 640);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    ColourPicker picker("1,2,3", &owner);
    const QRect frame = owner.frameGeometry();
    // Expected place is the owner's frame centre moved left 100 and up 60; with a frame exactly at
    // 300,200 sized 480 by 640 that is (440, 460).
    QCOMPARE(picker.pos(), QPoint(frame.x() + frame.width() / 2 - 100, frame.y() + frame.height() / 2 - 60));
  }

  // Only buttons, sliders and labels are checked; the class name in the failure message tells
  // which kind of control lacks a name.
  void everyControlHasAnAccessibleName() {
    ColourPicker picker("1,2,3");
    for (QWidget* widget : picker.findChildren<QWidget*>()) {
      if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QAbstractSlider*>(widget) ||
          qobject_cast<QLabel*>(widget)) {
        QVERIFY2(!widget->accessibleName().isEmpty(), widget->metaObject()->className());
      }
    }
  }

  // With ZL_SCREENSHOTS naming a folder, the picker is saved there as a PNG
  // picture (run on a real display, e.g. under Xvfb).
  void screenshots() {
    const QString dir = qEnvironmentVariable("ZL_SCREENSHOTS");
    if (dir.isEmpty()) QSKIP("ZL_SCREENSHOTS names no folder");
    ColourPicker picker("255,128,0");
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    // The 200 ms wait lets painting settle before the grab; ZL_SCREENSHOT_PAUSE keeps the window
    // up 3 more seconds for a look.
    QTest::qWait(200);
    QVERIFY(picker.grab().save(dir + "/colour_picker.png"));
    if (qEnvironmentVariableIsSet("ZL_SCREENSHOT_PAUSE")) QTest::qWait(3000);
  }
};

QTEST_MAIN(ColourPickerTest)
#include "colour_picker_test.moc"
