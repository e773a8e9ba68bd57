/*
 * Loads a structure file and sets up the state in which a window would show it: the root, the
 * displayed block, the view, selection, minimized blocks and drop target. It also makes the
 * canvases for the window and the printer, from fixed metrics or from Qt fonts; a build without Qt
 * has the fixed ones only. The block, selection and drop target are pointers into the tree held by
 * the window's Root, so they must not be used after it is gone.
 */
#include "cli/diagram_window.h"

#include "cli/commands.h"
#include "cli/element_path.h"
#include "model/elements.h"
#include "model/structure_file.h"
#include "render/fixed_metrics_canvas.h"

#ifdef VELMORA_HAVE_QT
#include <QGuiApplication>

#include "render/qt/qt_canvas.h"
#endif

namespace velmora::cli {

int OpenDiagramWindow(const TCliOptions& options, TDiagramWindow& window) {
  TReadResult read = LoadStructureFile(options.File);
  if (read.Error) {
    PrintFailure(read.Error.Message);
    return kExitFile;
  }
  window.Root = std::move(read.Root);
  window.Root->Titled = false;  // as the editor installs a loaded document
  window.Root->BeginEnd = false;
  window.Flowchart = options.Flowchart;
  TBlock& root = *window.Root;

  window.Block = &root;
  // Paths count from the document root even with --block, so --select may name an element outside
  // the displayed block.
  if (options.Block) {
    window.Block = AsBlock(ResolveElementPath(root, *options.Block));
    if (!window.Block) return UsageError("--block " + *options.Block + " names no block");
  }
  if (options.Select) {
    TElement* e = ResolveElementPath(root, *options.Select);
    if (!e) return UsageError("--select " + *options.Select + " names no element");
    window.Options.ClearSelection();
    window.Options.Select(e);
  }
  for (const std::string& path : options.Minimize) {
    TBlock* b = AsBlock(ResolveElementPath(root, path));
    if (!b) return UsageError("--minimize " + path + " names no block");
    // A path given twice is toggled twice.
    window.Options.ToggleMinimized(b);
  }
  if (options.Drop) {
    TElement* e = ResolveElementPath(root, *options.Drop);
    if (!e) return UsageError("--drop " + *options.Drop + " names no element");
    window.Options.DropTarget = e;
  }
  window.Options.DropInside = options.DropInside;
  return kExitOk;
}

#ifdef VELMORA_HAVE_QT

namespace {
// The command line reports its own failures; Qt's notes (a missing runtime folder and the like)
// would only clutter standard error.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  // Fatal messages still show, because Qt ends the program after one.
  if (type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}
}  // namespace

void EnsureGuiApplication() {
  if (QGuiApplication::instance()) return;
  // Lets the program run without a display; a platform the user has set is kept. It must precede
  // the construction below, which reads the variable.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietMessages);
  // Static because Qt keeps references to argc and argv for as long as the application lives.
  static int argc = 1;
  static char name[] = "velmora-cli";
  static char* argv[] = {name, nullptr};
  // Lives until the program ends.
  static QGuiApplication* application = new QGuiApplication(argc, argv);
  (void)application;
}

std::unique_ptr<TCanvas> MakeWindowSurface(bool fixedMetrics) {
  if (fixedMetrics) return std::make_unique<TFixedMetricsCanvas>(TFixedMetricsCanvas::Window());
  // Qt needs the application object before fonts can be used.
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
  // Nothing is printed here: the caller has to test for null before it uses the canvas.
  if (!fixedMetrics) return nullptr;
  return std::make_unique<TFixedMetricsCanvas>(TFixedMetricsCanvas::Window());
}

std::unique_ptr<TCanvas> MakePrinterSurface(bool fixedMetrics) {
  if (!fixedMetrics) return nullptr;
  return std::make_unique<TFixedMetricsCanvas>(TFixedMetricsCanvas::Printer());
}

#endif

}  // namespace velmora::cli
