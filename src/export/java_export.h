#pragma once

#include "export/code_export.h"

namespace velmora::code {

// The program of root as one Java source file (code_export.h).
TCodeExport ExportJava(const TBlock& root, const TExportOptions& options);

}  // namespace velmora::code
