/*
 * Adds a choice of print mode to Qt's preview dialog and paints through the caller's print
 * routine. Choosing an entry and calling SetMode take the same path: mode_ is stored, then the
 * preview is refreshed, and each paintRequested runs print_ with the mode held at that moment.
 */
#include "ui/print_preview.h"

#include <QComboBox>
#include <QPrintPreviewWidget>
#include <QToolBar>
#include <algorithm>

namespace velmora {

TPrintPreview::TPrintPreview(QPrinter* printer, TPrintMode mode, IPrinterSetup::TPrintRoutine print,
                             QWidget* parent)
    : QPrintPreviewDialog(printer, parent), print_(std::move(print)), mode_(mode) {
  setWindowTitle(QStringLiteral("Druckvorschau"));
  choice_ = new QComboBox(this);
  choice_->setObjectName(QStringLiteral("Druckart"));
  for (const TPrintMode m : {TPrintMode::FitOnOnePage, TPrintMode::OriginalSizeOnPages}) {
    choice_->addItem(QString::fromStdString(PrintModeCaption(m)));
  }
  // The index is the enumerator's value, so the entries above must keep the order of TPrintMode.
  choice_->setCurrentIndex(static_cast<int>(mode_));
  if (auto* tools = findChild<QToolBar*>()) {
    tools->addSeparator();
    tools->addWidget(choice_);
    // Wide enough that the choice shows beside Qt's tools, not behind the tool bar's arrow.
    resize(std::max(sizeHint().width(), tools->sizeHint().width() + 40), sizeHint().height());
  }
  // activated is sent only for a user's choice, so setCurrentIndex in SetMode does not call back
  // here.
  connect(choice_, &QComboBox::activated, this,
          [this](int index) { SetMode(static_cast<TPrintMode>(index)); });
  connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) {
    ++paintings_;
    // One failure is kept even if a later painting succeeds.
    if (!print_(*target, mode_)) failed_ = true;
  });
}

void TPrintPreview::SetMode(TPrintMode mode) {
  mode_ = mode;
  choice_->setCurrentIndex(static_cast<int>(mode));
  if (auto* preview = findChild<QPrintPreviewWidget*>()) preview->updatePreview();
}

}  // namespace velmora
