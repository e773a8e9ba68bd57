#include "ui/help_window.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "language/language.h"

namespace velmora {

QString ManualText() {
  // Each language has its own file; German is the source.
  QFile file(LanguageInUse() == TLanguage::English ? QStringLiteral(":/manual/en.md")
                                                   : QStringLiteral(":/manual/de.md"));
  if (!file.open(QIODevice::ReadOnly)) return THelpWindow::tr("Die Anleitung fehlt.");
  return QString::fromUtf8(file.readAll());
}

QString AboutText() {
  return THelpWindow::tr(
             "<h3>Velmora %1</h3>"
             "<p>Ein Editor für den Ablauf kleiner Programme: als Struktogramm oder als "
             "Flussdiagramm zeichnen, Schritt für Schritt ausführen, als Pascal-Quelltext "
             "exportieren, als Bild speichern und drucken.</p>"
             "<p>Die Anleitung steht unter „Hilfe“ → „Anleitung“ (F1).</p>")
      .arg(QStringLiteral(VELMORA_VERSION));
}

THelpWindow::THelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this)) {
  setObjectName(QStringLiteral("Anleitung"));
  setWindowTitle(tr("Velmora – Anleitung"));
  browser_->setObjectName(QStringLiteral("AnleitungText"));
  browser_->setOpenExternalLinks(false);
  browser_->setMarkdown(ManualText());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  // Beside the editor, tall enough to read a section at once.
  QSize size(720, 640);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
  }
  resize(size);
}

}  // namespace velmora
