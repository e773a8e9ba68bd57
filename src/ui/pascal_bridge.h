#pragma once

#include <memory>
#include <string>

#include "model/block.h"

// The editor's way to the Pascal conversion: the text of "Exportieren" and of the clipboard copy,
// and the new document of the clipboard paste.

#if __has_include("pascal/pascal_import.h")
#include "pascal/pascal_import.h"
#define VELMORA_PASCAL_IMPORT 1
#else
namespace velmora {
struct TImportResult {
  std::unique_ptr<TBlock> Root;  // empty on failure
  std::string Error;             // UTF-8, for the error box
};
}  // namespace velmora
#endif

namespace velmora {

// The Pascal text of the whole document (Windows-1252), without length limit.
std::string ExportDocumentText(const TBlock& root);

// The document that Pascal text (Windows-1252) makes, or why it makes none.
TImportResult ImportDocumentText(const std::string& text);

}  // namespace velmora
