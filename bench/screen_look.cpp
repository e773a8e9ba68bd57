#include "screen_look.h"

#include <QImage>
#include <QPainter>

#include "render/qt/qt_canvas.h"

namespace velmora::bench {
namespace {

class TScreenLook final : public testing::IStandInLook {
 public:
  explicit TScreenLook(TSize view) : image_(view.W, view.H, QImage::Format_RGB32) {}

  TCanvas& Measurer() override { return measurer_; }
  void Paint(TRect seen, const std::function<void(TCanvas&)>& draw) override {
    QPainter painter(&image_);
    painter.fillRect(image_.rect(), QColor(245, 245, 245));
    TQtCanvas canvas(&painter);
    canvas.SetVisibleArea(seen);
    draw(canvas);
  }

 private:
  QImage image_;
  TQtCanvas measurer_{nullptr};
};

}  // namespace

std::unique_ptr<testing::IStandInLook> ScreenLook(TSize view) {
  return std::make_unique<TScreenLook>(view);
}

}  // namespace velmora::bench
