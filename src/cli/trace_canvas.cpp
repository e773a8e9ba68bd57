#include "cli/trace_canvas.h"

#include <cstdio>

#include "cli/display_text.h"

namespace velmora::cli {
namespace {

// What is gathered before it goes to the sink.
constexpr size_t kFlushSize = 1 << 16;

}  // namespace

std::string TraceColor(TColor color) {
  if (color == clWindow) return "window";
  char buffer[9];
  std::snprintf(buffer, sizeof buffer, "%08X", static_cast<unsigned>(color));
  return buffer;
}

void TTraceCanvas::EndLine() {
  trace_ += '\n';
  if (sink_ && trace_.size() >= kFlushSize) Flush();
}

void TTraceCanvas::Flush() {
  if (!trace_.empty() && !failed_ && !sink_(trace_)) failed_ = true;
  trace_.clear();
}

bool TTraceCanvas::Finish() {
  if (sink_) Flush();
  return !failed_;
}

void TTraceCanvas::AppendPen() {
  trace_ += " pen=";
  trace_ += TraceColor(PenColor);
  trace_ += '/';
  trace_ += std::to_string(PenWidth);
  trace_ += PenStyle == TPenStyle::Dot ? "/dot" : "/solid";
}

void TTraceCanvas::AppendBrush() {
  trace_ += " brush=";
  trace_ += BrushStyle == TBrushStyle::Clear ? std::string("clear") : TraceColor(BrushColor);
}

void TTraceCanvas::Numbers(std::initializer_list<int> numbers) {
  for (const int n : numbers) {
    trace_ += ' ';
    trace_ += std::to_string(n);
  }
}

void TTraceCanvas::MoveTo(int x, int y) {
  trace_ += "MoveTo";
  Numbers({x, y});
  EndLine();
}

void TTraceCanvas::LineTo(int x, int y) {
  trace_ += "LineTo";
  Numbers({x, y});
  AppendPen();
  EndLine();
}

void TTraceCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  trace_ += "Rectangle";
  Numbers({x1, y1, x2, y2});
  AppendPen();
  AppendBrush();
  EndLine();
}

void TTraceCanvas::Polygon(std::span<const TPoint> points) {
  trace_ += "Polygon";
  for (const TPoint& p : points) Numbers({p.X, p.Y});
  AppendPen();
  AppendBrush();
  EndLine();
}

void TTraceCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  trace_ += "Ellipse";
  Numbers({x1, y1, x2, y2});
  AppendPen();
  AppendBrush();
  EndLine();
}

void TTraceCanvas::TextOut(int x, int y, const std::string& text) {
  trace_ += "TextOut";
  Numbers({x, y});
  trace_ += " \"";
  trace_ += EscapedForDisplay(text, true);
  trace_ += "\" font=";
  trace_ += TraceColor(FontColor);
  AppendBrush();
  EndLine();
}

}  // namespace velmora::cli
