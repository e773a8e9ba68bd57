#include <cstdio>

#include "cli/commands.h"
#include "cli/diagram_window.h"

namespace velmora::cli {

int RunHit(const TCliOptions& options) {
  TDiagramWindow window;
  if (TOpenFailure failure = OpenDiagramWindow(options, window); failure.Status) {
    return ReportOpenFailure(failure);
  }
  std::unique_ptr<TCanvas> windowSurface = MakeWindowSurface(options.FixedMetrics);
  if (!windowSurface) return UsageError("real fonts need the Qt build; use --metrics fixed");
  const std::string line = HitLine(window, *windowSurface, *options.At);
  std::fwrite(line.data(), 1, line.size(), stdout);
  return std::fflush(stdout) == 0 ? kExitOk : kExitFile;
}

}  // namespace velmora::cli
