#pragma once

#include <memory>
#include <string>

#include "cli/cli_options.h"
#include "cli/commands.h"
#include "model/block.h"
#include "model/display_options.h"
#include "render/byte_sink.h"
#include "render/canvas.h"
#include "render/diagram_painter.h"

namespace velmora::cli {

// The display options of a diagram window as the command line sets them up, with what they
// refer to: the document loaded as the editor loads it, the block the window shows, and the
// window's display state (selection, minimized blocks, drop target) and view. Nothing is kept
// between paintings: the command line measures once.
struct TWindowSetup {
  std::unique_ptr<TBlock> Root;
  TBlock* Block = nullptr;
  TDisplayOptions Options;
  bool Flowchart = true;
};

// What went wrong while setting a window up: the exit status (0 none, 1 the file, 2 a path that
// names no element or, for --block and --minimize, no block) and the reason.
struct TSetupFailure {
  int Status = 0;
  std::string Message;
};

// Reads the file and sets the window up from the options.
TSetupFailure LoadWindowSetup(const TCliOptions& options, TWindowSetup& window);
// Sets the window up on a document already loaded: as LoadWindowSetup after reading.
TSetupFailure SetUpWindow(const TCliOptions& options, std::unique_ptr<TBlock> root,
                          TWindowSetup& window);
// Prints the failure as the commands do (a file's German text, or the reason and the command's
// usage text) and returns its exit status.
int ReportSetupFailure(std::string_view command, const TSetupFailure& failure);

// What trace and hit measure and paint with: the window set up from the command line and the
// surfaces of the window and of the printer.
struct TMeasuringSetup {
  TWindowSetup Window;
  std::unique_ptr<TCanvas> WindowSurface;
  std::unique_ptr<TCanvas> PrinterSurface;
};
// Reads the file and sets everything up; 0, or, after printing what went wrong, the exit status.
int SetUpMeasuring(const TCliOptions& options, TMeasuringSetup& setup);

// The trace of one painting of the window (or, with print, of its print routine) measured on
// the given surfaces, handed to the sink as it is painted; false when the sink refused bytes.
bool TraceWindowPainting(TWindowSetup& window, const TWindowSurfaces& surfaces, bool print,
                         const TByteSink& sink);
// The same trace, whole.
std::string TraceWindowPainting(TWindowSetup& window, const TWindowSurfaces& surfaces, bool print);

// The line `hit` prints for the diagram point p: the path of the element found or "none", and
// the drop-inside flag.
std::string HitLine(TWindowSetup& window, TCanvas& windowSurface, TPoint p);

// The surfaces the window measures and paints on: the fixed test metrics, or the real fonts
// (screen font on the window, 12-point "Times New Roman" on the printer), for which a
// display-less Qt application is started once.
std::unique_ptr<TCanvas> MakeWindowSurface(bool fixedMetrics);
std::unique_ptr<TCanvas> MakePrinterSurface(bool fixedMetrics);

// Starts the Qt application that real fonts and pictures need, without a display (the
// "offscreen" platform unless QT_QPA_PLATFORM says otherwise). Does nothing the second time.
void EnsureGuiApplication();

}  // namespace velmora::cli
