// The icon chooser: lists the icon groups of a program or library file (or
// of the default icon library), previews the selected one and gives back the
// file and the icon id. Only "Save" accepts; "Cancel", Escape, closing the
// window and the OK button at the top right all leave the caller's value as
// it was.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <optional>

#include "dialogs/icon_library.h"
#include "dialogs/ui/questions.h"

class QCheckBox;
class QLineEdit;
class QListView;
class QPushButton;

namespace zl::ui {

class IconIdListModel;

// Shows the chooser. The library path (empty for the default library) and
// the chosen icon id, or nothing when no icon was chosen. The caller's
// current value is not shown.
std::optional<IconChoice> RunIconChooser(QWidget* parent, const QString& library, int id);

// The icon image of a library that suits `size` pixels best on a screen of
// that device pixel ratio (the image for size × ratio pixels), scaled to
// that many pixels and drawn at `size`; a null pixmap when it cannot be read.
QPixmap LoadIconImage(const IconLibrary& library, unsigned groupId, int size, qreal pixelRatio = 1);

class IconChooser : public QDialog {
  Q_OBJECT

 public:
  enum Command : int {
    kTitleOk = 1,
    kCancel = 2,
    kSave = 1006,
    kBrowse = 1004,
    kDefaultLibrary = 1008,
  };

  explicit IconChooser(QWidget* parent = nullptr);
  ~IconChooser() override;

  void RunCommand(int id);

  // The answer once closed: -1 when nothing was chosen.
  int ChosenId() const { return id_; }
  QString LibraryPath() const;
  // Ids listed, in order, and the icon shown beside one.
  QStringList ListedIds() const;
  QPixmap ListedIcon(int row) const;
  const QPixmap& Preview() const { return preview_; }

 protected:
  void reject() override;

 private:
  void LoadLibrary(const std::optional<Text>& path);
  void SelectionChanged();
  void LoadPreview(unsigned id);
  void Close(bool save);

  void Save();
  void Cancel();
  void Browse();
  void DefaultLibraryToggled();

  QCheckBox* defaultBox_ = nullptr;
  QLineEdit* pathField_ = nullptr;
  QPushButton* browseButton_ = nullptr;
  QListView* iconList_ = nullptr;
  IconIdListModel* ids_ = nullptr;
  QWidget* previewArea_ = nullptr;

  std::optional<IconLibrary> library_;
  Text libraryPath_;
  int id_ = -1;
  QPixmap preview_;

  friend struct IconChooserCommands;
};

}  // namespace zl::ui
