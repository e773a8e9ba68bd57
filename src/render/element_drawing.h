#pragma once

#include "model/geometry.h"

// Sizing, drawing and hit testing of any element in both views. Each kind's own rules are in
// render/<kind>_drawing.cpp, reached through the table of kinds (kind_drawing.h); these are the
// operations that everyone else asks.

namespace velmora {

class TBedingung;
class TBlock;
class TCanvas;
class TDisplayOptions;
class TElement;

// Width and height of e alone (with its body or branch blocks, without its successors) as Draw
// paints it in the view that options selects. Within one painting or hit test (a TPaintMemo on
// this canvas and options) each element is measured once; a window that keeps its layout
// (TDisplayOptions::Layouts) keeps the sizes until something they depend on changes.
TSize GetSize(const TElement& e, TCanvas& canvas, TDisplayOptions& options);

// Paints e with its top at pos and then its successors below it; the block that the window
// shows (options.Scratch.DisplayRoot) paints no successors.
void Draw(const TElement& e, TCanvas& canvas, TPoint pos, int width, TDisplayOptions& options);

// The innermost element whose painted area holds (px, py) when e is painted at pos across a
// column `width` wide (Draw's width): e, one of its successors, or an element inside them; empty
// when the point lies outside all of them. In the Struktogramm an element is hit across the whole
// column it is drawn in, in the flowchart within its own width. Sets options.DropInside. The
// search ends at options.Scratch.DisplayRoot.
TElement* ElementAt(TElement& e, TCanvas& canvas, TPoint pos, int width, TDisplayOptions& options,
                    int px, int py);

// How many pixel columns along the left edge of a Struktogramm block with a body belong to the
// block itself: its frame and the margin before the texts of its elements
// (render/block_drawing.cpp).
inline constexpr int kBlockBand = 5;

// The place where the first element of an empty window goes: on the screen, a window whose own
// block is empty (a new program, an emptied block window) shows it larger than any empty block,
// with a dotted box and a hint inside (TDisplayOptions::EmptyPlaceHint), so that nobody has to
// look for where to begin. Its size is that block's size in this window alone: GetSize asks it
// of the block the window shows (options.Scratch.DisplayRoot), so drawing, hit testing, every
// placement, the scroll ranges and the display origin agree; what is kept of the block's size
// is what any window measures, as another window may show the same block inside its own.
// Pictures (which have no hint) and printouts show the small box.
bool ShowsEmptyPlace(const TBlock& block, const TDisplayOptions& options);

// The point at which the first element of the body is painted when the block is painted at pos:
// pos itself in the Struktogramm view, below the entry connector in the flowchart view. Drawing,
// hit testing and every placement ask it, so they cannot disagree.
TPoint GetBodyOrigin(const TBlock& block, TPoint pos, const TDisplayOptions& options);

// The point at which branch block index of c is painted when c is painted at pos.
TPoint GetBranchOrigin(const TBedingung& c, TCanvas& canvas, TPoint pos, TDisplayOptions& options,
                       int index);

// Size of the box that holds the condition text of c.
TSize GetConditionSize(const TBedingung& c, TCanvas& canvas, TDisplayOptions& options);

}  // namespace velmora
