// The rest of the device screen in headless pictures: the close/OK button,
// the clock and the date, the tray icons, the task switch panel and the
// programs' own icons. Each field of one table of cases must change the
// picture inside its region and nowhere else, at 96 and 192 dpi.
#include <QFontDatabase>
#include <QtTest>
#include <filesystem>
#include <functional>

#include "config/config_reader.h"
#include "zelmor/ui/clock_text.h"
#include "zelmor/ui/device_fonts.h"
#include "zelmor/ui/menu_program.h"
#include "zelmor/ui/screen_painter.h"
#include "zelmor_test_support.h"

using namespace zl;
using namespace zl::zelmor;
using namespace zl::zelmor::ui;
using zl::zelmor::test::SampleDevice;

namespace {

// Copies the device rectangle's corner and size into a QRect, so that Qt's union, containment and
// intersection tests can be used on the regions below.
QRect Q(const Rect& r) { return QRect(r.x, r.y, r.width, r.height); }

// Scales the 96 dpi sample screen to `dpi`: at 192 dpi the 240, 320 and 26 become 480, 640 and 52.
// Integer division rounds down at any other dpi.
Screen ScreenAt(int dpi) { return {240 * dpi / 96, 320 * dpi / 96, dpi, 26 * dpi / 96}; }

// The sample configuration with its close button, tray icons and task
// panel; the activation area, the indicator and the menu background off,
// so that they cover nothing.
Configuration SampleConfiguration() {
  // Starts from the defaults and lets LoadConfiguration fill in the sample device's values over
  // them.
  Configuration config = DefaultConfiguration();
  LoadConfiguration(config);
  config.showWindow = 0;
  config.batteryShown = 0;
  config.background.clear();
  // Keeps the text edges in plain colours, so the same input gives the same pixels in both
  // pictures of a case.
  config.clearType = 0;
  return config;
}

// Both pictures of a case are drawn at the same fixed moment. Otherwise a minute passing between
// the two renders would change the clock and the date and fail cases that have nothing to do with
// them.
QImage Render(ScreenState& state) {
  PaintOptions options;
  options.moment = QDateTime(QDate(2026, 12, 13), QTime(9, 41));
  return RenderScreen(state, options);
}

// The rectangle around every pixel that differs.
QRect Difference(const QImage& a, const QImage& b) {
  // Starts as a null rectangle, so identical pictures give an empty result. Both images must be
  // the same size, which holds here because both come from the same screen.
  QRect box;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      // Each differing pixel widens the box. Differences at (3,4) and (10,2) give QRect(3,2,8,3).
      if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

// The whole task bar: without the button the clock and the tray move.
QRect TaskBar(const ScreenState& state) {
  // Spans the full screen width from the top down to taskBarBottom.
  return QRect(0, 0, state.GetScreen().width, state.GetScreen().taskBarBottom);
}

QRect TraySpan(const ScreenState& state) {
  QRect span;
  // Unites the place of every tray slot; a tray with no slots gives an empty span.
  for (const TraySlot& slot : state.Tray()) span |= Q(slot.place);
  return span;
}

// The date's place depends on the screen alone, not on the state's configuration.
QRect DateLine(const ScreenState& state) { return DateLinePlace(state.GetScreen()); }

// The icon box of the front menu's entry `text`.
QRect IconOfEntry(const ScreenState& state, const Text& text) {
  // The front menu is the last of Menus(); this needs at least one menu open.
  const MenuView& view = state.Menus().back();
  for (const MenuRow& row : view.rows) {
    if (row.kind == RowKind::kEntry && view.menu.entries[row.entry].text == text) {
      // The icon box is the row's left part, iconColumn wide and as high as the row.
      return QRect(row.rect.x(), row.rect.y(), state.Style().iconColumn, row.rect.height());
    }
  }
  // When no entry matches, the empty rectangle makes the case demand that nothing changes at all.
  return {};
}

using Change = std::function<void(Configuration&)>;
using Region = std::function<QRect(const ScreenState& before, const ScreenState& after)>;

// One row of the table: a configuration edit, and the region of the screen its effect must stay
// within.
struct Case {
  const char* name;
  // May be left empty; the test calls it only when it is set.
  Change setUp;   // applied to both pictures
  // Called for every case without a check, so each row must supply it.
  Change change;  // applied to the second only
  Region region;  // where the pictures must differ; empty: nowhere
  bool menu = false;  // main.zmm open in both
};

// Packs red into the low byte, green into the next and blue above them: (200, 0, 0) gives 200 and
// (0, 200, 0) gives 51200.
void SetColour(zl::Colour& field, int r, int g, int b) { field = static_cast<zl::Colour>(r | g << 8 | b << 16); }

// Most regions are taken from the `before` state. Where a part moves (iconsPanelY,
// iconsPanelFromRight), the places before and after are united. Where a tray slot only exists in
// the second picture, the span is taken from `after`. "bcColor of its own" turns the system colour
// off in setUp for both pictures, so only the colour differs between them. The next row leaves the
// loaded setting as it is and expects no pixel to change.
const Case kCases[] = {
    {"closeButton off", {}, [](Configuration& c) { c.closeButton = 0; },
     [](const ScreenState& b, const ScreenState&) { return TaskBar(b); }},
    {"showCloseOk off", {}, [](Configuration& c) { c.showCloseOk = 0; },
     [](const ScreenState& b, const ScreenState&) { return TaskBar(b); }},
    {"okModeOs on", {}, [](Configuration& c) { c.okModeOs = 1; },
     [](const ScreenState& b, const ScreenState&) { return Q(b.CloseButton()); }},
    {"bcColor of its own", [](Configuration& c) { c.closeButtonSystemColour = 0; },
     [](Configuration& c) { SetColour(c.bcColor, 200, 0, 0); },
     [](const ScreenState& b, const ScreenState&) { return Q(b.CloseButton()); }},
    {"bcColor under the system colour", {}, [](Configuration& c) { SetColour(c.bcColor, 200, 0, 0); },
     [](const ScreenState&, const ScreenState&) { return QRect(); }},
    {"closeButtonSystemColour off", {}, [](Configuration& c) {
       // Both edits go to the second picture only, so the button leaves the system colour for this
       // green within its own box.
       c.closeButtonSystemColour = 0;
       SetColour(c.bcColor, 0, 200, 0);
     },
     [](const ScreenState& b, const ScreenState&) { return Q(b.CloseButton()); }},
    {"closeSkinImage", {}, [](Configuration& c) { c.closeSkinImage = u"skin.png"; },
     [](const ScreenState& b, const ScreenState&) { return Q(b.CloseButton()); }},
    {"closeSkinImage missing", {}, [](Configuration& c) { c.closeSkinImage = u"gone.png"; },
     [](const ScreenState& b, const ScreenState&) { return Q(b.CloseButton()); }},
    {"trayCommand 2 cleared", {}, [](Configuration& c) { c.trayCommand[1].clear(); },
     [](const ScreenState& b, const ScreenState&) { return TraySpan(b); }},
    {"trayIcon 2", {}, [](Configuration& c) { c.trayIcon[1] = u"\\Program Files\\Zelmor\\deficons.dll?21"; },
     [](const ScreenState& b, const ScreenState&) { return Q(b.Tray()[1].place); }},
    {"trayCommand 5 filled", {}, [](Configuration& c) { c.trayCommand[4] = u"\\Windows\\calc.exe"; },
     [](const ScreenState&, const ScreenState& a) { return TraySpan(a); }},
    {"iconsPanel off", {}, [](Configuration& c) { c.iconsPanel = 0; },
     [](const ScreenState& b, const ScreenState&) { return Q(b.Panel().place); }},
    {"ipColor", {}, [](Configuration& c) { SetColour(c.ipColor, 250, 250, 0); },
     [](const ScreenState& b, const ScreenState&) { return Q(b.Panel().place); }},
    {"iconsPanelBorder", {}, [](Configuration& c) { c.iconsPanelBorder = 1; },
     [](const ScreenState& b, const ScreenState&) { return Q(b.Panel().place); }},
    {"iconsPanelY", {}, [](Configuration& c) { c.iconsPanelY = 40; },
     [](const ScreenState& b, const ScreenState& a) { return Q(b.Panel().place) | Q(a.Panel().place); }},
    {"iconsPanelFromRight off", {}, [](Configuration& c) { c.iconsPanelFromRight = 0; },
     [](const ScreenState& b, const ScreenState& a) { return Q(b.Panel().place) | Q(a.Panel().place); }},
    {"iconsPanelWidth", {}, [](Configuration& c) { c.iconsPanelWidth = 40; },
     [](const ScreenState& b, const ScreenState&) { return Q(b.Panel().place); }},
    {"timeFormat", {}, [](Configuration& c) { c.timeFormat = u"hh:mm tt"; },
     [](const ScreenState& b, const ScreenState&) { return Q(b.Clock()); }},
    {"dateFormat", {}, [](Configuration& c) { c.dateFormat = u"yyyy-MM-dd"; },
     [](const ScreenState& b, const ScreenState&) { return DateLine(b); }},
    {"bitmaps without icons", {}, [](Configuration& c) { c.bitmaps = u"\\Windows\\noicons.dll"; },
     [](const ScreenState& b, const ScreenState&) { return Q(b.Panel().place); }},
    // The program's own icon: calc.exe carries icons, the default library
    // none, so what the Calculator entry shows tells them apart.
    {"notGetIcons", [](Configuration& c) { c.bitmaps = u"\\Windows\\noicons.dll"; },
     [](Configuration& c) { c.notGetIcons = 1; },
     [](const ScreenState& b, const ScreenState&) { return IconOfEntry(b, u"Calculator"); }, true},
};

// A close button skin of two frames: red for close, green for OK.
void WriteSkin(SampleDevice& device) {
  // Left half red and right half green, each 16 by 16 pixels.
  QImage skin(32, 16, QImage::Format_RGB32);
  skin.fill(Qt::red);
  for (int y = 0; y < 16; ++y) {
    for (int x = 16; x < 32; ++x) skin.setPixel(x, y, qRgb(0, 255, 0));
  }
  // Write creates the file and returns its host path. The PNG saved next then replaces the empty
  // content.
  const auto host = device.Write(u"\\Program Files\\Zelmor\\skin.png", "");
  skin.save(QString::fromStdString(host.string()), "PNG");
}

void PrepareDevice(SampleDevice& device) {
  WriteSkin(device);
  // A file that is not a library, for the cases that want a bitmaps source without icons.
  device.Write(u"\\Windows\\noicons.dll", "not a library");
  // Overwrites calc.exe with a copy of deficons.dll so that it carries icons. Both HostPath
  // results are dereferenced without a check, so both must resolve on the current device.
  std::filesystem::copy_file(*CurrentDevice().HostPath(u"\\Program Files\\Zelmor\\deficons.dll"),
                             *CurrentDevice().HostPath(u"\\Windows\\calc.exe"),
                             std::filesystem::copy_options::overwrite_existing);
}

}  // namespace

class ScreenPartsRenderTest : public QObject {
  Q_OBJECT

