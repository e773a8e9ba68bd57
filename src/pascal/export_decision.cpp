#include "model/decision.h"
#include "pascal/pascal_export.h"

namespace velmora {

// The yes block is always written; the no block, with its "else" line, only when it holds
// something.
void TIf::ExportPascalAlone(std::string& dest, const std::string& indent) const {
  dest += indent;
  dest += "if (";
  dest += Text;
  dest += ") then";
  dest += kPascalLineEnd;
  if (const TBlock* yes = Branch(1)) yes->ExportPascal(dest, indent);
  if (const TBlock* no = Branch(2); no && no->First) {
    dest += kPascalLineEnd;
    dest += indent;
    dest += "else";
    dest += kPascalLineEnd;
    no->ExportPascal(dest, indent);
  }
  dest += ';';
  dest += kPascalLineEnd;
}

}  // namespace velmora
