#pragma once

#include "export/code_export.h"

namespace velmora::code {

// The program of root as a whole Free Pascal program (code_export.h): header, uses, types,
// helpers, the variables declared, and the body between begin and end.
TCodeExport ExportFreePascal(const TBlock& root);

}  // namespace velmora::code
