#pragma once

#include "model/display_options.h"
#include "model/element.h"
#include "model/geometry.h"
#include "render/canvas.h"

// The marks of a running program and of the text check (model/run_marks.h), shared by the drawing
// of every element kind. They are painted on the screen only, inside the element's own box, and
// change no size, so that the sizes kept between paintings and the parts of a painting left out
// of sight stay as they are. With no marks to show, nothing here paints and every colour is the
// one the drawing had before.
//
// - The element that runs next: its own box filled in kRunNextFill (a Struktogramm loop: the
//   header and the bar; a block: its frame, in the Struktogramm, where its body covers it, an
//   orange frame over it). A block minimized in the window that holds it is marked instead.
// - A breakpoint: a bar in kBreakpointColor inside the box's left edge, before the text (a
//   diamond: along its two left sides; a block with a body: along its top; a Struktogramm
//   decision's header, whose "ja" leaves little room on the left: along its top and down its
//   left edge to the "ja").
// - A text that cannot be run: a red wavy line under the text.
// In high contrast a breakpoint also gets a dot and the element that runs next a pointer, both on
// the box's left edge at its text, so that neither depends on its colour being seen.

namespace velmora {

inline constexpr TColor kRunNextFill = 0x0080EAFF;      // RGB (255, 234, 128)
inline constexpr TColor kRunNextFrame = 0x000096F0;     // RGB (240, 150, 0)
inline constexpr TColor kBreakpointColor = 0x002000B0;  // RGB (176, 0, 32)
// How often an element ran: never in a light red, else a green the stronger the more often (on a
// scale of the logarithm, relative to the element that ran most), light enough for the text.
inline constexpr TColor kNeverRanFill = 0x00C8C8FF;   // RGB (255, 200, 200)
inline constexpr TColor kRanRarelyFill = 0x00D8F5E1;  // RGB (225, 245, 216)
inline constexpr TColor kRanMostFill = 0x008CCD8C;    // RGB (140, 205, 140)
TColor CountFill(uint64_t count, uint64_t maxCount);

// Whether this painting shows run marks: on the screen, with marks to show.
bool ShowsRunMarks(const TDisplayOptions& options);

// Whether e is painted as the element that runs next: it is that element, or a block minimized
// in this window that holds it.
bool ShowsRunNext(const TElement& e, const TDisplayOptions& options);

// Whether e is filled by how often it ran: the counts are shown, and e is no block whose body
// covers it.
bool ShowsRunCount(const TElement& e, const TDisplayOptions& options);

// The fill of e's own box: `fill`, kRunNextFill when e runs next, else its CountFill when the
// counts are shown.
TColor OwnBoxFill(const TElement& e, const TDisplayOptions& options, TColor fill = clWhite);

// Where an element's marks go. Box is in the canvas's Rectangle terms (its outline on columns
// Left and Right - 1, rows Top and Bottom - 1); for a diamond, the rectangle through its
// vertices.
struct TMarkPlace {
  enum class TShape { Box, Diamond, BlockWithBody, Header };
  TShape Shape = TShape::Box;
  TRect Box;
  // The top-left corner of the element's text: the wavy line runs under it.
  TPoint Text;
  // Whether the element's text is shown at Text; a case's label is shown by the multiple
  // selection that holds it instead (DrawTextProblemMark).
  bool ShowsText = true;
};

// The breakpoint and the text check marks of e, painted after its box and its text (e.Text, in
// the canvas's font). Leaves the canvas as it found it.
void DrawRunMarks(TCanvas& canvas, const TElement& e, const TMarkPlace& place,
                  const TDisplayOptions& options);

// The text check's mark of e alone, for a text that e's own box does not show (the label of a
// case, e's text, drawn by the multiple selection that holds it): a red wavy line under e.Text
// written at `text`. Leaves the canvas as it found it.
void DrawTextProblemMark(TCanvas& canvas, const TElement& e, TPoint text,
                         const TDisplayOptions& options);

// A Struktogramm block with a body that runs next: an orange frame two pixels wide inside its
// rectangle, painted over its body. Leaves the canvas as it found it.
void DrawRunNextFrame(TCanvas& canvas, const TRect& box);

}  // namespace velmora
