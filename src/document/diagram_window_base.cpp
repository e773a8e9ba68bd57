#include "document/diagram_window_base.h"

#include <algorithm>

#include "document/zoom.h"
#include "model/block.h"

namespace velmora {

TDiagramWindowBase::TDiagramWindowBase(TDocument& document, IWindowList& windows,
                                       IUserDialogs& dialogs, TBlock* block)
    : document_(document),
      block_(block),
      options_(NewOptions()),
      commands_(*this, document, windows, dialogs),
      input_(*this, commands_, document, dialogs) {
  SelectIfEmpty();
}

void TDiagramWindowBase::SelectIfEmpty() {
  // The place for the first element is taken at once: the insertions act on it.
  if (block_ && !block_->First) options_->Select(block_);
}

std::unique_ptr<TDisplayOptions> TDiagramWindowBase::NewOptions() {
  auto options = std::make_unique<TDisplayOptions>();
  options->Layouts = &document_.KeptLayouts();
  options->RunMarks = &document_.RunMarks();
  options->Din = din_;
  return options;
}

std::string TDiagramWindowBase::GetBlockTitle() const {
  return block_->Text;
}

void TDiagramWindowBase::Forget(const std::unordered_set<const TElement*>& freed) {
  options_->Forget(freed);
  if (freed.count(block_)) {
    Close();
    return;
  }
  SelectionChanged();
}

void TDiagramWindowBase::SetZoom(int zoom, TPoint anchor) {
  zoom = std::clamp(zoom, kZoomMin, kZoomMax);
  if (zoom == zoom_) return;
  const TPoint scroll = ScrollKeepingAnchor(ScrollPosition(), anchor, zoom_, zoom);
  const int before = zoom_;
  zoom_ = zoom;
  IDiagramSurface& surface = *this;  // the window's own, through either interface
  try {
    surface.AdjustScrollBars();
  } catch (...) {
    zoom_ = before;  // measuring at the new zoom failed (out of memory): the window stays as it was
    throw;
  }
  SetScrollPosition(scroll);
  surface.RepaintNow();
}

TPoint TDiagramWindowBase::VisibleCentre() const {
  const TRect seen = VisiblePart();
  return {(seen.Left + seen.Right) / 2, (seen.Top + seen.Bottom) / 2};
}

void TDiagramWindowBase::StartShowing(TBlock* block) {
  // A new document: whatever was being dragged is gone.
  input_.Dragging = false;
  // How the window draws stays: high contrast is the window's, not the document's.
  const bool highContrast = options_->HighContrast;
  options_ = NewOptions();
  options_->HighContrast = highContrast;
  block_ = block;
  SelectIfEmpty();
  SelectionChanged();
}

}  // namespace velmora
