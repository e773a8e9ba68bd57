// Placeholders until the Pascal export lands.
#include <cstdlib>

#include "model/elements.h"

namespace velmora {

// Each body ends the process through std::abort: no exception reaches the caller and no text is
// written. The export_ files define these same members, so one program can link only one of the
// two sets.
void TElement::ExportPascal(std::string&, const std::string&) const { std::abort(); }
void TAnweisung::ExportPascalAlone(std::string&, const std::string&) const { std::abort(); }
void TBlock::ExportPascalAlone(std::string&, const std::string&) const { std::abort(); }
void TIf::ExportPascalAlone(std::string&, const std::string&) const { std::abort(); }
void TWhile::ExportPascalAlone(std::string&, const std::string&) const { std::abort(); }
void TFor::ExportPascalAlone(std::string&, const std::string&) const { std::abort(); }
void TDoWhile::ExportPascalAlone(std::string&, const std::string&) const { std::abort(); }
void TRepeat::ExportPascalAlone(std::string&, const std::string&) const { std::abort(); }

}  // namespace velmora
