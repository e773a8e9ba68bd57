#include "cli/commands.h"
#include "cli/window_setup.h"

namespace velmora::cli {

// The canvas calls of one painting of the window, or of its print routine.
int RunTrace(const TCliOptions& options) {
  TMeasuringSetup setup;
  if (const int status = SetUpMeasuring(options, setup)) return status;
  return WriteResult(TraceWindowPainting(
      setup.Window, {.Window = *setup.WindowSurface, .Printer = *setup.PrinterSurface},
      options.Print));
}

}  // namespace velmora::cli
