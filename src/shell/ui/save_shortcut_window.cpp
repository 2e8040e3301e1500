/*
 * A modal dialog with its own property list and a single page that fills the shortcut fields,
 * shown over the main window while the main list is hidden. Menu-bar entries and the Done button
 * go through RunCommand, which maps kSave to Save and kCancel to Cancel. Escape and the close
 * button reach Cancel through reject. Both paths end in CloseWindow, which shows the main list
 * again and closes the dialog. The destructor also shows the main list if the window closed some
 * other way. SaveShortcut clears the fields and runs the dialog until it ends.
 */
#include "shell/ui/save_shortcut_window.h"

#include <QEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/ui/dialog_frame.h"
#include "dialogs/ui/menu_bar.h"
#include "dialogs/ui/questions.h"
#include "dialogs/ui/write_failure_box.h"
#include "dialogs/write_failure.h"
#include "locale/menu_bars.h"
#include "locale/text_lookup.h"
#include "settings/ui/property_list.h"
#include "settings/ui/row_actions.h"
#include "shell/save_shortcut.h"
#include "shell/ui/main_window.h"

namespace zl::ui {

namespace {

constexpr unsigned kHintText = 20041;           // "Tap on item in list below"
constexpr unsigned kPleaseEnter = 20519;        // "Please enter %s!"
constexpr int kPropertyListFontSize = 10;       // points

QString Q(const Text& text) { return QString::fromStdU16String(text); }

}  // namespace

SaveShortcutWindow::SaveShortcutWindow(QWidget* owner) : QDialog(owner) {
  const QString title = Q(LookupText(kSaveShortcutPage));
  setObjectName(QStringLiteral("saveShortcutWindow"));
  setWindowTitle(title);
  setAccessibleName(title);
  setModal(true);

  // Hidden here and shown again by CloseWindow or by the destructor, whichever comes first; open_
  // records which one is still due.
  if (PropertyList* main = MainPropertyList()) main->DisableAndHide();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  bar_ = new QMenuBar(this);
  bar_->setObjectName(QStringLiteral("saveShortcutMenuBar"));
  bar_->setAccessibleName(QStringLiteral("Menu bar"));
  bar_->setNativeMenuBar(false);
  FillMenuBar(*bar_, LookupMenuBar(kSaveCancelMenuBar), [this](unsigned id) { RunCommand(id); });
  done_ = MakeDoneButton(bar_);
  connect(done_, &QPushButton::clicked, this, [this] { RunCommand(kSave); });
  layout->setMenuBar(MakeMenuBarStrip(this, bar_, done_));

  // The list fills the window below the menu bar, on the main window's grey.
  auto* host = new QWidget(this);
  host->setObjectName(QStringLiteral("saveShortcutHost"));
  host->setAccessibleName(title);
  QPalette ground = host->palette();
  ground.setColor(QPalette::Window, QColor(196, 196, 196));
  host->setPalette(ground);
  host->setAutoFillBackground(true);
  layout->addWidget(host, 1);
  list_ = new PropertyList(host, StartupScale(), kPropertyListFontSize);
  list_->RefreshFonts();
  list_->SetActionHandler(RunRowAction);
  // The filter lets eventFilter lay the list out again whenever its host is resized.
  host->installEventFilter(this);
  list_->AddPage(title, FillSaveShortcutPage);
  list_->ShowPage(0);
  list_->SetHintText(Q(LookupText(kHintText)));
  list_->EnableAndShow();
  // Set only once the list is built, so the destructor restores the main list only for a window
  // that got this far.
  open_ = true;

  CoverOwner(this, owner);
}

SaveShortcutWindow::~SaveShortcutWindow() {
  // However the window goes, the main list comes back.
  if (open_) {
    if (PropertyList* main = MainPropertyList()) main->EnableAndShow();
  }
}

void SaveShortcutWindow::RunCommand(unsigned id) {
  struct Entry {
    unsigned id;
    void (SaveShortcutWindow::*handler)();
  };
  static constexpr Entry kCommands[] = {
      {kSave, &SaveShortcutWindow::Save},
      {kCancel, &SaveShortcutWindow::Cancel},
  };
  // An id missing from the table does nothing.
  for (const Entry& entry : kCommands) {
    if (entry.id == id) {
      (this->*entry.handler)();
      return;
    }
  }
}

void SaveShortcutWindow::Save() {
  // MissingShortcutField gives the text id of an empty field, or 0 when both are filled. That id
  // is looked up to name the field in the warning.
  if (const unsigned missing = MissingShortcutField()) {
    Ask().Message(this, QString(), Q(LookupFilled(kPleaseEnter, LookupText(missing))), kOk, kIconWarning);
    return;
  }
  // A file that cannot be written is reported and the window stays, with
  // what the user entered.
  const WriteResult result = AttemptWrite(SaveShortcutFile);
  if (!result.written) {
    ReportWriteFailure(this, Shortcut().file, result.error);
    return;
  }
  CloseWindow();
}

void SaveShortcutWindow::Cancel() {
  // Default-constructed fields drop whatever the user typed.
  Shortcut() = ShortcutFields();
  CloseWindow();
}

void SaveShortcutWindow::reject() { RunCommand(kCancel); }

bool SaveShortcutWindow::eventFilter(QObject* watched, QEvent* event) {
  if (list_ && watched == list_->Host() && event->type() == QEvent::Resize) list_->LayOut();
  return QDialog::eventFilter(watched, event);
}

void SaveShortcutWindow::CloseWindow() {
  // open_ turns a second close into a no-op, so the main list is shown only once.
  if (!open_) return;
  list_->DisableAndHide();
  if (PropertyList* main = MainPropertyList()) main->EnableAndShow();
  open_ = false;
  // Save and Cancel both end with kSave as the dialog's result.
  done(kSave);
}

void SaveShortcut(QWidget* owner) {
  Shortcut() = ShortcutFields();
  // exec blocks until CloseWindow calls done. The window is destroyed on return, and its
  // destructor restores the main list only when open_ is still set.
  SaveShortcutWindow window(owner);
  window.exec();
}

}  // namespace zl::ui
