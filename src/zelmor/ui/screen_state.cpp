/*
 * Keeps the model of the device screen that the window and the headless renderer both paint: the
 * configuration, its images, the placed activation area and indicator, and a chain of open menus
 * held in menus_ with the front menu last. Every setter stores its input and calls Rebuild, which
 * remakes each open menu from its name, keeps its selection and scroll place where they still fit,
 * places it again and cuts the chain where an opening entry has gone. Taps, hovers and keys walk
 * the chain from the front menu back, then the close button, tray and panel, then the area and
 * indicator. The style is cached in style_ and dropped by each Rebuild.
 */
#include "zelmor/ui/screen_state.h"

#include <algorithm>

#include "config/colour.h"
#include "config/configuration.h"
#include "platform/text_ops.h"
#include "zelmor/ui/device_fonts.h"

namespace zl::zelmor::ui {

namespace {

// Converts between the layout's Rect and Qt's QRect field by field, since placement works in Rect
// and the menu views store QRect.
QRect ToQRect(const Rect& r) { return QRect(r.x, r.y, r.width, r.height); }
Rect ToRect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

// Builds a QString from the UTF-16 Text that menus and the configuration use.
QString Q(const Text& text) { return QString::fromStdU16String(text); }

}  // namespace

// Joins the target and its parameters with one space, and names the command when the target is a
// shortcut; with no parameters the target stands alone before any shortcut note.
QString StartText(const MenuEntry& entry) {
  QString text = QStringLiteral("Would start: ") + Q(entry.target);
  if (!entry.parameters.empty()) text += QLatin1Char(' ') + Q(entry.parameters);
  if (auto command = ShortcutCommand(entry.target)) text += QStringLiteral("  (shortcut to ") + Q(*command) + ')';
  return text;
}

// Starts from the default configuration; no images are loaded and no menus are open until
// SetConfiguration or Load is called.
ScreenState::ScreenState() : config_(DefaultConfiguration()) {}

// Made on first use from the configuration and the screen's dpi and kept until Rebuild resets it,
// so a new screen or configuration never paints with a stale style.
const MenuStyle& ScreenState::Style() const {
  if (!style_) style_ = MakeMenuStyle(config_, screen_.dpi);
  return *style_;
}

void ScreenState::SetScreen(const Screen& screen) {
  screen_ = screen;
  Rebuild();
}

void ScreenState::SetConfiguration(const Configuration& config) {
  config_ = config;
  // Only a background that is non-empty and does not begin with '/' is read as an image; any other
  // leaves background_ null.
  const bool image = !config_.background.empty() && config_.background.front() != u'/';
  imageProblems_.clear();
  // Reads an image only when it is in use and adds any reported failure to imageProblems_, which
  // was just cleared, so the list holds only this configuration's problems.
  const auto load = [this](TextView name, bool used) {
    QString problem;
    QImage loaded = used ? LoadDeviceImage(name, &problem) : QImage();
    if (!problem.isEmpty()) imageProblems_ << problem;
    return loaded;
  };
  background_ = load(config_.background, image);
  areaImage_ = load(config_.windowBitmap, config_.showWindow != 0);
  // The close skin is always read and its failures are not added to imageProblems_.
  closeSkin_ = LoadDeviceImage(config_.closeSkinImage);
  systemColour_ = ToQColor(SystemColour(8));
  // The icons read stay while the libraries do: a configuration that
  // changes only its values does not read them again.
  icons_.UseDefaultLibrary(DefaultIconLibrary(config_.bitmaps, lookups_));
  // Rebuild runs before the font notice because it resets the style, so Style() here is worked out
  // for the new configuration.
  Rebuild();
  fontNotice_ = FontStandInNotice(Style().font);
}

QColor ScreenState::CloseButtonColour() const {
  return config_.closeButtonSystemColour ? systemColour_ : ToQColor(config_.bcColor);
}

void ScreenState::SetTemplates(TemplateSet templates) {
  templates_ = std::move(templates);
  Rebuild();
}

// Sets screen and templates without rebuilding, so the one Rebuild inside SetConfiguration covers
// all three.
void ScreenState::Load(const Screen& screen, TemplateSet templates, const Configuration& config) {
  screen_ = screen;
  templates_ = std::move(templates);
  SetConfiguration(config);
}

void ScreenState::SetFavourites(std::optional<MenuList> favourites) {
  favourites_ = std::move(favourites);
  Rebuild();
}

Rect ScreenState::Area() const {
  // A hidden area gives an empty Rect, and Contains on it matches no tap.
  if (!config_.showWindow) return {};
  // The from-right and from-bottom flags make PlaceElement measure the offsets from the screen's
  // far edges.
  return PlaceElement(config_.windowX, config_.windowY, config_.windowWidth, config_.windowHeight,
                      config_.windowFromRight != 0, config_.windowFromBottom != 0, screen_);
}

Rect ScreenState::Indicator() const {
  if (!config_.batteryShown) return {};
  return PlaceElement(config_.batteryX, config_.batteryY, config_.batteryWidth, config_.batteryHeight,
                      config_.batteryFromRight != 0, config_.batteryFromBottom != 0, screen_);
}

LongMenus ScreenState::Mode() const {
  // Scrolling takes precedence; scrollBack only chooses between the two page modes.
  if (config_.scrollLongMenus) return LongMenus::kScroll;
  return config_.scrollBack ? LongMenus::kPagesWithBack : LongMenus::kPages;
}

// Measures the menu against the work area, with widths_ caching text widths between builds; the
// rect is left at the origin until Place moves it.
MenuView ScreenState::MakeView(const Menu& menu) const {
  MenuView view;
  view.menu = menu;
  const Rect work = screen_.WorkArea();
  const QSize size = MenuSize(menu, Style(), QSize(work.width, work.height), &widths_);
  view.rect = QRect(0, 0, size.width(), size.height());
  return view;
}

void ScreenState::Place(MenuView& view, std::size_t level, bool fromArea) {
  const Rect work = screen_.WorkArea();
  const int w = view.rect.width();
  const int h = view.rect.height();
  Rect r;
  // The first menu opens beside its anchor only when it came from a place on the screen and
  // cornerForAll is off; otherwise it goes to the configured corner.
  if (level == 0) {
    r = fromArea && !config_.cornerForAll ? PlaceFromArea(anchor_, w, h, work) : PlaceInCorner(config_.corner, w, h, work);
  } else {
    // A submenu opens beside the row of the parent's selected entry, or beside the whole parent
    // when that entry has no row shown (scrolled away or nothing selected).
    const MenuView& parent = menus_[level - 1];
    const MenuRow* row = parent.RowOfEntry(parent.selected);
    const QRect item = row ? row->rect : parent.rect;
    r = PlaceBeside(ToRect(parent.rect), ToRect(item), w, h, work);
  }
  view.rect = ToQRect(r);
  // Rows are laid out after positioning, in the current long-menu mode, from view.first.
  LayOutRows(view, Style(), Mode());
}

Menu ScreenState::BuildByName(const MenuView& view) const {
  // Folder menus are built from the folder name and the view's mask; others from templates,
  // favourites and device lookups.
  if (view.folder) return BuildFolderMenu(view.menu.name, view.mask, config_, &lookups_);
  MenuSources sources{&templates_, favourites_ ? &*favourites_ : nullptr, &lookups_};
  return BuildMenu(view.menu.name, config_, sources);
}

void ScreenState::Rebuild() {
  style_.reset();
  // The loop rereads menus_.size() each pass, so cutting the chain below ends it at once.
  for (std::size_t level = 0; level < menus_.size(); ++level) {
    MenuView& old = menus_[level];
    MenuView view = MakeView(BuildByName(old));
    view.folder = old.folder;
    view.mask = old.mask;
    const int count = static_cast<int>(view.menu.entries.size());
    // A selection past the new end is dropped to -1; the first shown entry is clamped to the last
    // entry, or 0 for an empty menu, e.g. first 12 with 5 entries becomes 4.
    view.selected = old.selected < count ? old.selected : -1;
    view.first = std::min(old.first, std::max(count - 1, 0));
    view.pageStarts = old.pageStarts;
    old = std::move(view);
    Place(old, level, fromArea_);
    // A menu whose opening entry is gone closes with the menus beyond it.
    if (level + 1 < menus_.size() && (old.selected < 0 || !old.menu.entries[old.selected].Opens())) {
      menus_.resize(level + 1);
    }
  }
}

void ScreenState::OpenMainMenu() { OpenFrom(Area(), config_.menuFile); }

// Replaces the whole chain; fromArea_ and anchor_ are kept for Rebuild and for the tap that may
// close this menu again.
void ScreenState::OpenFrom(const Rect& anchor, TextView name) {
  menus_.clear();
  fromArea_ = true;
  anchor_ = anchor;
  MenuSources sources{&templates_, favourites_ ? &*favourites_ : nullptr, &lookups_};
  menus_.push_back(MakeView(BuildMenu(name, config_, sources)));
  Place(menus_.back(), 0, true);
}

// A requested menu always goes to the corner, since fromArea_ is false for it and for every menu
// Rebuild or OpenBeside places after it.
void ScreenState::ShowMenu(TextView name) {
  menus_.clear();
  fromArea_ = false;
  MenuSources sources{&templates_, favourites_ ? &*favourites_ : nullptr, &lookups_};
  menus_.push_back(MakeView(BuildMenu(name, config_, sources)));
  Place(menus_.back(), 0, false);
}

void ScreenState::CloseMenus() { menus_.clear(); }

void ScreenState::CloseFrontMenu() {
  if (!menus_.empty()) menus_.pop_back();
}

// Menus beyond the tapped one are closed first; the depth check then runs on the cut chain, so
// with a limit of 8 a tap in the menu at level 7 is refused.
QString ScreenState::OpenBeside(std::size_t level, int entry) {
  const MenuEntry& e = menus_[level].menu.entries[entry];
  menus_.resize(level + 1);
  if (menus_.size() >= kMostOpenMenus) return QStringLiteral("Menus open too deep: ") + Q(e.target);
  const bool folder = e.action == EntryAction::kOpenFolder;
  // A menu of the same kind and the same name ignoring case already in the chain is not opened
  // again, which stops menus that open each other from looping.
  for (const MenuView& open : menus_) {
    if (open.folder == folder && CompareNoCase(open.menu.name, e.target) == 0) {
      return QStringLiteral("Already open: ") + Q(e.target);
    }
  }
  // A probe view carries only name, kind and mask so BuildByName can build it; kind and mask are
  // then copied to the real view for later rebuilds.
  MenuView probe;
  probe.menu.name = e.target;
  probe.folder = folder;
  probe.mask = e.parameters;
  MenuView view = MakeView(BuildByName(probe));
  view.folder = folder;
  view.mask = e.parameters;
  menus_.push_back(std::move(view));
  Place(menus_.back(), level + 1, fromArea_);
  return {};
}

QString ScreenState::TapEntry(std::size_t level, int entry) {
  // Closes the menus beyond this one before acting, so a tap in a back menu drops the ones in
  // front of it.
  menus_.resize(level + 1);
  MenuView& view = menus_[level];
  const MenuEntry& e = view.menu.entries[entry];
  if (!e.Selectable()) return {};
  view.selected = entry;
  // A greyed entry is still selected, and its message names the missing target when there is one.
  if (e.greyed) {
    return e.target.empty() ? QString() : QStringLiteral("Not found: ") + Q(e.target);
  }
  switch (e.action) {
    case EntryAction::kOpenMenu:
    case EntryAction::kOpenFolder:
      return OpenBeside(level, entry);
    case EntryAction::kStart:
      return StartText(e);
    case EntryAction::kCommand:
      return QStringLiteral("Command: ") + Q(e.target);
    case EntryAction::kBack:
      // Back closes this menu as well as those beyond it.
      menus_.resize(level);
      return {};
    case EntryAction::kNone:
      break;
  }
  return {};
}

void ScreenState::Scroll(std::size_t level, RowKind kind) {
  menus_.resize(level + 1);
  MenuView& view = menus_[level];
  // The last entry on a shown row tells whether more lie below; a menu with no entry rows keeps
  // first.
  int lastShown = view.first;
  for (const MenuRow& row : view.rows) {
    if (row.kind == RowKind::kEntry) lastShown = row.entry;
  }
  const int count = static_cast<int>(view.menu.entries.size());
  switch (kind) {
    case RowKind::kScrollUp:
      view.first = std::max(view.first - 1, 0);
      break;
    case RowKind::kScrollDown:
      if (lastShown < count - 1) ++view.first;
      break;
    case RowKind::kNextPage:
      if (lastShown < count - 1) {
        // The page start is pushed so PreviousPage can return to exactly where this page began,
        // whatever the page sizes were.
        view.pageStarts.push_back(view.first);
        view.first = lastShown + 1;
      }
      break;
    case RowKind::kPreviousPage:
      if (!view.pageStarts.empty()) {
        view.first = view.pageStarts.back();
        view.pageStarts.pop_back();
      }
      break;
    case RowKind::kEntry:
      break;
  }
  LayOutRows(view, Style(), Mode());
}

// Hit test only, without acting, so Tap can decide before closing the menus.
bool ScreenState::OnScreenPart(QPoint point) const {
  const auto in = [&](const Rect& r) { return r.Contains(point.x(), point.y()); };
  if (in(CloseButton()) || in(Panel().place)) return true;
  for (const TraySlot& slot : Tray()) {
    if (in(slot.place)) return true;
  }
  return false;
}

QString ScreenState::TapScreenPart(QPoint point, bool hold) {
  const auto in = [&](const Rect& r) { return r.Contains(point.x(), point.y()); };
  const Rect button = CloseButton();
  if (in(button)) {
    // A held tap on the button opens its menu anchored on the button, if one is set, and reports
    // nothing.
    if (hold) {
      if (!config_.closeButtonMenu.empty()) OpenFrom(button, config_.closeButtonMenu);
      return QString();
    }
    // When okModeOs is off the button acts as OK; otherwise minimise is checked before close and
    // forced close.
    if (!config_.okModeOs) return QStringLiteral("Would press OK in the foreground program");
    if (config_.minimise) return QStringLiteral("Would minimise the foreground program");
    return config_.closeButtonKill ? QStringLiteral("Would close the foreground program (forced)")
                                   : QStringLiteral("Would close the foreground program");
  }
  for (const TraySlot& slot : Tray()) {
    if (!in(slot.place)) continue;
    const Text target = TrayTarget(slot.command);
    switch (TrayActionOf(slot.command)) {
      case TrayAction::kOpenMenu:
        OpenFrom(slot.place, target);
        return QString();
      case TrayAction::kOpenFile:
        return QStringLiteral("Would open: ") + Q(target);
      case TrayAction::kRun:
        return QStringLiteral("Would run: ") + Q(target);
    }
  }
  const TaskPanel panel = Panel();
  for (std::size_t i = 0; i < panel.cells.size(); ++i) {
    if (in(panel.cells[i])) return QStringLiteral("Would switch to: ") + Q(StandInPrograms()[i].name);
  }
  return QString();
}

QString ScreenState::Tap(QPoint point, bool hold) {
  // Walks from the front menu back, so a menu lying over another takes the tap; a tap inside a
  // menu but on no row is taken and does nothing.
  for (std::size_t level = menus_.size(); level-- > 0;) {
    const MenuView& view = menus_[level];
    if (!view.rect.contains(point)) continue;
    const MenuRow* row = view.RowAt(point);
    if (!row) return {};
    if (row->kind == RowKind::kEntry) return TapEntry(level, row->entry);
    Scroll(level, row->kind);
    return {};
  }
  // The button, the tray and the panel stand above the area.
  if (OnScreenPart(point)) {
    // The anchor is read before TapScreenPart may reopen from the same place, so a second plain
    // tap on that icon closes the menu it opened.
    const bool wasOpen = !menus_.empty() && fromArea_;
    const Rect from = anchor_;
    CloseMenus();
    const QString said = TapScreenPart(point, hold);
    // A second tap on the icon a menu came from closes it again.
    if (wasOpen && !hold && !menus_.empty() && anchor_ == from) CloseMenus();
    return said;
  }
  // A tap on the place the open menu came from closes it; elsewhere it
  // closes the menus and may open others.
  const auto openedFrom = [&, open = !menus_.empty(), from = anchor_, area = fromArea_](const Rect& place) {
    return open && area && from == place;
  };
  CloseMenus();
  const Rect area = Area();
  if (area.Contains(point.x(), point.y())) {
    // A held tap opens the tap-and-hold menu even when one was already open from the area; a plain
    // tap opens the main menu unless it came from here, so it acts as a toggle.
    if (hold && !config_.tapHoldMenu.empty()) {
      OpenFrom(area, config_.tapHoldMenu);
    } else if (!hold && !openedFrom(area)) {
      OpenMainMenu();
    }
    return {};
  }
  const Rect indicator = Indicator();
  if (indicator.Contains(point.x(), point.y())) {
    const Text& name = hold ? config_.batteryTapHoldMenu : config_.batteryMenu;
    // A plain tap on the indicator toggles its menu like the area; a held tap always opens.
    if (!name.empty() && (hold || !openedFrom(indicator))) OpenFrom(indicator, name);
  }
  return {};
}

void ScreenState::Hover(QPoint point) {
  // Only the front menu follows the pointer, and unselectable entries leave the selection as it
  // was.
  if (menus_.empty()) return;
  MenuView& view = menus_.back();
  if (!view.rect.contains(point)) return;
  const MenuRow* row = view.RowAt(point);
  if (row && row->kind == RowKind::kEntry && view.menu.entries[row->entry].Selectable()) view.selected = row->entry;
}

namespace {

// Scrolls or turns pages until the entry is shown; a bounded number of
// steps, so a menu that cannot show it does not hold the caller.
template <typename ScrollFn>
void Reveal(const MenuView& view, int entry, ScrollFn scroll, bool scrolling) {
  // At most entries plus two steps, and it stops as soon as the entry has a row.
  for (std::size_t step = 0; step < view.menu.entries.size() + 2 && !view.RowOfEntry(entry); ++step) {
    const bool before = entry < view.first;
    scroll(scrolling ? (before ? RowKind::kScrollUp : RowKind::kScrollDown)
                     : (before ? RowKind::kPreviousPage : RowKind::kNextPage));
  }
}

}  // namespace

bool ScreenState::SelectAndTap(int position, QString* status) {
  if (menus_.empty()) return false;
  const std::size_t level = menus_.size() - 1;
  // Positions count from 1, so position 1 is entry 0; out-of-range positions change nothing.
  const int entry = position - 1;
  if (entry < 0 || entry >= static_cast<int>(menus_[level].menu.entries.size())) return false;
  Reveal(menus_[level], entry, [&](RowKind k) { Scroll(level, k); }, Mode() == LongMenus::kScroll);
  const QString said = TapEntry(level, entry);
  if (status) *status = said;
  return true;
}

void ScreenState::MoveSelection(int step) {
  if (menus_.empty()) return;
  const std::size_t level = menus_.size() - 1;
  MenuView& view = menus_[level];
  const int count = static_cast<int>(view.menu.entries.size());
  int entry = view.selected;
  for (int tries = 0; tries < count; ++tries) {
    // With nothing selected the first try lands on the first or last entry; after that it wraps,
    // e.g. 5 entries, selected 4, step 1 gives (4 + 1 + 5) % 5 = 0. An empty menu leaves entry at
    // -1 and returns.
    entry = view.selected < 0 && tries == 0 ? (step > 0 ? 0 : count - 1) : (entry + step + count) % count;
    if (view.menu.entries[entry].Selectable()) break;
  }
  if (entry < 0 || !view.menu.entries[entry].Selectable()) return;
  view.selected = entry;
  Reveal(view, entry, [&](RowKind k) { Scroll(level, k); }, Mode() == LongMenus::kScroll);
}

QString ScreenState::ActivateSelected() {
  if (menus_.empty()) return {};
  const std::size_t level = menus_.size() - 1;
  if (menus_[level].selected < 0) return {};
  return TapEntry(level, menus_[level].selected);
}

void ScreenState::ScrollFrontMenu(int step) {
  if (menus_.empty()) return;
  const bool scrolling = Mode() == LongMenus::kScroll;
  // A negative step moves back, and the row kind follows the mode so scrolling and paged menus
  // share one key.
  const RowKind kind = step < 0 ? (scrolling ? RowKind::kScrollUp : RowKind::kPreviousPage)
                                : (scrolling ? RowKind::kScrollDown : RowKind::kNextPage);
  Scroll(menus_.size() - 1, kind);
}

}  // namespace zl::zelmor::ui
