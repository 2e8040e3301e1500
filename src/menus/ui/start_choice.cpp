/*
 * Shows the start dialog, with three radio options and Continue and Cancel, and turns its answer
 * into an action. RunStartChoice runs it modally and returns the stored result; ReactToStartChoice
 * then carries it out, returning true only for the settings option. The buttons, the frame
 * callback and reject all reach Continue or Cancel through RunCommand's table, and each of these
 * sets choice_ and passes it to done.
 */
#include "menus/ui/start_choice.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/editor_state.h"
#include "dialogs/ui/dialog_frame.h"
#include "dialogs/ui/file_dialog_list_model.h"
#include "dialogs/ui/layout_area.h"
#include "locale/text_lookup.h"
#include "menus/favourites.h"
#include "menus/ui/menu_editor.h"

namespace zl::ui {
namespace {

enum TextId : unsigned {
  kContinueText = 20160,
  kCancelText = 20161,
  kHeadingText = 20162,
  kMenusText = 20163,
  kSettingsText = 20164,
  kFavouritesText = 20166,
};

// Help topics switched around the menu editor: the editor's topic while it runs, the main topic
// after it.
constexpr unsigned kMainHelpTopic = 99;
constexpr unsigned kMenuEditorHelpTopic = 73;

QString Lookup(unsigned id) { return ToQString(LookupText(id)); }

using Handler = void (StartChoice::*)();

}  // namespace

struct StartChoiceCommands {
  struct Entry {
    int id;
    Handler handler;
  };
  static constexpr Entry kTable[] = {
      {StartChoice::kContinue, &StartChoice::Continue},
      {StartChoice::kCancel, &StartChoice::Cancel},
  };
};

int RunStartChoice(QWidget* owner) {
  StartChoice dialog(owner);
  CoverOwner(&dialog, owner);
  dialog.exec();
  return dialog.Choice();
}

bool ReactToStartChoice(QWidget* owner, int result) {
  switch (result) {
    case kStartSettings:
      return true;
    case kStartEditMenus:
      // Set before the editor and reset after it, so help inside the editor shows its own topic;
      // the reset is always to the main topic, not to the value held before.
      Editor().helpTopic = kMenuEditorHelpTopic;
      RunMenuEditor(owner);
      Editor().helpTopic = kMainHelpTopic;
      return false;
    case kStartResetFavourites:
      ResetFavourites();
      return false;
    // Cancel and any unknown result do nothing.
    default:
      return false;
  }
}

StartChoice::StartChoice(QWidget* parent) : QDialog(parent) {
  const QString title = QStringLiteral("ZelmorCFG");
  QVBoxLayout* layout = FrameDialog(this, QStringLiteral("startChoice"), title, [this] { RunCommand(kContinue); });
  area_ = AddLayoutArea(layout, [this](const QRect& r) { LayOut(r); });

  heading_ = new QLabel(Lookup(kHeadingText), area_);
  heading_->setObjectName(QStringLiteral("heading"));
  heading_->setAccessibleName(heading_->text());
  struct StartOption {
    QRadioButton** button;
    unsigned text;
    const char* name;
  };
  // Each entry names the member to fill, so the three buttons are made in one loop, in menus,
  // settings, favourites order, the same order LayOut stacks them in.
  for (const StartOption& option : {StartOption{&menus_, kMenusText, "editMenus"},
                                 StartOption{&settings_, kSettingsText, "settings"},
                                 StartOption{&favourites_, kFavouritesText, "resetFavourites"}}) {
    auto* button = new QRadioButton(Lookup(option.text), area_);
    button->setObjectName(QString::fromLatin1(option.name));
    button->setAccessibleName(button->text());
    *option.button = button;
  }
  // Settings starts checked, so Continue with no change picks settings.
  settings_->setChecked(true);
  continue_ = new QPushButton(Lookup(kContinueText), area_);
  continue_->setObjectName(QStringLiteral("continue"));
  continue_->setAccessibleName(continue_->text());
  // Continue is the default button; Cancel is not auto-default, so focusing it does not make it
  // take Return.
  continue_->setDefault(true);
  cancel_ = new QPushButton(Lookup(kCancelText), area_);
  cancel_->setObjectName(QStringLiteral("cancel"));
  cancel_->setAccessibleName(cancel_->text());
  cancel_->setAutoDefault(false);
  connect(continue_, &QPushButton::clicked, this, [this] { RunCommand(kContinue); });
  connect(cancel_, &QPushButton::clicked, this, [this] { RunCommand(kCancel); });
  settings_->setFocus();
}

void StartChoice::LayOut(const QRect& r) {
  const int L = r.left(), T0 = r.top(), R = r.right() + 1;
  const int u = ScaledY(16), x2 = ScaledX(2), x4 = ScaledX(4), y2 = ScaledY(2);
  // Heights are in tenths of u: the heading is 1.2u, each option 1.8u plus a y2 gap, and the
  // buttons 1.5u.
  heading_->setGeometry(L + x2, T0 + y2, R - x4 - (L + x2), u * 12 / 10);
  int y = heading_->geometry().bottom() + 1 + y2;
  const int indent = L + x2 + ScaledX(12);
  for (QRadioButton* button : {menus_, settings_, favourites_}) {
    button->setGeometry(indent, y, R - x4 - indent, u * 18 / 10);
    y += u * 18 / 10 + y2;
  }
  // The last option's y2 gap is replaced by 6 scaled units before the buttons.
  y += ScaledY(6) - y2;
  // With a scale where ScaledX(n) is n and an area 200 wide at L=0: middle is 98, Continue runs
  // from 2 and is 96 wide, and Cancel runs from 100 and is 98 wide.
  const int middle = (R - L) / 2 - x2;
  continue_->setGeometry(L + x2, y, middle - (L + x2), u * 15 / 10);
  cancel_->setGeometry(middle + x2, y, R - x2 - (middle + x2), u * 15 / 10);
}

// The radio button for a result; nullptr for cancel or any unknown result.
QRadioButton* StartChoice::Option(int result) const {
  switch (result) {
    case kStartEditMenus: return menus_;
    case kStartSettings: return settings_;
    case kStartResetFavourites: return favourites_;
    default: return nullptr;
  }
}

void StartChoice::RunCommand(int id) {
  for (const auto& entry : StartChoiceCommands::kTable) {
    if (entry.id == id) {
      (this->*entry.handler)();
      return;
    }
  }
}

void StartChoice::reject() { RunCommand(kCancel); }

void StartChoice::Continue() {
  // Edit menus is the fallback: it is chosen when neither settings nor favourites is checked.
  choice_ = settings_->isChecked() ? kStartSettings
            : favourites_->isChecked() ? kStartResetFavourites
                                       : kStartEditMenus;
  done(choice_);
}

void StartChoice::Cancel() {
  // The cancel result is both the exec code and the value Choice() returns.
  choice_ = kStartCancelled;
  done(choice_);
}

}  // namespace zl::ui
