#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

// "Hilfe": the manual in a window of its own, read from the copy built into the program (no
// browser, no file beside the program), and the text of "Über Velmora".

namespace velmora {

// The manual (Markdown) in the interface's language. Its source is docs/manual/de.md, one file a
// translator can translate.
QString ManualText();

// What "Über Velmora" says: the program, its version and what it is for.
QString AboutText();

// The window of the manual: the text with its headings, tables and links within it, to scroll
// and search with the keys a text viewer has.
class THelpWindow final : public QWidget {
  Q_OBJECT

 public:
  explicit THelpWindow(QWidget* parent);
  QTextBrowser* Browser() const { return browser_; }

 private:
  QTextBrowser* browser_;
};

}  // namespace velmora
