/*
 * Hosts the device screen on the desktop: ScreenView paints a ScreenState scaled by zoom and dpi
 * and turns mouse and wheel input into device taps, hovers and scrolls, and ZelmorWindow puts it
 * above a status line. The window registers in the window directory and reads its messages through
 * a socket notifier; Handle dispatches each to reloads, menu refreshes, requests, pictures or
 * closing. Reload notices are merged by a single-shot timer, a second timer repaints for the
 * clock, and a third closes the window when its owner process or live preview file is gone. A
 * handed request for another device replaces the device and the MenuProgram and points the view at
 * the new state.
 */
#include "zelmor/ui/zelmor_window.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <QBuffer>
#include <QByteArray>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTime>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <filesystem>

#include "locale/text_lookup.h"
#include "menus/handoff.h"
#include "platform/device.h"
#include "platform/files.h"
#include "zelmor/handover.h"
#include "zelmor/ui/screen_painter.h"

namespace zl::zelmor::ui {

namespace {

// "Live preview": the title of the preview of the configuration being edited.
constexpr unsigned kLivePreviewTitle = 20719;

}  // namespace

ScreenView::ScreenView(ScreenState& state, double zoom, QWidget* parent)
    : QWidget(parent), state_(&state), zoom_(zoom) {
  // Mouse tracking delivers moves without a button held, which Hover needs to select under the
  // pointer.
  setMouseTracking(true);
  setAccessibleName(QStringLiteral("Device screen"));
  setFocusPolicy(Qt::StrongFocus);
}

// The new state's screen may differ in size, so the geometry is asked for again before repainting.
void ScreenView::SetState(ScreenState& state) {
  state_ = &state;
  updateGeometry();
  update();
}

// Window pixels per device pixel: zoom times 96 over the dpi, with dpi held to at least 1 against
// division by zero; e.g. zoom 1 at 192 dpi gives 0.5, so a 480-pixel-wide screen is drawn 240
// wide.
double ScreenView::Factor() const { return zoom_ * 96.0 / std::max(state_->GetScreen().dpi, 1); }

QSize ScreenView::sizeHint() const {
  const Screen& s = state_->GetScreen();
  return QSize(qRound(s.width * Factor()), qRound(s.height * Factor()));
}

QPoint ScreenView::ToDevice(QPointF point) const {
  // Truncates toward zero, so each window pixel maps into the device pixel it falls in.
  return QPoint(static_cast<int>(point.x() / Factor()), static_cast<int>(point.y() / Factor()));
}

void ScreenView::paintEvent(QPaintEvent*) {
  // The whole screen is rendered afresh on every paint and scaled into the size hint, with black
  // around it.
  const QImage picture = RenderScreen(*state_);
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  painter.drawImage(QRect(QPoint(0, 0), sizeHint()), picture);
}

void ScreenView::mousePressEvent(QMouseEvent* event) {
  // The right button stands for a tap and hold.
  if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return;
  const QString said = state_->Tap(ToDevice(event->position()), event->button() == Qt::RightButton);
  update();
  emit Said(said);
}

void ScreenView::mouseMoveEvent(QMouseEvent* event) {
  state_->Hover(ToDevice(event->position()));
  update();
}

void ScreenView::wheelEvent(QWheelEvent* event) {
  // Wheel up moves the front menu back, anything else forward.
  state_->ScrollFrontMenu(event->angleDelta().y() > 0 ? -1 : 1);
  update();
}

ZelmorWindow::ZelmorWindow(std::optional<int> dpi, double zoom, QWidget* parent)
    : QWidget(parent), dpi_(dpi), program_(std::make_unique<MenuProgram>(dpi)) {
  setWindowTitle(QStringLiteral("Zelmor"));
  setAccessibleName(QStringLiteral("Zelmor"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  view_ = new ScreenView(program_->State(), zoom, this);
  status_ = new QLabel(this);
  status_->setAccessibleName(QStringLiteral("Status"));
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  status_->setMargin(4);
  status_->setWordWrap(true);
  // The status line is at least as wide as the screen, and the fixed-size constraint makes the
  // window follow the view's size hint.
  status_->setMinimumWidth(view_->sizeHint().width());
  layout->addWidget(view_, 0, Qt::AlignHCenter);
  layout->addWidget(status_);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(view_, &ScreenView::Said, this, &ZelmorWindow::Show);
  ShowProblems();

  // Single-shot so the first reload notice starts it and later ones inside the delay are absorbed,
  // giving one reread.
  reloadTimer_.setSingleShot(true);
  reloadTimer_.setInterval(kReloadDelayMs);
  connect(&reloadTimer_, &QTimer::timeout, this, &ZelmorWindow::ReloadNow);
  // Repaints every 30 seconds so the drawn clock stays current.
  clockTimer_.setInterval(30 * 1000);
  connect(&clockTimer_, &QTimer::timeout, view_, qOverload<>(&QWidget::update));
  clockTimer_.start();
}

ZelmorWindow::~ZelmorWindow() = default;

bool ZelmorWindow::Register(const WindowDirectory& directory, std::optional<int> owner) {
  FollowOwner(owner);
  return Listen(directory, handoff::kMenuProgramClass,
                owner ? handoff::EditorWindowTitle(*owner) : Text(handoff::kMenuProgramClass));
}

void ZelmorWindow::FollowOwner(std::optional<int> owner) {
  owner_ = owner;
  // The timer runs only when there is an owner or a live file to watch; UniqueConnection keeps a
  // second call from connecting CheckOwner twice.
  if (!owner_ && !liveFile_) return;
  ownerTimer_.setInterval(1000);
  connect(&ownerTimer_, &QTimer::timeout, this, &ZelmorWindow::CheckOwner, Qt::UniqueConnection);
  ownerTimer_.start();
}

bool ZelmorWindow::RegisterLive(const WindowDirectory& directory, const std::filesystem::path& file,
                                std::optional<int> owner) {
  // The live file is stored before FollowOwner so the check starts even with no owner.
  liveFile_ = file;
  program_->SetLiveFile(file);
  setWindowTitle(QStringLiteral("Zelmor: ") + QString::fromStdU16String(LookupText(kLivePreviewTitle)));
  FollowOwner(owner);
  return Listen(directory, handoff::kLivePreviewClass, FromUtf8(file.filename().string()));
}

void ZelmorWindow::CheckOwner() {
  const bool fileGone = liveFile_ && !std::filesystem::exists(*liveFile_);  // host path: the preview file in the window directory
  // Signal 0 only probes the process; the owner counts as gone only on ESRCH, so a denied probe
  // keeps the window open.
  const bool ownerGone = owner_ && ::kill(*owner_, 0) != 0 && errno == ESRCH;
  if (!fileGone && !ownerGone) return;
  // Nothing of the preview stays behind it.
  if (liveFile_) {
    std::error_code ignored;
    std::filesystem::remove(*liveFile_, ignored);  // host path: the preview file in the window directory
  }
  close();
}

bool ZelmorWindow::Listen(const WindowDirectory& directory, TextView className, TextView title) {
  directory_ = directory;
  registered_ = directory.Register(className, title, true);
  if (!registered_) return false;
  // Messages are read when the registration's descriptor becomes readable, within Qt's event loop.
  notifier_ = std::make_unique<QSocketNotifier>(registered_->Fd(), QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &ZelmorWindow::ReadMessages);
  return true;
}

void ZelmorWindow::ReadMessages() {
  if (!registered_) return;
  for (const WindowMessage& message : registered_->ReadMessages()) Handle(message);
}

void ZelmorWindow::Handle(const WindowMessage& message) {
  switch (message.number) {
    case handoff::kReloadNotice:
      // Only starts the timer when it is idle, so notices during the delay do not push the reload
      // back.
      if (!reloadTimer_.isActive()) reloadTimer_.start();
      break;
    case handoff::kLiveChanged:
      // Only the configuration changed.
      Reread(false);
      break;
    case handoff::kMenuFilesChanged:
      program_->State().RefreshMenus();
      view_->update();
      break;
    case handoff::kFavouritesNotice:
      // The favourites are dropped and the view repainted.
      program_->DropFavourites();
      view_->update();
      break;
    case kRequestMessage:
      TakeHandedRequest(message.wParam);
      break;
    case kPictureMessage:
      SavePicture(message.wParam);
      break;
    case kCloseMessage:
      close();
      break;
    default:
      break;
  }
}

void ZelmorWindow::TakeHandedRequest(std::int64_t sender) {
  if (!directory_) return;
  const auto handed = TakeRequest(*directory_, sender);
  if (!handed) return;
  Device& device = CurrentDevice();
  // When the request names another root or program folder, the whole program starts again on that
  // device and the view is pointed at its state.
  if (handed->root != device.Root() || handed->programFolder != device.ProgramFolder()) {
    // Another device: start afresh on it.
    SetCurrentDevice(std::make_unique<Device>(handed->root, handed->programFolder));
    program_ = std::make_unique<MenuProgram>(dpi_);
    view_->SetState(program_->State());
  }
  Apply(ParseRequest(handed->words));
  if (registered_) registered_->BringToFront();
  raise();
  activateWindow();
}

void ZelmorWindow::Apply(const Request& request) {
  program_->Apply(request);
  view_->updateGeometry();
  view_->update();
  ShowProblems();
}

void ZelmorWindow::ReloadNow() { Reread(true); }

void ZelmorWindow::Reread(bool deviceFiles) {
  ++reloads_;
  program_->Reload(deviceFiles);
  view_->updateGeometry();
  view_->update();
  ShowProblems();
}

void ZelmorWindow::SavePicture(std::int64_t requester) {
  // Requesters of 0 or below and windows without a directory get no picture.
  if (!directory_ || requester <= 0) return;
  const auto target = PictureFile(*directory_, requester);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  // When PNG encoding fails nothing is written.
  if (!RenderScreen(program_->State()).save(&buffer, "PNG")) return;
  // Replaced whole, so a reader never sees half a picture.
  WriteFileAtomic(target, std::string_view(png.constData(), static_cast<std::size_t>(png.size())),
                  FileFlush::kInMemory);
}

void ZelmorWindow::Show(const QString& status) { status_->setText(status); }

void ZelmorWindow::ShowProblems() {
  QStringList lines = program_->Problems();
  // Problems and the font notice appear one per line; with none the status line is cleared.
  if (!program_->State().FontNotice().isEmpty()) lines << program_->State().FontNotice();
  Show(lines.join(QLatin1Char('\n')));
}

void ZelmorWindow::keyPressEvent(QKeyEvent* event) {
  ScreenState& state = program_->State();
  switch (event->key()) {
    case Qt::Key_Up:
      state.MoveSelection(-1);
      break;
    case Qt::Key_Down:
      state.MoveSelection(1);
      break;
    case Qt::Key_Right:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // With no menu open these keys open the main menu; otherwise they act on the front menu's
      // selection.
      if (state.Menus().empty()) {
        state.OpenMainMenu();
      } else {
        Show(state.ActivateSelected());
      }
      break;
    case Qt::Key_Left:
    case Qt::Key_Escape:
      state.CloseFrontMenu();
      break;
    case Qt::Key_F5:
      ReloadNow();
      break;
    default:
      // Other keys go to QWidget and skip the repaint.
      QWidget::keyPressEvent(event);
      return;
  }
  view_->update();
}

}  // namespace zl::zelmor::ui
