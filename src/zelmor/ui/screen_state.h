// What the menu program shows on the device screen and how taps change it:
// the configuration in force, the activation area, the indicator and the
// chain of open menus (the first opened from the area or by a request, each
// further one beside an entry of the one before). No window: the window and
// the headless renderer both drive this and paint it with PaintScreen.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "config/configuration.h"
#include "menus/menu_item.h"
#include "zelmor/screen_geometry.h"
#include "zelmor/screen_parts.h"
#include "zelmor/ui/menu_layout.h"
#include "zelmor/ui/menu_style.h"
#include "zelmor/ui/picture_sources.h"

namespace zl::zelmor::ui {

// Menus open at most this deep; a menu already open in the chain is not
// opened again, so menus that open each other cannot pile up.
inline constexpr std::size_t kMostOpenMenus = 8;

class ScreenState {
 public:
  ScreenState();

  // The device screen and a configuration to show. Open menus are built
  // again from their files and keep their place in the chain.
  void SetScreen(const Screen& screen);
  void SetConfiguration(const Configuration& config);
  void SetTemplates(TemplateSet templates);
  // All three at once, the open menus built again once.
  void Load(const Screen& screen, TemplateSet templates, const Configuration& config);
  // The favourites; nothing drops them.
  void SetFavourites(std::optional<MenuList> favourites);
  // Builds the open menus again from their files, looking their entries'
  // paths up on the device again.
  void RefreshMenus() {
    lookups_.Forget();
    Rebuild();
  }
  // What the device said of the entries' paths and the icon library's
  // place, and the texts' measured widths, are kept across configurations;
  // forgotten, the next build asks the device and the fonts again.
  void ForgetDeviceLookups() {
    lookups_.Forget();
    widths_.Clear();
  }

  const Screen& GetScreen() const { return screen_; }
  const Configuration& Config() const { return config_; }
  const TemplateSet& Templates() const { return templates_; }
  // The menus' fonts, colours and measures for the configuration and screen
  // in force, worked out when first asked for.
  const MenuStyle& Style() const;
  IconCache& Icons() { return icons_; }
  const QImage& BackgroundImage() const { return background_; }
  const QImage& AreaImage() const { return areaImage_; }
  // The images of the configuration that could not be read, each with
  // its file and the reason.
  const QStringList& ImageProblems() const { return imageProblems_; }

  // Where the activation area and the indicator stand; empty when they are
  // not shown.
  Rect Area() const;
  Rect Indicator() const;
  // The rest of the screen: the close/OK button, the clock, the tray icons
  // and the task switch panel.
  Rect CloseButton() const { return CloseButtonPlace(config_, screen_); }
  Rect Clock() const { return ClockPlace(config_, screen_); }
  std::vector<TraySlot> Tray() const { return TraySlots(config_, screen_); }
  TaskPanel Panel() const { return TaskPanelOf(config_, screen_); }
  // The close button's background: the platform's colour 8 when the
  // button uses the system colour, else its own.
  QColor CloseButtonColour() const;
  // The close button's skin: its images side by side, the close image
  // first, the OK image second. Null without a skin or when it cannot be
  // read.
  const QImage& CloseSkin() const { return closeSkin_; }
  // Empty when the menu font is drawn in its own face; else which face
  // stands in.
  const QString& FontNotice() const { return fontNotice_; }

  const std::vector<MenuView>& Menus() const { return menus_; }

  // Opens the configuration's main menu beside the activation area (or in
  // the corner when the corner is used for all menus): what a tap on the
  // area opens, whatever menu a request showed before.
  void OpenMainMenu();
  // Opens a menu beside a place on the screen (the activation area, the
  // indicator), as OpenMainMenu does.
  void OpenFrom(const Rect& anchor, TextView name);
  // Opens a menu as a request does: in the configuration's corner.
  void ShowMenu(TextView name);
  void CloseMenus();

  // A tap at a device pixel, or a tap and hold. On the activation area it
  // opens the main menu (held: the tap-and-hold menu), on the indicator the
  // indicator's menus. Returns what would happen, for the status line
  // (empty when nothing is to be said).
  QString Tap(QPoint point, bool hold = false);
  // The pointer over a device pixel: selects the entry under it.
  void Hover(QPoint point);
  // Selects the n-th entry (from 1) of the front menu and taps it; false
  // when it has no such entry.
  bool SelectAndTap(int position, QString* status = nullptr);
  // Keys: move the selection in the front menu, open or tap the selected
  // entry, close the front menu.
  void MoveSelection(int step);
  QString ActivateSelected();
  void CloseFrontMenu();
  // Scrolls or turns the page of the front menu.
  void ScrollFrontMenu(int step);

 private:
  void Rebuild();
  MenuView MakeView(const Menu& menu) const;
  void Place(MenuView& view, std::size_t level, bool fromArea);
  QString TapEntry(std::size_t level, int entry);
  // Taps on the button, the tray and the panel.
  bool OnScreenPart(QPoint point) const;
  QString TapScreenPart(QPoint point, bool hold);
  QString OpenBeside(std::size_t level, int entry);
  void Scroll(std::size_t level, RowKind kind);
  Menu BuildByName(const MenuView& view) const;
  LongMenus Mode() const;

  Screen screen_;
  Configuration config_;
  mutable std::optional<MenuStyle> style_;
  TemplateSet templates_;
  std::optional<MenuList> favourites_;
  IconCache icons_;
  mutable DeviceLookups lookups_;
  mutable TextWidths widths_;
  QImage background_;
  QImage areaImage_;
  QImage closeSkin_;
  QColor systemColour_;
  QString fontNotice_;
  QStringList imageProblems_;
  std::vector<MenuView> menus_;
  bool fromArea_ = false;
  Rect anchor_;
};

// What the status line says for an entry that starts something.
QString StartText(const MenuEntry& entry);

}  // namespace zl::zelmor::ui
