#pragma once

#include <optional>
#include <span>
#include <string>

#include "render/canvas.h"

namespace velmora {

// A surface that paints nothing: every drawing call is dropped. Texts are measured, and the font
// set, on another surface when one is given (then the two share their metrics), and measure
// 0 x 0 otherwise. (The measurer is passed by pointer: a reference to a surface derived from
// this one would pick the copy constructor.) The base of the surfaces that only measure or note some of the calls: each
// overrides what it does and leaves the rest empty. With a visible area it stands for a window
// that shows only a part of the diagram.
class TNullCanvas : public TCanvas {
 public:
  TNullCanvas() = default;
  explicit TNullCanvas(TCanvas* measurer) : measurer_(measurer) {}

  void SetFont(const std::string& name, int pointSize) override {
    if (measurer_) measurer_->SetFont(name, pointSize);
  }
  void MoveTo(int, int) override {}
  void LineTo(int, int) override {}
  void Rectangle(int, int, int, int) override {}
  void Polygon(std::span<const TPoint>) override {}
  void Ellipse(int, int, int, int) override {}
  void TextOut(int, int, const std::string&) override {}
  TSize TextExtent(const std::string& text) override {
    return measurer_ ? measurer_->TextExtent(text) : TSize{};
  }
  const void* MetricsIdentity() const override {
    return measurer_ ? measurer_->MetricsIdentity() : nullptr;
  }

  // The area that will be seen, in the coordinates drawn with (empty: everything).
  void SetVisibleArea(std::optional<TRect> area) { visible_ = area; }
  std::optional<TRect> VisibleArea() const override { return visible_; }

 private:
  TCanvas* measurer_ = nullptr;
  std::optional<TRect> visible_;
};

}  // namespace velmora
