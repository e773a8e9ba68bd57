#include "ui/diagram_window.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>

#include "document/auto_scroll.h"
#include "document/command_guard.h"
#include "document/element_paste.h"
#include "document/view_place.h"
#include "document/zoom.h"
#include "model/block.h"
#include "model/encoding.h"
#include "model/run_marks.h"
#include "render/diagram_painter.h"
#include "ui/diagram_accessibility.h"
#include "ui/diagram_renderer.h"
#include "ui/element_clipboard.h"
#include "ui/element_kinds.h"
#include "ui/main_window.h"
#include "ui/menu_access_keys.h"
#include "ui/run_control.h"

namespace velmora {

namespace {
// The window's background, RGB (245, 245, 245).
// The angle of one notch of a mouse wheel, in eighths of a degree.
constexpr int kWheelNotch = 120;
}  // namespace

TForm1::TForm1(TForm2& owner, IDiagramRenderer& renderer, TBlock* block)
    : TDiagramWindowBase(owner.Document(), owner, owner.Dialogs(), block),
      owner_(owner),
      renderer_(renderer),
      accessibility_(std::make_unique<TDiagramAccessibility>(*this)) {
  InstallDiagramAccessibility();
  setWindowTitle(tr("Komplettes Programm"));
  resize(696, 480);
  UseBackground();
  viewport()->setAutoFillBackground(true);
  // Moves without a button outline what a click would select.
  viewport()->setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  BuildPopupMenu();
  ShowTextsOfTheInterface();
  auto_scroll_ = new QTimer(this);
  auto_scroll_->setInterval(kAutoScrollInterval);
  connect(auto_scroll_, &QTimer::timeout, this, [this] { Guarded([this] { AutoScrollTick(); }); });
  AdjustScrollBars();
}

TForm1::~TForm1() {
  owner_.WindowGone(this);
}

TDocument& TForm1::Document() const {
  return owner_.Document();
}

IMessages& TForm1::GuardMessages() const {
  return owner_.Dialogs();
}

void TForm1::BuildPopupMenu() {
  popup_ = new QMenu(this);
  QMenu* insert = popup_->addMenu(tr("&Einfügen"));
  for (const TEditorKind& k : EditorKinds()) {
    if (!*k.Popup.Caption) continue;
    if (k.Popup.SeparatorBefore) insert->addSeparator();
    QAction* a = insert->addAction(KindText(k.Popup.Caption));
    a->setObjectName(QString::fromLatin1(k.Popup.Name));
    a->setShortcut(InsertShortcut(k.Kind));
    popup_states_.Add(a, TCommandNeed::Selection);
    connect(a, &QAction::triggered, this,
            [this, kind = k.Kind] { Guarded([&] { Commands().Einfuegen(kind); }); });
  }
  auto command = [this](const QString& caption, const char* name, auto handler,
                        std::optional<TCommandNeed> need, QKeySequence shortcut = {}) {
    QAction* a = popup_->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(shortcut);
    if (need) popup_states_.Add(a, *need);
    connect(a, &QAction::triggered, this, [this, handler] { Guarded(handler); });
  };
  command(
      tr("&Text bearbeiten"), "Textbearbeiten1", [this] { Commands().Textbearbeiten(); },
      TCommandNeed::Selection);
  command(
      tr("&Genauer bestimmen"), "Genauerbestimmen1", [this] { Commands().Genauerbestimmen(); },
      TCommandNeed::Refinable);
  command(
      tr("&Löschen"), "Loeschen1", [this] { Commands().Loeschen(); }, TCommandNeed::Deletable);
  popup_->addSeparator();
  command(
      tr("Aus&schneiden"), "Ausschneiden2", [this] { Ausschneiden(); }, TCommandNeed::Deletable,
      QKeySequence(Qt::CTRL | Qt::Key_X));
  command(
      tr("Element k&opieren"), "Elementkopieren2", [this] { ElementKopieren(); },
      TCommandNeed::Selection, QKeySequence(Qt::CTRL | Qt::Key_C));
  command(
      tr("Element einf&ügen"), "Elementeinfgen2", [this] { ElementEinfuegen(); },
      TCommandNeed::PasteTarget, QKeySequence(Qt::CTRL | Qt::Key_V));
  popup_->addSeparator();
  command(
      tr("Anzeige ver&kleinern/vergrößern"), "Anzeigeverkleinern1",
      [this] { Commands().ChangeDisplay(); }, TCommandNeed::BlockSelection);
  command(
      tr("In neuem &Fenster anzeigen"), "InneuemFensteranzeigen1",
      [this] { Commands().InneuemFensteranzeigen(); }, TCommandNeed::BlockSelection);
  GiveAccessKeys(*popup_);
  popup_states_.Follow(popup_, [this] { return this; });
}

void TForm1::Ausschneiden() {
  // An empty block that stays in place has nothing to cut: the clipboard keeps what it holds.
  if (const TElement* sel = Options().CurrentSelection(); sel && Commands().CanDelete()) {
    CopyElementToClipboard(*sel, &owner_.Document().Root());
    Commands().Loeschen();
  }
}

void TForm1::ElementKopieren() {
  if (const TElement* sel = Options().CurrentSelection()) {
    CopyElementToClipboard(*sel, &owner_.Document().Root());
  }
}

void TForm1::ElementEinfuegen() {
  if (!Options().CurrentSelection()) return;
  PasteAfterSelection(*this, Commands(), owner_.Document(), owner_.Dialogs(),
                      ElementsOnClipboard());
}

TPoint TForm1::GetDisplayOrigin() {
  return renderer_.DisplayOrigin(*ShownBlock(), Options(), Flowchart());
}

bool TForm1::PrintStruktogramm(QPrinter& printer, TPrintMode mode) {
  return renderer_.Print(printer, *ShownBlock(), caption_, Options(), Flowchart(), mode);
}

// ---- IDiagramWindow ----

void TForm1::ShowTextsOfTheInterface() {
  // Drawn by the render library in the window's display state, which each new block renews.
  Options().EmptyPlaceHint = Utf8ToCp1252(tr("hier einfügen").toStdString());
}

void TForm1::ShowBlock(TBlock* block) {
  auto_scroll_->stop();
  accessibility_->Reset();
  StartShowing(block);
  ShowTextsOfTheInterface();
  AdjustScrollBars();
  ShowTopOfBlock(*this);  // a new document opens at the top of the program
  RepaintNow();
}

void TForm1::UseBackground() {
  QPalette palette = viewport()->palette();
  palette.setColor(QPalette::Window, ScreenBackground(Options()));
  viewport()->setPalette(palette);
}

void TForm1::SetHighContrast(bool on) {
  if (Options().HighContrast == on) return;
  Options().HighContrast = on;
  UseBackground();
  // The larger text measures anew.
  AdjustScrollBars();
  RepaintNow();
}

void TForm1::SetDinSymbols(bool on) {
  if (Options().Din == on) return;
  UseDinSymbols(on);
  // The symbols have other sizes.
  AdjustScrollBars();
  RepaintNow();
}

void TForm1::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  // The desktop's palette changed (a dark or high-contrast theme): the diagram follows it.
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) {
    UseBackground();
    viewport()->update();
  }
}

