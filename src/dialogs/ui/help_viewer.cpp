/*
 * Shows help documents in a browser widget that only loads and follows local files lying under the
 * device root. HelpViewer::Open turns a help command line into a host file URL with an optional
 * anchor and hands it to HelpBrowser. The browser's doSetSource drops any navigation outside the
 * device, and loadResource fetches linked pages, style sheets and pictures through the same check,
 * capped in size, decoding text as UTF-8 or the device code page. The browser's history signals
 * enable the Back and Forward buttons, and each change of source retitles the window from the
 * document's title.
 */
#include "dialogs/ui/help_viewer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStringConverter>
#include <QToolButton>
#include <QVBoxLayout>

#include "dialogs/help_rule.h"
#include "dialogs/ui/dialog_frame.h"
#include "platform/device.h"
#include "platform/files.h"

namespace zl::ui {

namespace {

// Help documents and their pictures are small; larger files are not read.
constexpr std::size_t kMostResourceBytes = 16u << 20;

// UTF-8 when the document is valid UTF-8 and says so or says nothing (Qt
// takes a document without a charset for UTF-8); else the device's code
// page, in which the handheld's own documents come, declared or not.
QString DecodeDocument(const std::string& bytes) {
  const QByteArray data = QByteArray::fromStdString(bytes);
  // Either test only sends the bytes to a strict UTF-8 decode; a document that claims UTF-8 but
  // holds other bytes fails there and falls through to the code page.
  if (data.startsWith("\xEF\xBB\xBF") ||
      QStringConverter::encodingForHtml(data) == QStringConverter::Utf8) {
    QStringDecoder utf8(QStringConverter::Utf8);
    QString text = utf8(data);
    if (!utf8.hasError()) return text;
  }
  // Also reached by every document that declares a charset other than UTF-8, whatever it names.
  return QString::fromStdU16String(FromAnsi(bytes));
}

// A history button, disabled until there is somewhere to go.
QToolButton* MakeArrowButton(QWidget* parent, Qt::ArrowType arrow, const QString& name, const QString& key) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QStringLiteral("help") + name);
  button->setArrowType(arrow);
  button->setAccessibleName(name);
  button->setToolTip(QStringLiteral("%1 (%2)").arg(name, key));
  button->setEnabled(false);
  return button;
}

// Accessibility tools see the viewer as a window of its own (a plain widget
// would be a nameless pane), named as its title bar is.
QAccessibleInterface* ViewerAsWindow(const QString& className, QObject* object) {
  // The factory is asked about every object; null for anything else leaves it to Qt's own
  // interfaces.
  if (className != QLatin1String(HelpViewer::staticMetaObject.className()) || !object->isWidgetType()) {
    return nullptr;
  }
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

}  // namespace

bool InsideDevice(const QUrl& url) {
  if (!url.isLocalFile()) return false;
  // DevicePath gives a value only for host paths it can map into the device, so any other local
  // file is refused.
  return CurrentDevice().DevicePath(url.toLocalFile().toStdString()).has_value();
}

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {
  setObjectName(QStringLiteral("helpBrowser"));
  setAccessibleName(QStringLiteral("Help document"));
  setOpenExternalLinks(false);
  setOpenLinks(true);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
  // Relative names such as pictures and links resolve against the shown document, so a page's
  // pictures come from its own folder.
  const QUrl url = name.isRelative() ? source().resolved(name) : name;
  // A refused or unreadable resource comes back as an empty QVariant, so that page or picture is
  // left out.
  if (!InsideDevice(url)) return {};
  // The 16 MiB cap bounds what is read for a single resource.
  const auto bytes = ReadFileBytes(url.toLocalFile().toStdString(), kMostResourceBytes);
  if (!bytes) return {};
  // Text kinds are decoded to a QString here; anything else, such as a picture, goes back as raw
  // bytes for Qt to decode.
  if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource) {
    return DecodeDocument(*bytes);
  }
  return QByteArray::fromStdString(*bytes);
}

void HelpBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type) {
  // Before the first document there is no source to resolve against, so a relative name is then
  // taken as it stands.
  const QUrl url = name.isRelative() && !source().isEmpty() ? source().resolved(name) : name;
  // Returning without calling the base leaves the shown document and the history as they were.
  if (!InsideDevice(url)) return;
  QTextBrowser::doSetSource(url, type);
}

HelpViewer::HelpViewer(QWidget* owner) : QWidget(owner, Qt::Window) {
  // The function-local static runs the installation once per process, however many viewers are
  // built.
  static const bool asWindow = (QAccessible::installFactory(ViewerAsWindow), true);
  (void)asWindow;
  setObjectName(QStringLiteral("helpViewer"));
  setWindowTitle(QStringLiteral("Help"));
  setAccessibleName(QStringLiteral("Help"));

  back_ = MakeArrowButton(this, Qt::LeftArrow, QStringLiteral("Back"), QStringLiteral("Alt+Left"));
  forward_ = MakeArrowButton(this, Qt::RightArrow, QStringLiteral("Forward"), QStringLiteral("Alt+Right"));

  browser_ = new HelpBrowser(this);
  connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QWidget::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QWidget::setEnabled);
  // A page without a title falls back to "Help", and the accessible name follows the title.
  connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
    const QString title = browser_->documentTitle();
    setWindowTitle(title.isEmpty() ? QStringLiteral("Help") : title);
    setAccessibleName(windowTitle());
  });

  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(ScaledX(2), ScaledY(2), ScaledX(2), ScaledY(2));
  bar->addWidget(back_);
  bar->addWidget(forward_);
  bar->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addLayout(bar);
  layout->addWidget(browser_, 1);
  setTabOrder(browser_, back_);
  setTabOrder(back_, forward_);

  // A visible owner window lends its exact geometry, so the help covers the editor; otherwise a
  // default size scaled for the screen is used.
  QWidget* window = owner ? owner->window() : nullptr;
  if (window && window->isVisible()) {
    setGeometry(window->geometry());
  } else {
    resize(ScaledX(320), ScaledY(420));
  }
}

bool HelpViewer::Open(TextView commandLine) {
  const auto place = ReadHelpCommandLine(commandLine);
  if (!place) return false;
  const auto host = CurrentDevice().HostPath(place->document);
  if (!host) return false;
  QUrl url = QUrl::fromLocalFile(QString::fromStdString(host->string()));
  if (!InsideDevice(url)) return false;
  if (!place->anchor.empty()) url.setFragment(QString::fromStdU16String(place->anchor));
  browser_->setSource(url);
  // A refusal in doSetSource leaves source() at the old URL, so this comparison is what detects
  // it.
  if (browser_->source() != url) return false;
  // Recorded only after the document is shown, so CommandLine always names what is on screen.
  commandLine_ = Text(commandLine);
  browser_->setFocus();
  return true;
}

void HelpViewer::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace zl::ui
