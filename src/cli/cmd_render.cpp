#include "cli/commands.h"

namespace velmora::cli {

// Not available until its part of the program lands.
int RunRender(const TCliOptions&) { return UsageError("render is not available yet"); }

}  // namespace velmora::cli
