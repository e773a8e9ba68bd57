#pragma once

#include <QDialog>

#include "document/user_dialogs.h"

class QCheckBox;
class QRadioButton;

// The question after "Als Bild speichern …" has its file: how large the picture is (as on the
// screen, twice that, or for a printed page at 300 dpi) and, for a flowchart, whether the
// editing aids stay out of it ("ohne Hilfslinien").

namespace velmora {

class TPictureChoiceDialog final : public QDialog {
  Q_OBJECT

 public:
  TPictureChoiceDialog(const TPictureChoice& last, bool flowchart, QWidget* parent = nullptr);

  TPictureChoice Choice() const;

  QRadioButton* ScreenSize() const { return screen_; }
  QRadioButton* DoubleSize() const { return double_; }
  QRadioButton* PageSize() const { return page_; }
  QCheckBox* WithoutAids() const { return without_aids_; }

 private:
  QRadioButton* screen_;
  QRadioButton* double_;
  QRadioButton* page_;
  QCheckBox* without_aids_;
  QCheckBox* high_contrast_;
};

}  // namespace velmora