 private slots:
  // Installs the device fonts once, before any test draws text.
  void initTestCase() { AddDeviceFonts(); }

  void eachFieldChangesItsRegionOnly() {
    // The device and its prepared files stay in place for every case at both dpis.
    SampleDevice device;
    PrepareDevice(device);
    // Only its templates are used; they are copied into each pair of states.
    MenuProgram program;
    for (int dpi : {96, 192}) {
      for (const Case& c : kCases) {
        const QString name = QStringLiteral("%1 at %2 dpi").arg(QLatin1String(c.name)).arg(dpi);
        ScreenState before;
        ScreenState after;
        // A fresh configuration for each case, so no edit leaks into the next row.
        Configuration config = SampleConfiguration();
        // setUp runs before either state is configured, so it reaches both pictures.
        if (c.setUp) c.setUp(config);
        for (ScreenState* state : {&before, &after}) {
          state->SetScreen(ScreenAt(dpi));
          state->SetTemplates(program.State().Templates());
          // The change is made between the two SetConfiguration calls, so `before` is configured
          // from the values without it.
          if (state == &after) c.change(config);
          state->SetConfiguration(config);
          // The menu is opened after the configuration, which decides its look and place.
          if (c.menu) state->ShowMenu(u"main.zmm");
        }
        const QRect changed = Difference(Render(before), Render(after));
        const QRect region = c.region(before, after);
        // An empty region means the field must leave every pixel as it was.
        if (region.isEmpty()) {
          QVERIFY2(changed.isEmpty(), qPrintable(name));
          continue;
        }
        // A non-empty region needs some change, and all of it inside the region.
        QVERIFY2(!changed.isEmpty(), qPrintable(name + QStringLiteral(": nothing changed")));
        QVERIFY2(region.contains(changed),
                 qPrintable(name + QStringLiteral(": changed %1,%2 %3x%4 outside %5,%6 %7x%8")
                                       .arg(changed.x()).arg(changed.y()).arg(changed.width()).arg(changed.height())
                                       .arg(region.x()).arg(region.y()).arg(region.width()).arg(region.height())));
      }
    }
  }

