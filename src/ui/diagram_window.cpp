#include "ui/diagram_window.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "model/block.h"
#include "model/encoding.h"
#include "ui/diagram_renderer.h"
#include "ui/main_window.h"

namespace velmora {

namespace {
// The window's background, RGB (245, 245, 245).
const QColor kBackground(245, 245, 245);
}  // namespace

TForm1::TForm1(TForm2& owner, IDiagramRenderer& renderer, TBlock* block)
    : owner_(owner),
      renderer_(renderer),
      block_(block),
      options_(std::make_unique<TDisplayOptions>()),
      commands_(*this, owner.Document(), owner, owner.Dialogs()) {
  setWindowTitle(QStringLiteral("Komplettes Programm"));
  resize(696, 480);
  QPalette palette = viewport()->palette();
  palette.setColor(QPalette::Window, kBackground);
  viewport()->setPalette(palette);
  viewport()->setAutoFillBackground(true);
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  BuildPopupMenu();
  AdjustScrollBars();
}

TForm1::~TForm1() { owner_.WindowGone(this); }

void TForm1::BuildPopupMenu() {
  popup_ = new QMenu(this);
  QMenu* insert = popup_->addMenu(QStringLiteral("Einfügen"));
  auto inserting = [this, insert](const QString& caption, const char* name, TInsertKind kind) {
    QAction* a = insert->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    connect(a, &QAction::triggered, this, [this, kind] { commands_.Einfuegen(kind); });
  };
  inserting(QStringLiteral("Anweisung"), "Anweisung", TInsertKind::Anweisung);
  insert->addSeparator();
  inserting(QStringLiteral("Entscheidung"), "IfAnweisung", TInsertKind::If);
  insert->addSeparator();
  inserting(QStringLiteral("Schleife (Test vorher)"), "WhileSchleife", TInsertKind::While);
  inserting(QStringLiteral("Schleife (Test danach)"), "DoWhileSchleife", TInsertKind::DoWhile);
  auto command = [this](const QString& caption, const char* name, auto handler) {
    QAction* a = popup_->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    connect(a, &QAction::triggered, this, handler);
  };
  command(QStringLiteral("Text bearbeiten"), "Textbearbeiten1",
          [this] { commands_.Textbearbeiten(); });
  command(QStringLiteral("Genauer bestimmen"), "Genauerbestimmen1",
          [this] { commands_.Genauerbestimmen(); });
  command(QStringLiteral("Löschen"), "Loeschen1", [this] { commands_.Loeschen(); });
  popup_->addSeparator();
  command(QStringLiteral("Anzeige verkleinern/vergrößern"), "Anzeigeverkleinern1",
          [this] { commands_.ChangeDisplay(); });
  command(QStringLiteral("In neuem Fenster anzeigen"), "InneuemFensteranzeigen1",
          [this] { commands_.InneuemFensteranzeigen(); });
}

bool TForm1::Flowchart() const { return owner_.Document().Flowchart(); }

TPoint TForm1::GetDisplayOrigin() { return renderer_.DisplayOrigin(*block_, *options_, Flowchart()); }

bool TForm1::PrintStruktogramm(QPrinter& printer) {
  return renderer_.Print(printer, *block_, caption_, *options_, Flowchart());
}

// ---- IDiagramWindow ----

void TForm1::ShowBlock(TBlock* block) {
  options_ = std::make_unique<TDisplayOptions>();
  block_ = block;
  AdjustScrollBars();
  RepaintNow();
}

void TForm1::RepaintNow() { viewport()->repaint(); }

void TForm1::AdjustScrollBars() {
  ranges_ = renderer_.ScrollRanges(*block_, *options_, Flowchart());
  ApplyScrollRanges();
}

void TForm1::ApplyScrollRanges() {
  // A range is the whole scrollable extent; the bar moves over what does not fit the window.
  const QSize client = viewport()->size();
  horizontalScrollBar()->setRange(0, std::max(0, ranges_.W - client.width()));
  horizontalScrollBar()->setPageStep(std::max(1, client.width()));
  verticalScrollBar()->setRange(0, std::max(0, ranges_.H - client.height()));
  verticalScrollBar()->setPageStep(std::max(1, client.height()));
  horizontalScrollBar()->setSingleStep(8);
  verticalScrollBar()->setSingleStep(8);
}

std::string TForm1::GetBlockTitle() const { return block_->Text; }

void TForm1::SetCaption(const std::string& caption) {
  caption_ = caption;
  const QString title = QString::fromStdString(Cp1252ToUtf8(caption));
  setWindowTitle(title);
  // The frame shows the caption, even an empty one.
  if (QWidget* frame = parentWidget()) frame->setWindowTitle(title);
}

void TForm1::Close() {
  closing_ = true;
  owner_.WindowGone(this);
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    frame->close();
  } else {
    close();
  }
}

