#include "render/svg_canvas.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "model/encoding.h"

namespace velmora {
namespace {

// Bytes gathered before they go to the sink.
constexpr size_t kFlushSize = 1 << 16;

// twice / 2 written exactly: a whole number or one with ".5".
std::string Half(long long twice) {
  const bool negative = twice < 0;
  const unsigned long long magnitude = negative ? -static_cast<unsigned long long>(twice) : twice;
  std::string s = negative ? "-" : "";
  s += std::to_string(magnitude / 2);
  if (magnitude % 2 != 0) s += ".5";
  return s;
}

std::string Num(long long v) {
  return std::to_string(v);
}

// Text content and attribute values: the markup characters escaped, control bytes (which XML
// does not allow) shown as the replacement character.
std::string Escaped(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (const char c : utf8) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += "\xEF\xBF\xBD";
        } else {
          out += c;
        }
    }
  }
  return out;
}

}  // namespace

std::string SvgColor(TColor color) {
  if (color == clWindow) return "#ffffff";
  char s[8];
  std::snprintf(s, sizeof s, "#%02x%02x%02x", color & 0xFF, (color >> 8) & 0xFF,
                (color >> 16) & 0xFF);
  return s;
}

TSvgCanvas::TSvgCanvas(TCanvas& measurer, TFont font, TByteSink sink)
    : measurer_(measurer), font_(std::move(font)), sink_(std::move(sink)) {}

void TSvgCanvas::Put(std::string_view text) {
  buffer_ += text;
  if (buffer_.size() >= kFlushSize) Flush();
}

void TSvgCanvas::Flush() {
  if (!buffer_.empty() && !failed_ && !sink_(buffer_)) failed_ = true;
  buffer_.clear();
}

void TSvgCanvas::Begin(long long width, long long height, TSize viewBox, bool transparent) {
  documentFont_ = font_;
  Put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
      "version=\"1.1\" width=\"" +
      Num(width) + "\" height=\"" + Num(height) + "\" viewBox=\"0 0 " + Num(viewBox.W) + " " +
      Num(viewBox.H) + "\">\n");
  Put("<g font-family=\"" + Escaped(font_.Family) + "\" font-size=\"" + Num(font_.PixelSize) +
      "px\" xml:space=\"preserve\" stroke-linejoin=\"miter\" stroke-miterlimit=\"10\">\n");
  if (!transparent) {
    Put("<rect width=\"" + Num(viewBox.W) + "\" height=\"" + Num(viewBox.H) +
        "\" fill=\"#ffffff\"/>\n");
  }
}

bool TSvgCanvas::Finish() {
  Put("</g>\n</svg>\n");
  Flush();
  return !failed_;
}

std::string TSvgCanvas::Stroke() const {
  std::string s = " stroke=\"" + SvgColor(PenColor) + "\"";
  if (PenWidth != 1) s += " stroke-width=\"" + Num(std::max(PenWidth, 1)) + "\"";
  if (PenStyle == TPenStyle::Dot) s += " stroke-dasharray=\"1\"";
  return s;
}

std::string TSvgCanvas::Fill() const {
  return BrushStyle == TBrushStyle::Solid ? " fill=\"" + SvgColor(BrushColor) + "\""
                                          : std::string(" fill=\"none\"");
}

void TSvgCanvas::SetFont(const std::string& name, int pointSize) {
  measurer_.SetFont(name, pointSize);
  font_.Family = name;
  font_.PixelSize = (pointSize * 96 + 36) / 72;
  font_.Ascent = font_.PixelSize * 905 / 1000;  // the ascent of common text faces
}

void TSvgCanvas::MoveTo(int x, int y) {
  current_ = {x, y};
}

