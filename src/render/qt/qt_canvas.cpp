#include "render/qt/qt_canvas.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/encoding.h"

namespace velmora {
namespace {

// The family to use for a font name: the name itself when installed, else the free font with
// the same metrics.
QString InstalledFamily(const std::string& name) {
  const QString family = QString::fromStdString(name);
  if (QFontDatabase::hasFamily(family)) return family;
  if (name == "MS Sans Serif") return QStringLiteral("Liberation Sans");
  if (name == "Times New Roman") return QStringLiteral("Liberation Serif");
  return family;
}

QFont MakeFont(const std::string& name, int pixelSize) {
  QFont font(InstalledFamily(name));
  font.setPixelSize(pixelSize);
  font.setKerning(false);  // widths add up as they are measured, piece by piece
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

}  // namespace

// Measuring is the hot part of sizing: every size asks for its texts again. A text is one byte a
// character and the font has no kerning, so its width is the sum of its characters' advances:
// each font keeps the advance of every byte, and a text of any kind measures in one pass over its
// bytes, without a cache that a document of many different texts would outgrow. Qt lays text out
// in 1/64 pixel, so the advances are kept in that unit as whole numbers: sums are exact, and the
// place of every character of a text is known without asking Qt to lay out the text before it.
struct TQtCanvas::TExtentCache {
  QFontMetrics Metrics;
  int Height;  // asked of every text: kept, since Qt's metrics lock a mutex for each question
  std::array<int32_t, 256> Advance64{};
  explicit TExtentCache(const QFont& font) : Metrics(font), Height(Metrics.height()) {
    const QFontMetricsF exact(font);
    for (int b = 0; b < 256; ++b) {
      const std::string byte(1, static_cast<char>(b));
      Advance64[b] = static_cast<int32_t>(
          std::llround(exact.horizontalAdvance(QString::fromStdString(Cp1252ToUtf8(byte))) * 64));
    }
  }

  // The sum of the advances of the bytes, in 1/64 pixel. Four sums side by side, since one
  // would wait for each addition before the next.
  int64_t Advances(const char* p, size_t n) const {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    int64_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
      s0 += Advance64[b[i]];
      s1 += Advance64[b[i + 1]];
      s2 += Advance64[b[i + 2]];
      s3 += Advance64[b[i + 3]];
    }
    for (; i < n; ++i) s0 += Advance64[b[i]];
    return s0 + s1 + s2 + s3;
  }

  // The places of a long text kept for later paintings: the left edge of every kPlaceStep-th
  // byte, and last the width of the whole text. Made in one pass when the text is first met.
  static constexpr size_t kPlaceStep = 4096;
  const std::vector<int64_t>& PlacesOf(TTextPlaces& kept, const std::string& text) const {
    TTextPlaces::TEntry& entry = kept.Entries[text.data()];
    if (entry.Size != text.size() || entry.Places.empty()) {
      entry.Size = text.size();
      entry.Places.clear();
      entry.Places.reserve(text.size() / kPlaceStep + 2);
      int64_t x64 = 0;
      for (size_t i = 0; i < text.size(); i += kPlaceStep) {
        entry.Places.push_back(x64);
        x64 += Advances(text.data() + i, std::min(kPlaceStep, text.size() - i));
      }
      entry.Places.push_back(x64);
    }
    return entry.Places;
  }

