#pragma once

#include <optional>
#include <string>

#include "model/geometry.h"

namespace velmora {

class TBlock;
class TDisplayOptions;

enum class TPictureFormat { Png, Svg, Pdf };

// A picture is refused beyond this many pixels a side.
inline constexpr int kMaxPictureSide = 32000;

struct TPicture {
  std::string Bytes;  // the file's content; empty when the picture was refused
  TSize Size;         // the picture's size in pixels (1/96 inch in SVG and PDF)
};

// A picture of what a diagram window showing block paints, with its screen font, as its
// painting routine paints it at scroll positions 0, on a white background; as large as the
// window's scroll ranges (the block's size plus 50). options is the window's display state; what
// it selects is marked as on the screen. Empty bytes when a side would exceed kMaxPictureSide.
TPicture RenderDiagramPicture(TBlock& block, TDisplayOptions& options, bool flowchart,
                              TPictureFormat format);

}  // namespace velmora