void TSvgCanvas::LineTo(int x, int y) {
  const TPoint a = current_;
  const TPoint b{x, y};
  current_ = b;
  if (a == b) return;
  const long long dx = b.X - a.X;
  const long long dy = b.Y - a.Y;
  // In halves of a pixel: a run along an axis starts at its first pixel's edge (the far edge
  // when it runs left or up) and lies across the middle of its pixels; a slope runs from the
  // middle of its first pixel to the middle of its end pixel.
  const int width = std::max(PenWidth, 1);
  const long long across = width % 2 != 0 ? 1 : 0;
  long long x1 = 2LL * a.X, y1 = 2LL * a.Y, x2 = 2LL * b.X, y2 = 2LL * b.Y;
  if (dy == 0) {
    const long long along = dx < 0 ? 2 : 0;
    x1 += along;
    x2 += along;
    y1 += across;
    y2 += across;
  } else if (dx == 0) {
    const long long along = dy < 0 ? 2 : 0;
    y1 += along;
    y2 += along;
    x1 += across;
    x2 += across;
  } else {
    x1 += 1;
    y1 += 1;
    x2 += 1;
    y2 += 1;
  }
  Put("<line x1=\"" + Half(x1) + "\" y1=\"" + Half(y1) + "\" x2=\"" + Half(x2) + "\" y2=\"" +
      Half(y2) + "\"" + Stroke() + "/>\n");
}

void TSvgCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (x2 <= x1 || y2 <= y1) return;
  const long long w = static_cast<long long>(x2) - x1;
  const long long h = static_cast<long long>(y2) - y1;
  if (w < 2 || h < 2) {
    // No inside: the outline covers all of it.
    Put("<rect x=\"" + Num(x1) + "\" y=\"" + Num(y1) + "\" width=\"" + Num(w) + "\" height=\"" +
        Num(h) + "\" fill=\"" + SvgColor(PenColor) + "\"/>\n");
    return;
  }
  // The outline through the middle of the outermost columns and rows; the fill reaches it.
  Put("<rect x=\"" + Half(2LL * x1 + 1) + "\" y=\"" + Half(2LL * y1 + 1) + "\" width=\"" +
      Num(w - 1) + "\" height=\"" + Num(h - 1) + "\"" + Fill() + Stroke() + "/>\n");
}

void TSvgCanvas::Polygon(std::span<const TPoint> points) {
  if (points.empty()) return;
  std::string list;
  for (const TPoint& p : points) {
    if (!list.empty()) list += ' ';
    list += Half(2LL * p.X + 1) + "," + Half(2LL * p.Y + 1);
  }
  if (std::all_of(points.begin(), points.end(), [&](const TPoint& p) { return p == points[0]; })) {
    // A figure of one point is a dot.
    Put("<rect x=\"" + Num(points[0].X) + "\" y=\"" + Num(points[0].Y) +
        "\" width=\"1\" height=\"1\" fill=\"" + SvgColor(PenColor) + "\"/>\n");
    return;
  }
  Put("<polygon points=\"" + list + "\"" + Fill() + Stroke() + "/>\n");
}

void TSvgCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  if (x2 <= x1 || y2 <= y1) return;
  Put("<ellipse cx=\"" + Half(static_cast<long long>(x1) + x2) + "\" cy=\"" +
      Half(static_cast<long long>(y1) + y2) + "\" rx=\"" +
      Half(static_cast<long long>(x2) - x1 - 1) + "\" ry=\"" +
      Half(static_cast<long long>(y2) - y1 - 1) + "\"" + Fill() + Stroke() + "/>\n");
}

void TSvgCanvas::TextOut(int x, int y, const std::string& text) {
  const TSize extent = TextExtent(text);
  if (BrushStyle == TBrushStyle::Solid && extent.W > 0) {
    Put("<rect x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(extent.W) +
        "\" height=\"" + Num(extent.H) + "\" fill=\"" + SvgColor(BrushColor) + "\"/>\n");
  }
  if (text.empty()) return;
  std::string font;
  if (font_.Family != documentFont_.Family || font_.PixelSize != documentFont_.PixelSize) {
    font = " font-family=\"" + Escaped(font_.Family) + "\" font-size=\"" + Num(font_.PixelSize) +
           "px\"";
  }
  Put("<text x=\"" + Num(x) + "\" y=\"" + Num(static_cast<long long>(y) + font_.Ascent) +
      "\" fill=\"" + SvgColor(FontColor) + "\"" + font + ">" + Escaped(Cp1252ToUtf8(text)) +
      "</text>\n");
}

}  // namespace velmora
