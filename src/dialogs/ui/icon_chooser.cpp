/*
 * Lets the user pick an icon group from a program or library file, or from the default library.
 * Each button calls RunCommand, which looks its command id up in a table of private member
 * handlers. LoadLibrary opens the file and hands it to IconIdListModel, which lists the ids and
 * loads each row's pixmap through LoadIconImage the first time the view asks, caching it until the
 * library changes. Moving the current row reloads the preview. Close records the chosen id, or -1,
 * and drops the library before ending the dialog; RunIconChooser then reads the answer from the
 * closed dialog.
 */
#include "dialogs/ui/icon_chooser.h"

#include <QApplication>

#include <algorithm>
#include <cmath>

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QAbstractListModel>
#include <QHash>
#include <QVBoxLayout>

#include "dialogs/editor_state.h"
#include "dialogs/icon_image.h"
#include "dialogs/ui/dialog_frame.h"
#include "dialogs/ui/file_dialog_list_model.h"
#include "locale/text_lookup.h"

namespace zl::ui {

namespace {

// Texts of the dialog by string-table id.
enum TextId : unsigned {
  kSaveText = 20051,
  kCancelText = 20052,
  kTitleText = 20110,
  kDefaultLibraryText = 20111,
};

QString Lookup(unsigned id) { return ToQString(LookupText(id)); }

// Draws the preview icon at its top left corner in its own size.
class PreviewArea : public QWidget {
 public:
  // pixmap_ refers to the dialog's preview_, so each paint shows whatever preview_ holds at that
  // moment; the area must not outlive the dialog.
  PreviewArea(const QPixmap& pixmap, QWidget* parent) : QWidget(parent), pixmap_(pixmap) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!pixmap_.isNull()) QPainter(this).drawPixmap(0, 0, pixmap_);
  }

 private:
  const QPixmap& pixmap_;
};

// PNG data goes to Qt's decoder; anything else is unpacked as an icon bitmap to ARGB pixels and
// copied into a QImage.
QImage DecodeImage(std::span<const std::uint8_t> data) {
  if (IsPngImage(data)) {
    // The header's size first: a picture claiming to be huge is not unpacked.
    const auto size = PngImageSize(data);
    // A zero side or a side above kMaxIconSide gives a null image before any pixel is unpacked.
    if (!size || size->width == 0 || size->height == 0 || size->width > kMaxIconSide ||
        size->height > kMaxIconSide) {
      return {};
    }
    return QImage::fromData(data.data(), static_cast<int>(data.size()), "PNG");
  }
  const auto pixels = DecodeIconBitmap(data);
  if (!pixels) return {};
  QImage image(pixels->width, pixels->height, QImage::Format_ARGB32);
  for (int y = 0; y < pixels->height; ++y) {
    // Row y starts y × width pixels into the flat buffer, e.g. width 16 puts row 2 at offset 32,
    // and is copied into that row's scan line.
    std::copy_n(pixels->argb.begin() + static_cast<std::ptrdiff_t>(y) * pixels->width, pixels->width,
                reinterpret_cast<std::uint32_t*>(image.scanLine(y)));
  }
  return image;
}

using Handler = void (IconChooser::*)();

}  // namespace

// The icon ids of the loaded library, each shown as its number beside its
// icon. Icons are loaded when the list first shows them.
class IconIdListModel : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  // The reset empties the pixmap cache, which is keyed by row of the old library; the view reads
  // everything again after endResetModel.
  void SetLibrary(const IconLibrary* library, int iconSize, qreal pixelRatio) {
    beginResetModel();
    library_ = library;
    iconSize_ = iconSize;
    pixelRatio_ = pixelRatio;
    icons_.clear();
    endResetModel();
  }
  // Expects a library and a row in range; data and the chooser check these before calling.
  unsigned IdAt(int row) const { return library_->Ids()[static_cast<std::size_t>(row)]; }

  int rowCount(const QModelIndex& parent = {}) const override {
    // A flat list: any valid parent has no children.
    return parent.isValid() || !library_ ? 0 : static_cast<int>(library_->Ids().size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!library_ || !index.isValid() || index.row() >= rowCount()) return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return QString::number(IdAt(index.row()));
    if (role != Qt::DecorationRole) return {};
    // Pixmaps are cached by row even when null, so an unreadable icon is tried only once per
    // library.
    auto found = icons_.find(index.row());
    if (found == icons_.end()) {
      found = icons_.insert(index.row(), LoadIconImage(*library_, IdAt(index.row()), iconSize_, pixelRatio_));
    }
    return found->isNull() ? QVariant() : QVariant(*found);
  }

 private:
  const IconLibrary* library_ = nullptr;
  int iconSize_ = 16;
  qreal pixelRatio_ = 1;
  // mutable because data, which fills it, is const.
  mutable QHash<int, QPixmap> icons_;
};

