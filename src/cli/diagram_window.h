#pragma once

#include <memory>
#include <string>

#include "cli/cli_options.h"
#include "model/block.h"
#include "model/display_options.h"
#include "render/canvas.h"

namespace velmora::cli {

// A diagram window as the command line describes it: the document loaded as the editor loads
// it, the block the window shows, and its display state (selection, minimized blocks, drop
// target).
struct TDiagramWindow {
  std::unique_ptr<TBlock> Root;
  TBlock* Block = nullptr;
  TDisplayOptions Options;
  bool Flowchart = true;
};

// Reads the file and sets the window up from the options. On failure prints the reason and
// returns the exit status (1 the file, 2 a path that names no element or, for --block and
// --minimize, no block); 0 on success.
int OpenDiagramWindow(const TCliOptions& options, TDiagramWindow& window);

// The surfaces the window measures and paints on: the fixed test metrics, or the real fonts
// (screen font on the window, 12-point "Times New Roman" on the printer), for which a
// display-less Qt application is started once.
std::unique_ptr<TCanvas> MakeWindowSurface(bool fixedMetrics);
std::unique_ptr<TCanvas> MakePrinterSurface(bool fixedMetrics);

// Starts the Qt application that real fonts and pictures need, without a display (the
// "offscreen" platform unless QT_QPA_PLATFORM says otherwise). Does nothing the second time.
void EnsureGuiApplication();

}  // namespace velmora::cli
