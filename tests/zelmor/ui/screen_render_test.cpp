// Pictures of the menu program drawn without a display, checked by facts
// that do not depend on the fonts of the machine: where the menu and the
// activation area stand, the colours under an item, the height of text.
#include <QBuffer>
#include <QProcess>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "config/config_reader.h"
#include "menus/handoff.h"
#include "zelmor/ui/menu_program.h"
#include "zelmor/ui/screen_painter.h"
#include "zelmor/ui/zelmor_window.h"
#include "race_support.h"
#include "zelmor/ui/picture_sources.h"
#include "zelmor_test_support.h"

using namespace zl;
using namespace zl::zelmor;
using namespace zl::zelmor::ui;
using zl::zelmor::test::CountColour;
using zl::zelmor::test::InkBox;
using zl::zelmor::test::SampleDevice;
namespace fs = std::filesystem;

namespace {

// The sample configuration, with what else stands on the screen switched
// off unless a test wants it.
Configuration SampleConfiguration(bool alone = true) {
  // With `alone` the menu is the only thing drawn over the desktop and the task bar. Passing false
  // keeps the area, the indicator, the button, the panel and the tray as loaded.
  Configuration config = DefaultConfiguration();
  LoadConfiguration(config);
  if (alone) {
    config.showWindow = 0;
    config.batteryShown = 0;
    config.background.clear();
    config.closeButton = 0;
    config.iconsPanel = 0;
    // Clearing every command leaves no tray icon.
    for (Text& command : config.trayCommand) command.clear();
  }
  config.clearType = 0;  // text in plain colours
  return config;
}

Screen ScreenAt(int dpi) { return {240 * dpi / 96, 320 * dpi / 96, dpi, 26 * dpi / 96}; }

QImage Render(ScreenState& state) {
  PaintOptions options;
  // With the clock left out, no picture depends on the moment of the run.
  options.clock = false;
  return RenderScreen(state, options);
}

bool IsScenery(QRgb p) {
  // Only the colour bits are compared, so alpha in either value makes no difference.
  const QRgb rgb = p & 0xFFFFFF;
  // Desktop and task bar pixels count as scenery. Any other pixel was drawn over them, which is
  // what the ink boxes below look for.
  return rgb == (kDesktopColour.rgb() & 0xFFFFFF) || rgb == (kTaskBarColour.rgb() & 0xFFFFFF);
}

// The entry whose text is `text` in the front menu.
const MenuRow* RowOf(const ScreenState& state, const Text& text) {
  // Points into the state's front view, so the pointer holds only until the menus change. Returns
  // nullptr when no entry carries the text.
  const MenuView& view = state.Menus().back();
  for (const MenuRow& row : view.rows) {
    if (row.kind == RowKind::kEntry && view.menu.entries[row.entry].text == text) return &row;
  }
  return nullptr;
}

// Ink of the text colour in a row, right of the icon column.
QRect TextInk(const QImage& image, const ScreenState& state, const MenuRow& row, const QColor& colour) {
  // Starts one pixel right of the icon column, so icons never count as text.
  return InkBox(image, row.rect.adjusted(state.Style().iconColumn + 1, 0, 0, 0), colour);
}

}  // namespace

class ScreenRenderTest : public QObject {
  Q_OBJECT

 private slots:
  void menuStandsInTheConfiguredCorner_data() {
    QTest::addColumn<int>("corner");
    QTest::addColumn<int>("dpi");
    // Eight rows: each of the four corners at 96 and at 192 dpi.
    for (int dpi : {96, 192}) {
      for (int corner = 0; corner < 4; ++corner) {
        QTest::addRow("corner %d at %d dpi", corner, dpi) << corner << dpi;
      }
    }
  }
  void menuStandsInTheConfiguredCorner() {
    QFETCH(int, corner);
    QFETCH(int, dpi);
    SampleDevice device;
    MenuProgram program;
    ScreenState& state = program.State();
    state.SetScreen(ScreenAt(dpi));
    Configuration config = SampleConfiguration();
    config.corner = corner;
    state.SetConfiguration(config);
    state.ShowMenu(u"tools.zmm");
    const QImage image = Render(state);
    const Rect work = state.GetScreen().WorkArea();
    const QRect box = InkBox(image, image.rect(), [](QRgb p) { return !IsScenery(p); });
    // The bounding box of everything that is not scenery must be exactly the menu's rectangle.
    QCOMPARE(box, state.Menus().front().rect);
    // Corners 2 and 3 put the menu against the right edge, and corners 1 and 2 against the bottom
    // edge; corner 0 is top left.
    const bool right = corner == 2 || corner == 3;
    const bool bottom = corner == 1 || corner == 2;
    // Right() and Bottom() of the work area lie one past the last pixel, hence the -1. The left
    // edge is at 0 and the top at the work area's y.
    QCOMPARE(right ? box.right() : box.left(), right ? work.Right() - 1 : 0);
    QCOMPARE(bottom ? box.bottom() : box.top(), bottom ? work.Bottom() - 1 : work.y);
  }