  // The sample device's own screen: the activation area, the indicator, the
  // tray icons, the clock and the close button each have their own place.
  void theSamplesPartsStandApart() {
    SampleDevice device;
    Configuration config = DefaultConfiguration();
    // Unlike SampleConfiguration, this checks that the sample configuration was read.
    QVERIFY(LoadConfiguration(config));
    // The activation area, the indicator and the close button must all be on in the sample, or
    // their places would prove nothing.
    QVERIFY(config.showWindow && config.batteryShown && config.closeButton);
    for (int dpi : {96, 192}) {
      ScreenState state;
      state.SetScreen(ScreenAt(dpi));
      state.SetConfiguration(config);
      std::vector<std::pair<QString, QRect>> parts = {{"activation area", Q(state.Area())},
                                                      {"indicator", Q(state.Indicator())},
                                                      {"clock", Q(state.Clock())},
                                                      {"close button", Q(state.CloseButton())}};
      for (const TraySlot& slot : state.Tray()) parts.emplace_back(QStringLiteral("tray %1").arg(slot.slot), Q(slot.place));
      // Four fixed parts plus the tray slots: eight means the sample has four tray icons.
      QCOMPARE(parts.size(), std::size_t{8});
      for (std::size_t i = 0; i < parts.size(); ++i) {
        QVERIFY2(!parts[i].second.isEmpty(), qPrintable(parts[i].first));
        // Each pair is checked once (j > i), at both dpis.
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
          QVERIFY2(!parts[i].second.intersects(parts[j].second),
                   qPrintable(QStringLiteral("%1 over %2 at %3 dpi").arg(parts[i].first, parts[j].first).arg(dpi)));
        }
      }
    }
  }

