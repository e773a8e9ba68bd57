#pragma once

#include "export/code_export.h"

namespace velmora::code {

// The program of root as one JavaScript program for Node.js (code_export.h).
TCodeExport ExportJavaScript(const TBlock& root);

}  // namespace velmora::code
