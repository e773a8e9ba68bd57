// The Pascal export of a sequence: each element writes itself (ExportPascalAlone, in the file of
// its kind) and the sequence is walked here with a loop, so that a long sequence never recurses.
#include "model/block.h"
#include "pascal/pascal_export.h"

namespace velmora {

void TElement::ExportPascal(std::string& dest, const std::string& indent) const {
  for (const TElement* e = this; e; e = e->Next.get()) e->ExportPascalAlone(dest, indent);
}

std::string ExportDocument(const TBlock& root) {
  std::string text;
  root.ExportPascal(text, std::string());
  return text;
}

}  // namespace velmora
