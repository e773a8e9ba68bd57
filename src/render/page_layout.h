#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/geometry.h"
#include "render/diagram_painter.h"

// A printout in its original size, cut into pages: where the pages end, and the painting of
// each page's part. Lengths are those of the print routine (PrintStruktogramm): 1/96 inch, the
// diagram starting at y 80.

namespace velmora {

class TBlock;
class TCanvas;
class TDisplayOptions;
class TPaintMemo;

// The rows [From, To) of a text line, or its columns.
struct TSpan {
  int From = 0;
  int To = 0;
};

// A printed page of the printout in its original size, in 1/96 inch from the top left corner of
// its printed area: the caption at the top, the page number at the bottom, and between them the
// band that shows a part of the diagram.
inline constexpr int kPageCaptionTop = 10;
inline constexpr int kPageDiagramTop = 40;
inline constexpr int kPageFooterHeight = 40;

// "Seite K von N".
std::string PageNumberText(int k, int n);

// Writes the caption at (10, 10) and the number of page k of n centred at the bottom of a page of
// the given size, in the canvas's font.
void PaintPageFrame(TCanvas& canvas, const std::string& caption, int k, int n, TSize page);

// Where a page that starts at `start` and may reach up to `limit` (exclusive) ends: at limit when
// no text line runs across it; else at the nearest element edge above limit that no text line
// runs across; else just above the text lines in the way; limit itself when none of these lies
// below start. texts: the text lines near the break; edges: the tops of elements, any order.
int ChoosePageBreak(int start, int limit, const std::vector<TSpan>& texts,
                    const std::vector<int>& edges);

// One printout of a window's block in its original size. While it lives, the tree must not
// change: its sizes are measured once for all its pages. Between its calls the display state
// holds the window's values again (the print routine restores them), but its memos stay open:
// measure on the printer's surface only through it.
class TPrintout {
 public:
  // surfaces.Printer measures in the print font ("Times New Roman", 12 points), surfaces.Window
  // in the window's screen font (the flowchart's origin is measured there); options is the
  // window's display state.
  TPrintout(TBlock& block, const TWindowSurfaces& surfaces, TDisplayOptions& options,
            bool flowchart);
  ~TPrintout();

  // The part of the printout the diagram covers, with its start mark and the width of its lines
  // (the caption line is not part of it).
  TRect Area() const { return area_; }

  // The parts of Area() that go on pages whose printed area is `page` large, in reading order
  // (rows of pages from the top, each from the left). A page ends where it cuts no text line,
  // at an element edge where it must move up for that (see ChoosePageBreak); every part is at
  // most `page` large.
  std::vector<TRect> CutIntoPages(TSize page);

  // Paints what the print routine paints in `part` on canvas, whose coordinates are the
  // printout's: the diagram only, no caption. A canvas that reports `part` as its visible area
  // is spared the rest.
  void PaintPart(TCanvas& canvas);

 private:
  // The text lines (rows, and columns) that the painting puts into `area`.
  struct TTextBox {
    TSpan Rows;
    TSpan Columns;
  };
  std::vector<TTextBox> TextsIn(TRect area);
  // The tops of the elements that lie within rows [from, to].
  std::vector<int> EdgesIn(int from, int to);

  TBlock& block_;
  TCanvas& printer_;
  TCanvas& windowSurface_;
  TDisplayOptions& options_;
  bool flowchart_;
  TPoint origin_;
  TRect area_;
  // The sizes of every painting of this printout, on either surface, measured once.
  std::unique_ptr<TPrintingValues> values_;
  std::unique_ptr<TPaintMemo> windowSizes_;
  std::unique_ptr<TPaintMemo> printerSizes_;
};

}  // namespace velmora
