#include "stand_in_editor.h"

#include <algorithm>
#include <utility>

#include "cli/element_path.h"
#include "document/zoom.h"
#include "render/diagram_painter.h"
#include "render/fixed_metrics_canvas.h"

namespace velmora::testing {
namespace {

class TFixedMetricsLook final : public IStandInLook {
 public:
  TCanvas& Measurer() override { return measurer_; }
  void Paint(TRect seen, const std::function<void(TCanvas&)>& draw) override {
    TFixedMetricsCanvas view = TFixedMetricsCanvas::Window();
    view.SetVisibleArea(seen);
    draw(view);
  }

 private:
  TFixedMetricsCanvas measurer_ = TFixedMetricsCanvas::Window();
};

}  // namespace

std::unique_ptr<IStandInLook> FixedMetricsLook() {
  return std::make_unique<TFixedMetricsLook>();
}

// ---- TStandInWindow ----

TStandInWindow::TStandInWindow(TStandInWindows& list, TBlock* block, bool closable)
    : TDiagramWindowBase(list.Document(), list, list.Dialogs(), block),
      list_(list),
      look_(list.Setup().Look ? list.Setup().Look() : FixedMetricsLook()) {
  SetClosable(closable);
  AdjustScrollBars();
}

TSize TStandInWindow::View() const {
  return list_.Setup().View;
}

TSize TStandInWindow::OuterSize() const {
  const TStandInSetup& setup = list_.Setup();
  return {setup.View.W + setup.Frame.W, setup.View.H + setup.Frame.H};
}

TRect TStandInWindow::VisiblePart() const {
  return {0, 0, View().W, View().H};
}

void TStandInWindow::ShowBlock(TBlock* block) {
  ++Shows;
  StartShowing(block);
  AdjustScrollBars();
  RepaintNow();
}

void TStandInWindow::RepaintNow() {
  ++Repaints;
  if (Hidden) return;
  // The painting keeps the layout, as a real window's does, and paints only what is in view.
  // At a zoom the part in view is painted in diagram coordinates, as the real window's scaled
  // painter does.
  const TPoint topLeft = DiagramPoint({0, 0});
  const TPoint bottomRight = DiagramPoint({View().W - 1, View().H - 1});
  TPoint origin = GetDisplayOrigin(*ShownBlock(), look_->Measurer(), Options(), Flowchart());
  origin.X -= topLeft.X;
  origin.Y -= topLeft.Y;
  look_->Paint(TRect{0, 0, bottomRight.X - topLeft.X + 1, bottomRight.Y - topLeft.Y + 1},
               [&](TCanvas& canvas) {
                 DisplayStruktogramm(canvas, origin, *ShownBlock(), Options(), Flowchart());
               });
}

void TStandInWindow::AdjustScrollBars() {
  ++Adjusts;
  ranges_ =
      ZoomedSize(GetScrollRanges(*ShownBlock(), look_->Measurer(), Options(), Flowchart()), Zoom());
  SetScrollPosition(scroll_);
}

void TStandInWindow::SetScrollPosition(TPoint position) {
  scroll_.X = std::clamp(position.X, 0, std::max(0, ranges_.W - View().W));
  scroll_.Y = std::clamp(position.Y, 0, std::max(0, ranges_.H - View().H));
}

void TStandInWindow::Close() {
  list_.Closed(this);
}

TElement* TStandInWindow::ElementAt(TPoint p) {
  if (list_.Setup().HitTest) return list_.Setup().HitTest(*this, p);
  return WindowElementAt(look_->Measurer(), *ShownBlock(), Options(), Flowchart(), p);
}

std::optional<TRect> TStandInWindow::ElementRect(const TElement& element) {
  return velmora::ElementRect(look_->Measurer(), *ShownBlock(), Options(), Flowchart(), element);
}

// ---- TStandInWindows ----

std::vector<IDiagramWindow*> TStandInWindows::Windows() {
  std::vector<IDiagramWindow*> out;
  for (auto& w : open_) out.push_back(w.get());
  return out;
}

IDiagramWindow* TStandInWindows::CreateForBlock(TBlock* block) {
  open_.push_back(std::make_unique<TStandInWindow>(*this, block, !open_.empty()));
  return open_.back().get();
}

void TStandInWindows::Closed(TStandInWindow* window) {
  auto it = std::find_if(open_.begin(), open_.end(), [&](auto& w) { return w.get() == window; });
  if (it == open_.end()) return;
  closed_.push_back(std::move(*it));
  open_.erase(it);
}

void TStandInWindows::CloseAll() {
  for (auto& w : open_) closed_.push_back(std::move(w));
  open_.clear();
}

// ---- The editor ----

void StartEditor(TDocument& document) {
  document.Create({});
  document.CreateWholeProgramWindow();
}

TElement* ElementAtPath(TStandInWindows& windows, const char* path) {
  return cli::ResolveElementPath(*windows.At(0).ShownBlock(), path);
}

TStandInWindow& OpenBlockWindow(TStandInWindows& windows, TElement* block) {
  TStandInWindow& whole = windows.At(0);
  whole.Commands().SelectOnly(block);
  whole.Commands().InneuemFensteranzeigen();
  return windows.At(windows.Count() - 1);
}

TStandInEditor::TStandInEditor(IUserDialogs& user, TStandInSetup setup)
    : windows_(document_, user, std::move(setup)), document_(windows_, user) {
  StartEditor(document_);
}

}  // namespace velmora::testing
