#include <cstdio>

#include "cli/commands.h"
#include "cli/diagram_window.h"
#include "cli/element_path.h"
#include "render/diagram_painter.h"

namespace velmora::cli {

int RunHit(const TCliOptions& options) {
  TDiagramWindow window;
  if (int status = OpenDiagramWindow(options, window)) return status;
  std::unique_ptr<TCanvas> windowSurface = MakeWindowSurface(options.FixedMetrics);
  if (!windowSurface) return UsageError("real fonts need the Qt build; use --metrics fixed");

  const TElement* found = WindowElementAt(*windowSurface, *window.Block, window.Options,
                                          window.Flowchart, *options.At);
  const std::string line = (found ? PathOfElement(*window.Root, found) : std::string("none")) +
                           (window.Options.DropInside ? " inside=1\n" : " inside=0\n");
  std::fwrite(line.data(), 1, line.size(), stdout);
  return std::fflush(stdout) == 0 ? kExitOk : kExitFile;
}

}  // namespace velmora::cli
