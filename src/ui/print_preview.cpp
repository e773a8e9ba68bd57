#include "ui/print_preview.h"

#include <QAction>
#include <QActionGroup>
#include <QPrintPreviewWidget>
#include <QToolBar>

namespace velmora {

TPrintPreview::TPrintPreview(QPrinter* printer, TPrintMode mode,
                             IUserDialogs::TPrintRoutine print, QWidget* parent)
    : QPrintPreviewDialog(printer, parent), print_(std::move(print)), mode_(mode) {
  setWindowTitle(QStringLiteral("Druckvorschau"));
  auto* ways = new QActionGroup(this);
  auto add = [&](TPrintMode m, const char* name) {
    QAction* a = ways->addAction(QString::fromStdString(PrintModeCaption(m)));
    a->setObjectName(QString::fromLatin1(name));
    a->setCheckable(true);
    a->setChecked(m == mode_);
    connect(a, &QAction::triggered, this, [this, m] { SetMode(m); });
    return a;
  };
  one_page_ = add(TPrintMode::FitOnOnePage, "AufeineSeiteverkleinern");
  on_pages_ = add(TPrintMode::OriginalSizeOnPages, "InOriginalgroesseaufmehrereSeiten");
  if (auto* tools = findChild<QToolBar*>()) {
    tools->addSeparator();
    tools->addAction(one_page_);
    tools->addAction(on_pages_);
  }
  connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) {
    ++paintings_;
    if (!print_(*target, mode_)) failed_ = true;
  });
}

QAction* TPrintPreview::ModeAction(TPrintMode mode) const {
  return mode == TPrintMode::OriginalSizeOnPages ? on_pages_ : one_page_;
}

void TPrintPreview::SetMode(TPrintMode mode) {
  mode_ = mode;
  ModeAction(mode)->setChecked(true);
  if (auto* preview = findChild<QPrintPreviewWidget*>()) preview->updatePreview();
}

}  // namespace velmora
