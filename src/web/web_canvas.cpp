#include "web/web_canvas.h"

#include <emscripten.h>

#include <algorithm>
#include <map>
#include <vector>

#include "model/encoding.h"

namespace velmora::web {
namespace {

bool fixed_metrics = false;

// The longest text whose width is kept.
constexpr size_t kLongestKept = 1024;

// The screen font of a diagram window, as the desktop's window measures in it.
constexpr const char* kScreenFont = "MS Sans Serif/13";
constexpr const char* kHighContrastScreenFont = "MS Sans Serif/18";

// What the browser measured, per font and text (Windows-1252 bytes).
struct TMeasured {
  std::unordered_map<std::string, int> Widths;
  int Height = -1;
};
std::map<std::string, TMeasured>& Measured() {
  static std::map<std::string, TMeasured> fonts;
  return fonts;
}

// The page's canvas back end (page/canvas_back_end.js).
EM_JS(void, vjs_move_to, (int target, int x, int y), { Velmora.canvas(target).moveTo(x, y); });
EM_JS(void, vjs_line_to, (int target, int x, int y, unsigned pen, int width, int dot),
      { Velmora.canvas(target).lineTo(x, y, pen, width, dot); });
EM_JS(void, vjs_rectangle,
      (int target, int x1, int y1, int x2, int y2, unsigned pen, int width, int dot, unsigned brush,
       int solid),
      { Velmora.canvas(target).rectangle(x1, y1, x2, y2, pen, width, dot, brush, solid); });
EM_JS(void, vjs_polygon,
      (int target, const int* points, int count, unsigned pen, int width, int dot, unsigned brush,
       int solid),
      {
        const xy = HEAP32.subarray(points >> 2, (points >> 2) + 2 * count);
        Velmora.canvas(target).polygon(Array.from(xy), pen, width, dot, brush, solid);
      });
EM_JS(void, vjs_ellipse,
      (int target, int x1, int y1, int x2, int y2, unsigned pen, int width, int dot, unsigned brush,
       int solid),
      { Velmora.canvas(target).ellipse(x1, y1, x2, y2, pen, width, dot, brush, solid); });
EM_JS(void, vjs_text_out,
      (int target, int x, int y, const char* text, int length, const char* font, unsigned colour,
       unsigned brush, int solid, int w, int h),
      {
        Velmora.canvas(target).textOut(x, y, UTF8ToString(text, length), UTF8ToString(font), colour,
                                       brush, solid, w, h);
      });
EM_JS(int, vjs_text_width, (const char* font, const char* text, int length),
      { return Velmora.measure(UTF8ToString(font), UTF8ToString(text, length)); });
EM_JS(int, vjs_text_height, (const char* font), { return Velmora.fontHeight(UTF8ToString(font)); });

int Dot(TPenStyle style) {
  return style == TPenStyle::Dot ? 1 : 0;
}
int Solid(TBrushStyle style) {
  return style == TBrushStyle::Solid ? 1 : 0;
}

}  // namespace

TWebCanvas::TWebCanvas(int target, bool highContrast) : target_(target) {
  UseScreenFont(highContrast);
}

void TWebCanvas::UseScreenFont(bool highContrast) {
  font_ = highContrast ? kHighContrastScreenFont : kScreenFont;
}

void TWebCanvas::SetFixedMetrics(bool fixed) {
  fixed_metrics = fixed;
}
bool TWebCanvas::FixedMetrics() {
  return fixed_metrics;
}

void TWebCanvas::SetFont(const std::string& name, int pointSize) {
  font_ = name + "/" + std::to_string((pointSize * 96 + 36) / 72);
}

void TWebCanvas::MoveTo(int x, int y) {
  if (target_ != kMeasureOnly) vjs_move_to(target_, x, y);
}

void TWebCanvas::LineTo(int x, int y) {
  if (target_ != kMeasureOnly) vjs_line_to(target_, x, y, PenColor, PenWidth, Dot(PenStyle));
}

void TWebCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (target_ == kMeasureOnly) return;
  vjs_rectangle(target_, x1, y1, x2, y2, PenColor, PenWidth, Dot(PenStyle), BrushColor,
                Solid(BrushStyle));
}

void TWebCanvas::Polygon(std::span<const TPoint> points) {
  if (target_ == kMeasureOnly) return;
  std::vector<int> xy;
  xy.reserve(points.size() * 2);
  for (const TPoint& p : points) {
    xy.push_back(p.X);
    xy.push_back(p.Y);
  }
  vjs_polygon(target_, xy.data(), static_cast<int>(points.size()), PenColor, PenWidth,
              Dot(PenStyle), BrushColor, Solid(BrushStyle));
}

void TWebCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  if (target_ == kMeasureOnly) return;
  vjs_ellipse(target_, x1, y1, x2, y2, PenColor, PenWidth, Dot(PenStyle), BrushColor,
              Solid(BrushStyle));
}

void TWebCanvas::TextOut(int x, int y, const std::string& text) {
  if (target_ == kMeasureOnly) return;
  const TSize extent = TextExtent(text);
  const std::string utf8 = Cp1252ToUtf8(text);
  vjs_text_out(target_, x, y, utf8.data(), static_cast<int>(utf8.size()), font_.c_str(), FontColor,
               BrushColor, Solid(BrushStyle), extent.W, extent.H);
}

TSize TWebCanvas::TextExtent(const std::string& text) {
  if (fixed_metrics) {
    const long long width = static_cast<long long>(text.size()) * 7;
    return {static_cast<int>(std::min<long long>(width, kMaxTextWidth)), 13};
  }
  TMeasured& measured = Measured()[font_];
  if (measured.Height < 0) measured.Height = vjs_text_height(font_.c_str());
  if (text.empty()) return {0, measured.Height};
  auto measure = [&] {
    const std::string utf8 = Cp1252ToUtf8(text);
    return std::min(vjs_text_width(font_.c_str(), utf8.data(), static_cast<int>(utf8.size())),
                    kMaxTextWidth);
  };
  // Long texts are rare and would cost their length again in the cache.
  if (text.size() > kLongestKept) return {measure(), measured.Height};
  auto [at, added] = measured.Widths.try_emplace(text, 0);
  if (added) at->second = measure();
  return {at->second, measured.Height};
}

const void* TWebCanvas::MetricsIdentity() const {
  // One token for each font the browser measures in, one for the fixed metrics.
  static char fixed;
  if (fixed_metrics) return &fixed;
  return &Measured()[font_];
}

}  // namespace velmora::web