void TForm1::RepaintNow() {
  viewport()->repaint();
  accessibility_->Changed();
}

void TForm1::SelectionChanged() {
  owner_.SelectionChanged(this);
}

void TForm1::Forget(const std::unordered_set<const TElement*>& freed) {
  accessibility_->Forget(freed);
  TDiagramWindowBase::Forget(freed);
}

void TForm1::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  accessibility_->FocusIn();
}

void TForm1::AdjustScrollBars() {
  ranges_ = ZoomedSize(renderer_.ScrollRanges(*ShownBlock(), Options(), Flowchart()), Zoom());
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
  painter.fillRect(event->rect(), ScreenBackground(Options()));
  try {
    renderer_.Paint(painter, event->rect(), ScrollPosition(), Zoom(), *ShownBlock(), Options(),
                    Flowchart());
    painting_failed_ = false;
  } catch (const std::bad_alloc&) {
    // The window stays empty. A message box cannot open inside a painting: it comes after.
    painter.fillRect(event->rect(), ScreenBackground(Options()));
    if (!painting_failed_) {
      painting_failed_ = true;
      QTimer::singleShot(0, this, [this] { TellOutOfMemory(owner_.Dialogs()); });
    }
  }
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  ApplyScrollRanges();
}

TElement* TForm1::ElementAt(TPoint p) {
  return renderer_.ElementAt(*ShownBlock(), Options(), Flowchart(), p);
}

std::optional<TRect> TForm1::ElementRect(const TElement& element) {
  return renderer_.ElementRect(*ShownBlock(), Options(), Flowchart(), element);
}

