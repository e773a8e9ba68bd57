#include "render/qt/qt_canvas.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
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
// bytes, without a cache that a document of many different texts would outgrow.
struct TQtCanvas::TExtentCache {
  QFontMetrics Metrics;
  int Height;  // asked of every text: kept, since Qt's metrics lock a mutex for each question
  std::array<qreal, 256> Advance{};
  explicit TExtentCache(const QFont& font) : Metrics(font), Height(Metrics.height()) {
    const QFontMetricsF exact(font);
    for (int b = 0; b < 256; ++b) {
      const std::string byte(1, static_cast<char>(b));
      Advance[b] = exact.horizontalAdvance(QString::fromStdString(Cp1252ToUtf8(byte)));
    }
  }
};

QFont ScreenFont() { return MakeFont("MS Sans Serif", 13); }

QFont FontFor(const std::string& name, int pointSize) {
  return MakeFont(name, (pointSize * 96 + 36) / 72);
}

QColor ToQColor(TColor color) {
  if (color == clWindow) {
    return qGuiApp ? QGuiApplication::palette().color(QPalette::Base) : QColor(Qt::white);
  }
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TQtCanvas::TQtCanvas(QPainter* painter, const QFont& font) : painter_(painter) { UseFont(font); }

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
  if (points.size() == 1 || std::all_of(points.begin(), points.end(),
                                        [&](const TPoint& p) { return p == points[0]; })) {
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
  const TSize extent = TextExtent(text);
  if (BrushStyle == TBrushStyle::Solid && extent.W > 0) {
    painter_->fillRect(QRect(x, y, extent.W, extent.H), ToQColor(BrushColor));
  }
  painter_->setPen(ToQColor(FontColor));
  painter_->setFont(font_);
  painter_->drawText(QPoint(x, y + ascent_), QString::fromStdString(Cp1252ToUtf8(text)));
}

TSize TQtCanvas::TextExtent(const std::string& text) {
  qreal width = 0;
  for (const char c : text) width += extents_->Advance[static_cast<unsigned char>(c)];
  // Rounded up, so that a text never reaches beyond the box measured for it.
  return {static_cast<int>(std::ceil(width - 1e-6)), extents_->Height};
}

}  // namespace velmora
