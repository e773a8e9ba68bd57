#include "render/qt/smooth_canvas.h"

#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "model/encoding.h"

namespace velmora {
namespace {

// How far beyond the visible area drawing still reaches before it is cut: far enough that
// nothing cut can show (arrow heads, wide pens, antialiased edges), near enough that the painter's
// coordinates stay small.
constexpr double kReachMargin = 1024;

// The part of the segment from a to b inside r, as parameters 0 <= t0 <= t1 <= 1 along it
// (Liang-Barsky); empty when it misses r.
std::optional<std::pair<double, double>> ClipSegment(QPointF a, QPointF b, const QRectF& r) {
  double t0 = 0;
  double t1 = 1;
  const double dx = b.x() - a.x();
  const double dy = b.y() - a.y();
  auto edge = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double t = q / p;
    if (p < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
    return true;
  };
  if (!edge(-dx, a.x() - r.left()) || !edge(dx, r.right() - a.x()) || !edge(-dy, a.y() - r.top()) ||
      !edge(dy, r.bottom() - a.y())) {
    return std::nullopt;
  }
  return std::make_pair(t0, t1);
}

// The polygon cut to r (Sutherland-Hodgman): what lies inside r is filled alike.
QPolygonF ClipPolygon(const QPolygonF& polygon, const QRectF& r) {
  QPolygonF out = polygon;
  enum Side { Left, Right, Top, Bottom };
  for (const Side side : {Left, Right, Top, Bottom}) {
    auto inside = [&](const QPointF& p) {
      switch (side) {
        case Left:
          return p.x() >= r.left();
        case Right:
          return p.x() <= r.right();
        case Top:
          return p.y() >= r.top();
        case Bottom:
          return p.y() <= r.bottom();
      }
      return true;
    };
    auto crossing = [&](const QPointF& p, const QPointF& q) {
      double t = 0;
      switch (side) {
        case Left:
          t = (r.left() - p.x()) / (q.x() - p.x());
          break;
        case Right:
          t = (r.right() - p.x()) / (q.x() - p.x());
          break;
        case Top:
          t = (r.top() - p.y()) / (q.y() - p.y());
          break;
        case Bottom:
          t = (r.bottom() - p.y()) / (q.y() - p.y());
          break;
      }
      return p + (q - p) * t;
    };
    const QPolygonF in = out;
    out.clear();
    for (int i = 0; i < in.size(); ++i) {
      const QPointF& p = in[i];
      const QPointF& q = in[(i + 1) % in.size()];
      if (inside(q)) {
        if (!inside(p)) out << crossing(p, q);
        out << q;
      } else if (inside(p)) {
        out << crossing(p, q);
      }
    }
    if (out.isEmpty()) break;
  }
  return out;
}

bool Within(const QRectF& r, QPointF p) {
  return r.left() <= p.x() && p.x() <= r.right() && r.top() <= p.y() && p.y() <= r.bottom();
}

}  // namespace

TSmoothCanvas::TSmoothCanvas(QPainter* painter, const QFont& font)
    : painter_(painter), measurer_(nullptr, font) {
  UseFont(font);
  painter_->setRenderHint(QPainter::Antialiasing, true);
  painter_->setRenderHint(QPainter::TextAntialiasing, true);
}

void TSmoothCanvas::UseFont(const QFont& font) {
  font_ = font;
  // The same metrics as the measuring font (only the look of the letters changes).
  font_.setStyleStrategy(QFont::PreferAntialias);
  ascent_ = measurer_.Ascent();
}

void TSmoothCanvas::SetFont(const std::string& name, int pointSize) {
  measurer_.SetFont(name, pointSize);
  UseFont(measurer_.Font());
}

std::optional<QRectF> TSmoothCanvas::Reach() const {
  if (!visible_) return std::nullopt;
  const TRect& v = *visible_;
  return QRectF(QPointF(v.Left - kReachMargin, v.Top - kReachMargin),
                QPointF(v.Right + kReachMargin, v.Bottom + kReachMargin));
}

bool TSmoothCanvas::PaintsPixels() const {
  const int type = painter_->device() ? painter_->device()->devType() : 0;
  return type == QInternal::Image || type == QInternal::Pixmap || type == QInternal::Widget;
}

void TSmoothCanvas::FillPixels(const QRectF& r, const QColor& colour) {
  QRectF shown = r;
  if (const std::optional<QRectF> reach = Reach()) shown = shown.intersected(*reach);
  if (shown.isEmpty()) return;
  const QTransform device = painter_->deviceTransform();
  if (snap_ && device.type() <= QTransform::TxScale) {
    // Edges on device pixels: rounded in device coordinates and mapped back exactly (a scale and
    // a move), so that the antialiased fill covers whole pixels.
    const QRectF d = device.mapRect(shown);
    double left = std::round(d.left());
    double top = std::round(d.top());
    double right = std::round(d.right());
    double bottom = std::round(d.bottom());
    if (right <= left) right = left + 1;
    if (bottom <= top) bottom = top + 1;
    shown = device.inverted().mapRect(QRectF(QPointF(left, top), QPointF(right, bottom)));
  }
  FillRect(shown, colour);
}

QImage* TSmoothCanvas::DirectImage(const QColor& colour) const {
  // What the painter would do, done directly: a painting into an image in strips has most of its
  // lines as long upright runs and dotted frames, which the painter fills one row or one dot at
  // a time through its whole pipeline. Only where the result is the same to the bit: an opaque
  // colour on a plain image, nothing cut or blended.
  if (colour.alpha() != 255 || painter_->hasClipping() || painter_->opacity() != 1.0 ||
      painter_->compositionMode() != QPainter::CompositionMode_SourceOver) {
    return nullptr;
  }
  QPaintDevice* target = painter_->device();
  if (!target || target->devType() != QInternal::Image) return nullptr;
  QImage* image = static_cast<QImage*>(target);
  const QImage::Format format = image->format();
  if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied &&
       format != QImage::Format_ARGB32) ||
      !image->isDetached()) {
    return nullptr;
  }
  if (painter_->deviceTransform().type() > QTransform::TxScale) return nullptr;
  return image;
}

