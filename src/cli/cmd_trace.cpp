#include <cstdio>

#include "cli/commands.h"
#include "cli/diagram_window.h"
#include "render/diagram_painter.h"
#include "render/trace_canvas.h"

namespace velmora::cli {

int RunTrace(const TCliOptions& options) {
  TDiagramWindow window;
  if (int status = OpenDiagramWindow(options, window)) return status;
  std::unique_ptr<TCanvas> windowSurface = MakeWindowSurface(options.FixedMetrics);
  if (!windowSurface) return UsageError("real fonts need the Qt build; use --metrics fixed");

  std::string trace;
  if (options.Print) {
    std::unique_ptr<TCanvas> printerSurface = MakePrinterSurface(options.FixedMetrics);
    TTraceCanvas printer(*printerSurface);
    // The caption of the window: the title of the block it shows.
    PrintStruktogramm(printer, *windowSurface, *window.Block, window.Block->Text, window.Options,
                      window.Flowchart);
    trace = printer.Trace();
  } else {
    TTraceCanvas canvas(*windowSurface);
    // The display origin at scroll positions 0, measured on the window's own surface.
    const TPoint origin =
        GetDisplayOrigin(*window.Block, *windowSurface, window.Options, window.Flowchart);
    DisplayStruktogramm(canvas, origin, *window.Block, window.Options, window.Flowchart);
    trace = canvas.Trace();
  }
  std::fwrite(trace.data(), 1, trace.size(), stdout);
  return std::fflush(stdout) == 0 ? kExitOk : kExitFile;
}

}  // namespace velmora::cli
