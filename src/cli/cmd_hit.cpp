#include "cli/commands.h"

namespace velmora::cli {

// Not available until its part of the program lands.
int RunHit(const TCliOptions&) { return UsageError("hit is not available yet"); }

}  // namespace velmora::cli