bool TSmoothCanvas::FillDirect(QImage& image, const QTransform& device, const QRectF& r,
                               QRgb pixel) {
  const QRectF d = device.mapRect(r);
  // Only whole device pixels: a pixel partly covered is the painter's to blend.
  constexpr double kWhole = 1e-6;
  const double edges[] = {d.left(), d.top(), d.right(), d.bottom()};
  for (const double e : edges) {
    if (std::abs(e - std::round(e)) > kWhole) return false;
  }
  // Cut to the image before leaving floating point: a figure may reach far beyond it.
  auto within = [](double v, int size) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0, static_cast<double>(size))));
  };
  const int left = within(d.left(), image.width());
  const int top = within(d.top(), image.height());
  const int right = within(d.right(), image.width());
  const int bottom = within(d.bottom(), image.height());
  if (left >= right || top >= bottom) return true;
  const qsizetype stride = image.bytesPerLine();
  uchar* row = image.bits() + static_cast<qsizetype>(top) * stride;
  for (int y = top; y < bottom; ++y, row += stride) {
    QRgb* p = reinterpret_cast<QRgb*>(row);
    std::fill(p + left, p + right, pixel);
  }
  return true;
}

void TSmoothCanvas::FillRect(const QRectF& r, const QColor& colour) {
  if (QImage* image = DirectImage(colour)) {
    // Opaque: the same pixel premultiplied or not.
    if (FillDirect(*image, painter_->deviceTransform(), r, colour.rgba())) return;
  }
  painter_->fillRect(r, colour);
}

