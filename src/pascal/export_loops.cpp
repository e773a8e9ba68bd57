#include "model/loops.h"
#include "model/counting_loop_text.h"
#include "pascal/pascal_export.h"

namespace velmora {

void TWhile::ExportPascalAlone(std::string& dest, const std::string& indent) const {
  dest += indent;
  dest += "while (";
  dest += Text;
  dest += ") do";
  dest += kPascalLineEnd;
  if (const TBlock* body = Body()) body->ExportPascal(dest, indent);
  dest += ';';
  dest += kPascalLineEnd;
}

// The header has no line end: the body's "begin" continues it.
void TFor::ExportPascalAlone(std::string& dest, const std::string& indent) const {
  const TCountingLoopParts parts = SplitCountingLoopText(Text);
  dest += indent;
  dest += "for ";
  dest += parts.Variable;
  dest += ":=";
  dest += parts.Start;
  dest += " to ";
  dest += parts.End;
  dest += " do ";
  if (const TBlock* body = Body()) body->ExportPascal(dest, indent);
  dest += ';';
  dest += kPascalLineEnd;
}

// The blank after "repeat" begins the body's first line. The until piece starts with a single
// blank instead of the indent: it continues the line of the body's "end".
void TDoWhile::ExportPascalAlone(std::string& dest, const std::string& indent) const {
  dest += indent;
  dest += "repeat";
  dest += kPascalLineEnd;
  dest += ' ';
  if (const TBlock* body = Body()) body->ExportPascal(dest, indent);
  dest += " until (";
  dest += Text;
  dest += ");";
  dest += kPascalLineEnd;
}

// The body writes no "begin"/"end", so its last line is ended and "until" starts a line.
void TRepeat::ExportPascalAlone(std::string& dest, const std::string& indent) const {
  dest += indent;
  dest += "repeat";
  dest += kPascalLineEnd;
  dest += ' ';
  if (const TBlock* body = Body()) body->ExportPascal(dest, indent);
  dest += indent;
  dest += "until (";
  dest += Text;
  dest += ");";
  dest += kPascalLineEnd;
}

}  // namespace velmora
