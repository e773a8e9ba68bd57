#include <string_view>

#include "model/anweisung.h"
#include "pascal/pascal_export.h"

namespace velmora {

// One line; a text that already ends in ";" gets no second one.
void TAnweisung::ExportPascalAlone(std::string& dest, const std::string& indent) const {
  const std::string_view last = Text.empty() ? std::string_view(indent) : std::string_view(Text);
  dest += indent;
  dest += Text;
  if (last.empty() || last.back() != ';') dest += ';';
  dest += kPascalLineEnd;
}

}  // namespace velmora
