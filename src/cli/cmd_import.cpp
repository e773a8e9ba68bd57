#include "cli/commands.h"

namespace velmora::cli {

// Not available until its part of the program lands.
int RunImport(const TCliOptions&) { return UsageError("import is not available yet"); }

}  // namespace velmora::cli
