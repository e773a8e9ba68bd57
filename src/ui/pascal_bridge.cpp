/*
 * Chooses at compile time between the Pascal converter and a fallback: export then uses the
 * block's own ExportPascal, import returns no root and an error text.
 */
#include "ui/pascal_bridge.h"

#if __has_include("pascal/pascal_export.h")
#include "pascal/pascal_export.h"
#endif

namespace velmora {

std::string ExportDocumentText(const TBlock& root) {
#if __has_include("pascal/pascal_export.h")
  return ExportDocument(root);
#else
  std::string text;
  root.ExportPascal(text, "");
  return text;
#endif
}

TImportResult ImportDocumentText(const std::string& text) {
#ifdef VELMORA_PASCAL_IMPORT
  return ImportPascal(text);
#else
  return {nullptr, "Pascal-Text kann noch nicht eingelesen werden"};
#endif
}

}  // namespace velmora