void TForm1::RepaintMark(const TElement* element) {
  // Only the rows of the mark are painted again; the rest of the window keeps its pixels.
  const std::optional<TRect> rect = element ? ElementRect(*element) : std::nullopt;
  if (!rect) {
    viewport()->update();
    return;
  }
  const TBlock* block = AsBlock(element);
  const bool blockWithBody = block && block->First && !Options().IsMinimized(block);
  for (const TRect& rows : DropMarkRows(*rect, blockWithBody, Options().Spacing)) {
    // The rows as the window shows them at its zoom.
    const TRect shown = WindowRect({rows.Left, rows.Top, rows.Right, rows.Bottom - 1});
    viewport()->update(QRect(0, shown.Top, viewport()->width(), shown.Bottom - shown.Top + 1));
  }
}

// ---- Mouse and keyboard ----

namespace {

std::optional<TMouseButton> ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return TMouseButton::Left;
    case Qt::RightButton:
      return TMouseButton::Right;
    case Qt::MiddleButton:
      return TMouseButton::Middle;
    default:
      return std::nullopt;
  }
}

TKey KeyOf(int key, Qt::KeyboardModifiers shift) {
  // Alt and an arrow move the selected element; Alt with any other key is that key.
  if (shift & Qt::AltModifier) {
    if (key == Qt::Key_Up) return TKey::MoveUp;
    if (key == Qt::Key_Down) return TKey::MoveDown;
    if (key == Qt::Key_Left) return TKey::MoveOut;
    if (key == Qt::Key_Right) return TKey::MoveIn;
  }
  switch (key) {
    case Qt::Key_PageUp:
      return TKey::PageUp;
    case Qt::Key_PageDown:
      return TKey::PageDown;
    case Qt::Key_Home:
      return shift & Qt::ControlModifier ? TKey::Top : TKey::Other;
    case Qt::Key_End:
      return shift & Qt::ControlModifier ? TKey::Bottom : TKey::Other;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return TKey::Enter;
    case Qt::Key_Insert:
      return TKey::Insert;
    case Qt::Key_Delete:
      return TKey::Delete;
    case Qt::Key_Left:
      return TKey::Left;
    case Qt::Key_Right:
      return TKey::Right;
    case Qt::Key_Up:
      return TKey::Up;
    case Qt::Key_Down:
      return TKey::Down;
    default:
      return TKey::Other;
  }
}

}  // namespace

void TForm1::FormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y,
                           bool doubleClick) {
  if (std::optional<TMouseButton> b = ButtonOf(button)) {
    Input().FormMouseDown(*b, doubleClick, x, y);
  }
}

void TForm1::FormMouseMove(Qt::KeyboardModifiers, int x, int y) {
  pointer_ = QPoint(x, y);
  Input().FormMouseMove(x, y);
  if (!Input().Dragging) return;
  const TPoint step = AutoScrollStep({x, y}, VisiblePart());
  if ((step.X != 0 || step.Y != 0) && !auto_scroll_->isActive()) auto_scroll_->start();
}

void TForm1::FormMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
  Input().FormMouseUp(x, y);
  auto_scroll_->stop();
}

bool TForm1::FormKeyDown(int key, Qt::KeyboardModifiers shift) {
  return Input().FormKeyDown(KeyOf(key, shift));
}

bool TForm1::AutoScrolling() const {
  return auto_scroll_->isActive();
}

TRect TForm1::VisiblePart() const {
  // The frame of the main window may hide part of a diagram window; its edges are where the user
  // sees them.
  QRect r = viewport()->visibleRegion().boundingRect();
  if (r.isEmpty()) r = viewport()->rect();
  return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

void TForm1::AutoScrollTick() {
  const TPoint step = AutoScrollStep({pointer_.x(), pointer_.y()}, VisiblePart());
  if (!Input().Dragging || (step.X == 0 && step.Y == 0)) {
    auto_scroll_->stop();
    return;
  }
  const TPoint before = ScrollPosition();
  SetScrollPosition({before.X + step.X, before.Y + step.Y});
  if (ScrollPosition() == before) {
    auto_scroll_->stop();  // at the end of the scroll range; a new move starts it again
    return;
  }
  // The diagram moved under the pointer: the mark follows.
  Input().FormMouseMove(pointer_.x(), pointer_.y());
}

void TForm1::scrollContentsBy(int dx, int dy) {
  // The pixels already painted move along; only the strip that comes into view is painted.
  viewport()->scroll(dx, dy);
}

bool TForm1::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QAbstractScrollArea::viewportEvent(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const TRunMarks* marks = Options().RunMarks;
  QStringList tip;
  if (marks && (!marks->Problems().empty() || marks->ShowsCounts()) && !Input().Dragging) {
    const bool inside = Options().DropInside;  // the hit test sets it; no drag here needs it
    const TElement* hit = ElementAt(DiagramPoint({help->pos().x(), help->pos().y()}));
    Options().DropInside = inside;
    if (const std::string* problem = marks->Problem(hit)) tip << QString::fromStdString(*problem);
    // How often it ran, as the colour shows it.
    if (hit && marks->ShowsCounts()) {
      const uint64_t count = marks->CountOf(hit);
      tip << (count == 0   ? tr("Nicht ausgeführt")
              : count == 1 ? tr("1-mal ausgeführt")
                           : tr("%1-mal ausgeführt")
                                 .arg(QLocale().toString(static_cast<qulonglong>(count))));
    }
  }
  if (!tip.isEmpty()) {
    QToolTip::showText(help->globalPos(), tip.join(QLatin1Char('\n')), viewport());
  } else {
    QToolTip::hideText();
    event->ignore();
  }
  return true;
}

void TForm1::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  Guarded([&] { FormMouseDown(event->button(), event->modifiers(), at.x(), at.y(), false); });
}

