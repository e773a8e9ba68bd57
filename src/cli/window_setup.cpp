#include "cli/window_setup.h"

#include "cli/cli_messages.h"
#include "cli/commands.h"
#include "cli/document_file.h"
#include "cli/element_path.h"
#include "cli/trace_canvas.h"
#include "model/elements.h"
#include "model/structure_file.h"
#include "render/diagram_painter.h"
#include "render/fixed_metrics_canvas.h"

#ifdef VELMORA_HAVE_QT
#include <QGuiApplication>

#include "render/qt/qt_canvas.h"
#endif

namespace velmora::cli {

namespace {
// A path that does not fit the document counts as a usage error, which ReportSetupFailure answers
// through UsageError.
TSetupFailure Usage(const std::string& reason) {
  return {kExitUsage, reason};
}
}  // namespace

TSetupFailure LoadWindowSetup(const TCliOptions& options, TWindowSetup& window) {
  TReadResult read = LoadDocument(options.File);
  if (read.Error) return {kExitFile, read.Error.Message};
  return SetUpWindow(options, std::move(read.Root), window);
}

int ReportSetupFailure(std::string_view command, const TSetupFailure& failure) {
  if (failure.Status == kExitUsage) return UsageError(command, failure.Message);
  return PrintFailure(failure.Message);
}

TSetupFailure SetUpWindow(const TCliOptions& options, std::unique_ptr<TBlock> root,
                          TWindowSetup& window) {
  window.Root = std::move(root);
  window.Flowchart = options.Flowchart;
  window.Options.Din = options.Din;
  TBlock& tree = *window.Root;

  window.Block = &tree;
  if (options.Block) {
    window.Block = AsBlock(ResolveElementPath(tree, *options.Block));
    if (!window.Block) return Usage(msg::NamesNoBlock(opt::Block.Name, *options.Block));
  }
  if (options.Select) {
    TElement* e = ResolveElementPath(tree, *options.Select);
    if (!e) return Usage(msg::NamesNoElement(opt::Select.Name, *options.Select));
    window.Options.ClearSelection();
    window.Options.Select(e);
  }
  for (const std::string& path : options.Minimize) {
    TBlock* b = AsBlock(ResolveElementPath(tree, path));
    if (!b) return Usage(msg::NamesNoBlock(opt::Minimize.Name, path));
    window.Options.ToggleMinimized(b);
  }
  if (options.Drop) {
    TElement* e = ResolveElementPath(tree, *options.Drop);
    if (!e) return Usage(msg::NamesNoElement(opt::Drop.Name, *options.Drop));
    window.Options.DropTarget = e;
  }
  window.Options.DropInside = options.DropInside;
  return {};
}

int SetUpMeasuring(const TCliOptions& options, TMeasuringSetup& setup) {
  if (TSetupFailure failure = LoadWindowSetup(options, setup.Window); failure.Status) {
    return ReportSetupFailure(options.Command, failure);
  }
  setup.WindowSurface = MakeWindowSurface(options.FixedMetrics);
  setup.PrinterSurface = MakePrinterSurface(options.FixedMetrics);
  if (!setup.WindowSurface || !setup.PrinterSurface) {
    return UsageError(options.Command, msg::RealFontsNeedQt(std::string(opt::Metrics.Name) + " " +
                                                            std::string(opt::Metrics.Value)));
  }
  return kExitOk;
}

bool TraceWindowPainting(TWindowSetup& window, const TWindowSurfaces& surfaces, bool print,
                         const TByteSink& sink) {
  if (print) {
    TTraceCanvas printer(surfaces.Printer, sink);
    // The caption of the window: the title of the block it shows.
    PrintStruktogramm({.Window = surfaces.Window, .Printer = printer}, *window.Block,
                      window.Block->Text, window.Options, window.Flowchart);
    return printer.Finish();
  }
  TTraceCanvas canvas(surfaces.Window, sink);
  // The display origin at scroll positions 0, measured on the window's own surface.
  const TPoint origin =
      GetDisplayOrigin(*window.Block, surfaces.Window, window.Options, window.Flowchart);
  DisplayStruktogramm(canvas, origin, *window.Block, window.Options, window.Flowchart);
  return canvas.Finish();
}

std::string TraceWindowPainting(TWindowSetup& window, const TWindowSurfaces& surfaces, bool print) {
  std::string trace;
  TraceWindowPainting(window, surfaces, print, [&](std::string_view bytes) {
    trace += bytes;
    return true;
  });
  return trace;
}

// The path starts at Root even when the window shows an inner block, so it can be given back to
// the path options. A hit reads, for example, "/2/b1/1 inside=0".
std::string HitLine(TWindowSetup& window, TCanvas& windowSurface, TPoint p) {
  const TElement* found =
      WindowElementAt(windowSurface, *window.Block, window.Options, window.Flowchart, p);
  return (found ? PathOfElement(*window.Root, found) : std::string("none")) +
         (window.Options.DropInside ? " inside=1\n" : " inside=0\n");
}

#ifdef VELMORA_HAVE_QT

namespace {
// The command line reports its own failures; Qt's notes (a missing runtime folder and the like)
// would only clutter standard error.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  // Qt aborts the program after a fatal message, so this text is the only explanation the user
  // gets.
  if (type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}
}  // namespace

// The platform variable and the message handler must be set before the application is constructed:
// its constructor picks the platform and may already emit messages.
void EnsureGuiApplication() {
  if (QGuiApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietMessages);
  // Qt keeps referring to argc and argv while the application exists, hence static storage.
  static int argc = 1;
  static char name[] = "velmora-cli";
  static char* argv[] = {name, nullptr};
  // Lives until the program ends.
  static QGuiApplication* application = new QGuiApplication(argc, argv);
  (void)application;
}

// Fixed metrics return before Qt is started. For real fonts the application must exist before the
// font and the canvas are made.
std::unique_ptr<TCanvas> MakeWindowSurface(bool fixedMetrics) {
  if (fixedMetrics) return std::make_unique<TFixedMetricsCanvas>(TFixedMetricsCanvas::Window());
  EnsureGuiApplication();
  return std::make_unique<TQtCanvas>(nullptr, ScreenFont());
}

std::unique_ptr<TCanvas> MakePrinterSurface(bool fixedMetrics) {
  if (fixedMetrics) return std::make_unique<TFixedMetricsCanvas>(TFixedMetricsCanvas::Printer());
  EnsureGuiApplication();
  return std::make_unique<TQtCanvas>(nullptr, FontFor("Times New Roman", 12));
}

#else

void EnsureGuiApplication() {}

// Without Qt only the fixed metrics can measure.
std::unique_ptr<TCanvas> MakeWindowSurface(bool fixedMetrics) {
  // Null is the sign by which SetUpMeasuring reports that real fonts are unavailable.
  if (!fixedMetrics) return nullptr;
  return std::make_unique<TFixedMetricsCanvas>(TFixedMetricsCanvas::Window());
}

std::unique_ptr<TCanvas> MakePrinterSurface(bool fixedMetrics) {
  if (!fixedMetrics) return nullptr;
  return std::make_unique<TFixedMetricsCanvas>(TFixedMetricsCanvas::Printer());
}

#endif

}  // namespace velmora::cli
