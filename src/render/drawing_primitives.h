#pragma once

#include "model/display_options.h"
#include "model/element.h"
#include "model/geometry.h"
#include "render/canvas.h"

// What every element's drawing shares: the pen colours, the connector arrows, the shading of
// blocks and the selection marks.

namespace velmora {

// A block lowers the packed brush colour by this while it paints its frame and body: 6 less red
// and 6 less green, so nested blocks get bluer and darker by one step per level.
inline constexpr TColor kShadingStep = 1542;
// The fill of a selected empty block on the screen: RGB (255, 205, 205).
inline constexpr TColor kSelectedEmptyFill = 0x00CDCDFF;

// Head of a connector: pointing down, pointing right, or none (the end point is painted instead).
enum class TArrowMode { ArrowDown, ArrowRight, ArrowNone };

// Pen colour and font colour red.
void SetRed(TCanvas& canvas);
// Pen colour and font colour black.
void SetBlack(TCanvas& canvas);

// Whether this painting draws for high contrast (TDisplayOptions::HighContrast): asked for, on
// the screen. Printing and pictures without marks stay as they are.
bool DrawsHighContrast(const TDisplayOptions& options);
// The pen of the diagram's lines: 3 pixels when printing, 2 in high contrast, else 1.
int LinePenWidth(const TDisplayOptions& options);

// MoveTo(x1, y1), LineTo(x2, y2).
void Line(TCanvas& canvas, int x1, int y1, int x2, int y2);

// A connector from (x1, y1) to (x2, y2) with its head at (x2, y2); red for a drop target on the
// screen, with large heads when printing. Leaves the brush colour as it found it.
void DrawArrow(TCanvas& canvas, TArrowMode mode, int x1, int y1, int x2, int y2, bool red,
               bool large);
// The same with large heads when printing; in high contrast with heads twice as large, and a drop
// target's connector (red) four pixels wide with a head three times as large, so that it shows
// by its shape as well.
void DrawArrow(TCanvas& canvas, TArrowMode mode, int x1, int y1, int x2, int y2, bool red,
               const TDisplayOptions& options);

// Whether the element shows as selected in this painting: selected and marks shown.
bool ShowsSelected(const TElement& element, const TDisplayOptions& options);

// The mark a selected statement or loop with the test before the body lays over its successors:
// a red frame ending two rows above the rectangle's bottom, two blanked rows, a black line below.
void DrawBottomSelectionMark(TCanvas& canvas, TRect r);

// The mark a selected Struktogramm decision or multiple selection lays over its successors, on its
// rectangle r with a header headerHeight rows high: a red frame with a red line under the header,
// its lower side two rows above the bottom edge, the two rows below blanked, a black line under
// the element. The brush is left red.
void DrawHeaderSelectionMark(TCanvas& canvas, TRect r, int headerHeight);

// The Struktogramm drop mark: a red line in row y from x to x + width; in high contrast three rows
// thick with an arrow head at either end pointing in, told apart from a selection's red frame.
void DrawDropLine(TCanvas& canvas, int x, int y, int width, const TDisplayOptions& options);

// The high-contrast mark of the selection, beside its red frame: a filled square handle at each
// corner of the box the element is drawn and hit in (Rectangle terms: columns Left to Right - 1,
// rows Top to Bottom - 1). Leaves the canvas as it found it.
void DrawSelectionHandles(TCanvas& canvas, const TRect& box);

}  // namespace velmora