  void fixedWidthAndSubMenuBesideItsItem() {
    SampleDevice device;
    ScreenState state;
    for (int dpi : {96, 192}) {
      state.SetScreen(ScreenAt(dpi));
      Configuration config = SampleConfiguration();
      config.fixedWidth = 100;
      config.corner = 0;
      state.SetConfiguration(config);
      state.ShowMenu(u"main.zmm");
      // Dropping the templates after the menu is shown turns the entries raw and greyed.
      state.SetTemplates({});  // no templates: every line is raw, greyed, and the menu no wider
      QVERIFY(state.Menus().front().menu.entries.front().greyed);
      config.fixedWidth = 0;
      state.SetConfiguration(config);
      // With fixedWidth 0 the raw menu spans the whole screen width.
      QCOMPARE(state.Menus().front().rect.width(), state.GetScreen().width);
      config.fixedWidth = 100;
      // A fresh program each pass, so the submenu test starts with the sample's templates and no
      // menu open.
      MenuProgram program;  // the sample's own templates
      program.State().SetScreen(ScreenAt(dpi));
      program.State().SetConfiguration(config);
      program.State().ShowMenu(u"main.zmm");
      // Entry 9 opens a submenu, so two menus stand on the screen.
      QVERIFY(program.State().SelectAndTap(9));  // "Tools"
      QCOMPARE(program.State().Menus().size(), std::size_t(2));
      const QImage image = Render(program.State());
      const QRect parent = program.State().Menus()[0].rect;
      const QRect child = program.State().Menus()[1].rect;
      // 100 is in 96 dpi units: 100 pixels at 96 dpi, 200 at 192.
      QCOMPARE(parent.width(), 100 * dpi / 96);
      // The submenu starts on the first column right of its parent.
      QCOMPARE(child.left(), parent.right() + 1);
      // Nothing is drawn outside the two menus, and together they fill the whole box.
      QCOMPARE(InkBox(image, image.rect(), [](QRgb p) { return !IsScenery(p); }), parent | child);
    }
  }

  void selectionColourUnderTheChosenItem() {
    SampleDevice device;
    MenuProgram program;
    ScreenState& state = program.State();
    const Configuration config = SampleConfiguration();
    state.SetConfiguration(config);
    state.ShowMenu(u"main.zmm");
    QString status;
    // The status text names both the link and the program it points to.
    QVERIFY(state.SelectAndTap(3, &status));  // "Contacts"
    QVERIFY(status.contains(QStringLiteral("Contacts.lnk")));
    QVERIFY(status.contains(QStringLiteral("addrbook.exe")));
    const QImage image = Render(state);
    const MenuRow* chosen = RowOf(state, u"Contacts");
    const MenuRow* other = RowOf(state, u"Inbox");
    QVERIFY(chosen && other);
    // Two pixels in from the right edge at mid height, away from the text on the left.
    const QPoint probe(chosen->rect.right() - 2, chosen->rect.center().y());
    QCOMPARE(image.pixelColor(probe), ToQColor(config.slColor));
    QCOMPARE(image.pixelColor(probe.x(), other->rect.center().y()), ToQColor(config.bgColor));
    // The chosen row's text is drawn in htColor only; the row below is checked for fgColor text.
    QVERIFY(!TextInk(image, state, *chosen, ToQColor(config.htColor)).isEmpty());
    QVERIFY(TextInk(image, state, *chosen, ToQColor(config.fgColor)).isEmpty());
    QVERIFY(!TextInk(image, state, *other, ToQColor(config.fgColor)).isEmpty());
    // The selection spans the row; other rows keep the icon column's colour.
    QCOMPARE(image.pixelColor(chosen->rect.left() + 1, chosen->rect.top() + 1), ToQColor(config.slColor));
    // The selection spans the icon column too, while unselected rows keep ibColor there.
    QCOMPARE(image.pixelColor(other->rect.left() + 1, other->rect.top() + 1), ToQColor(config.ibColor));
  }

