#include "ui_fakes.h"

#include <QPrinter>

namespace velmora::testing {

bool TScriptedPrinter::SetUpPrinter(QPrinter& printer) {
  if (!PrintToPdf) return false;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(*PrintToPdf));
  return true;
}

}  // namespace velmora::testing
