#pragma once

#include <string>

namespace velmora {

class TBlock;
class TElement;

// Lines of the Pascal text end with CR LF.
inline constexpr const char* kPascalLineEnd = "\r\n";

// The Pascal text of a whole document, as "Exportieren" writes it and "In Zwischenablage
// kopieren" copies it: the root's elements (and any successors of the root) with the empty
// indent, Windows-1252 bytes, no terminating zero.
std::string ExportDocument(const TBlock& root);

// Appends the Pascal text of e, of what it owns and of its successors, each line prefixed by
// indent.
void ExportPascal(const TElement& e, std::string& dest, const std::string& indent);
// Appends the Pascal text of e alone, with what it owns.
void ExportPascalAlone(const TElement& e, std::string& dest, const std::string& indent);

}  // namespace velmora
