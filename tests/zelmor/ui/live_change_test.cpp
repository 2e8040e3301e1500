// The menu program following a live preview: after a change of values only
// (the configuration file written again, message 1358), a reload notice or
// the menu files notice, it shows what a menu program started afresh on the
// same files shows, although it keeps what it read of the device across a
// change of values only.
#include <QtTest>
#include <filesystem>
#include <functional>

#include "config/config_reader.h"
#include "config/config_writer.h"
#include "zelmor/ui/device_fonts.h"
#include "zelmor/ui/menu_program.h"
#include "zelmor/ui/screen_painter.h"
#include "zelmor_test_support.h"

using namespace zl;
using namespace zl::zelmor;
using namespace zl::zelmor::ui;
using zl::zelmor::test::SampleDevice;

namespace {

QImage Render(ScreenState& state) {
  PaintOptions options;
  options.moment = QDateTime(QDate(2026, 12, 13), QTime(9, 41));
  return RenderScreen(state, options);
}

// The main menu open and beside it its fourth entry's, the running
// programs' stand-in, whose caption is in the configuration's language.
QImage Shown(MenuProgram& program) {
  program.State().OpenMainMenu();
  program.State().SelectAndTap(4);
  return Render(program.State());
}

// How the menu program hears of the change.
enum class Told { kValues, kReload, kMenuFiles };

struct Case {
  const char* name;
  std::function<void(Configuration&)> change;  // the configuration written again
  std::function<void(SampleDevice&)> onDevice;  // files changed on the device
  Told told;
  bool changesPicture;
};

void RemoveDeviceFile(const Text& devicePath) { std::filesystem::remove(*CurrentDevice().HostPath(devicePath)); }

// Calculator's program carries icons and the default library has none, so
// that the Calculator entry shows its program's own icon and the other
// entries none; a sub-menu of the main menu names a missing file.
void PrepareDevice(SampleDevice& device) {
  device.Write(u"\\Windows\\noicons.dll", "not a library");
  std::filesystem::copy_file(*CurrentDevice().HostPath(u"\\Program Files\\Zelmor\\deficons.dll"),
                             *CurrentDevice().HostPath(u"\\Windows\\calc.exe"),
                             std::filesystem::copy_options::overwrite_existing);
  device.Write(u"\\Program Files\\Zelmor\\main.zmm",
               "#cmd  #PATH(\\Windows\\Start Menu\\Programs\\Calculator.lnk)\r\n"
               "#cmd  #NAME(Calendar)  #PATH(\\Windows\\Start Menu\\Calendar.lnk)\r\n"
               "#cfg  #NAME(Later)  #PATH(later.zmm)\r\n"
               "#TASKS\r\n");
}

const Case kCases[] = {
    {"a colour", [](Configuration& c) { c.bgColor = 0x00336699; }, {}, Told::kValues, true},
    {"the font size", [](Configuration& c) { c.fontSize += 4; }, {}, Told::kValues, true},
    {"nothing", {}, {}, Told::kValues, false},
    {"notGetIcons", [](Configuration& c) { c.notGetIcons = 1; }, {}, Told::kValues, true},
    {"bitmaps of the default library", [](Configuration& c) { c.bitmaps = u"defbitmaps"; }, {}, Told::kValues, true},
    {"language", [](Configuration& c) { c.language = 0x0407; }, {}, Told::kValues, true},
    {"a shortcut retargeted, then a reload", {},
     [](SampleDevice& d) { d.Write(u"\\Windows\\Start Menu\\Programs\\Calculator.lnk", "21#\\Windows\\pword.exe"); },
     Told::kReload, true},
    {"a program removed, then a reload", {}, [](SampleDevice&) { RemoveDeviceFile(u"\\Windows\\calc.exe"); },
     Told::kReload, true},
    {"a sub-menu's file written, then the menu files notice", {},
     [](SampleDevice& d) { d.Write(u"\\Program Files\\Zelmor\\later.zmm", "#TASKS\r\n"); }, Told::kMenuFiles, true},
};

}  // namespace

class LiveChangeTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { AddDeviceFonts(); }

  void aChangeShowsAsAFreshStartShowsIt() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::filesystem::path file = folder.filePath(QStringLiteral("live.zcf")).toStdString();
    for (const Case& c : kCases) {
      const QString name = QLatin1String(c.name);
      SampleDevice device;
      PrepareDevice(device);
      Configuration config = DefaultConfiguration();
      QVERIFY(LoadConfiguration(config));
      config.bitmaps = u"\\Windows\\noicons.dll";
      config.notGetIcons = 0;
      config.background.clear();
      QVERIFY(SaveConfigurationFile(config, file));

      MenuProgram live;
      live.SetLiveFile(file);
      const QImage before = Shown(live);
      if (c.change) {
        c.change(config);
        QVERIFY(SaveConfigurationFile(config, file));
      }
      if (c.onDevice) c.onDevice(device);
      switch (c.told) {
        case Told::kValues:
          live.Reload(false);
          break;
        case Told::kReload:
          live.Reload(true);
          break;
        case Told::kMenuFiles:
          live.State().RefreshMenus();
          break;
      }
      const QImage after = Shown(live);

      MenuProgram fresh;
      fresh.SetLiveFile(file);
      QVERIFY2(after == Shown(fresh), qPrintable(name + QStringLiteral(": not what a fresh start shows")));
      QVERIFY2((after != before) == c.changesPicture, qPrintable(name));
    }
  }
};

QTEST_MAIN(LiveChangeTest)
#include "live_change_test.moc"
