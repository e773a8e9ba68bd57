#pragma once

// Integer pixel geometry shared by the model (selection rectangle) and rendering.
// y grows downwards, as on every surface we paint on.

namespace velmora {

struct TPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
  int W = 0;
  int H = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

// Left/Top inclusive, Right/Bottom exclusive, as the canvas' Rectangle paints it.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  friend bool operator==(const TRect&, const TRect&) = default;
};

}  // namespace velmora
