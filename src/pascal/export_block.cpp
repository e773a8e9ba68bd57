#include "model/block.h"
#include "pascal/pascal_export.h"

namespace velmora {

// A titled block shows its name in comment lines and adds no indent; an untitled block (a
// branch block or the root) indents its body by two blanks and writes "begin"/"end" when
// BeginEnd is set. Its "end" has no line end: the owner of the block continues that line.
void TBlock::ExportPascalAlone(std::string& dest, const std::string& indent) const {
  if (Titled) {
    dest += indent;
    dest += kPascalLineEnd;
    dest += indent;
    dest += "// ";
    dest += Text;
    dest += kPascalLineEnd;
    if (First) First->ExportPascal(dest, indent);
    dest += indent;
    dest += "// Ende ";
    dest += Text;
    dest += kPascalLineEnd;
    dest += kPascalLineEnd;
    return;
  }
  if (BeginEnd) {
    dest += indent;
    dest += "begin";
    dest += kPascalLineEnd;
  }
  if (First) First->ExportPascal(dest, indent + "  ");
  if (BeginEnd) {
    dest += indent;
    dest += "end";
  }
}

}  // namespace velmora
