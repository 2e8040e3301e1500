// The programs' window icon: the icon theme's when an icon of the program's
// name is installed (beside the program too), else the one built into the
// program; the editor's given once its first window has shown.
#include <QImage>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include "shell/ui/desktop_identity.h"

using namespace zl::ui;

class DesktopIdentityTest : public QObject {
  Q_OBJECT

 private slots:
  void IconFromThemeWhenInstalledElseBuiltIn_data() {
    QTest::addColumn<QString>("installed");  // the theme file written, or none
    QTest::newRow("nothing installed") << QString();
    QTest::newRow("a PNG beside the program") << QStringLiteral("hicolor/48x48/apps/%1.png");
    QTest::newRow("a PNG of another size") << QStringLiteral("hicolor/22x22/apps/%1.png");
  }

  void IconFromThemeWhenInstalledElseBuiltIn() {
    QFETCH(QString, installed);
    // A name of each row's own, since the theme keeps what it has looked up.
    const QString id = QStringLiteral("org.zelmor.test%1").arg(QTest::currentDataTag()).remove(QLatin1Char(' '));
    QTemporaryDir prefix;
    QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
    // The hicolor theme's index, as the system's hicolor theme has it.
    QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("share/icons/hicolor")));
    QFile index(prefix.path() + QStringLiteral("/share/icons/hicolor/index.theme"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=Hicolor\nDirectories=22x22/apps,48x48/apps\n\n"
                "[22x22/apps]\nSize=22\nType=Fixed\n\n[48x48/apps]\nSize=48\nType=Fixed\n");
    index.close();
    if (!installed.isEmpty()) {
      const QString file = prefix.path() + QStringLiteral("/share/icons/") + installed.arg(id);
      QVERIFY(QDir().mkpath(QFileInfo(file).path()));
      QImage image(48, 48, QImage::Format_ARGB32);
      image.fill(Qt::red);
      QVERIFY(image.save(file));
    }
    const QIcon icon = ApplicationIcon(id, prefix.path() + QStringLiteral("/bin"));
    QVERIFY(!icon.isNull());
    // An icon from the theme carries its name; the built-in one holds every
    // size the desktop asks for, 16 pixels too.
    QCOMPARE(icon.name(), installed.isEmpty() ? QString() : id);
    if (installed.isEmpty()) QVERIFY(icon.availableSizes().contains(QSize(16, 16)));
  }

  // The editor's icon waits for its first window to show, then reaches that
  // window and every later one.
  void IconComesOnceTheFirstWindowShows() {
    QTemporaryDir prefix;
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    SetDesktopIdentityOnceShown(*app, QStringLiteral("org.zelmor.testonceshown"), prefix.path());
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.zelmor.testonceshown"));
    QVERIFY(QGuiApplication::windowIcon().isNull());
    QWindow first;
    first.resize(64, 64);
    QCoreApplication::processEvents();
    QVERIFY(QGuiApplication::windowIcon().isNull());  // nothing shown yet
    first.show();
    QVERIFY(QTest::qWaitForWindowExposed(&first));
    QTRY_VERIFY(!QGuiApplication::windowIcon().isNull());
    QVERIFY(first.icon().availableSizes().contains(QSize(16, 16)));
    QWindow later;
    QVERIFY(later.icon().availableSizes().contains(QSize(16, 16)));
  }
};

QTEST_MAIN(DesktopIdentityTest)
#include "desktop_identity_test.moc"
