#pragma once

#include <string>

namespace velmora {

class TBlock;

// Lines of the Pascal text end with CR LF.
inline constexpr const char* kPascalLineEnd = "\r\n";

// The Pascal text of a whole document, as "Exportieren" writes it and "In Zwischenablage
// kopieren" copies it: the root's elements (and any successors of the root) with the empty
// indent, Windows-1252 bytes, no terminating zero.
std::string ExportDocument(const TBlock& root);

}  // namespace velmora
