#include "ui/pascal_bridge.h"

namespace velmora {

std::string ExportDocumentText(const TBlock& root) {
  std::string text;
  root.ExportPascal(text, "");
  return text;
}

TImportResult ImportDocumentText(const std::string&) {
  return {nullptr, "Pascal-Text kann noch nicht eingelesen werden"};
}

}  // namespace velmora