  // From byte `from` (at x64) on, the first byte whose right edge lies beyond limit64, with its
  // left edge in x64; the end of the text when there is none. With the text's places the search
  // starts at the last kept place before the limit; whole blocks are passed at once.
  size_t FirstReaching(std::string_view text, size_t from, int64_t& x64, int64_t limit64,
                       const std::vector<int64_t>* places) const {
    constexpr size_t kBlock = 256;
    size_t i = from;
    if (places && places->size() >= 2) {
      // The places of whole steps: all but the last entry (the width).
      const auto steps = places->begin() + static_cast<std::ptrdiff_t>(places->size() - 1);
      auto after = std::upper_bound(places->begin(), steps, limit64);
      const size_t k = static_cast<size_t>(after - places->begin());
      if (k > 0 && (k - 1) * kPlaceStep > i) {
        i = (k - 1) * kPlaceStep;
        x64 = (*places)[k - 1];
      }
    }
    while (text.size() - i >= kBlock) {
      const int64_t w = Advances(text.data() + i, kBlock);
      if (x64 + w > limit64) break;
      x64 += w;
      i += kBlock;
    }
    for (; i < text.size(); ++i) {
      const int32_t a = Advance64[static_cast<unsigned char>(text[i])];
      if (x64 + a > limit64) break;
      x64 += a;
    }
    return i;
  }
};

QFont ScreenFont() {
  return MakeFont("MS Sans Serif", 13);
}

QFont FontFor(const std::string& name, int pointSize) {
  return MakeFont(name, (pointSize * 96 + 36) / 72);
}

QColor ToQColor(TColor color) {
  if (color == clWindow) {
    return qGuiApp ? QGuiApplication::palette().color(QPalette::Base) : QColor(Qt::white);
  }
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TQtCanvas::TQtCanvas(QPainter* painter, const QFont& font) : painter_(painter) {
  UseFont(font);
}

void TQtCanvas::UseFont(const QFont& font) {
  // Never taken down: font metrics must not outlive the application at the program's end.
  static auto* caches = new std::map<QString, std::unique_ptr<TExtentCache>>;
  font_ = font;
  std::unique_ptr<TExtentCache>& cache = (*caches)[font.key()];
  if (!cache) cache = std::make_unique<TExtentCache>(font);
  extents_ = cache.get();
  ascent_ = extents_->Metrics.ascent();
}

void TQtCanvas::SetFont(const std::string& name, int pointSize) {
  UseFont(FontFor(name, pointSize));
}

void TQtCanvas::UsePen() {
  QPen pen(ToQColor(PenColor));
  pen.setWidth(PenWidth);
  pen.setStyle(PenStyle == TPenStyle::Dot ? Qt::DotLine : Qt::SolidLine);
  pen.setCapStyle(Qt::FlatCap);  // a line leaves out its end point
  pen.setJoinStyle(Qt::MiterJoin);
  painter_->setPen(pen);
}

void TQtCanvas::UseBrush() {
  if (BrushStyle == TBrushStyle::Clear) {
    painter_->setBrush(Qt::NoBrush);
  } else {
    painter_->setBrush(ToQColor(BrushColor));
  }
}

bool TQtCanvas::PaintsPixels() const {
  const int type = painter_->device() ? painter_->device()->devType() : 0;
  if (type != QInternal::Image && type != QInternal::Pixmap && type != QInternal::Widget) {
    return false;
  }
  const QTransform& t = painter_->worldTransform();
  return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) &&
         t.dy() == std::floor(t.dy());
}

void TQtCanvas::PaintLine(TPoint a, TPoint b) {
  if (a == b) return;
  const QColor colour = ToQColor(PenColor);
  const bool dotted = PenStyle == TPenStyle::Dot;
  const int dx = b.X - a.X;
  const int dy = b.Y - a.Y;
  if (!dotted && (dx == 0 || dy == 0)) {
    // A straight run, as wide as the pen across its direction, its end left out.
    const int across = PenWidth > 1 ? PenWidth : 1;
    const int from = across / 2;
    if (dy == 0) {
      const int left = dx > 0 ? a.X : b.X + 1;
      painter_->fillRect(QRect(left, a.Y - from, std::abs(dx), across), colour);
    } else {
      const int top = dy > 0 ? a.Y : b.Y + 1;
      painter_->fillRect(QRect(a.X - from, top, across, std::abs(dy)), colour);
    }
    return;
  }
  if (PenWidth > 1) {
    UsePen();
    painter_->drawLine(QPoint(a.X, a.Y), QPoint(b.X, b.Y));
    return;
  }
  // Only the pixels on the device are set (a frame may run far beyond the window); the dots
  // keep their places all the same.
  const QTransform& t = painter_->worldTransform();
  const QPaintDevice* device = painter_->device();
  const int clipLeft = -static_cast<int>(t.dx());
  const int clipTop = -static_cast<int>(t.dy());
  const int clipRight = clipLeft + device->width();
  const int clipBottom = clipTop + device->height();
  const int steps = std::max(std::abs(dx), std::abs(dy));
  QPolygon pixels;
  if (dx == 0 || dy == 0) {
    const int sx = dx > 0 ? 1 : dx < 0 ? -1 : 0;
    const int sy = dy > 0 ? 1 : dy < 0 ? -1 : 0;
    // The steps i whose pixel a + i * s lies within [low, high) along the line's direction.
    auto range = [&](int start, int step, int low, int high, int& from, int& to) {
      if (step == 0) {
        if (start < low || start >= high) to = from;  // the whole line lies beside the device
        return;
      }
      const int first = step > 0 ? low - start : start - (high - 1);
      const int last = step > 0 ? high - 1 - start : start - low;
      from = std::max(from, first);
      to = std::min(to, last + 1);
    };
    int from = 0, to = steps;
    range(a.X, sx, clipLeft, clipRight, from, to);
    range(a.Y, sy, clipTop, clipBottom, from, to);
    for (int i = (from + ((dotPhase_ + from) % 2 != 0 ? 1 : 0)); i < to; i += 2) {
      pixels << QPoint(a.X + i * sx, a.Y + i * sy);
    }
    dotPhase_ += steps;
  } else {
    // Bresenham from a towards b; a dotted pen paints every other pixel.
    const int sx = dx > 0 ? 1 : -1;
    const int sy = dy > 0 ? 1 : -1;
    const int ax = std::abs(dx);
    const int ay = std::abs(dy);
    int x = a.X;
    int y = a.Y;
    int error = ax - ay;
    while (x != b.X || y != b.Y) {
      if (!dotted || dotPhase_ % 2 == 0) pixels << QPoint(x, y);
      ++dotPhase_;
      const int e2 = 2 * error;
      if (e2 > -ay) {
        error -= ay;
        x += sx;
      }
      if (e2 < ax) {
        error += ax;
        y += sy;
      }
    }
  }
  QPen pen(colour);
  pen.setWidth(1);
  painter_->setPen(pen);
  painter_->drawPoints(pixels);
}

void TQtCanvas::MoveTo(int x, int y) {
  current_ = {x, y};
  dotPhase_ = 0;
}

void TQtCanvas::LineTo(int x, int y) {
  if (painter_ && (x != current_.X || y != current_.Y)) {
    painter_->setRenderHint(QPainter::Antialiasing, false);
    if (PaintsPixels()) {
      PaintLine(current_, {x, y});
    } else {
      UsePen();
      painter_->drawLine(QPoint(current_.X, current_.Y), QPoint(x, y));
    }
  }
  current_ = {x, y};
}

void TQtCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (!painter_ || x2 <= x1 || y2 <= y1) return;
  painter_->setRenderHint(QPainter::Antialiasing, false);
  if (BrushStyle == TBrushStyle::Solid) {
    painter_->fillRect(QRect(x1, y1, x2 - x1, y2 - y1), ToQColor(BrushColor));
  }
  UsePen();
  painter_->setBrush(Qt::NoBrush);
  // The outline runs through the outermost columns and rows, x2 - 1 and y2 - 1 included.
  painter_->drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void TQtCanvas::Polygon(std::span<const TPoint> points) {
  if (!painter_ || points.empty()) return;
  std::vector<QPoint> q;
  q.reserve(points.size());
  for (const TPoint& p : points) q.emplace_back(p.X, p.Y);
  painter_->setRenderHint(QPainter::Antialiasing, false);
  if (!PaintsPixels()) {
    UsePen();
    UseBrush();
    painter_->drawPolygon(q.data(), static_cast<int>(q.size()));
    return;
  }
  // The inside, then the outline through every point, closed.
  if (BrushStyle == TBrushStyle::Solid) {
    painter_->setPen(Qt::NoPen);
    UseBrush();
    painter_->drawPolygon(q.data(), static_cast<int>(q.size()));
  }
  dotPhase_ = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    PaintLine(points[i], points[(i + 1) % points.size()]);
  }
  if (points.size() == 1 ||
      std::all_of(points.begin(), points.end(), [&](const TPoint& p) { return p == points[0]; })) {
    PaintLine(points[0], {points[0].X, points[0].Y + 1});  // a figure of one point is a dot
  }
}

void TQtCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  if (!painter_ || x2 <= x1 || y2 <= y1) return;
  painter_->setRenderHint(QPainter::Antialiasing, false);
  UsePen();
  UseBrush();
  // Outline and inside within columns x1..x2 - 1 and rows y1..y2 - 1.
  painter_->drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void TQtCanvas::TextOut(int x, int y, const std::string& text) {
  if (!painter_) return;
  if (text.size() >= kLongText) {
    TextOutSeen(x, y, text);
    return;
  }
  const TSize extent = TextExtent(text);
  if (BrushStyle == TBrushStyle::Solid && extent.W > 0) {
    painter_->fillRect(QRect(x, y, extent.W, extent.H), ToQColor(BrushColor));
  }
  painter_->setPen(ToQColor(FontColor));
  painter_->setFont(font_);
  painter_->drawText(QPoint(x, y + ascent_), QString::fromStdString(Cp1252ToUtf8(text)));
}

QRectF TQtCanvas::SeenArea() const {
  // The device, in the coordinates drawn with; within it the visible area and the clip.
  QRectF area;
  if (const QPaintDevice* device = painter_->device()) {
    area = painter_->worldTransform().inverted().mapRect(
        QRectF(0, 0, device->width(), device->height()));
  }
  if (visible_) {
    area &= QRectF(visible_->Left, visible_->Top, visible_->Right - visible_->Left,
                   visible_->Bottom - visible_->Top);
  }
  if (painter_->hasClipping()) area &= painter_->clipBoundingRect();
  return area;
}

