#include "cli/commands.h"

namespace velmora::cli {

// Not available until its part of the program lands.
int RunExport(const TCliOptions&) { return UsageError("export is not available yet"); }

}  // namespace velmora::cli