void TForm1::Forget(const std::unordered_set<const TElement*>& freed) {
  options_->Forget(freed);
  if (freed.count(block_)) Close();
}

// ---- IDiagramSurface ----

TPoint TForm1::ScrollPosition() const {
  return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void TForm1::SetScrollPosition(TPoint position) {
  // QScrollBar keeps each value within its range.
  horizontalScrollBar()->setValue(position.X);
  verticalScrollBar()->setValue(position.Y);
}

TSize TForm1::OuterSize() const {
  const QWidget* outer = parentWidget() ? parentWidget() : this;
  return {outer->width(), outer->height()};
}

// ---- Painting ----

void TForm1::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  painter.fillRect(event->rect(), kBackground);
  TPoint origin = GetDisplayOrigin();
  const TPoint scroll = ScrollPosition();
  origin.X -= scroll.X;
  origin.Y -= scroll.Y;
  renderer_.Paint(painter, event->rect(), origin, *block_, *options_, Flowchart());
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  ApplyScrollRanges();
}

// ---- Mouse and keyboard ----

void TForm1::FormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y,
                           bool doubleClick) {
  if (button == Qt::LeftButton || button == Qt::RightButton) {
    const TPoint scroll = ScrollPosition();
    const TPoint p{x + scroll.X, y + scroll.Y};
    TElement* old = options_->CurrentSelection();
    TElement* hit = renderer_.ElementAt(*block_, *options_, Flowchart(), p);
    if (hit && hit->Titled) Dragging = true;
    if (hit != old) {
      commands_.SelectOnly(hit);
      RepaintNow();
    }
  }
  if (button == Qt::LeftButton && doubleClick) {
    Dragging = false;
    commands_.Textbearbeiten();
  }
}

void TForm1::FormMouseMove(Qt::KeyboardModifiers, int, int) {}

void TForm1::FormMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
  options_->DropTarget = nullptr;
  Dragging = false;
}

bool TForm1::FormKeyDown(int, Qt::KeyboardModifiers) { return false; }

void TForm1::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  FormMouseDown(event->button(), event->modifiers(), at.x(), at.y(), false);
}

void TForm1::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  FormMouseDown(event->button(), event->modifiers(), at.x(), at.y(), true);
}

void TForm1::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  FormMouseMove(event->modifiers(), at.x(), at.y());
}

void TForm1::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  FormMouseUp(event->button(), event->modifiers(), at.x(), at.y());
}

void TForm1::keyPressEvent(QKeyEvent* event) {
  if (!FormKeyDown(event->key(), event->modifiers())) QAbstractScrollArea::keyPressEvent(event);
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) { popup_->exec(event->globalPos()); }

void TForm1::closeEvent(QCloseEvent* event) {
  if (closable_ || closing_) {
    event->accept();
    return;
  }
  // The whole-program window stays for the life of the program; closing it minimizes it.
  event->ignore();
  if (QWidget* frame = parentWidget()) frame->showMinimized();
}

}  // namespace velmora
