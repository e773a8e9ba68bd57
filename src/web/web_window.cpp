#include "web/web_window.h"

#include <emscripten.h>

#include <algorithm>

#include "document/view_place.h"
#include "document/zoom.h"
#include "model/encoding.h"
#include "render/diagram_painter.h"

namespace velmora::web {
namespace {

EM_JS(void, vjs_window_created, (int id, int closable), { Velmora.windowCreated(id, !!closable); });
EM_JS(void, vjs_window_closed, (int id), { Velmora.windowClosed(id); });
EM_JS(void, vjs_request_paint, (int id), { Velmora.requestPaint(id); });
EM_JS(void, vjs_set_ranges, (int id, int w, int h), { Velmora.setRanges(id, w, h); });
EM_JS(void, vjs_set_scroll, (int id, int x, int y), { Velmora.setScroll(id, x, y); });
EM_JS(void, vjs_set_caption, (int id, const char* caption),
      { Velmora.setCaption(id, UTF8ToString(caption)); });
EM_JS(void, vjs_begin_paint, (int id, double dx, double dy, double scale),
      { Velmora.beginPaint(id, dx, dy, scale); });
EM_JS(void, vjs_end_paint, (int id), { Velmora.endPaint(id); });

}  // namespace

TWebWindow::TWebWindow(TWebWindows& list, int id, TBlock* block, bool closable)
    : TDiagramWindowBase(list.Document(), list, list.Dialogs(), block), list_(list), id_(id) {
  SetClosable(closable);
  vjs_window_created(id, closable ? 1 : 0);
  AdjustScrollBars();
}

void TWebWindow::Resized(TSize view) {
  view_ = {std::max(view.W, 1), std::max(view.H, 1)};
  SetScrollPosition(scroll_);
  RepaintNow();
}

void TWebWindow::Scrolled(TPoint position) {
  const TPoint before = scroll_;
  scroll_.X = std::clamp(position.X, 0, std::max(0, ranges_.W - view_.W));
  scroll_.Y = std::clamp(position.Y, 0, std::max(0, ranges_.H - view_.H));
  if (scroll_ != before) RepaintNow();
}

void TWebWindow::Paint() {
  // As the desktop's window: the canvas scales, and the diagram is drawn in coordinates that
  // start near the window's top left corner, so that they stay small however far down a long
  // diagram the window has scrolled.
  const int zoom = Zoom();
  const TPoint first = ToDiagram(scroll_, zoom);
  const double scale = zoom / 100.0;
  vjs_begin_paint(id_, first.X * scale - scroll_.X, first.Y * scale - scroll_.Y, scale);
  TPoint origin = GetDisplayOrigin(*ShownBlock(), measurer_, Options(), Flowchart());
  origin.X -= first.X;
  origin.Y -= first.Y;
  const TPoint from = ToDiagram(scroll_, zoom);
  const TPoint to = ToDiagram({scroll_.X + view_.W, scroll_.Y + view_.H}, zoom);
  TWebCanvas canvas(id_, Options().HighContrast);
  canvas.SetVisibleArea(
      TRect{from.X - first.X - 1, from.Y - first.Y - 1, to.X - first.X + 2, to.Y - first.Y + 2});
  DisplayStruktogramm(canvas, origin, *ShownBlock(), Options(), Flowchart());
  vjs_end_paint(id_);
}

void TWebWindow::UseHighContrast(bool on) {
  Options().HighContrast = on;
  measurer_.UseScreenFont(on);
}

void TWebWindow::ShowBlock(TBlock* block) {
  StartShowing(block);
  AdjustScrollBars();
  ShowTopOfBlock(*this);  // a new document opens at the top of the program
  RepaintNow();
}

void TWebWindow::RepaintNow() {
  vjs_request_paint(id_);
}

void TWebWindow::AdjustScrollBars() {
  ranges_ = ZoomedSize(GetScrollRanges(*ShownBlock(), measurer_, Options(), Flowchart()), Zoom());
  vjs_set_ranges(id_, ranges_.W, ranges_.H);
  SetScrollPosition(scroll_);
}

void TWebWindow::SetCaption(const std::string& caption) {
  caption_ = caption;
  vjs_set_caption(id_, Cp1252ToUtf8(caption).c_str());
}

void TWebWindow::Close() {
  list_.Closed(this);
}

void TWebWindow::SetScrollPosition(TPoint position) {
  scroll_.X = std::clamp(position.X, 0, std::max(0, ranges_.W - view_.W));
  scroll_.Y = std::clamp(position.Y, 0, std::max(0, ranges_.H - view_.H));
  vjs_set_scroll(id_, scroll_.X, scroll_.Y);
  RepaintNow();
}

TSize TWebWindow::OuterSize() const {
  return view_;
}

TRect TWebWindow::VisiblePart() const {
  return {0, 0, view_.W, view_.H};
}

TElement* TWebWindow::ElementAt(TPoint p) {
  return WindowElementAt(measurer_, *ShownBlock(), Options(), Flowchart(), p);
}

std::optional<TRect> TWebWindow::ElementRect(const TElement& element) {
  return velmora::ElementRect(measurer_, *ShownBlock(), Options(), Flowchart(), element);
}

// ---- TWebWindows ----

std::vector<IDiagramWindow*> TWebWindows::Windows() {
  std::vector<IDiagramWindow*> out;
  for (auto& w : open_) out.push_back(w.get());
  return out;
}

IDiagramWindow* TWebWindows::CreateForBlock(TBlock* block) {
  const int id = next_id_++;
  open_.push_back(std::make_unique<TWebWindow>(*this, id, block, !open_.empty()));
  open_.back()->UseDinSymbols(din_);
  open_.back()->UseHighContrast(high_contrast_);
  open_.back()->AdjustScrollBars();
  active_ = id;
  return open_.back().get();
}

void TWebWindows::SetDin(bool on) {
  din_ = on;
  for (auto& w : open_) {
    w->UseDinSymbols(on);
    // The symbols have other sizes.
    w->AdjustScrollBars();
    w->RepaintNow();
  }
}

void TWebWindows::SetHighContrast(bool on) {
  high_contrast_ = on;
  for (auto& w : open_) {
    w->UseHighContrast(on);
    // The larger text measures anew.
    w->AdjustScrollBars();
    w->RepaintNow();
  }
}

TWebWindow* TWebWindows::Find(int id) {
  for (auto& w : open_) {
    if (w->Id() == id) return w.get();
  }
  return nullptr;
}

TWebWindow& TWebWindows::Active() {
  TWebWindow* w = Find(active_);
  return w ? *w : Whole();
}

void TWebWindows::Closed(TWebWindow* window) {
  auto it = std::find_if(open_.begin(), open_.end(), [&](auto& w) { return w.get() == window; });
  if (it == open_.end()) return;
  vjs_window_closed(window->Id());
  closed_.push_back(std::move(*it));
  open_.erase(it);
}

}  // namespace velmora::web