  void fontSizeOfAnItemsText() {
    SampleDevice device;
    MenuProgram program;
    ScreenState& state = program.State();
    int heights[3] = {};
    const struct {
      int points, dpi, pixels;
    } cases[] = {{9, 96, 12}, {18, 96, 24}, {9, 192, 24}};
    for (int i = 0; i < 3; ++i) {
      state.SetScreen(ScreenAt(cases[i].dpi));
      Configuration config = SampleConfiguration();
      config.fontSize = cases[i].points;
      config.fontType = u'N';
      state.SetConfiguration(config);
      state.ShowMenu(u"main.zmm");
      QCOMPARE(state.Style().fontPixels, cases[i].pixels);
      const QImage image = Render(state);
      const MenuRow* row = RowOf(state, u"Calendar");
      QVERIFY(row);
      heights[i] = TextInk(image, state, *row, ToQColor(config.fgColor)).height();
      // A capital and letters without descenders: most of the pixel size.
      QVERIFY2(heights[i] >= cases[i].pixels / 2 && heights[i] <= cases[i].pixels,
               qPrintable(QString::number(heights[i])));
    }
    // Twice the points give about twice the ink, within 2 pixels for rounding.
    QVERIFY(std::abs(heights[1] - 2 * heights[0]) <= 2);
    // 18 pt at 96 dpi and 9 pt at 192 dpi share a pixel size, so their ink must be exactly as
    // high.
    QCOMPARE(heights[2], heights[1]);
  }

  void activationAreaOfEachPreset_data() {
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QList<int>>("fields");  // x, y, width, height, border, from bottom
    QTest::addColumn<QRect>("want");
    // The presets' values in 96 dpi units: B 26, SW 240, SH 320.
    const QList<int> start = {0, 0, 26, 26, 1, 0};
    // 27 + 294 passes the 320 pixel screen, so the wanted height is clipped to 320 − 27 = 293. At
    // 192 dpi it is 640 − 54 = 586.
    const QList<int> left = {0, 27, 1, 294, 0, 0};
    // Counted from the bottom: y 1 and height 1 put the line at 320 − 1 − 1 = 318. At 192 dpi that
    // is 640 − 2 − 2 = 636.
    const QList<int> bottom = {0, 1, 240, 1, 0, 1};
    const QList<int> box = {1, 1, 8, 8, 1, 0};
    QTest::newRow("Start Button 96") << 96 << start << QRect(0, 0, 26, 26);
    QTest::newRow("Left line 96") << 96 << left << QRect(0, 27, 1, 293);
    QTest::newRow("Bottom Line 96") << 96 << bottom << QRect(0, 318, 240, 1);
    QTest::newRow("Small Box 96") << 96 << box << QRect(1, 1, 8, 8);
    QTest::newRow("Start Button 192") << 192 << start << QRect(0, 0, 52, 52);
    QTest::newRow("Left line 192") << 192 << left << QRect(0, 54, 2, 586);
    QTest::newRow("Bottom Line 192") << 192 << bottom << QRect(0, 636, 480, 2);
    QTest::newRow("Small Box 192") << 192 << box << QRect(2, 2, 16, 16);
  }
  void activationAreaOfEachPreset() {
    QFETCH(int, dpi);
    QFETCH(QList<int>, fields);
    QFETCH(QRect, want);
    SampleDevice device;
    ScreenState state;
    state.SetScreen(ScreenAt(dpi));
    Configuration config = SampleConfiguration();
    config.showWindow = 1;
    // No bitmap, so the area is drawn in wnColor.
    config.windowBitmap.clear();
    // x counts from the left edge, as the wanted rectangles assume.
    config.windowFromRight = 0;
    config.windowX = fields[0];
    config.windowY = fields[1];
    config.windowWidth = fields[2];
    config.windowHeight = fields[3];
    config.windowBorder = fields[4];
    config.windowFromBottom = fields[5];
    state.SetConfiguration(config);
    const QImage image = Render(state);
    // Nothing but the area is drawn over the scenery, and the area fills the wanted box.
    QCOMPARE(InkBox(image, image.rect(), [](QRgb p) { return !IsScenery(p); }), want);
    QVERIFY(CountColour(image, want, ToQColor(config.wnColor)) > 0);
  }

