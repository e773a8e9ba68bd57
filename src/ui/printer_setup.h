#pragma once

class QPrinter;

namespace velmora {

// The print dialog ("Drucken"), behind an interface: the editor shows Qt's, tests print to a
// file.
class IPrinterSetup {
 public:
  virtual ~IPrinterSetup() = default;
  // Lets the user set printer up; false when cancelled.
  virtual bool SetUpPrinter(QPrinter& printer) = 0;
};

}  // namespace velmora
