#pragma once

#include <string>

#include "model/display_options.h"
#include "model/geometry.h"

// The symbols after DIN 66001 (flowchart) and DIN 66261 (Struktogramm) that the drawing uses when
// TDisplayOptions::Din is set: what decides them, and the shapes shared by several kinds.

namespace velmora {

class TCanvas;
class TDoWhile;

// Whether this painting draws the flowchart with the DIN symbols.
inline bool DrawsDinFlowchart(const TDisplayOptions& options) {
  return options.Din && options.Flowchart;
}

// What a statement's text does as a whole: every statement in it (separated by ";" outside
// quotes) reads (readln, read, Eingabe), or every one writes (writeln, write, Ausgabe); anything
// else, or nothing at all, is neither.
enum class TInputOutput { Neither, Reads, Writes };
TInputOutput InputOutputOf(const std::string& text);

// How far a parallelogram of this height leans, on each side of its text: its top edge starts
// twice this much right of its bottom edge.
inline int ParallelogramSlant(int height) {
  return height / 3;
}

// The text a loop with the test after the body shows in the Struktogramm: with the DIN symbols
// "wiederhole solange " (do-while) or "wiederhole bis " (repeat-until) in front of its condition,
// unless the text already begins with "wiederhole", "solange" or "bis" (any letter case); else
// its text as it is.
std::string ShownPostTestText(const TDoWhile& loop, const TDisplayOptions& options);

// The terminal symbols "Start" and "Ende" of the flowchart with DIN symbols: an oval around the
// word. Its size on the canvas, and the room it takes above or below the diagram, with the
// connector between: 0 when the painting does not draw them.
TSize TerminalSize(TCanvas& canvas, const char* word);
int TerminalRoom(TCanvas& canvas, const TDisplayOptions& options);
// The oval with its word, its top row at top, centred on x.
void DrawTerminal(TCanvas& canvas, int x, int top, const char* word);

inline constexpr char kStartWord[] = "Start";
inline constexpr char kEndWord[] = "Ende";

}  // namespace velmora
