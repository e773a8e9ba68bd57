/*
 * Replaces the print dialogs with answers set beforehand, and lets a test act on a modal dialog
 * while the call that opened it is still blocked.
 */
#include "ui_fakes.h"

#include <QApplication>
#include <QPrinter>
#include <QTimer>
#include <QWidget>

namespace velmora::testing {

bool TScriptedPrinter::SetUpPrinter(QPrinter& printer) {
  if (!PrintToPdf) return false;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(*PrintToPdf));
  return true;
}

bool TScriptedPrinter::PrintPreview(QPrinter& printer, TPrintMode& mode,
                                    const TPrintRoutine& print) {
  // Logged before PreviewChoice overwrites the mode.
  PreviewShown.push_back(mode);
  if (PreviewChoice) mode = *PreviewChoice;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(PreviewToPdf.value_or("")));
  if (!PreviewToPdf) return true;
  return print(printer, mode);
}

void OnModal(std::function<void(QWidget*)> act) {
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, [timer, act = std::move(act)] {
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
      // Stopped before act runs, since act may spin the event loop and a further tick would run it
      // twice. deleteLater keeps the running lambda alive.
      timer->stop();
      timer->deleteLater();
      act(modal);
    }
  });
  timer->start(10);
}

}  // namespace velmora::testing
