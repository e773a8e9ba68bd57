#pragma once

#include <string>

// The two ways to print a diagram window, chosen in the print preview and remembered between
// runs.

namespace velmora {

enum class TPrintMode {
  FitOnOnePage,         // "Auf eine Seite verkleinern": one page, scaled down when too large
  OriginalSizeOnPages,  // "In Originalgröße auf mehrere Seiten"
};

// The mode's caption (UTF-8).
std::string PrintModeCaption(TPrintMode mode);

// The way chosen last (in the application's settings); FitOnOnePage at first.
TPrintMode StoredPrintMode();
void StorePrintMode(TPrintMode mode);

}  // namespace velmora
