// The help viewer: the editor's own window for its help documents, opened
// with the viewer's command line "file:NAME#TOPIC" (NAME a document in the
// device's Windows folder, TOPIC an anchor in it). Links inside the
// documents, back and forward work as in a browser; nothing outside the
// device root is read or followed.
#pragma once

#include <QTextBrowser>
#include <QWidget>

#include "platform/text.h"

class QToolButton;

namespace zl::ui {

// The document view: reads local files of the device only, and decodes a
// document as Windows-1252 text unless it declares UTF-8.
class HelpBrowser : public QTextBrowser {
  Q_OBJECT

 public:
  explicit HelpBrowser(QWidget* parent = nullptr);

  QVariant loadResource(int type, const QUrl& name) override;

 protected:
  // A place outside the device root (or not a local file) is not followed:
  // the document shown stays.
  void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;
};

class HelpViewer : public QWidget {
  Q_OBJECT

 public:
  explicit HelpViewer(QWidget* owner = nullptr);

  // Shows the document and anchor of a viewer command line. False, showing
  // nothing new, when the line names no document of the device.
  bool Open(TextView commandLine);

  HelpBrowser* Browser() const { return browser_; }
  QToolButton* BackButton() const { return back_; }
  QToolButton* ForwardButton() const { return forward_; }
  // The command line last opened.
  const Text& CommandLine() const { return commandLine_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  HelpBrowser* browser_;
  QToolButton* back_;
  QToolButton* forward_;
  Text commandLine_;
};

// True when a host file lies inside the device root (links resolved).
bool InsideDevice(const QUrl& url);

}  // namespace zl::ui
