/*
 * Edits one menu item in a modal dialog. The constructor builds the headings, the type and
 * parameter lists, the value field and its "..." button, then fills them from the caller's item
 * (edit) or from the first template (add). Every widget change writes into the private working
 * copy work_. The caller's item is overwritten only by Save, after LineFits accepts the composed
 * line; add mode empties the caller's item at the start. filling_ is raised around each change the
 * code makes to the lists or the field, so the change handlers ignore those signals. Buttons and
 * the title bar reach their handlers through RunCommand and a table of member pointers.
 */
#include "menus/ui/item_editor.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/editor_state.h"
#include "dialogs/ui/dialog_frame.h"
#include "dialogs/ui/file_dialog_list_model.h"
#include "dialogs/ui/layout_area.h"
#include "dialogs/ui/questions.h"
#include "locale/program_settings.h"
#include "locale/text_lookup.h"
#include "platform/text_ops.h"

namespace zl::ui {
namespace {

enum TextId : unsigned {
  kAddTitle = 20049,
  kEditTitle = 20050,
  kSaveText = 20051,
  kCancelText = 20052,
  kTypeHeading = 20053,
  kParameterHeading = 20054,
  kValueHeading = 20055,
  kTooLongText = 20605,  // "This value makes the menu line too long: at most %d characters fit here."
};

constexpr char16_t kProgramKey[] = u"#cmd";
constexpr char16_t kAnyFile[] = u"*.*";

// Converts a looked-up text for Qt; the headings, button texts and most accessible names here come
// through it.
QString Lookup(unsigned id) { return ToQString(LookupText(id)); }

// Sets the object name and the accessible name and returns the same widget, so a widget can be
// created, named and stored in one expression.
template <typename W>
W* Named(W* widget, const QString& name, const QString& accessible) {
  widget->setObjectName(name);
  widget->setAccessibleName(accessible);
  return widget;
}

using Handler = void (ItemEditor::*)();

}  // namespace

// Each command id is mapped to the member that runs it. RunCommand runs the first matching entry,
// so an id missing here does nothing. The struct is a friend of ItemEditor so it can name the
// private handlers.
struct ItemEditorCommands {
  struct Entry {
    int id;
    Handler handler;
  };
  static constexpr Entry kTable[] = {
      {ItemEditor::kSave, &ItemEditor::Save},
      {ItemEditor::kCancel, &ItemEditor::Cancel},
      {ItemEditor::kTitleOk, &ItemEditor::Cancel},  // the title bar's OK discards
      {ItemEditor::kChoose, &ItemEditor::Choose},
  };
};

// A null target returns false before any dialog is built. Otherwise the result is saved_, which
// only Save sets, so closing by Cancel, Escape or the title bar gives false.
bool RunItemEditor(QWidget* parent, ItemEditor::Mode mode, MenuItem* target,
                   const TemplateSet& templates) {
  if (!target) return false;
  ItemEditor editor(parent, mode, target, templates);
  CoverOwner(&editor, parent);
  editor.exec();
  return editor.Saved();
}

ItemEditor::ItemEditor(QWidget* parent, Mode mode, MenuItem* target, const TemplateSet& templates)
    : QDialog(parent), mode_(mode), target_(target), templates_(templates) {
  const QString title = Lookup(mode == Mode::Edit ? kEditTitle : kAddTitle);
  // The title bar's callback runs kTitleOk, which the table maps to Cancel, so it discards the
  // edit.
  QVBoxLayout* layout = FrameDialog(this, QStringLiteral("itemEditor"), title, [this] { RunCommand(kTitleOk); });
  // The layout area calls LayOut with its rectangle whenever it lays out; changeEvent asks for
  // this again.
  area_ = AddLayoutArea(layout, [this](const QRect& r) { LayOut(r); });

  typeHeading_ = Named(new QLabel(Lookup(kTypeHeading), area_), "typeHeading", Lookup(kTypeHeading));
  types_ = Named(new TouchComboBox(area_), "typeList", Lookup(kTypeHeading));
  parameterHeading_ =
      Named(new QLabel(Lookup(kParameterHeading), area_), "parameterHeading", Lookup(kParameterHeading));
  parameters_ = Named(new QComboBox(area_), "parameterList", Lookup(kParameterHeading));
  valueHeading_ = Named(new QLabel(Lookup(kValueHeading), area_), "valueHeading", Lookup(kValueHeading));
  value_ = Named(new QLineEdit(area_), "value", Lookup(kValueHeading));
  // One place is kept back from the field capacity, so typed text has at most kFieldCapacity - 1
  // characters; for a capacity of N that is N - 1.
  value_->setMaxLength(static_cast<int>(MenuItem::kFieldCapacity - 1));
  choose_ = Named(new QPushButton(QStringLiteral("..."), area_), "choose", QStringLiteral("Choose"));
  save_ = Named(new QPushButton(Lookup(kSaveText), area_), "save", Lookup(kSaveText));
  cancel_ = Named(new QPushButton(Lookup(kCancelText), area_), "cancel", Lookup(kCancelText));
  // None of the three buttons can become the default button through focus, so Enter in the value
  // field does not press Save or Cancel.
  for (QPushButton* b : {choose_, save_, cancel_}) b->setAutoDefault(false);
  typeHeading_->setBuddy(types_);
  parameterHeading_->setBuddy(parameters_);
  valueHeading_->setBuddy(value_);

  connect(choose_, &QPushButton::clicked, this, [this] { RunCommand(kChoose); });
  connect(save_, &QPushButton::clicked, this, [this] { RunCommand(kSave); });
  connect(cancel_, &QPushButton::clicked, this, [this] { RunCommand(kCancel); });
  // Three signals lead to TypeTouched: opening the list, picking an entry (even the same one) and
  // any index change. Each reloads work_ from the template, so just opening the list drops the
  // values typed so far.
  connect(types_, &TouchComboBox::touched, this, &ItemEditor::TypeTouched);
  connect(types_, &QComboBox::activated, this, &ItemEditor::TypeTouched);
  connect(types_, &QComboBox::currentIndexChanged, this, &ItemEditor::TypeTouched);
  connect(parameters_, &QComboBox::currentIndexChanged, this, &ItemEditor::ParameterChosen);
  connect(parameters_, &QComboBox::activated, this, &ItemEditor::ParameterChosen);
  connect(value_, &QLineEdit::textChanged, this, &ItemEditor::ValueChanged);

  // Without a target the widgets exist but nothing is filled.
  if (!target_) return;  // closed at once when run
  // Keeps the addItem and setCurrentIndex calls below from reaching TypeTouched, which would
  // reload work_ while it is being set up.
  filling_ = true;
  if (mode_ == Mode::Edit) {
    // In edit mode the caller's item is copied. Its display name is the only list entry and the
    // list is disabled, so the type cannot change.
    work_ = *target_;
    types_->addItem(ToQString(work_.displayName));
    types_->setCurrentIndex(0);
    types_->setEnabled(false);
  } else {
    // Add mode starts from an empty item and also empties the caller's item, so a cancelled add
    // leaves it empty.
    work_ = MenuItem{};
    *target_ = MenuItem{};
    for (const MenuItem& templ : templates_) types_->addItem(ToQString(templ.displayName));
    // With no templates the list stays empty and work_ stays empty, so FillParameters disables the
    // parameter list and the value field.
    if (!templates_.empty()) {
      types_->setCurrentIndex(0);
      work_ = templates_.front();
    }
    types_->setEnabled(true);
  }
  // FillParameters enables the button again only when the first parameter's kind has a chooser.
  choose_->setEnabled(false);
  filling_ = false;
  FillParameters();
  setTabOrder(types_, parameters_);
  setTabOrder(parameters_, value_);
  setTabOrder(value_, choose_);
  setTabOrder(choose_, save_);
  setTabOrder(save_, cancel_);
  (types_->isEnabled() ? static_cast<QWidget*>(types_) : value_)->setFocus();
}

// Stacks the controls from the top of r. Each heading is u tall, and each list sits below its
// heading with height step - y2. The value field and a "..." button share the next row, and Save
// and Cancel split the last row at the middle. For example, with u = 16, y2 = 2 and no scaling:
// the first heading is at top + 2, the type list at top + 20 with height 22, and the parameter
// heading at top + 44.
void ItemEditor::LayOut(const QRect& r) {
  const int L = r.left(), T0 = r.top(), R = r.right() + 1;
  const int u = ScaledY(16), x2 = ScaledX(2), x4 = ScaledX(4), y2 = ScaledY(2);
  const int width = R - x4 - (L + x2);
  const int step = u * 3 / 2;
  int y = T0 + y2;
  for (auto [heading, list] : {std::pair<QLabel*, QComboBox*>{typeHeading_, types_},
                               {parameterHeading_, parameters_}}) {
    heading->setGeometry(L + x2, y, width, u);
    y += u + y2;
    list->setGeometry(L + x2, y, width, step - y2);
    y += step;
  }
  valueHeading_->setGeometry(L + x2, y, width, u);
  y += u + y2;
  // The field stops 2u plus x4 short of the right edge; the "..." button takes that room.
  const int fieldRight = R - x4 - 2 * u;
  value_->setGeometry(L + x2, y, fieldRight - (L + x2), step);
  choose_->setGeometry(fieldRight + x2, y, R - x2 - (fieldRight + x2), step);
  y += step + ScaledY(4);
  const int middle = (L + R) / 2 - x2;
  save_->setGeometry(L + x2, y, middle - (L + x2), step);
  cancel_->setGeometry(middle + x2, y, R - x2 - (middle + x2), step);
}

void ItemEditor::changeEvent(QEvent* event) {
  // A change of the system's fonts or style lays the dialog out again.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) area_->LayOut();
  QDialog::changeEvent(event);
}

// Rebuilds the parameter list from work_ and shows slot 0's value. An item whose first keyword is
// empty has no parameters, so the list, the field and the button are disabled and the field is
// emptied.
void ItemEditor::FillParameters() {
  // Clearing emits currentIndexChanged; filling_ makes ParameterChosen ignore it.
  filling_ = true;
  parameters_->clear();
  filling_ = false;
  if (work_.keywords[0].empty()) {
    parameters_->setEnabled(false);
    value_->setEnabled(false);
    choose_->setEnabled(false);
    filling_ = true;
    value_->clear();
    filling_ = false;
    return;
  }
  filling_ = true;
  // Slots are read from 0 up to the first empty keyword. List index and slot number are therefore
  // equal, which ParameterChosen, ValueChanged, LineFits and Choose rely on.
  for (std::size_t slot = 0; slot < MenuItem::kSlots && !work_.keywords[slot].empty(); ++slot) {
    parameters_->addItem(ToQString(work_.labels[slot]));
  }
  parameters_->setCurrentIndex(0);
  // This is set while filling_ is raised, so ValueChanged does not write the text back into the
  // slot.
  value_->setText(ToQString(work_.values[0]));
  filling_ = false;
  parameters_->setEnabled(true);
  value_->setEnabled(true);
  UpdateChooseButton(0);
}

// Only file, folder and icon parameters have a chooser; any other kind disables "...". slot must
// be a valid index into kinds.
void ItemEditor::UpdateChooseButton(int slot) {
  const auto kind = work_.kinds[static_cast<std::size_t>(slot)];
  choose_->setEnabled(kind == kParameterFile || kind == kParameterFolder || kind == kParameterIcon);
}

// Only add mode reacts. An index outside the template set, such as -1 for an empty list, is
// ignored. The picked template replaces work_ entirely.
void ItemEditor::TypeTouched() {
  if (filling_ || mode_ != Mode::Add) return;
  const int index = types_->currentIndex();
  if (index < 0 || index >= static_cast<int>(templates_.size())) return;
  work_ = templates_[static_cast<std::size_t>(index)];
  FillParameters();
}

// Shows the chosen slot's stored value. filling_ keeps that display from coming back through
// ValueChanged as an edit.
void ItemEditor::ParameterChosen() {
  if (filling_) return;
  const int slot = parameters_->currentIndex();
  if (slot < 0) return;
  filling_ = true;
  value_->setText(ToQString(work_.values[static_cast<std::size_t>(slot)]));
  filling_ = false;
  UpdateChooseButton(slot);
}

// Stores the typed text in the selected slot through FieldText. Nothing is stored while the
// parameter list is disabled, that is, while the item has no parameters.
void ItemEditor::ValueChanged(const QString& text) {
  if (filling_) return;
  const int slot = parameters_->currentIndex();
  if (slot < 0 || !parameters_->isEnabled()) return;
  work_.values[static_cast<std::size_t>(slot)] = FieldText(text.toStdU16String());
}

// Runs the first table entry whose id matches; an unknown id does nothing.
void ItemEditor::RunCommand(int id) {
  for (const auto& entry : ItemEditorCommands::kTable) {
    if (entry.id == id) {
      (this->*entry.handler)();
      return;
    }
  }
}

// Escape arrives here and runs Cancel through the table.
void ItemEditor::reject() { RunCommand(kCancel); }

bool ItemEditor::LineFits() {
  // An item kept as read from its file stays as it was.
  if (KeptAsRead(work_)) return true;
  const std::size_t length = ComposedLength(work_);
  if (length <= MenuItem::kLineLimit) return true;
  // The value to shorten: the one shown when shortening it can make the
  // line fit, else the longest.
  const auto room = [this, length](std::size_t slot) {
    const std::size_t value = work_.values[slot].size();
    return MenuItem::kLineLimit + value > length ? MenuItem::kLineLimit + value - length : 0;
  };
  int slot = parameters_->currentIndex();
  // The selected slot is kept when it has a value and a nonzero room. Otherwise the longest value
  // among the used slots is chosen: the first of equal lengths, or slot 0 when all values are
  // empty.
  if (slot < 0 || work_.values[static_cast<std::size_t>(slot)].empty() || room(static_cast<std::size_t>(slot)) == 0) {
    slot = 0;
    std::size_t longest = 0;
    for (std::size_t s = 0; s < MenuItem::kSlots && !work_.keywords[s].empty(); ++s) {
      if (work_.values[s].size() > longest) {
        longest = work_.values[s].size();
        slot = static_cast<int>(s);
      }
    }
  }
  // For the fallback slot this can be 0, and the message shows it as is.
  const std::size_t fit = room(static_cast<std::size_t>(slot));
  // The number replaces "%d" in the looked-up text.
  Ask().Message(this, QString(), Lookup(kTooLongText).replace(QLatin1String("%d"), QString::number(fit)), kOk,
                kIconWarning);
  // Selecting another slot goes through ParameterChosen, which shows its value and updates "...";
  // focus then moves to the field so it can be shortened.
  if (slot != parameters_->currentIndex()) {
    parameters_->setCurrentIndex(slot);  // shows its value
  }
  value_->setFocus();
  return false;
}

void ItemEditor::Save() {
  if (!LineFits()) return;  // nothing is lost: the dialog stays open
  // The target is null only when the dialog was built without one; then nothing is stored and
  // Saved stays false.
  if (target_) {
    *target_ = work_;
    saved_ = true;
  }
  done(QDialog::Accepted);
}

// Nothing is copied back. In add mode the caller's item was already emptied by the constructor.
void ItemEditor::Cancel() { done(QDialog::Rejected); }

// The button's state is checked again because RunCommand(kChoose) can be called directly. File and
// folder go to ChooseFile with the slot; icon goes to ChooseIcon, which reads the field instead.
void ItemEditor::Choose() {
  const int slot = parameters_->currentIndex();
  if (slot < 0 || !choose_->isEnabled()) return;
  switch (work_.kinds[static_cast<std::size_t>(slot)]) {
    case kParameterFile:
    case kParameterFolder: ChooseFile(slot); break;
    case kParameterIcon: ChooseIcon(); break;
    default: break;
  }
}

// The shortcut chooser is asked first when the item's key equals kProgramKey (case ignored), the
// parameter is a file and the simple switch is 0. Result 0 ends; 1 with paths takes the last path;
// 2 falls through to the file dialog; anything else, including 1 with no paths, ends.
void ItemEditor::ChooseFile(int slot) {
  const auto kind = work_.kinds[static_cast<std::size_t>(slot)];
  QString path;
  bool viaFileDialog = true;
  if (CompareNoCase(work_.key, kProgramKey) == 0 && kind == kParameterFile && Switches().simple == 0) {
    const ShortcutChoice choice = Ask().ChooseShortcuts(this, false);
    if (choice.result == 0) return;
    if (choice.result == 1 && !choice.paths.isEmpty()) {
      path = choice.paths.last();
      viaFileDialog = false;
    } else if (choice.result != 2) {
      return;
    }
  }
  if (viaFileDialog) {
    // The file dialog starts in the editor's remembered folder, shows all files, asks for an
    // existing entry, and picks a folder when the parameter is a folder.
    FileRequest request;
    request.folderChoice = kind == kParameterFolder;
    request.mustExist = true;
    request.startFolder = Editor().fileDialogFolder;
    request.filter = kAnyFile;
    if (!Ask().ChooseFile(this, request)) return;
    path = ToQString(request.result);
  }
  if (path.isEmpty()) return;
  // The field shows the stored text. filling_ is not raised here, so ValueChanged stores the same
  // text into the slot again.
  work_.values[static_cast<std::size_t>(slot)] = FieldText(path.toStdU16String());
  value_->setText(ToQString(work_.values[static_cast<std::size_t>(slot)]));
}

void ItemEditor::ChooseIcon() {
  // The current value, "library?id", is what the chooser is shown with.
  const QString current = value_->text();
  // The last '?' splits the library from the id. With no '?' the whole text is the library and the
  // id is 0; an id that is not a number also reads as 0.
  const qsizetype mark = current.lastIndexOf(QLatin1Char('?'));
  const QString library = mark < 0 ? current : current.left(mark);
  const int id = mark < 0 ? 0 : current.mid(mark + 1).toInt();
  const auto choice = Ask().ChooseIcon(this, library, id);
  // No choice, or id -1, leaves the value unchanged. The new text goes through the field, so
  // ValueChanged stores it in the selected slot.
  if (!choice || choice->id == -1) return;
  value_->setText(QStringLiteral("%1?%2").arg(choice->library).arg(choice->id));
}

}  // namespace zl::ui
