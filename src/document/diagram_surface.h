#pragma once

#include <optional>

#include "model/display_options.h"
#include "model/geometry.h"

namespace velmora {

class TBlock;
class TElement;

// What the commands and the input handling of a diagram window need of the window itself. The
// editor's window is a Qt widget; tests drive the commands and the input through a stand-in
// that measures with the fixed test metrics.
//
// Diagram coordinates are those of the painting at 100 % and scroll positions 0. The window shows
// the diagram at its zoom (document/zoom.h): zoomed coordinates are diagram coordinates scaled by it,
// and window coordinates are zoomed coordinates less the scroll positions.
class IDiagramSurface {
 public:
  virtual ~IDiagramSurface() = default;

  virtual TBlock* ShownBlock() const = 0;
  virtual TDisplayOptions& Options() = 0;
  virtual void RepaintNow() = 0;
  virtual void AdjustScrollBars() = 0;
  // The selection changed (set, cleared, or its element forgotten): what offers commands on it
  // outside the window follows at once. Nothing by default.
  virtual void SelectionChanged() {}

  // The zoom in percent (100: diagram pixels are window pixels).
  virtual int Zoom() const = 0;
  // In zoomed pixels.
  virtual TPoint ScrollPosition() const = 0;
  // Keeps each position within its scroll bar's range.
  virtual void SetScrollPosition(TPoint position) = 0;
  // The outer width and height of the window.
  virtual TSize OuterSize() const = 0;
  // The part of the window the user sees, in window coordinates (the main window's frame may
  // hide some of it).
  virtual TRect VisiblePart() const = 0;

  // The diagram point under a window point.
  TPoint DiagramPoint(TPoint windowPoint) const;
  // Where an element's rectangle (diagram coordinates, bounds inclusive) shows in the window:
  // window coordinates, bounds inclusive.
  TRect WindowRect(const TRect& diagramRect) const;

  // The element under the diagram point p, or empty; sets Options().DropInside. The search
  // stops at the shown block.
  virtual TElement* ElementAt(TPoint p) = 0;
  // The element's own rectangle in diagram coordinates, where the window paints it, asked of the
  // renderer (a hidden window paints nothing, but still knows); bounds inclusive, as the hit test
  // takes them (the last row is the one the element shares with its successor). Empty when the
  // window paints it nowhere (inside a minimized block, outside its block).
  virtual std::optional<TRect> ElementRect(const TElement& element) = 0;
  // Repaints the part of the window where the element's drop mark appears (everything when
  // that is not known), soon rather than at once.
  virtual void RepaintMark(const TElement* element) = 0;
};

}  // namespace velmora