// A friend of IconChooser so the table can name private handlers. The title bar's OK maps to
// Cancel, so Save is the only command that accepts.
struct IconChooserCommands {
  struct Entry {
    int id;
    Handler handler;
  };
  static constexpr Entry kTable[] = {
      {IconChooser::kSave, &IconChooser::Save},
      {IconChooser::kCancel, &IconChooser::Cancel},
      {IconChooser::kTitleOk, &IconChooser::Cancel},
      {IconChooser::kBrowse, &IconChooser::Browse},
      {IconChooser::kDefaultLibrary, &IconChooser::DefaultLibraryToggled},
  };
};

QPixmap LoadIconImage(const IconLibrary& library, unsigned groupId, int size, qreal pixelRatio) {
  // The image is chosen for the pixels the icon covers on the screen.
  const int pixels = std::max(1, static_cast<int>(std::lround(size * pixelRatio)));
  const auto data = library.ImageData(groupId, pixels);
  if (!data) return {};
  const QImage image = DecodeImage(*data);
  if (image.isNull()) return {};
  QPixmap pixmap = QPixmap::fromImage(
      image.width() == pixels && image.height() == pixels
          ? image
          : image.scaled(pixels, pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  pixmap.setDevicePixelRatio(pixelRatio);
  return pixmap;
}

std::optional<IconChoice> RunIconChooser(QWidget* parent, const QString&, int) {
  IconChooser chooser(parent);
  CoverOwner(&chooser, parent);
  // exec blocks until Close calls done; the answer is read from the dialog afterwards.
  chooser.exec();
  // -1 covers a cancel, a save with no row selected, and a library that gave no icons.
  if (chooser.ChosenId() == -1) return std::nullopt;
  return IconChoice{chooser.LibraryPath(), chooser.ChosenId()};
}

IconChooser::IconChooser(QWidget* parent) : QDialog(parent) {
  const QString title = Lookup(kTitleText);
  QVBoxLayout* layout = FrameDialog(this, QStringLiteral("iconChooser"), title, [this] { RunCommand(kTitleOk); });

  auto* body = new QWidget(this);
  auto* grid = new QGridLayout(body);
  grid->setContentsMargins(ScaledX(2), ScaledY(2), ScaledX(2), ScaledY(2));
  grid->setSpacing(ScaledX(2));
  layout->addWidget(body, 1);

  defaultBox_ = new QCheckBox(Lookup(kDefaultLibraryText), body);
  defaultBox_->setObjectName(QStringLiteral("defaultLibrary"));
  defaultBox_->setAccessibleName(defaultBox_->text());
  // clicked, unlike toggled, fires only for the user's clicks, so ticking the box from code loads
  // nothing.
  connect(defaultBox_, &QCheckBox::clicked, this, [this] { RunCommand(kDefaultLibrary); });
  grid->addWidget(defaultBox_, 0, 0, 1, 2);

  pathField_ = new QLineEdit(body);
  pathField_->setObjectName(QStringLiteral("libraryPath"));
  pathField_->setAccessibleName(QStringLiteral("Library"));
  pathField_->setReadOnly(true);
  grid->addWidget(pathField_, 1, 0);
  browseButton_ = new QPushButton(QStringLiteral("..."), body);
  browseButton_->setObjectName(QStringLiteral("browse"));
  browseButton_->setAccessibleName(QStringLiteral("Browse"));
  browseButton_->setFixedWidth(ScaledX(32));
  // Not auto-default, so Enter pressed elsewhere in the dialog does not run Browse.
  browseButton_->setAutoDefault(false);
  connect(browseButton_, &QPushButton::clicked, this, [this] { RunCommand(kBrowse); });
  grid->addWidget(browseButton_, 1, 1);

  ids_ = new IconIdListModel(this);
  iconList_ = new QListView(body);
  iconList_->setObjectName(QStringLiteral("iconList"));
  iconList_->setAccessibleName(QStringLiteral("Icons"));
  iconList_->setModel(ids_);
  iconList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  iconList_->setSelectionMode(QAbstractItemView::SingleSelection);
  iconList_->setUniformItemSizes(true);
  // This icon width is the size the model passes to LoadIconImage.
  iconList_->setIconSize(QSize(ScaledX(16), ScaledY(16)));
  iconList_->setMinimumHeight(ScaledY(64));
  connect(iconList_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &IconChooser::SelectionChanged);
  grid->addWidget(iconList_, 2, 0);

  // Passing preview_ by reference lets LoadPreview and SelectionChanged change the picture and
  // only ask for a repaint.
  previewArea_ = new PreviewArea(preview_, body);
  previewArea_->setObjectName(QStringLiteral("preview"));
  previewArea_->setAccessibleName(QStringLiteral("Preview"));
  previewArea_->setFixedWidth(std::max(ScaledX(32), ScaledX(32)));
  previewArea_->setMinimumHeight(ScaledY(64));
  grid->addWidget(previewArea_, 2, 1);
  grid->setRowStretch(2, 1);
  grid->setColumnStretch(0, 1);

  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(ScaledX(4));
  auto* save = new QPushButton(Lookup(kSaveText), body);
  save->setObjectName(QStringLiteral("save"));
  save->setAccessibleName(save->text());
  save->setAutoDefault(false);
  connect(save, &QPushButton::clicked, this, [this] { RunCommand(kSave); });
  auto* cancel = new QPushButton(Lookup(kCancelText), body);
  cancel->setObjectName(QStringLiteral("cancel"));
  cancel->setAccessibleName(cancel->text());
  cancel->setAutoDefault(false);
  connect(cancel, &QPushButton::clicked, this, [this] { RunCommand(kCancel); });
  buttons->addWidget(save, 1);
  buttons->addWidget(cancel, 1);
  grid->addLayout(buttons, 3, 0, 1, 2);
}

IconChooser::~IconChooser() = default;

// An id not in the table does nothing.
void IconChooser::RunCommand(int id) {
  for (const auto& entry : IconChooserCommands::kTable) {
    if (entry.id == id) {
      (this->*entry.handler)();
      return;
    }
  }
}

QString IconChooser::LibraryPath() const { return ToQString(libraryPath_); }

QStringList IconChooser::ListedIds() const {
  QStringList listed;
  for (int row = 0; row < ids_->rowCount(); ++row) listed << ids_->index(row).data().toString();
  return listed;
}

QPixmap IconChooser::ListedIcon(int row) const {
  return ids_->index(row).data(Qt::DecorationRole).value<QPixmap>();
}

// Escape and the window's close button come here and run Cancel, so they clear the choice and the
// path exactly as the Cancel button does.
void IconChooser::reject() { RunCommand(kCancel); }

void IconChooser::LoadLibrary(const std::optional<Text>& path) {
  // The model lets go of the library before it is reset, so the view never reads a destroyed
  // library.
  ids_->SetLibrary(nullptr, 0, 1);
  library_.reset();
  preview_ = QPixmap();
  ids_->SetLibrary(nullptr, 0, 1);
  pathField_->clear();
  libraryPath_.clear();
  // Every load, including none, forgets the path and the chosen id; Browse sets the path again
  // after this returns.
  id_ = -1;
  if (!path) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  library_ = IconLibrary::Open(*path);
  QApplication::restoreOverrideCursor();
  // An unreadable file or one without icons leaves the list empty, with no preview.
  if (!library_ || library_->Ids().empty()) return;
  ids_->SetLibrary(&*library_, iconList_->iconSize().width(), devicePixelRatioF());
  // Selecting row 0 also fires currentChanged, which loads the same preview again through
  // SelectionChanged.
  LoadPreview(library_->Ids().front());
  iconList_->setCurrentIndex(ids_->index(0));
}

void IconChooser::SelectionChanged() {
  const QModelIndex current = iconList_->currentIndex();
  preview_ = QPixmap();
  // The current row indexes the library's id list, the same order the model shows.
  if (library_ && current.isValid()) LoadPreview(library_->Ids()[static_cast<std::size_t>(current.row())]);
  previewArea_->update();
}

void IconChooser::LoadPreview(unsigned id) {
  preview_ = LoadIconImage(*library_, id, ScaledX(16), devicePixelRatioF());
  // Tries the small size first and the 32 size only when the small one gives nothing.
  if (preview_.isNull()) preview_ = LoadIconImage(*library_, id, ScaledX(32), devicePixelRatioF());
  previewArea_->update();
}

void IconChooser::Close(bool save) {
  if (save) {
    const QModelIndex current = iconList_->currentIndex();
    // A row counts only when it is both current and selected; a current row whose selection was
    // cleared gives -1.
    const bool selected = library_ && current.isValid() && iconList_->selectionModel()->isSelected(current);
    id_ = selected ? static_cast<int>(library_->Ids()[static_cast<std::size_t>(current.row())]) : -1;
  } else {
    id_ = -1;
    // Cancelling also clears the path, so LibraryPath is empty after any cancel.
    libraryPath_.clear();
  }
  // The model drops its pointer before the library is destroyed, the same order LoadLibrary keeps.
  ids_->SetLibrary(nullptr, 0, 1);
  library_.reset();
  preview_ = QPixmap();
  done(save ? kSave : kCancel);
}

void IconChooser::Save() { Close(true); }

void IconChooser::Cancel() { Close(false); }

void IconChooser::Browse() {
  FileRequest request;
  request.mustExist = true;
  request.startFolder = Editor().fileDialogFolder;
  request.filter = u"*.dll;*.exe;*.cpl";
  // A cancelled or empty choice keeps the library already loaded.
  if (!Ask().ChooseFile(this, request) || request.result.empty()) return;
  LoadLibrary(request.result);
  // Set after LoadLibrary, because LoadLibrary clears libraryPath_.
  libraryPath_ = request.result;
  pathField_->setText(ToQString(libraryPath_));
  previewArea_->update();
}

void IconChooser::DefaultLibraryToggled() {
  const bool ticked = defaultBox_->isChecked();
  // Loading the default library leaves libraryPath_ empty, which is how the caller sees it;
  // unticking loads nothing and empties the list.
  LoadLibrary(ticked ? std::optional<Text>(IconLibrary::DefaultLibraryPath()) : std::nullopt);
  browseButton_->setEnabled(!ticked);
  previewArea_->update();
}

}  // namespace zl::ui
