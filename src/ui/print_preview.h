#pragma once

#include <QPrintPreviewDialog>

#include "ui/printer_setup.h"

class QComboBox;

namespace velmora {

// The preview's size on a screen with room for windows: most of its height, as wide as a page
// of the paper's shape is at that height (at most the room, but at least toolsWidth), so that
// the whole page shows at once.
QSize PreviewSize(QSize room, QSizeF paper, int toolsWidth);

// Qt's print preview with the choice of the two ways to print beside its own tools ("Auf eine
// Seite verkleinern", "In Originalgröße auf mehrere Seiten"): choosing one shows the printout
// that way at once, and printing from the preview prints it that way.
class TPrintPreview final : public QPrintPreviewDialog {
  Q_OBJECT

 public:
  TPrintPreview(QPrinter* printer, TPrintMode mode, IPrinterSetup::TPrintRoutine print,
                QWidget* parent = nullptr);

  TPrintMode Mode() const { return mode_; }
  // The choice of the way to print, in the tool bar: one entry for each, in the order of
  // TPrintMode.
  QComboBox* ModeChoice() const { return choice_; }
  // Shows the printout in mode (as choosing it does).
  void SetMode(TPrintMode mode);
  // Whether a printout could not begin.
  bool Failed() const { return failed_; }
  // How many times the printout was painted (for the preview or the printer).
  int Paintings() const { return paintings_; }

 private:
  IPrinterSetup::TPrintRoutine print_;
  TPrintMode mode_;
  QComboBox* choice_ = nullptr;
  bool failed_ = false;
  int paintings_ = 0;
};

}  // namespace velmora
