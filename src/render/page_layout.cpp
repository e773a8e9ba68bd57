#include "render/page_layout.h"

#include <algorithm>

#include "model/display_options.h"
#include "model/elements.h"
#include "model/translation.h"
#include "render/canvas.h"
#include "render/diagram_painter.h"
#include "render/din_symbols.h"
#include "render/element_drawing.h"
#include "render/null_canvas.h"
#include "render/paint_memo.h"

namespace velmora {
namespace {

// Where the print routine puts the diagram's top; above it the flowchart's start mark.
constexpr int kDiagramTop = 80;
constexpr int kStartMarkHeight = 12;
// Room beside and below the diagram for the width of its lines: a page more for a strip of
// margin alone would be a page of nothing.
constexpr int kLineMargin = 3;

// A surface that paints nothing and notes where texts are written: measures on another surface
// and shows what the caller wants to know about.
class TTextRecorder final : public TNullCanvas {
 public:
  struct TBox {
    int X, Y, W, H;
  };

  TTextRecorder(TCanvas& measurer, TRect visible) : TNullCanvas(&measurer) {
    SetVisibleArea(visible);
  }
  const std::vector<TBox>& Boxes() const { return boxes_; }

  void TextOut(int x, int y, const std::string& text) override {
    const TSize s = TextExtent(text);
    if (s.W > 0 && s.H > 0) boxes_.push_back({x, y, s.W, s.H});
  }

 private:
  std::vector<TBox> boxes_;
};

// Adds the tops of the elements of the sequence from `first` (top at pos) that lie within rows
// [from, to], and of everything inside them. A sequence is walked with a loop, straight to its
// first element that reaches down to `from`; nesting is followed by recursion.
void CollectEdges(TElement* first, TPoint pos, TCanvas& canvas, TDisplayOptions& options, int from,
                  int to, std::vector<int>& edges) {
  const TPaintMemo* memo = TPaintMemo::For(canvas, options);
  TElement* e = first;
  if (memo && e) {
    const std::optional<TPaintMemo::TResume> reaching = memo->FirstReaching(*e, pos.Y, from);
    if (!reaching) return;
    e = const_cast<TElement*>(reaching->Element);
    pos.Y = reaching->Y;
  }
  for (; e; e = e->Next.get()) {
    const TSize size = GetSize(*e, canvas, options);
    if (pos.Y > to) return;
    if (pos.Y + size.H >= from) {
      if (pos.Y >= from) edges.push_back(pos.Y);
      if (TBlock* b = AsBlock(e)) {
        if (b->First && !options.IsMinimized(b)) {
          CollectEdges(b->First.get(), GetBodyOrigin(*b, pos, options), canvas, options, from, to,
                       edges);
        }
      } else if (TBedingung* c = AsBedingung(e)) {
        for (int i = 1; i <= c->DrawnBranchCount(); ++i) {
          if (TBlock* branch = c->Branch(i)) {
            CollectEdges(branch, GetBranchOrigin(*c, canvas, pos, options, i), canvas, options,
                         from, to, edges);
          }
        }
      }
    }
    if (e == options.Scratch.DisplayRoot) return;  // the block printed paints no successors
    pos.Y += size.H;
  }
}

}  // namespace

std::string PageNumberText(int k, int n) {
  return Substituted(Tr("render", "Seite %1 von %2"), {std::to_string(k), std::to_string(n)});
}

void PaintPageFrame(TCanvas& canvas, const std::string& caption, int k, int n, TSize page) {
  canvas.TextOut(kPageCaptionTop, kPageCaptionTop, caption);
  const std::string number = PageNumberText(k, n);
  const TSize size = canvas.TextExtent(number);
  canvas.TextOut((page.W - size.W) / 2, page.H - kPageCaptionTop - size.H, number);
}

int ChoosePageBreak(int start, int limit, const std::vector<TSpan>& texts,
                    const std::vector<int>& edges) {
  auto cuts = [&](int at) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const TSpan& t) { return t.From < at && at < t.To; });
  };
  if (!cuts(limit)) return limit;
  int best = start;
  for (const int e : edges) {
    if (e > best && e < limit && !cuts(e)) best = e;
  }
  if (best > start) return best;
  // No element edge will do: just above the lines in the way.
  int at = limit;
  while (at > start && cuts(at)) {
    for (const TSpan& t : texts) {
      if (t.From < at && at < t.To) at = t.From;
    }
  }
  return at > start ? at : limit;
}