  void closeButtonShowsTheSkinFrameOfItsMode() {
    SampleDevice device;
    PrepareDevice(device);
    ScreenState state;
    Configuration config = SampleConfiguration();
    config.closeSkinImage = u"skin.png";
    // No screen is set here, so the state's own screen is used for both modes.
    for (int okModeOs : {0, 1}) {
      config.okModeOs = okModeOs;
      state.SetConfiguration(config);
      const QImage image = Render(state);
      // With okModeOs 1 the centre shows the left, red frame; with 0 it shows the right, green
      // one.
      QCOMPARE(image.pixelColor(Q(state.CloseButton()).center()), okModeOs ? QColor(Qt::red) : QColor(0, 255, 0));
    }
  }

  void tapsOnTheButtonTheTrayAndThePanel() {
    SampleDevice device;
    MenuProgram program;
    // The program's own state holds the sample's templates and menus for the taps.
    ScreenState& state = program.State();
    Configuration config = SampleConfiguration();
    state.SetConfiguration(config);
    const QPoint button = Q(state.CloseButton()).center();
    // The three button modes in turn: OK while okModeOs is 0, minimise with okModeOs 1 and
    // minimise as loaded, a forced close with minimise 0.
    QCOMPARE(state.Tap(button), QStringLiteral("Would press OK in the foreground program"));
    config.okModeOs = 1;
    state.SetConfiguration(config);
    QCOMPARE(state.Tap(button), QStringLiteral("Would minimise the foreground program"));
    config.minimise = 0;
    state.SetConfiguration(config);
    QCOMPARE(state.Tap(button), QStringLiteral("Would close the foreground program (forced)"));
    // Tap and hold: the button's menu, beside it.
    QCOMPARE(state.Tap(button, true), QString());
    // The tap and hold opens a single menu and returns no status text.
    QCOMPARE(state.Menus().size(), std::size_t(1));
    QCOMPARE(state.Menus().front().menu.name, Text(u"tools.zmm"));

    const auto tray = state.Tray();
    QCOMPARE(tray.size(), std::size_t(4));
    QCOMPARE(state.Tap(Q(tray[0].place).center()), QString());
    // The tray's first icon replaces the button's menu with main.zmm.
    QCOMPARE(state.Menus().front().menu.name, Text(u"main.zmm"));
    state.Tap(Q(tray[0].place).center());  // the same icon again closes it
    QVERIFY(state.Menus().empty());
    // The second icon runs a program and the fourth opens a document; the third is not tapped.
    QCOMPARE(state.Tap(Q(tray[1].place).center()), QStringLiteral("Would run: \\Windows\\calendar.exe"));
    QCOMPARE(state.Tap(Q(tray[3].place).center()), QStringLiteral("Would open: \\My Documents\\notes.txt"));
    const TaskPanel panel = state.Panel();
    QVERIFY(!panel.cells.empty());
    // Taps the centre of the panel's second cell.
    QCOMPARE(state.Tap(Q(panel.cells[1]).center()), QStringLiteral("Would switch to: Contacts"));
  }

