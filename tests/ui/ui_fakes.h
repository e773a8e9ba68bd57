#pragma once

#include <optional>
#include <string>

#include "ui/printer_setup.h"

// A stand-in for the print dialog.

namespace velmora::testing {

// Prints to a PDF file instead of asking for a printer.
class TScriptedPrinter final : public IPrinterSetup {
 public:
  // Where printing goes; empty: the print dialog is cancelled.
  std::optional<std::string> PrintToPdf;

  bool SetUpPrinter(QPrinter& printer) override;
};

}  // namespace velmora::testing
