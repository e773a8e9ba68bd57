#pragma once

#include "export/code_export.h"

namespace velmora::code {

// The program of root as one C++ source file (code_export.h).
TCodeExport ExportCpp(const TBlock& root);

}  // namespace velmora::code
