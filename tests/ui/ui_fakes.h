#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/printer_setup.h"

class QWidget;

// A stand-in for the print dialog and the print preview, and a hand for the real dialogs.

namespace velmora::testing {

// Prints to PDF files instead of asking for a printer.
class TScriptedPrinter final : public IPrinterSetup {
 public:
  // Where printing goes; empty: the print dialog is cancelled.
  std::optional<std::string> PrintToPdf;
  // The print preview: the way the user switches to (none: left as shown), and where the
  // preview's printout goes (a PDF file; empty: it is painted on a printer of no output).
  std::optional<TPrintMode> PreviewChoice;
  std::optional<std::string> PreviewToPdf;
  std::vector<TPrintMode> PreviewShown;  // the way each preview showed first

  bool SetUpPrinter(QPrinter& printer) override;
  bool PrintPreview(QPrinter& printer, TPrintMode& mode, const TPrintRoutine& print) override;
};

// Runs act on the next modal dialog as soon as it shows (from the event loop of the dialog's own
// exec, which the caller starts next).
void OnModal(std::function<void(QWidget*)> act);

}  // namespace velmora::testing
