#include "render/diagram_painter.h"

#include <optional>

#include "model/display_options.h"
#include "model/elements.h"
#include "render/canvas.h"
#include "render/din_symbols.h"
#include "render/drawing_primitives.h"
#include "render/element_drawing.h"
#include "render/paint_memo.h"

namespace velmora {

namespace {

// The block's size on the surface, under the memo of the painting or hit test running there, or
// under one of its own: a window that keeps its layout then measures only what changed.
TSize MeasuredSize(TBlock& block, TCanvas& surface, TDisplayOptions& options) {
  options.Scratch.DisplayRoot = &block;  // measured as the window shows it
  std::optional<TPaintMemo> memo;
  if (!TPaintMemo::For(surface, options)) memo.emplace(surface, options);
  return GetSize(block, surface, options);
}

}  // namespace

TPoint GetDisplayOrigin(TBlock& block, TCanvas& windowSurface, TDisplayOptions& options,
                        bool flowchart) {
  options.Flowchart = flowchart;
  if (!flowchart) return {15, 15};
  // The flowchart is drawn around a vertical line half the block's width from the left, below
  // the "Start" symbol when it has one.
  return {MeasuredSize(block, windowSurface, options).W / 2 + 30,
          15 + TerminalRoom(windowSurface, options)};
}

TSize GetScrollRanges(TBlock& block, TCanvas& windowSurface, TDisplayOptions& options,
                      bool flowchart) {
  options.Flowchart = flowchart;
  const TSize s = MeasuredSize(block, windowSurface, options);
  return {s.W + 50, s.H + 50 + 2 * TerminalRoom(windowSurface, options)};
}

void DisplayStruktogramm(TCanvas& canvas, TPoint origin, TBlock& block, TDisplayOptions& options,
                         bool flowchart) {
  options.Flowchart = flowchart;
  options.Scratch.DisplayRoot = &block;
  canvas.BrushColor =
      options.ShowSelection && !DrawsHighContrast(options) ? kScreenBackground : kPrintBackground;
  if (DrawsHighContrast(options)) canvas.PenWidth = LinePenWidth(options);
  const int terminal = TerminalRoom(canvas, options);
  if (terminal > 0) {
    // After DIN 66001: "Start" above the diagram, its connector down to the origin.
    DrawTerminal(canvas, origin.X, origin.Y - terminal, kStartWord);
    Line(canvas, origin.X, origin.Y - terminal + TerminalSize(canvas, kStartWord).H + 1, origin.X,
         origin.Y);
  } else if (flowchart) {
    // The start mark: a small circle above the origin and a line down to it.
    canvas.Ellipse(origin.X - 2, origin.Y - 9, origin.X + 3, origin.Y - 4);
    Line(canvas, origin.X, origin.Y - 4, origin.X, origin.Y);
  }
  TPaintMemo memo(canvas, options);
  const TSize s = GetSize(block, canvas, options);
  Draw(block, canvas, origin, s.W, options);
  // "Ende" where the diagram's last connector ends.
  if (terminal > 0) DrawTerminal(canvas, origin.X, origin.Y + s.H, kEndWord);
}

TPrintingValues::TPrintingValues(TCanvas& printer, TDisplayOptions& options)
    : printer_(printer),
      options_(options),
      pen_width_(printer.PenWidth),
      show_selection_(options.ShowSelection),
      spacing_(options.Spacing),
      printing_(options.Printing) {
  printer.SetFont("Times New Roman", 12);
  printer.PenWidth = 3;
  options.ShowSelection = false;
  options.Spacing = printer.TextHeight("ja") / 2;
  options.Printing = true;
}

TPrintingValues::~TPrintingValues() {
  printer_.PenWidth = pen_width_;
  options_.ShowSelection = show_selection_;
  options_.Spacing = spacing_;
  options_.Printing = printing_;
}

void PrintStruktogramm(const TWindowSurfaces& surfaces, TBlock& block, const std::string& caption,
                       TDisplayOptions& options, bool flowchart) {
  const TPrintingValues printing(surfaces.Printer, options);
  surfaces.Printer.TextOut(10, 10, caption);
  // The x is measured on the window's own surface, with the printing values already set.
  TPoint origin = GetDisplayOrigin(block, surfaces.Window, options, flowchart);
  origin.Y = 80;
  DisplayStruktogramm(surfaces.Printer, origin, block, options, flowchart);
}

TElement* WindowElementAt(TCanvas& windowSurface, TBlock& block, TDisplayOptions& options,
                          bool flowchart, TPoint p) {
  options.Flowchart = flowchart;
  options.Scratch.DisplayRoot = &block;  // the search ends at the block the window shows
  TPaintMemo memo(windowSurface, options);
  const TPoint origin = GetDisplayOrigin(block, windowSurface, options, flowchart);
  return ElementAt(block, windowSurface, origin, GetSize(block, windowSurface, options).W, options,
                   p.X, p.Y);
}

}  // namespace velmora
