#pragma once

#include "export/code_export.h"

namespace velmora::code {

// The program of root as a Python 3 program (code_export.h).
TCodeExport ExportPython(const TBlock& root);

}  // namespace velmora::code
