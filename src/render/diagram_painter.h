#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/geometry.h"

// What a diagram window does with its block: its geometry, its painting, its printing, its hit
// test and where it paints an element. The window calls these; they call the elements' GetSize,
// Draw and ElementAt.

namespace velmora {

class TBlock;
class TCanvas;
class TDisplayOptions;
class TElement;

// The point at which the window draws its block, in diagram coordinates: y 15; x 15 in the
// Struktogramm view, w div 2 + 30 in the flowchart view, with w the width of the block measured
// on the window's own surface. Sets options.Flowchart from `flowchart` first.
TPoint GetDisplayOrigin(TBlock& block, TCanvas& windowSurface, TDisplayOptions& options,
                        bool flowchart);

// Scroll ranges of the window: the block's size measured on the window's own surface, plus 50.
TSize GetScrollRanges(TBlock& block, TCanvas& windowSurface, TDisplayOptions& options,
                      bool flowchart);

// The outline of the element under the mouse (TDisplayOptions::Hover), two pixels wide on the box
// it is drawn and hit in, painted with its sequence's marks, on the screen only
// (render/sequence_drawing.cpp).
inline constexpr uint32_t kHoverColor = 0x00D77800;  // a TColor: RGB (0, 120, 215)

// One painting of a diagram window at origin (the display origin less the scroll positions):
// sets options.Flowchart and DisplayRoot, the background brush, in the flowchart view the start
// mark, then draws the block, and on the screen the outline of the element under the mouse.
void DisplayStruktogramm(TCanvas& canvas, TPoint origin, TBlock& block, TDisplayOptions& options,
                         bool flowchart);

// The printing values, for as long as it lives: on the printer surface the 12-point "Times New
// Roman" font and a pen 3 pixels wide; in the options no selection marks, Spacing half the height
// of "ja" in that font, Printing on. When it goes, the options and the pen get back what they
// had. Printing and the measuring of a printout both set them through it.
class TPrintingValues {
 public:
  TPrintingValues(TCanvas& printer, TDisplayOptions& options);
  ~TPrintingValues();
  // A copy would give the values back twice (and the references rule out assigning one).
  TPrintingValues(const TPrintingValues&) = delete;

 private:
  TCanvas& printer_;
  TDisplayOptions& options_;
  int pen_width_;
  bool show_selection_;
  int spacing_;
  bool printing_;
};

// The two surfaces of a diagram window: its own, which measures in the screen font (the display
// origin is measured there, also for printing), and the printer's. Named at every call
// ({.Window = ..., .Printer = ...}), so that the two are never swapped unseen.
struct TWindowSurfaces {
  TCanvas& Window;
  TCanvas& Printer;
};

// The print routine of a diagram window on the printer surface: the printing values, the caption
// at (10, 10), the diagram at the display origin with y 80 (x measured on the window's surface
// with the printing values set), then the values as they were.
void PrintStruktogramm(const TWindowSurfaces& surfaces, TBlock& block, const std::string& caption,
                       TDisplayOptions& options, bool flowchart);

// The element under the diagram point p (the mouse position plus the scroll positions) of the
// window showing block, or empty; sets options.DropInside. The search ends at the block itself:
// its successors in the tree are not shown and not found.
TElement* WindowElementAt(TCanvas& windowSurface, TBlock& block, TDisplayOptions& options,
                          bool flowchart, TPoint p);

// The element's own rectangle in diagram coordinates when the window showing block paints it
// (measured on the window's own surface, with options.Flowchart set from `flowchart`), found from
// the same sizes, body origins and branch origins the painting and the hit test use: in the
// Struktogramm view from its top-left corner, in the flowchart view centred on its line; bounds
// inclusive, as the hit test takes them. Empty when the window does not paint the element
// (inside a minimized block, outside the block).
std::optional<TRect> ElementRect(TCanvas& windowSurface, TBlock& block, TDisplayOptions& options,
                                 bool flowchart, const TElement& element);

// Where the drop mark of an element with that rectangle can appear, as bands of rows: the whole
// element, but for a block with a body only its top and its bottom (the mark above it, its entry
// and exit connectors). Spacing is the flowchart connector length. A Struktogramm column can be
// wider than the element, so a window repaints these rows across its whole width.
std::vector<TRect> DropMarkRows(const TRect& element, bool blockWithBody, int spacing);

}  // namespace velmora
