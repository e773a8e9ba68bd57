#pragma once

#include <optional>
#include <string>

namespace velmora {

enum class TPictureFormat { Png, Svg, Pdf };

// The format a file name's extension names, in any case ("x.png", "x.PNG"); none for any other.
std::optional<TPictureFormat> PictureFormatOf(const std::string& path);

}  // namespace velmora