void TSmoothCanvas::PaintLine(TPoint a, TPoint b, int phase) {
  if (a == b) return;
  const QColor colour = Colour(PenColor);
  const int width = std::max(PenWidth, 1);
  const bool dotted = PenStyle == TPenStyle::Dot;
  const int dx = b.X - a.X;
  const int dy = b.Y - a.Y;
  const std::optional<QRectF> reach = Reach();
  if (!dotted && (dx == 0 || dy == 0)) {
    // A straight run, as wide as the pen across its direction, its end left out: whole pixels.
    const int from = width / 2;
    if (dy == 0) {
      const int left = dx > 0 ? a.X : b.X + 1;
      FillPixels(QRectF(left, a.Y - from, std::abs(dx), width), colour);
    } else {
      const int top = dy > 0 ? a.Y : b.Y + 1;
      FillPixels(QRectF(a.X - from, top, width, std::abs(dy)), colour);
    }
    return;
  }

  QPen pen(colour);
  pen.setWidthF(width);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  // Across the line the pen is centred on the pixels' middle (an odd width covers whole pixels).
  const double across = width % 2 != 0 ? 0.5 : 0.0;
  QPointF start, end;
  double cutAway = 0;  // the length left out before the start, for the dots' places
  if (dx == 0 || dy == 0) {
    // Along the line from the pixel edge where the run starts: a dot of one pixel is one pixel.
    const int sx = dx > 0 ? 1 : dx < 0 ? -1 : 0;
    const int sy = dy > 0 ? 1 : dy < 0 ? -1 : 0;
    const int steps = std::max(std::abs(dx), std::abs(dy));
    int first = 0;
    int last = steps;  // the pixels first..last-1 are painted
    // Narrows first..last to the steps whose pixel lies within [low, high) across both axes.
    auto range = [&](int origin, int step, double low, double high) {
      if (step == 0) {
        if (origin < low || origin >= high) last = first;
        return;
      }
      // Pixel origin + i * step lies in [low, high).
      const double lo = step > 0 ? std::ceil(low - origin) : std::floor(origin - high) + 1;
      const double hi = step > 0 ? std::ceil(high - origin) : std::floor(origin - low) + 1;
      first = static_cast<int>(std::max<double>(first, lo));
      last = static_cast<int>(std::min<double>(last, hi));
    };
    if (reach) {
      range(a.X, sx, reach->left(), reach->right());
      range(a.Y, sy, reach->top(), reach->bottom());
      if (first >= last) return;
    }
    if (dotted && PaintsPixels()) {
      // Qt's dashes lose their places when a line reaches beyond the image: on an image the
      // dots are set one by one, within what is seen.
      if (visible_) {
        range(a.X, sx, visible_->Left - 1, visible_->Right + 1);
        range(a.Y, sy, visible_->Top - 1, visible_->Bottom + 1);
      }
      const int from = width / 2;
      QImage* image = DirectImage(colour);
      const QTransform device = painter_->deviceTransform();
      for (int i = first + ((phase + first) % 2 != 0 ? 1 : 0); i < last; i += 2) {
        const int x = a.X + i * sx;
        const int y = a.Y + i * sy;
        const QRectF dot = sy == 0 ? QRectF(x, y - from, 1, width) : QRectF(x - from, y, width, 1);
        if (!image || !FillDirect(*image, device, dot, colour.rgba())) {
          painter_->fillRect(dot, colour);
        }
      }
      return;
    }
    cutAway = first;
    // A run leftwards or upwards starts at the far edge of its first pixel.
    const double ox = sx < 0 ? 1 : sx == 0 ? across : 0;
    const double oy = sy < 0 ? 1 : sy == 0 ? across : 0;
    start = QPointF(a.X + first * sx + ox, a.Y + first * sy + oy);
    end = QPointF(a.X + last * sx + ox, a.Y + last * sy + oy);
  } else {
    // A slope runs from the middle of its first pixel to the middle of its end pixel.
    start = QPointF(a.X + 0.5, a.Y + 0.5);
    end = QPointF(b.X + 0.5, b.Y + 0.5);
    if (reach && !(Within(*reach, start) && Within(*reach, end))) {
      const auto part = ClipSegment(start, end, *reach);
      if (!part) return;
      const QPointF d = end - start;
      cutAway = part->first * std::hypot(d.x(), d.y());
      end = start + d * part->second;
      start = start + d * part->first;
    }
  }
  if (dotted) {
    pen.setDashPattern({1.0, 1.0});
    pen.setDashOffset(std::fmod(phase + cutAway, 2.0));
  }
  painter_->setPen(pen);
  painter_->drawLine(start, end);
}

void TSmoothCanvas::MoveTo(int x, int y) {
  current_ = {x, y};
  dotPhase_ = 0;
}

void TSmoothCanvas::LineTo(int x, int y) {
  PaintLine(current_, {x, y}, dotPhase_);
  dotPhase_ += std::max(std::abs(x - current_.X), std::abs(y - current_.Y));
  current_ = {x, y};
}

void TSmoothCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (x2 <= x1 || y2 <= y1) return;
  if (BrushStyle == TBrushStyle::Solid) {
    FillPixels(QRectF(x1, y1, x2 - x1, y2 - y1), Colour(BrushColor));
  }
  // The outline through the outermost columns and rows.
  const int width = std::max(PenWidth, 1);
  if (PenStyle == TPenStyle::Solid) {
    // Runs as wide as the pen, reaching over the corners as a mitred outline does.
    const int half = width / 2;
    const QColor colour = Colour(PenColor);
    const int w = x2 - x1 + 2 * half;
    const int h = y2 - y1 + 2 * half;
    FillPixels(QRectF(x1 - half, y1 - half, w, width), colour);
    FillPixels(QRectF(x1 - half, y2 - 1 - half, w, width), colour);
    FillPixels(QRectF(x1 - half, y1 - half, width, h), colour);
    FillPixels(QRectF(x2 - 1 - half, y1 - half, width, h), colour);
    return;
  }
  const std::array<TPoint, 4> ring = {{{x1, y1}, {x2 - 1, y1}, {x2 - 1, y2 - 1}, {x1, y2 - 1}}};
  const TBrushStyle brush = BrushStyle;
  BrushStyle = TBrushStyle::Clear;
  Polygon(ring);
  BrushStyle = brush;
}