  void indicatorInEachStyle() {
    SampleDevice device;
    ScreenState state;
    Configuration config = SampleConfiguration();
    config.batteryShown = 1;
    config.batteryX = 30;
    config.batteryY = 0;
    config.batteryWidth = 90;
    config.batteryHeight = 10;
    config.batteryBorder = 0;
    config.batteryTemplate = u"#IB% #IP% #IS[Storage Card]%";
    const QRect where(30, 0, 90, 10);
    // Horizontal bars, one a row in template order: battery full (green),
    // program memory (yellow), the card (red).
    config.batteryStyle = 1;
    state.SetConfiguration(config);
    QImage image = Render(state);
    QCOMPARE(InkBox(image, image.rect(), ToQColor(config.bcolorGreen)), QRect(30, 0, 90, 3));
    QCOMPARE(InkBox(image, image.rect(), ToQColor(config.bcolorYellow)), QRect(30, 3, 54, 3));
    QCOMPARE(InkBox(image, image.rect(), ToQColor(config.bcolorRed)), QRect(30, 6, 18, 4));
    // Upright bars side by side.
    config.batteryStyle = 2;
    state.SetConfiguration(config);
    image = Render(state);
    // Three upright bars, 30 pixels each. The battery is full, so its bar is 10 high. The card's
    // bar is 20% of 10, which is 2, standing at the bottom of the third slot from x 90.
    QCOMPARE(InkBox(image, image.rect(), ToQColor(config.bcolorGreen)), QRect(30, 0, 30, 10));
    QCOMPARE(InkBox(image, image.rect(), ToQColor(config.bcolorRed)), QRect(90, 8, 30, 2));
    // Digital: the template's text on its background, with a border.
    config.batteryStyle = 0;
    config.batteryBorder = 1;
    state.SetConfiguration(config);
    image = Render(state);
    QCOMPARE(InkBox(image, image.rect(), [](QRgb p) { return !IsScenery(p); }), where);
    // With a border the corner pixel is in mfColor, and the background colour shows inside.
    QCOMPARE(image.pixelColor(where.topLeft()), ToQColor(config.mfColor));
    QVERIFY(CountColour(image, where, ToQColor(config.bcolorBg)) > 0);
    // The two characters backslash and n in the template become a line break. Each code becomes
    // its number, and the % signs come from the template as written.
    QCOMPARE(IndicatorText(u"#IB%\\n#ip #IS[SD]% #if"), QStringLiteral("100%\n60 20% 80"));
  }

  void longMenusScrollOrBreakIntoPages() {
    SampleDevice device;
    std::string lines;
    // Forty entries, more than one screen holds at these sizes.
    for (int i = 1; i <= 40; ++i) lines += "#cmd #NAME(Entry " + std::to_string(i) + ")\r\n";
    device.Write(u"\\Program Files\\Zelmor\\long.zmm", lines);
    MenuProgram program;
    ScreenState& state = program.State();
    Configuration config = SampleConfiguration();

    config.scrollLongMenus = 1;
    state.SetConfiguration(config);
    state.ShowMenu(u"long.zmm");
    const MenuView* view = &state.Menus().front();
    // A scrolling menu is exactly as high as the work area, with scroll rows at both ends.
    QCOMPARE(view->rect.height(), state.GetScreen().WorkArea().height);
    QCOMPARE(view->rows.front().kind, RowKind::kScrollUp);
    QCOMPARE(view->rows.back().kind, RowKind::kScrollDown);
    state.Tap(view->rows.back().rect.center());
    QCOMPARE(state.Menus().front().first, 1);
    // Entry 40 is entry index 39; selecting it must scroll it into view.
    QVERIFY(state.SelectAndTap(40));  // scrolls it into view
    QVERIFY(state.Menus().front().RowOfEntry(39));

    // Paging is tried with and without a row back to the previous page.
    for (int back : {1, 0}) {
      config.scrollLongMenus = 0;
      config.scrollBack = back;
      state.SetConfiguration(config);
      state.ShowMenu(u"long.zmm");
      view = &state.Menus().front();
      QCOMPARE(view->rows.front().kind, RowKind::kEntry);
      QCOMPARE(view->rows.back().kind, RowKind::kNextPage);
      // The last row is the next-page row, so the one before it ends the first page.
      const int lastOnFirstPage = view->rows[view->rows.size() - 2].entry;
      state.Tap(view->rows.back().rect.center());
      // The view is fetched again after the tap rather than read through the old pointer.
      view = &state.Menus().front();
      QCOMPARE(view->first, lastOnFirstPage + 1);
      QCOMPARE(view->rows.front().kind, back ? RowKind::kPreviousPage : RowKind::kEntry);
      if (back) {
        state.Tap(view->rows.front().rect.center());
        QCOMPARE(state.Menus().front().first, 0);
      }
    }
  }

