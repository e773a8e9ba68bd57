#pragma once

#include <string>

#include "model/geometry.h"

// What a diagram window does with its block: its geometry, its painting, its printing and its
// hit test. The window calls these; they call the elements' GetSize, Draw and ElementAt.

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

// One painting of a diagram window at origin (the display origin less the scroll positions):
// sets options.Flowchart and DisplayRoot, the background brush, in the flowchart view the start
// mark, then draws the block.
void DisplayStruktogramm(TCanvas& canvas, TPoint origin, TBlock& block, TDisplayOptions& options,
                         bool flowchart);

// The print routine of a diagram window on a printer surface: the caption at (10, 10) in 12-point
// "Times New Roman", the printing values in options, the diagram at the display origin with y 80
// (x measured on windowSurface with the printing values set), then the screen values again.
void PrintStruktogramm(TCanvas& printer, TCanvas& windowSurface, TBlock& block,
                       const std::string& caption, TDisplayOptions& options, bool flowchart);

// The element under the diagram point p (the mouse position plus the scroll positions) of the
// window showing block, or empty; sets options.DropInside. The search ends at the block itself:
// its successors in the tree are not shown and not found.
TElement* WindowElementAt(TCanvas& windowSurface, TBlock& block, TDisplayOptions& options,
                          bool flowchart, TPoint p);

}  // namespace velmora
