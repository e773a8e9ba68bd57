#pragma once

#include <optional>
#include <string>

#include "model/geometry.h"
#include "ui/print_mode.h"

class QColor;
class QPainter;
class QPrinter;
class QRect;

// The diagram window's way to the rendering routines: measuring, painting, hit testing and
// printing its block. The editor uses TRenderRoutines; tests may measure with a stand-in.

namespace velmora {

class TBlock;
class TDisplayOptions;
class TElement;

class TScreenColors;

// The colours a diagram window shows the diagram in (render/qt/screen_colors.h): the desktop's
// palette, or black on white in high contrast; and the window's background in them.
TScreenColors ScreenColors(const TDisplayOptions& options);
QColor ScreenBackground(const TDisplayOptions& options);

class IDiagramRenderer {
 public:
  virtual ~IDiagramRenderer() = default;
  // The block's size on the window's own surface plus 50 each way.
  virtual TSize ScrollRanges(TBlock& block, TDisplayOptions& options, bool flowchart) = 0;
  // Where the block is drawn, in diagram coordinates.
  virtual TPoint DisplayOrigin(TBlock& block, TDisplayOptions& options, bool flowchart) = 0;
  // One painting of the window at a zoom (percent) and scroll positions (zoomed pixels); visible
  // is the part of the window to be painted. Antialiased, lines on whole device pixels.
  virtual void Paint(QPainter& painter, const QRect& visible, TPoint scroll, int zoom,
                     TBlock& block, TDisplayOptions& options, bool flowchart) = 0;
  // The element under the diagram point p, or empty; sets options.DropInside.
  virtual TElement* ElementAt(TBlock& block, TDisplayOptions& options, bool flowchart,
                              TPoint p) = 0;
  // The element's own rectangle in diagram coordinates, as the window paints it; empty when the
  // window does not paint it.
  virtual std::optional<TRect> ElementRect(TBlock& block, TDisplayOptions& options, bool flowchart,
                                           const TElement& element) = 0;
  // The printout: the caption, then the block in the printing values, scaled to fit one page or
  // in its original size on several pages, as mode says. False when printing could not begin.
  virtual bool Print(QPrinter& printer, TBlock& block, const std::string& caption,
                     TDisplayOptions& options, bool flowchart, TPrintMode mode) = 0;
};

// The real routines, measuring on a surface with the window's screen font.
class TRenderRoutines final : public IDiagramRenderer {
 public:
  TSize ScrollRanges(TBlock& block, TDisplayOptions& options, bool flowchart) override;
  TPoint DisplayOrigin(TBlock& block, TDisplayOptions& options, bool flowchart) override;
  void Paint(QPainter& painter, const QRect& visible, TPoint scroll, int zoom, TBlock& block,
             TDisplayOptions& options, bool flowchart) override;
  TElement* ElementAt(TBlock& block, TDisplayOptions& options, bool flowchart, TPoint p) override;
  std::optional<TRect> ElementRect(TBlock& block, TDisplayOptions& options, bool flowchart,
                                   const TElement& element) override;
  bool Print(QPrinter& printer, TBlock& block, const std::string& caption, TDisplayOptions& options,
             bool flowchart, TPrintMode mode) override;
};

}  // namespace velmora
