#include "ui/print_preview.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>
#include <algorithm>
#include <cmath>

namespace velmora {

QSize PreviewSize(QSize room, QSizeF paper, int toolsWidth) {
  const int height = room.height() * 17 / 20;
  // The page's own width at that height, with the tool bar's room above it and a margin.
  const double aspect = paper.height() > 0 ? paper.width() / paper.height() : 1 / std::sqrt(2.0);
  const int pageWidth = static_cast<int>((height - 80) * aspect) + 60;
  // The tools stay whole even on a narrow screen: the choice must not hide behind their arrow.
  return {std::max(toolsWidth, std::min(room.width(), pageWidth)), height};
}

TPrintPreview::TPrintPreview(QPrinter* printer, TPrintMode mode, IPrinterSetup::TPrintRoutine print,
                             QWidget* parent)
    : QPrintPreviewDialog(printer, parent), print_(std::move(print)), mode_(mode) {
  setWindowTitle(tr("Druckvorschau"));
  choice_ = new QComboBox(this);
  choice_->setObjectName(QStringLiteral("Druckart"));
  for (const TPrintMode m : {TPrintMode::FitOnOnePage, TPrintMode::OriginalSizeOnPages}) {
    choice_->addItem(QString::fromStdString(PrintModeCaption(m)));
  }
  choice_->setCurrentIndex(static_cast<int>(mode_));
  int toolsWidth = sizeHint().width();
  if (auto* tools = findChild<QToolBar*>()) {
    tools->addSeparator();
    tools->addWidget(choice_);
    // Wide enough that the choice shows beside Qt's tools, not behind the tool bar's arrow.
    toolsWidth = std::max(toolsWidth, tools->sizeHint().width() + 40);
  }
  // Tall enough to show a whole page, the page as wide as its paper is, within the screen.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize room = screen ? screen->availableGeometry().size() : QSize(1024, 768);
  const QSizeF paper = printer->pageLayout().fullRect(QPageLayout::Point).size();
  resize(PreviewSize(room, paper, toolsWidth));
  if (auto* preview = findChild<QPrintPreviewWidget*>()) preview->fitInView();
  connect(choice_, &QComboBox::activated, this,
          [this](int index) { SetMode(static_cast<TPrintMode>(index)); });
  connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) {
    ++paintings_;
    if (!print_(*target, mode_)) failed_ = true;
  });
}

void TPrintPreview::SetMode(TPrintMode mode) {
  mode_ = mode;
  choice_->setCurrentIndex(static_cast<int>(mode));
  if (auto* preview = findChild<QPrintPreviewWidget*>()) preview->updatePreview();
}

}  // namespace velmora
