#pragma once

#include <functional>

#include "ui/print_mode.h"

class QPrinter;

namespace velmora {

// The print dialog ("Drucken") and the print preview ("Druckvorschau"), behind an interface: the
// editor shows Qt's, tests print to a file.
class IPrinterSetup {
 public:
  virtual ~IPrinterSetup() = default;
  // Lets the user set printer up; false when cancelled.
  virtual bool SetUpPrinter(QPrinter& printer) = 0;
  // The print preview of printer, from which the user may print. print paints the printout in
  // one of the ways to print (false when printing could not begin); mode is the way shown first
  // and, afterwards, the way the user chose last. False when a printout could not begin.
  using TPrintRoutine = std::function<bool(QPrinter& printer, TPrintMode mode)>;
  virtual bool PrintPreview(QPrinter& printer, TPrintMode& mode, const TPrintRoutine& print) = 0;
};

}  // namespace velmora
