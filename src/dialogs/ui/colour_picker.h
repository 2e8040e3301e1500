// The colour picker: a small window with three sliders for red, green and
// blue, a preview of the colour and its numbers. OK (the button at the top
// right) accepts; Escape and closing the window cancel.
#pragma once

#include <QDialog>
#include <optional>

#include "dialogs/colour_picker_model.h"

class QLabel;
class QSlider;

namespace zl::ui {

// Shows the picker for the colour text. The new text "red,green,blue" when
// the user confirmed, nothing when cancelled.
std::optional<QString> RunColourPicker(QWidget* parent, const QString& colourText);

class ColourPicker : public QDialog {
  Q_OBJECT

 public:
  enum Command : int { kOk = 1, kCancel = 2 };
  static constexpr int kRedSliderId = 5201;
  static constexpr int kGreenSliderId = 5202;
  static constexpr int kBlueSliderId = 5203;

  ColourPicker(const QString& colourText, QWidget* parent = nullptr);

  void RunCommand(int id);
  // The slider positions as they are now.
  PickerColour Colour() const;
  // Written when the window closes: the colour text and whether OK closed it.
  const QString& ColourText() const { return colourText_; }
  bool Accepted() const { return accepted_; }

 protected:
  void reject() override;

 private:
  void SlidersMoved();
  void Close(bool accepted);

  QSlider* sliders_[3] = {};
  QWidget* preview_ = nullptr;
  QLabel* numbers_ = nullptr;
  QString colourText_;
  bool accepted_ = false;
};

}  // namespace zl::ui
