#include "ui/picture_choice_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

namespace velmora {

TPictureChoiceDialog::TPictureChoiceDialog(const TPictureChoice& last, bool flowchart,
                                           QWidget* parent)
    : QDialog(parent),
      screen_(new QRadioButton(tr("&100 % – wie auf dem Bildschirm"))),
      double_(new QRadioButton(tr("&200 % – für Bildschirme mit doppelter Dichte"))),
      page_(new QRadioButton(tr("&300 dpi – für eine gedruckte Seite"))),
      without_aids_(new QCheckBox(tr("&ohne Hilfslinien (gepunktete Blockrahmen, Tönung)"))),
      high_contrast_(new QCheckBox(tr("in hohem &Kontrast (dicke Linien, größere Schrift)"))) {
  setObjectName(QStringLiteral("Bildgroesse"));
  setWindowTitle(tr("Als Bild speichern"));
  auto* size = new QGroupBox(tr("Größe"));
  auto* sizes = new QVBoxLayout(size);
  for (QRadioButton* b : {screen_, double_, page_}) sizes->addWidget(b);
  if (std::abs(last.Scale - kPageScale) < 1e-6) {
    page_->setChecked(true);
  } else if (std::abs(last.Scale - 2) < 1e-6) {
    double_->setChecked(true);
  } else {
    screen_->setChecked(true);
  }
  // The aids are the flowchart's; a Struktogramm has none to leave out.
  without_aids_->setChecked(flowchart && last.WithoutEditingAids);
  without_aids_->setEnabled(flowchart);
  high_contrast_->setObjectName(QStringLiteral("HoherKontrast"));
  high_contrast_->setChecked(last.HighContrast);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setText(tr("Speichern"));
  buttons->button(QDialogButtonBox::Cancel)->setText(tr("Abbrechen"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(size);
  layout->addWidget(without_aids_);
  layout->addWidget(high_contrast_);
  layout->addWidget(buttons);
}

TPictureChoice TPictureChoiceDialog::Choice() const {
  TPictureChoice choice;
  choice.Scale = page_->isChecked() ? kPageScale : double_->isChecked() ? 2 : 1;
  choice.WithoutEditingAids = without_aids_->isEnabled() && without_aids_->isChecked();
  choice.HighContrast = high_contrast_->isChecked();
  return choice;
}

}  // namespace velmora
