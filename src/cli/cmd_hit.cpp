#include "cli/commands.h"
#include "cli/window_setup.h"

namespace velmora::cli {

// The element the window's hit test finds at the diagram point, and the drop-inside flag.
int RunHit(const TCliOptions& options) {
  TMeasuringSetup setup;
  if (const int status = SetUpMeasuring(options, setup)) return status;
  return WriteResult(HitLine(setup.Window, *setup.WindowSurface, *options.At));
}

}  // namespace velmora::cli
