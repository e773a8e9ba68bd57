#pragma once

#include "export/code_export.h"

namespace velmora::code {

// The program of root as one C source file (code_export.h).
TCodeExport ExportC(const TBlock& root);

}  // namespace velmora::code
