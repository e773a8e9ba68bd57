#include "render/render_messages.h"

#include "model/encoding.h"
#include "model/translation.h"

namespace velmora::render_msg {

std::string YesLabel() {
  return Utf8ToCp1252(Tr("render", "ja"));
}
std::string NoLabel() {
  return Utf8ToCp1252(Tr("render", "nein"));
}

}  // namespace velmora::render_msg
