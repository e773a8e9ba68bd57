#include "cli/commands.h"

namespace velmora::cli {

// Not available until its part of the program lands.
int RunTrace(const TCliOptions&) { return UsageError("trace is not available yet"); }

}  // namespace velmora::cli
