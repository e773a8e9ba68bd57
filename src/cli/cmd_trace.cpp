#include <cstdio>

#include "cli/commands.h"
#include "cli/diagram_window.h"

namespace velmora::cli {

int RunTrace(const TCliOptions& options) {
  TDiagramWindow window;
  if (TOpenFailure failure = OpenDiagramWindow(options, window); failure.Status) {
    return ReportOpenFailure(failure);
  }
  std::unique_ptr<TCanvas> windowSurface = MakeWindowSurface(options.FixedMetrics);
  std::unique_ptr<TCanvas> printerSurface = MakePrinterSurface(options.FixedMetrics);
  if (!windowSurface || !printerSurface) {
    return UsageError("real fonts need the Qt build; use --metrics fixed");
  }
  const std::string trace =
      TraceWindowPainting(window, *windowSurface, *printerSurface, options.Print);
  std::fwrite(trace.data(), 1, trace.size(), stdout);
  return std::fflush(stdout) == 0 ? kExitOk : kExitFile;
}

}  // namespace velmora::cli