TPrintout::TPrintout(TBlock& block, const TWindowSurfaces& surfaces, TDisplayOptions& options,
                     bool flowchart)
    : block_(block),
      printer_(surfaces.Printer),
      windowSurface_(surfaces.Window),
      options_(options),
      flowchart_(flowchart) {
  values_ = std::make_unique<TPrintingValues>(printer_, options_);
  options_.Flowchart = flowchart_;
  options_.Scratch.DisplayRoot = &block_;
  // Every page paints its part: the sizes serve them all, the long bodies' halving with them.
  windowSizes_ =
      std::make_unique<TPaintMemo>(windowSurface_, options_, TLayoutCache::TKeep::Everything);
  printerSizes_ = std::make_unique<TPaintMemo>(printer_, options_, TLayoutCache::TKeep::Everything);
  // As the print routine places the diagram: its x measured on the window's own surface.
  origin_ = GetDisplayOrigin(block_, windowSurface_, options_, flowchart_);
  origin_.Y = kDiagramTop;
  const TSize size = GetSize(block_, printer_, options_);
  const int left = flowchart_ ? origin_.X - size.W / 2 : origin_.X;
  const int right = flowchart_ ? origin_.X + size.W / 2 : origin_.X + size.W;
  // The symbols "Start" and "Ende" (DIN) take the place of the start mark, and a place below.
  const int terminal = TerminalRoom(printer_, options_);
  area_ = {left - kLineMargin, kDiagramTop - std::max(kStartMarkHeight, terminal),
           right + kLineMargin, kDiagramTop + size.H + terminal + kLineMargin};
}

TPrintout::~TPrintout() {
  printerSizes_.reset();
  windowSizes_.reset();
}

void TPrintout::PaintPart(TCanvas& canvas) {
  // The print routine itself, without a caption: the pages carry their own.
  PrintStruktogramm({.Window = windowSurface_, .Printer = canvas}, block_, std::string(), options_,
                    flowchart_);
}

std::vector<TPrintout::TTextBox> TPrintout::TextsIn(TRect area) {
  TTextRecorder recorder(printer_, area);
  PaintPart(recorder);
  std::vector<TTextBox> texts;
  for (const TTextRecorder::TBox& b : recorder.Boxes()) {
    if (b.Y + b.H <= area.Top || b.Y >= area.Bottom) continue;
    texts.push_back({{b.Y, b.Y + b.H}, {b.X, b.X + b.W}});
  }
  return texts;
}

std::vector<int> TPrintout::EdgesIn(int from, int to) {
  TPrintingValues values(printer_, options_);
  options_.Flowchart = flowchart_;
  options_.Scratch.DisplayRoot = &block_;
  std::vector<int> edges;
  CollectEdges(&block_, origin_, printer_, options_, from, to, edges);
  return edges;
}

std::vector<TRect> TPrintout::CutIntoPages(TSize page) {
  std::vector<TRect> parts;
  const int width = std::max(page.W, 1);
  const int height = std::max(page.H, 1);
  for (int top = area_.Top; top < area_.Bottom;) {
    const int limit = std::min(top + height, area_.Bottom);
    const std::vector<TTextBox> texts = TextsIn({area_.Left, top, area_.Right, limit});
    int bottom = limit;
    if (limit < area_.Bottom) {
      std::vector<TSpan> rows;
      for (const TTextBox& t : texts) rows.push_back(t.Rows);
      bottom = ChoosePageBreak(top, limit, rows, EdgesIn(top, limit));
    }
    // Across: the texts of this row of pages.
    std::vector<TSpan> columns;
    for (const TTextBox& t : texts) {
      if (t.Rows.To > top && t.Rows.From < bottom) columns.push_back(t.Columns);
    }
    for (int left = area_.Left; left < area_.Right;) {
      const int reach = std::min(left + width, area_.Right);
      const int right = reach < area_.Right ? ChoosePageBreak(left, reach, columns, {}) : reach;
      parts.push_back({left, top, right, bottom});
      left = right;
    }
    top = bottom;
  }
  return parts;
}

}  // namespace velmora