  // The label of a stand-in background stands in the menu's free
  // background: right of the icon column, clear of the scroll rows and of
  // the entries' texts, at the same size in inches at every dpi.
  void standInLabelStaysInTheFreeBackground() {
    SampleDevice device;
    // A menu that scrolls, and one whose rows fill it: the label goes
    // beside the text of a row.
    std::string lines = "#cmd #NAME(A rather long entry name)\r\n";
    for (int i = 1; i <= 40; ++i) lines += "#cmd #NAME(E" + std::to_string(i) + ")\r\n";
    device.Write(u"\\Program Files\\Zelmor\\long.zmm", lines);
    device.Write(u"\\Program Files\\Zelmor\\short.zmm",
                 "#cmd #NAME(A rather long entry name)\r\n#cmd #NAME(Second)\r\n");
    for (const char16_t* menu : {u"long.zmm", u"short.zmm"}) {
      int heightAt96 = 0;
      for (int dpi : {96, 192}) {
        MenuProgram program;
        ScreenState& state = program.State();
        state.SetScreen(ScreenAt(dpi));
        Configuration config = SampleConfiguration();
        config.scrollLongMenus = 1;
        config.background = u"/WALLPAPER";
        // The label is found as grey darker than the grain. Red text and a green icon column
        // cannot be mistaken for it.
        config.bgColor = 0x00FFFFFF;  // white: the grain is grey 240, the label darker grey
        config.fgColor = 0x000000FF;  // red text, arrows and frame
        config.gtColor = 0x000000FF;
        config.ibColor = 0x0000FF00;  // a green icon column
        state.SetConfiguration(config);
        state.ShowMenu(menu);
        const MenuView& view = state.Menus().front();
        const QImage image = Render(state);
        // Grey darker than the grain, right of the icon column (its icons left out).
        const QRect free = view.rect.adjusted(state.Style().frame + state.Style().iconColumn, 0, 0, 0);
        const QRect label = InkBox(image, free, [](QRgb p) {
          // Equal channels below 236 leave out the white background, the grain at 240, the red ink
          // and the green column.
          return qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) && qRed(p) < 236;
        });
        const QString at = QStringLiteral("%1 at %2 dpi").arg(QString::fromStdU16String(menu)).arg(dpi);
        QVERIFY2(!label.isEmpty(), qPrintable(at));
        // Starts more than 2 pixels inside the free area, so the icon column's edge does not cut
        // it.
        QVERIFY2(label.left() > free.left() + 2, qPrintable(at));  // not cut by the icon column
        for (const MenuRow& row : view.rows) {
          // Scroll rows must be clear of the label entirely; entry rows only need their red text
          // clear of it.
          if (row.kind != RowKind::kEntry) {
            QVERIFY2(!label.intersects(row.rect), qPrintable(at));
          } else {
            QVERIFY2(!label.intersects(TextInk(image, state, row, QColor(255, 0, 0))), qPrintable(at));
          }
        }
        // The 96 dpi pass comes first, so heightAt96 is set before it is compared.
        if (dpi == 96) {
          heightAt96 = label.height();
        } else {
          // At 192 dpi the label is twice as tall, within 3 pixels for rounding.
          QVERIFY2(std::abs(label.height() - 2 * heightAt96) <= 3,
                   qPrintable(at + QStringLiteral(": %1 against %2 at 96 dpi").arg(label.height()).arg(heightAt96)));
        }
      }
    }
  }

  void badInputIsDrawnAsPlaceholders() {
    SampleDevice device;
    device.Write(u"\\Program Files\\Zelmor\\junk.png", "not a picture");
    // The first line opens its own file again. The second asks the default library for an icon it
    // does not hold.
    device.Write(u"\\Program Files\\Zelmor\\loop.zmm",
                 "#cfg #NAME(Again) #PATH(loop.zmm)\r\n#cmd #NAME(Odd icon) #PATH(\\Windows\\calc.exe) "
                 "#ICON(deficons.dll?999)\r\n");
    MenuProgram program;
    ScreenState& state = program.State();
    // Keeps the activation area and the rest, so the missing bitmap has a place to be drawn.
    Configuration config = SampleConfiguration(false);
    config.background = u"junk.png";
    config.windowBitmap = u"missing.bmp";
    config.windowBorder = 0;
    state.SetConfiguration(config);
    state.ShowMenu(u"loop.zmm");
    QString status;
    // Opening the menu that is already open adds no second menu and says so in the status.
    QVERIFY(state.SelectAndTap(1, &status));
    QCOMPARE(state.Menus().size(), std::size_t(1));
    QVERIFY(status.startsWith(QStringLiteral("Already open")));
    const QImage image = Render(state);
    // The image that does not decode: the menu colour with a crossed frame.
    const QRect menu = state.Menus().front().rect.adjusted(1, 1, -1, -1);
    QCOMPARE(image.pixelColor(menu.bottomRight()), ToQColor(config.gtColor));
    // More than a sixth of the inner pixels stay the menu colour beneath the placeholder's lines.
    QVERIFY(CountColour(image, menu, ToQColor(config.bgColor)) > menu.width() * menu.height() / 6);
    // The missing activation area image: crossed frame in the text colour.
    const Rect area = state.Area();
    // The cross passes through the area's centre.
    QCOMPARE(image.pixelColor(area.x + area.width / 2, area.y + area.height / 2), ToQColor(config.fgColor));
    // The icon the library does not hold: a frame in the greyed colour.
    const MenuRow* odd = RowOf(state, u"Odd icon");
    QVERIFY(odd);
    // The row cut down to its icon column: the width −width + iconColumn leaves iconColumn pixels.
    QVERIFY(CountColour(image, odd->rect.adjusted(0, 0, -odd->rect.width() + state.Style().iconColumn, 0),
                        ToQColor(config.gtColor)) > 8);

    // Values far outside the screen draw nothing and break nothing.
    config.windowX = INT32_MAX;
    config.windowWidth = INT32_MAX;
    config.batteryY = INT32_MIN;
    config.fontSize = INT32_MAX;
    config.sepLineHeight = INT32_MAX;
    config.sepLineOffset = INT32_MIN;
    config.fixedWidth = INT32_MAX;
    state.SetConfiguration(config);
    state.ShowMenu(u"main.zmm");
    QVERIFY(!Render(state).isNull());
    // A screen with no pixels must still give a picture.
    state.SetScreen({0, 0, 96, 0});
    QVERIFY(!Render(state).isNull());
  }

  // The menu of a request (the editor's Preview) is shown for that request:
  // a tap on the activation area opens the configuration's main menu, also
  // after a reload, and tap and hold its tap-and-hold menu.
  void aRequestsMenuIsShownForThatRequestOnly() {
    SampleDevice device;
    device.Write(u"\\Program Files\\Zelmor\\preview.tmp", "#cmd #NAME(Preview entry) #PATH(\\Windows\\calc.exe)\r\n");
    device.Write(u"\\Program Files\\Zelmor\\hold.zmm", "#cmd #NAME(Held) #PATH(\\Windows\\calc.exe)\r\n");
    MenuProgram program;
    ScreenState& state = program.State();
    // The first entry's text of the front menu, or an empty string when no menu is open.
    const auto front = [&] {
      return state.Menus().empty() ? QString() : QString::fromStdU16String(state.Menus().back().menu.entries.front().text);
    };
    // Learns the main menu's first entry before any request changes what is shown.
    state.OpenMainMenu();
    const QString main = front();
    QVERIFY(!main.isEmpty() && main != "Preview entry");
    state.CloseMenus();

    // #MENU with #DISPLAY shows the named file at once.
    program.Apply(ParseRequest({u"#MENU(preview.tmp)", u"#DISPLAY"}));
    QCOMPARE(front(), QStringLiteral("Preview entry"));
    const Rect area = state.Area();
    QVERIFY(area.width > 0);
    const QPoint centre(area.x + area.width / 2, area.y + area.height / 2);
    // The area opens the configuration's main menu, not the request's menu.
    state.Tap(centre);
    QCOMPARE(front(), main);
    // After a reload the area still opens the main menu.
    program.Reload();
    state.CloseMenus();
    state.Tap(centre);
    QCOMPARE(front(), main);
    Configuration config = state.Config();
    config.tapHoldMenu = u"hold.zmm";
    state.SetConfiguration(config);
    state.CloseMenus();
    state.Tap(centre, true);
    QCOMPARE(front(), QStringLiteral("Held"));
    // #MENU without #DISPLAY shows nothing and changes no menu.
    state.CloseMenus();
    program.Apply(ParseRequest({u"#MENU(preview.tmp)"}));
    QVERIFY(state.Menus().empty());
    state.Tap(centre);
    QCOMPARE(front(), main);
  }

  // Images that cannot be read are named with the reason; the picture is
  // drawn with placeholders all the same.
  void unreadableImagesAreNamed_data() {
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("problem");
    QTest::newRow("missing") << "missing.bmp" << "Cannot read image missing.bmp: not found";
    QTest::newRow("too large") << "wide.png" << "Cannot read image wide.png: 5000 x 2 pixels, more than 4096 a side";
    QTest::newRow("corrupt") << "junk.png" << "Cannot read image junk.png: ";
    QTest::newRow("readable") << "fine.png" << QString();
  }

  void unreadableImagesAreNamed() {
    QFETCH(QString, background);
    QFETCH(QString, problem);
    SampleDevice device;
    // The file begins with the PNG signature but holds text after it, so it is the corrupt case.
    device.Write(u"\\Program Files\\Zelmor\\junk.png", "\x89PNG\r\n\x1a\nnot a picture");
    // 5000 pixels passes the 4096 limit named in the expected message, while 8 by 2 is read as it
    // stands.
    for (const auto& [name, width] : {std::pair{"wide.png", 5000}, std::pair{"fine.png", 8}}) {
      QImage image(width, 2, QImage::Format_RGB32);
      image.fill(Qt::red);
      const fs::path host = device.Root() / "Program Files" / "Zelmor" / name;
      QVERIFY(image.save(QString::fromStdString(host.string()), "PNG"));
    }
    MenuProgram program;
    ScreenState& state = program.State();
    Configuration config = SampleConfiguration(false);
    config.background = background.toStdU16String();
    state.SetConfiguration(config);
    state.ShowMenu(u"main.zmm");
    if (problem.isEmpty()) {
      QCOMPARE(state.ImageProblems(), QStringList());
    } else {
      QCOMPARE(state.ImageProblems().size(), 1);
      QVERIFY2(state.ImageProblems().front().startsWith(problem), qPrintable(state.ImageProblems().front()));
      // The reason after the colon must not be empty, which the prefix alone cannot check for the
      // corrupt row.
      QVERIFY(state.ImageProblems().front().size() > QStringLiteral("Cannot read image junk.png: ").size());
    }
    QVERIFY(!Render(state).isNull());
  }

  // --render names what it could not read on standard error and still
  // writes its picture: exit 1 for a configuration, 0 for an image. The
  // window says the same in its status line.
  void renderNamesWhatItCouldNotRead_data() {
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("stderrHolds");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("missing configuration") << "#config(\\My Documents\\gone.zcf)"
                                           << "zelmor: Cannot read configuration \\My Documents\\gone.zcf: not found"
                                           << 1;
    QTest::newRow("unreadable image") << "#config(\\My Documents\\bad.zcf)"
                                      << "zelmor: Cannot read image nothere.png: not found" << 0;
    QTest::newRow("all read") << "#config(\\My Documents\\good.zcf)" << QString() << 0;
  }

  void renderNamesWhatItCouldNotRead() {
    QFETCH(QString, request);
    QFETCH(QString, stderrHolds);
    QFETCH(int, exitCode);
    SampleDevice device;
    device.Write(u"\\My Documents\\bad.zcf", "#Menu main.zmm\r\n#Background nothere.png\r\n");
    device.Write(u"\\My Documents\\good.zcf", "#Menu main.zmm\r\n");
    // The picture is written beside the device root, not inside it.
    const fs::path out = device.Root().string() + "-shot.png";
    QProcess zelmor;
    zelmor.start(QStringLiteral(ZELMOR), {"--root", QString::fromStdString(device.Root().string()), "--render",
                                           QString::fromStdString(out.string()), request, "#DISPLAY"});
    // Allows the process 30 seconds.
    QVERIFY(zelmor.waitForFinished(30000));
    const QString err = QString::fromLocal8Bit(zelmor.readAllStandardError());
    if (stderrHolds.isEmpty()) {
      QVERIFY2(!err.contains("Cannot read"), qPrintable(err));
    } else {
      QVERIFY2(err.contains(stderrHolds), qPrintable(err));
    }
    QCOMPARE(zelmor.exitCode(), exitCode);
    // A picture is written in every row, also when the exit code is 1.
    QVERIFY(!QImage(QString::fromStdString(out.string())).isNull());
    fs::remove(out);

    ZelmorWindow window(std::nullopt, 1.0);
    window.Apply(ParseRequest({request.toStdU16String()}));
    if (stderrHolds.isEmpty()) {
      QVERIFY2(!window.Status().contains("Cannot read"), qPrintable(window.Status()));
    } else {
      // The status line carries the same message without the "zelmor: " prefix.
      QVERIFY2(window.Status().startsWith(stderrHolds.mid(QStringLiteral("zelmor: ").size())),
               qPrintable(window.Status()));
    }
  }

  // A picture is read beneath the device root: while its folder flips to a
  // link to an outside folder holding a picture of the same name, only the
  // inside one is ever drawn.
  void picturesStayInsideWhileTheirFolderFlipsToAnOutsideLink() {
    SampleDevice device;
    zl::test::Outside outside;
    const auto png = [](const QColor& colour) {
      QImage image(4, 4, QImage::Format_RGB32);
      image.fill(colour);
      QByteArray bytes;
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::WriteOnly);
      image.save(&buffer, "PNG");
      return bytes.toStdString();
    };
    const auto inside = device.Write(u"\\Pictures\\back.png", png(Qt::red));
    std::filesystem::create_directories(outside.Path() / "Pictures");
    const std::string outsidePicture = png(Qt::green);
    {
      std::ofstream out(outside.Path() / "Pictures" / "back.png", std::ios::binary);
      out << outsidePicture;
    }
    // The link that the picture's folder is swapped with.
    std::filesystem::create_symlink(outside.Path() / "Pictures", device.Root() / "swap");
    int drawn = 0;
    int outsideDrawn = 0;
    {
      // Keeps the folder and the link flipping while it is in scope, and stops when the block
      // ends.
      zl::test::Flipper flipper(inside.parent_path(), device.Root() / "swap");
      // At least 200 loads, then on until 20 have succeeded, never more than 2000.
      for (int i = 0; i < 2000 && (i < 200 || drawn < 20); ++i) {
        const QImage image = LoadDeviceImage(u"\\Pictures\\back.png");
        // A load that finds no picture in mid-flip is skipped and not counted.
        if (image.isNull()) continue;
        ++drawn;
        // Counts each load whose corner shows the outside picture's green.
        outsideDrawn += image.pixelColor(0, 0) == QColor(Qt::green);
      }
    }
    QVERIFY(drawn > 0);
    QCOMPARE(outsideDrawn, 0);
  }

  void noticesAndFavourites() {
    SampleDevice device;
    device.Write(u"\\Program Files\\Zelmor\\zlmcfg.zmr", "#cmd #NAME(Best)  #PATH(\\Windows\\calc.exe)\r\n");
    ZelmorWindow window(std::nullopt, 1.0);
    // #TOP shows the favourites file, whose first entry is "Best".
    window.Apply(ParseRequest({u"#MENU(#TOP)", u"#DISPLAY"}));
    ScreenState& state = window.Program().State();
    QCOMPARE(QString::fromStdU16String(state.Menus().front().menu.entries.front().text), QStringLiteral("Best"));
    // The state is taken from the window again after the favourites notice is handled.
    window.Handle({handoff::kFavouritesNotice, 0, 0});
    QVERIFY(window.Program().State().Menus().front().menu.entries.front().greyed);

    // A flood of reload notices reads the configuration a few times at most.
    for (int i = 0; i < 200; ++i) {
      window.Handle({handoff::kReloadNotice, 0, 0});
      // Every twentieth notice waits 50 ms, ten waits in all, so reloads can run between the
      // notices.
      if (i % 20 == 0) QTest::qWait(50);
    }
    // Waits out the reload delay twice over, so any reload still pending has run.
    QTest::qWait(kReloadDelayMs * 2);
    // Two hundred notices must still give at least one reload and at most four.
    QVERIFY2(window.Reloads() >= 1 && window.Reloads() <= 4, qPrintable(QString::number(window.Reloads())));
  }
};

QTEST_MAIN(ScreenRenderTest)
#include "screen_render_test.moc"