void TSmoothCanvas::Polygon(std::span<const TPoint> points) {
  if (points.empty()) return;
  if (BrushStyle == TBrushStyle::Solid && points.size() > 2) {
    QPolygonF inside;
    for (const TPoint& p : points) inside << QPointF(p.X + 0.5, p.Y + 0.5);
    if (const std::optional<QRectF> reach = Reach()) {
      if (!std::all_of(inside.begin(), inside.end(),
                       [&](const QPointF& p) { return Within(*reach, p); })) {
        inside = ClipPolygon(inside, *reach);
      }
    }
    if (inside.size() > 2) {
      painter_->setPen(Qt::NoPen);
      painter_->setBrush(Colour(BrushColor));
      painter_->drawPolygon(inside);
    }
  }
  // The outline through every point, closed; the dots run on around the figure.
  int phase = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const TPoint a = points[i];
    const TPoint b = points[(i + 1) % points.size()];
    PaintLine(a, b, phase);
    phase += std::max(std::abs(b.X - a.X), std::abs(b.Y - a.Y));
  }
  if (std::all_of(points.begin(), points.end(), [&](const TPoint& p) { return p == points[0]; })) {
    PaintLine(points[0], {points[0].X, points[0].Y + 1}, 0);  // a figure of one point is a dot
  }
}

void TSmoothCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  if (x2 <= x1 || y2 <= y1) return;
  const QRectF box(x1 + 0.5, y1 + 0.5, x2 - x1 - 1, y2 - y1 - 1);
  if (const std::optional<QRectF> reach = Reach(); reach && !reach->intersects(box)) return;
  QPen pen(Colour(PenColor));
  pen.setWidthF(std::max(PenWidth, 1));
  if (PenStyle == TPenStyle::Dot) pen.setDashPattern({1.0, 1.0});
  painter_->setPen(pen);
  if (BrushStyle == TBrushStyle::Solid) {
    painter_->setBrush(Colour(BrushColor));
  } else {
    painter_->setBrush(Qt::NoBrush);
  }
  painter_->drawEllipse(box);
}

QRectF TSmoothCanvas::ShownArea() const {
  QRectF area;
  if (const std::optional<QRectF> reach = Reach()) {
    area = *reach;
  } else if (const QPaintDevice* device = painter_->device()) {
    area = painter_->worldTransform().inverted().mapRect(
        QRectF(0, 0, device->width(), device->height()));
  }
  if (painter_->hasClipping()) area &= painter_->clipBoundingRect();
  return area;
}

void TSmoothCanvas::TextOut(int x, int y, const std::string& text) {
  const TSize extent = TextExtent(text);
  const QRectF cell(x, y, extent.W, extent.H);
  if (const std::optional<QRectF> reach = Reach(); reach && !reach->intersects(cell)) return;
  if (text.size() < TQtCanvas::kLongText) {
    if (BrushStyle == TBrushStyle::Solid && extent.W > 0) {
      painter_->fillRect(cell, Colour(BrushColor));
    }
    if (text.empty()) return;
    painter_->setPen(Colour(FontColor));
    painter_->setFont(font_);
    painter_->drawText(QPointF(x, y + ascent_), QString::fromStdString(Cp1252ToUtf8(text)));
    return;
  }
  // The bytes that can show, painted where the whole text puts them.
  const QRectF shown = ShownArea();
  if (!shown.intersects(cell)) return;
  if (BrushStyle == TBrushStyle::Solid) painter_->fillRect(cell & shown, Colour(BrushColor));
  const TQtCanvas::TTextPart part = measurer_.PartReaching(x, text, shown.left(), shown.right());
  if (part.Last == part.First) return;
  painter_->setPen(Colour(FontColor));
  painter_->setFont(font_);
  const std::string bytes = text.substr(part.First, part.Last - part.First);
  painter_->drawText(QPointF(x + static_cast<qreal>(part.Left64) / 64, y + ascent_),
                     QString::fromStdString(Cp1252ToUtf8(bytes)));
}

}  // namespace velmora