void TForm1::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  Guarded([&] { FormMouseDown(event->button(), event->modifiers(), at.x(), at.y(), true); });
}

void TForm1::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  Guarded([&] { FormMouseMove(event->modifiers(), at.x(), at.y()); });
}

void TForm1::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  Guarded([&] { FormMouseUp(event->button(), event->modifiers(), at.x(), at.y()); });
  // The pop-up menu opens when the right button is released, after the press has selected the
  // element under the pointer (and a drag with the right button has ended).
  if (event->button() == Qt::RightButton) ShowPopupMenu(at);
}

void TForm1::leaveEvent(QEvent* event) {
  Input().MouseLeft();
  QAbstractScrollArea::leaveEvent(event);
}

void TForm1::keyPressEvent(QKeyEvent* event) {
  // While the program runs or waits for input, typing goes to its input line.
  if (owner_.RunControl().TakeKey(*event)) return;
  bool handled = false;
  Guarded([&] { handled = FormKeyDown(event->key(), event->modifiers()); });
  if (!handled) QAbstractScrollArea::keyPressEvent(event);
}

void TForm1::ShowPopupMenu(QPoint at) {
  popup_->popup(viewport()->mapToGlobal(at));
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  // The mouse opens the menu on release (mouseReleaseEvent); the menu key opens it at the
  // selection, or at the window's top left corner when nothing is selected.
  if (event->reason() == QContextMenuEvent::Mouse) return;
  QPoint at(10, 10);
  const TElement* sel = Options().CurrentSelection();
  std::optional<TRect> r;
  // Finding the selection measures the window; should memory run out, the user is told instead.
  if (sel && !RunGuarded(owner_.Dialogs(), [&] { r = ElementRect(*sel); })) return;
  if (r) {
    const TRect shown = WindowRect(*r);
    at = QPoint(shown.Left + 10, shown.Top + 10);
  }
  const TRect seen = VisiblePart();
  at.setX(std::clamp(at.x(), seen.Left, std::max(seen.Left, seen.Right - 1)));
  at.setY(std::clamp(at.y(), seen.Top, std::max(seen.Top, seen.Bottom - 1)));
  ShowPopupMenu(at);
}

void TForm1::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier)) {
    wheel_zoom_ = 0;
    QAbstractScrollArea::wheelEvent(event);
    return;
  }
  // Strg and the wheel zoom around the pointer, a step for each notch (a fine wheel gathers its
  // small turns into notches).
  event->accept();
  wheel_zoom_ += event->angleDelta().y();
  const QPoint at = event->position().toPoint();  // in the viewport, like the mouse's
  // A zoom measures the diagram anew (its kept sizes are of the old zoom): guarded like a command;
  // turns not yet made are dropped when memory ran out.
  const bool zoomed = RunGuarded(owner_.Dialogs(), [&] {
    while (wheel_zoom_ >= kWheelNotch || wheel_zoom_ <= -kWheelNotch) {
      const bool in = wheel_zoom_ > 0;
      wheel_zoom_ += in ? -kWheelNotch : kWheelNotch;
      SetZoom(in ? ZoomIn(Zoom()) : ZoomOut(Zoom()), {at.x(), at.y()});
    }
    owner_.ZoomChanged(this);
  });
  if (!zoomed) wheel_zoom_ = 0;
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (Closable() || closing_) {
    event->accept();
    return;
  }
  // The whole-program window stays for the life of the program; closing it minimizes it.
  event->ignore();
  if (QWidget* frame = parentWidget()) frame->showMinimized();
}

}  // namespace velmora