// A long text (a whole file pasted into one statement) is laid out by Qt only where it can be
// seen: laying out millions of characters for every painting would take seconds. The bytes in
// sight are found from the advances, and painted where the whole text puts them; a few on either
// side are added for glyphs that reach beyond their advance. Its cell is filled as far as it is
// seen.
TQtCanvas::TTextPart TQtCanvas::PartReaching(int x, const std::string& text, double left,
                                             double right) const {
  constexpr size_t kReach = 2;
  const std::vector<int64_t>* places =
      KeptTextPlaces ? &extents_->PlacesOf(*KeptTextPlaces, text) : nullptr;
  TTextPart part;
  part.First = extents_->FirstReaching(text, 0, part.Left64,
                                       static_cast<int64_t>(std::floor((left - x) * 64)), places);
  for (size_t k = 0; k < kReach && part.First > 0; ++k) {
    part.Left64 -= extents_->Advance64[static_cast<unsigned char>(text[--part.First])];
  }
  part.Right64 = part.Left64;
  part.Last = extents_->FirstReaching(text, part.First, part.Right64,
                                      static_cast<int64_t>(std::ceil((right - x) * 64)), places);
  for (size_t k = 0; k < kReach && part.Last < text.size(); ++k) {
    part.Right64 += extents_->Advance64[static_cast<unsigned char>(text[part.Last++])];
  }
  return part;
}

void TQtCanvas::TextOutSeen(int x, int y, const std::string& text) {
  const int height = extents_->Height;
  const QRectF seen = SeenArea();
  if (seen.isEmpty() || y + height <= seen.top() || y >= seen.bottom()) return;
  const TTextPart part = PartReaching(x, text, seen.left(), seen.right());
  if (part.Last == part.First) return;
  const int left = x + static_cast<int>(part.Left64 / 64);           // Left64 >= 0: rounded down
  const int right = x + static_cast<int>((part.Right64 + 63) / 64);  // up, as TextExtent does
  if (BrushStyle == TBrushStyle::Solid && right > left) {
    painter_->fillRect(QRect(left, y, right - left, height), ToQColor(BrushColor));
  }
  painter_->setPen(ToQColor(FontColor));
  painter_->setFont(font_);
  const std::string bytes = text.substr(part.First, part.Last - part.First);
  painter_->drawText(QPointF(x + static_cast<qreal>(part.Left64) / 64, y + ascent_),
                     QString::fromStdString(Cp1252ToUtf8(bytes)));
}

TSize TQtCanvas::TextExtent(const std::string& text) {
  // A long text is measured once: the pass that measures it keeps its places for the paintings.
  const int64_t width64 = text.size() >= kLongText && KeptTextPlaces
                              ? extents_->PlacesOf(*KeptTextPlaces, text).back()
                              : extents_->Advances(text.data(), text.size());
  // Rounded up, so that a text never reaches beyond the box measured for it; wider than any
  // surface can be, it stops at a width that sums of widths cannot overflow.
  const int64_t width = std::min<int64_t>((width64 + 63) / 64, kMaxTextWidth);
  return {static_cast<int>(width), extents_->Height};
}

}  // namespace velmora
