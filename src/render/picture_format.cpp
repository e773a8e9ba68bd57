#include "render/picture_format.h"

#include <algorithm>

namespace velmora {

std::optional<TPictureFormat> PictureFormatOf(const std::string& path) {
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos) return std::nullopt;
  std::string ext = path.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  });
  if (ext == "png") return TPictureFormat::Png;
  if (ext == "svg") return TPictureFormat::Svg;
  if (ext == "pdf") return TPictureFormat::Pdf;
  return std::nullopt;
}

}  // namespace velmora
