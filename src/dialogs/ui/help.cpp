#include "dialogs/ui/help.h"

#include <QApplication>
#include <QPointer>

#include "dialogs/help_rule.h"
#include "dialogs/ui/help_viewer.h"

namespace zl::ui {

namespace {

QPointer<HelpViewer>& Viewer() {
  static QPointer<HelpViewer> viewer;
  return viewer;
}

}  // namespace

HelpViewer* CurrentHelpViewer() { return Viewer().data(); }

bool StartHelpViewer(const QString& commandLine, QWidget* owner) {
  QWidget* window = owner ? owner->window() : QApplication::activeModalWidget();
  QPointer<HelpViewer>& viewer = Viewer();
  // The viewer belongs to the window it was opened over; over another
  // window (a modal dialog blocks every window but its own) it is made anew.
  if (viewer && viewer->parentWidget() != window) delete viewer.data();
  bool made = false;
  if (!viewer) {
    viewer = new HelpViewer(window);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    made = true;
  }
  if (!viewer->Open(commandLine.toStdU16String())) {
    if (made) delete viewer.data();
    return false;
  }
  viewer->show();
  viewer->raise();
  viewer->activateWindow();
  return true;
}

void Help(unsigned topic, QWidget* owner) {
  const auto request = FindHelp(topic);
  if (!request) return;
  // A viewer that cannot show the document is not reported.
  StartHelpViewer(QString::fromStdU16String(request->commandLine), owner);
}

}  // namespace zl::ui