  void theFontThatStandsInIsNamed() {
    SampleDevice device;
    ScreenState state;
    Configuration config = SampleConfiguration();
    config.fontName = u"No Such Face";
    state.SetConfiguration(config);
    // An unknown face is named in the notice.
    QVERIFY(state.FontNotice().contains(QStringLiteral("\"No Such Face\" is not installed")));
    // An empty notice can only be expected for a face the machine has.
    if (!QFontDatabase::families().contains(QStringLiteral("Tahoma"))) QSKIP("no Tahoma on this machine");
    config.fontName = u"Tahoma";
    state.SetConfiguration(config);
    QCOMPARE(state.FontNotice(), QString());
  }

  void clockAndDateInTheirPictures() {
    const QDate date(2026, 3, 5);  // a Thursday
    const struct {
      const char16_t* format;
      const char* want;
    } dates[] = {
        {u"dd/MM/yyyy", "05/03/2026"}, {u"d.M.yy", "5.3.26"},          {u"ddd dd MMM y", "Thu 05 Mar 26"},
        {u"dddd, MMMM d", "Thursday, March 5"}, {u"'day' d", "day 5"}, {u"", "05/03/2026"},
    };
    // The empty format gives the same text as dd/MM/yyyy. Quoted text such as 'day' is copied as
    // it stands, and y gives a two-digit year.
    for (const auto& d : dates) QCOMPARE(DateText(d.format, date), QString::fromLatin1(d.want));
    // hh with tt counts the hours in twelve: 21:07 becomes 09:07 PM. H shows the hour without
    // padding.
    QCOMPARE(ClockText(u"hh:mm tt", QTime(21, 7)), QStringLiteral("09:07 PM"));
    QCOMPARE(ClockText(u"H:mm", QTime(9, 41)), QStringLiteral("9:41"));
  }
};

QTEST_MAIN(ScreenPartsRenderTest)
#include "screen_parts_render_test.moc"
