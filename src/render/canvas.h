#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/geometry.h"

namespace velmora {

// A packed colour: red in the lowest byte, green in the next, blue in the third; a top byte of 2
// marks a palette-relative colour (drawn as the nearest colour the device offers).
using TColor = uint32_t;

inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clRed = 0x000000FF;
inline constexpr TColor clWhite = 0x00FFFFFF;
inline constexpr TColor clGray = 0x00808080;
// The system's window background colour: a system colour, not an RGB value.
inline constexpr TColor clWindow = 0xFF000005;
inline constexpr TColor kScreenBackground = 0x02F5F5F5;
inline constexpr TColor kPrintBackground = 0x02FFFFFF;

// The widest a text measures on any surface: a text longer than any surface is wide (hundreds of
// megabytes in one statement) stops there, so that its width alone never overflows a coordinate.
inline constexpr int kMaxTextWidth = 1 << 29;

// What a surface learnt about where the characters of its long texts lie, kept from one painting
// to the next. Keyed by where a text's bytes are in memory, which is sound only while no text can
// change: a kept layout (render/layout_cache.h) holds it and empties it at every edit. Each
// surface keeps what it needs in its own unit.
struct TTextPlaces {
  struct TEntry {
    size_t Size = 0;
    std::vector<int64_t> Places;
  };
  std::unordered_map<const char*, TEntry> Entries;
};

enum class TPenStyle { Solid, Dot };
enum class TBrushStyle { Solid, Clear };

// The drawing surface the elements paint on: a window, an image, a printer page, or a recorder
// of calls. The state (pen, brush, font colour) is plain data read by each drawing call.
class TCanvas {
 public:
  virtual ~TCanvas() = default;

  TColor PenColor = clBlack;
  int PenWidth = 1;
  TPenStyle PenStyle = TPenStyle::Solid;
  TColor BrushColor = clWhite;
  TBrushStyle BrushStyle = TBrushStyle::Solid;
  TColor FontColor = clBlack;

  // Selects the font texts are written and measured in (name and size in points).
  virtual void SetFont(const std::string& name, int pointSize) = 0;

  // Sets the current point.
  virtual void MoveTo(int x, int y) = 0;
  // A line in the pen from the current point to (x, y), which itself is not painted and becomes
  // the current point.
  virtual void LineTo(int x, int y) = 0;
  // Outline in the pen, inside filled with the brush unless its style is clear; with a one-pixel
  // pen it covers columns x1 to x2 - 1 and rows y1 to y2 - 1.
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  // A closed figure through the points, outline in the pen, inside filled with the brush.
  virtual void Polygon(std::span<const TPoint> points) = 0;
  // An ellipse in the bounding rectangle, outline in the pen, filled with the brush.
  virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
  // The text (Windows-1252) with its top-left corner at (x, y) in the font colour; with a solid
  // brush its cell is filled with the brush colour first.
  virtual void TextOut(int x, int y, const std::string& text) = 0;

  // Width and height of the text in the current font.
  virtual TSize TextExtent(const std::string& text) = 0;
  int TextWidth(const std::string& text) { return TextExtent(text).W; }
  int TextHeight(const std::string& text) { return TextExtent(text).H; }

  // The part of the surface, in the coordinates drawn with, that will be seen; drawing may skip
  // what lies wholly outside it. Empty: everything is seen (and every call is made).
  virtual std::optional<TRect> VisibleArea() const { return std::nullopt; }

  // Where the surface may keep what it learns about long texts (see TTextPlaces): set while a
  // painting or measuring under a kept layout is under way, empty otherwise.
  TTextPlaces* KeptTextPlaces = nullptr;

  // A token that two surfaces share exactly when they measure every text alike (the same font
  // and metrics), valid for the life of the program; empty when unknown. Sizes are kept between
  // paintings only under such a token.
  virtual const void* MetricsIdentity() const { return nullptr; }
};

}  // namespace velmora
