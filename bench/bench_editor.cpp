/*
 * Runs the editor's windows without widgets: each paints its block into an image in memory, while
 * measuring and hit testing go through surface_, a canvas without a painter. ShowBlock refits the
 * scroll ranges before it repaints, so the painting starts from a position valid for the new
 * block. The list owns the windows, and a closing window reports itself there.
 */
#include "bench_editor.h"

#include <QPainter>
#include <algorithm>

#include "render/diagram_painter.h"

namespace velmora::bench {

TBenchWindow::TBenchWindow(TBenchWindows& list, TBlock* block, bool closable)
    : TDiagramWindowBase(list.Document(), list, list.Dialogs(), block),
      list_(list),
      image_(kView.W, kView.H, QImage::Format_RGB32) {
  SetClosable(closable);
  AdjustScrollBars();
}

void TBenchWindow::ShowBlock(TBlock* block) {
  StartShowing(block);
  AdjustScrollBars();
  RepaintNow();
}

void TBenchWindow::RepaintNow() {
  ++Repaints;
  QPainter painter(&image_);
  painter.fillRect(0, 0, kView.W, kView.H, QColor(245, 245, 245));
  TQtCanvas canvas(&painter);
  canvas.SetVisibleArea(VisiblePart());
  TPoint origin = GetDisplayOrigin(*ShownBlock(), surface_, Options(), Flowchart());
  origin.X -= scroll_.X;
  origin.Y -= scroll_.Y;
  DisplayStruktogramm(canvas, origin, *ShownBlock(), Options(), Flowchart());
}

void TBenchWindow::AdjustScrollBars() {
  ranges_ = GetScrollRanges(*ShownBlock(), surface_, Options(), Flowchart());
  // Setting the same position again pulls it back into range when the diagram has shrunk.
  SetScrollPosition(scroll_);
}

void TBenchWindow::SetScrollPosition(TPoint position) {
  // The inner max keeps the upper bound from falling below 0, as std::clamp requires: a diagram
  // 1500 wide scrolls from 0 to 500, one 600 wide stays at 0.
  scroll_.X = std::clamp(position.X, 0, std::max(0, ranges_.W - kView.W));
  scroll_.Y = std::clamp(position.Y, 0, std::max(0, ranges_.H - kView.H));
}

void TBenchWindow::Close() { list_.Closed(this); }

TElement* TBenchWindow::ElementAt(TPoint p) {
  return WindowElementAt(surface_, *ShownBlock(), Options(), Flowchart(), p);
}

std::optional<TRect> TBenchWindow::ElementRect(const TElement& element) {
  return velmora::ElementRect(surface_, *ShownBlock(), Options(), Flowchart(), element);
}

std::vector<IDiagramWindow*> TBenchWindows::Windows() {
  std::vector<IDiagramWindow*> out;
  for (auto& w : open_) out.push_back(w.get());
  return out;
}

IDiagramWindow* TBenchWindows::CreateForBlock(TBlock* block) {
  // A window created while none is open gets closable = false.
  open_.push_back(std::make_unique<TBenchWindow>(*this, block, !open_.empty()));
  return open_.back().get();
}

void TBenchWindows::Closed(TBenchWindow* window) {
  auto it = std::find_if(open_.begin(), open_.end(), [&](auto& w) { return w.get() == window; });
  if (it == open_.end()) return;
  // Kept rather than destroyed: the call comes from the window's own Close, which is still
  // running.
  closed_.push_back(std::move(*it));
  open_.erase(it);
}

TBenchEditor::TBenchEditor(std::unique_ptr<TBlock> root)
    : Document(Windows, User), Windows(Document, User) {
  Document.Create({});
  Document.CreateWholeProgramWindow();
  Document.ReplaceDocument(std::move(root));
}

}  // namespace velmora::bench
