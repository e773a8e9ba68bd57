#pragma once

#include <initializer_list>
#include <string>

#include "render/byte_sink.h"
#include "render/null_canvas.h"

namespace velmora::cli {

// A canvas that records every drawing call as one line of text, with the state the call uses:
//
//   MoveTo X Y
//   LineTo X Y pen=COLOR/WIDTH/STYLE
//   Rectangle X1 Y1 X2 Y2 pen=COLOR/WIDTH/STYLE brush=FILL
//   Polygon X1 Y1 X2 Y2 ... pen=COLOR/WIDTH/STYLE brush=FILL
//   Ellipse X1 Y1 X2 Y2 pen=COLOR/WIDTH/STYLE brush=FILL
//   TextOut X Y "TEXT" font=COLOR brush=FILL
//
// COLOR is the packed colour in 8 upper-case hex digits, or "window" for the system's window
// colour; STYLE is solid or dot; FILL is clear or the brush colour; TEXT is escaped as the dump
// writes it, a double quote as \". Texts are measured by another surface (fixed test metrics or a
// real font); measuring and setting state record nothing.
//
// The lines are kept, or, given a sink, streamed to it as they come in pieces of a few dozen
// kilobytes: a trace of any length is then written without being held whole.
class TTraceCanvas final : public TNullCanvas {
 public:
  explicit TTraceCanvas(TCanvas& measurer) : TNullCanvas(&measurer) {}
  TTraceCanvas(TCanvas& measurer, TByteSink sink)
      : TNullCanvas(&measurer), sink_(std::move(sink)) {}

  // The lines kept (without a sink: all of them).
  const std::string& Trace() const { return trace_; }
  // Hands what is left to the sink. False when the sink refused any of the bytes; after a
  // refusal nothing more is handed to it.
  bool Finish();

  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Polygon(std::span<const TPoint> points) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void TextOut(int x, int y, const std::string& text) override;

 private:
  void AppendPen();
  void AppendBrush();
  // Each number after a blank.
  void Numbers(std::initializer_list<int> numbers);
  // A line is complete: a long enough piece goes to the sink.
  void EndLine();
  void Flush();

  TByteSink sink_;
  bool failed_ = false;
  std::string trace_;
};

// A packed colour as the trace writes it.
std::string TraceColor(TColor color);

}  // namespace velmora::cli
