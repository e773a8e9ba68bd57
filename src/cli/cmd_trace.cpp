#include <cstdio>

#include "cli/commands.h"
#include "cli/window_setup.h"

namespace velmora::cli {

// The canvas calls of one painting of the window, or of its print routine, written as they are
// painted: a trace of any length takes little memory.
int RunTrace(const TCliOptions& options) {
  TMeasuringSetup setup;
  if (const int status = SetUpMeasuring(options, setup)) return status;
  const bool written = TraceWindowPainting(
      setup.Window, {.Window = *setup.WindowSurface, .Printer = *setup.PrinterSurface},
      options.Print, [](std::string_view bytes) {
        return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
      });
  return FinishOutput(written);
}

}  // namespace velmora::cli
