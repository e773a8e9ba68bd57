#include "ui_fakes.h"

#include <QPrinter>

namespace velmora::testing {

bool TScriptedPrinter::SetUpPrinter(QPrinter& printer) {
  if (!PrintToPdf) return false;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(*PrintToPdf));
  return true;
}

bool TScriptedPrinter::PrintPreview(QPrinter& printer, TPrintMode& mode,
                                    const TPrintRoutine& print) {
  PreviewShown.push_back(mode);
  if (PreviewChoice) mode = *PreviewChoice;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(PreviewToPdf.value_or("")));
  if (!PreviewToPdf) return true;
  return print(printer, mode);
}

}  // namespace velmora::testing
