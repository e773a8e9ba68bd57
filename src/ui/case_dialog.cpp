#include "ui/case_dialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "document/insert_kind.h"
#include "model/encoding.h"
#include "model/multiple_selection.h"

namespace velmora {
namespace {

constexpr int kFromRole = Qt::UserRole;

QString Shown(const std::string& cp1252) {
  return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

std::string Stored(const QString& text) {
  return Utf8ToCp1252(text.toStdString());
}

QListWidgetItem* NewItem(const QString& label, int from) {
  auto* item = new QListWidgetItem(label);
  item->setFlags(item->flags() | Qt::ItemIsEditable);
  item->setData(kFromRole, from);
  return item;
}

}  // namespace

TCaseDialog::TCaseDialog(const TCaseDialogData& data, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QCoreApplication::translate("document", kCaseName));
  setModal(true);
  auto* layout = new QVBoxLayout(this);

  auto* selectorLine = new QLabel(tr("&Auswahl (der Wert, nach dem gewählt wird):"), this);
  selector_ = new QLineEdit(Shown(data.Selector), this);
  selector_->setObjectName(QStringLiteral("Selector"));
  selector_->selectAll();
  selectorLine->setBuddy(selector_);

  auto* casesLine = new QLabel(
      tr("&Fälle (Werte und Bereiche durch Kommas getrennt, z. B. 1, 2 oder 'a'..'z'):"), this);
  cases_ = new QListWidget(this);
  cases_->setObjectName(QStringLiteral("Cases"));
  cases_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::SelectedClicked);
  casesLine->setBuddy(cases_);
  const int labelled = static_cast<int>(data.Cases.size()) - (data.HasOtherwise ? 1 : 0);
  for (int k = 0; k < labelled; ++k) {
    cases_->addItem(NewItem(Shown(data.Cases[static_cast<size_t>(k)].Label),
                            data.Cases[static_cast<size_t>(k)].From));
  }
  if (data.HasOtherwise && !data.Cases.empty()) {
    otherwiseFrom_ = data.Cases.back().From;
    otherwiseLabel_ = data.Cases.back().Label;
  }
  if (otherwiseLabel_.empty()) otherwiseLabel_ = kOtherwiseLabel;
  if (cases_->count() > 0) cases_->setCurrentRow(0);

  add_ = new QPushButton(tr("Fall &hinzufügen"), this);
  remove_ = new QPushButton(tr("Fall &entfernen"), this);
  up_ = new QPushButton(tr("Nach &oben"), this);
  down_ = new QPushButton(tr("Nach &unten"), this);
  auto* side = new QVBoxLayout;
  for (QPushButton* b : {add_, remove_, up_, down_}) side->addWidget(b);
  side->addStretch();
  auto* middle = new QHBoxLayout;
  middle->addWidget(cases_, 1);
  middle->addLayout(side);

  otherwise_ = new QCheckBox(tr("mit dem Fall „&sonst“ (wenn kein anderer passt)"), this);
  otherwise_->setChecked(data.HasOtherwise);

  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setDefault(true);
  cancel_ = new QPushButton(tr("Abbrechen"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);

  layout->addWidget(selectorLine);
  layout->addWidget(selector_);
  layout->addWidget(casesLine);
  layout->addLayout(middle);
  layout->addWidget(otherwise_);
  layout->addLayout(buttons);

  connect(add_, &QPushButton::clicked, this, &TCaseDialog::AddCase);
  connect(remove_, &QPushButton::clicked, this, &TCaseDialog::RemoveCase);
  connect(up_, &QPushButton::clicked, this, [this] { MoveCase(-1); });
  connect(down_, &QPushButton::clicked, this, [this] { MoveCase(1); });
  connect(otherwise_, &QCheckBox::toggled, this, &TCaseDialog::UpdateButtons);
  connect(cases_, &QListWidget::currentRowChanged, this, &TCaseDialog::UpdateButtons);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  UpdateButtons();
  setMinimumWidth(460);
}

TCaseDialogData TCaseDialog::Data() const {
  TCaseDialogData data{Stored(selector_->text()), {}, otherwise_->isChecked()};
  for (int row = 0; row < cases_->count(); ++row) {
    const QListWidgetItem* item = cases_->item(row);
    data.Cases.push_back({Stored(item->text()), item->data(kFromRole).toInt()});
  }
  if (data.HasOtherwise) data.Cases.push_back({otherwiseLabel_, otherwiseFrom_});
  return data;
}

void TCaseDialog::AddCase() {
  const int row = cases_->currentRow() + 1;
  cases_->insertItem(row, NewItem(QString::number(cases_->count() + 1), 0));
  cases_->setCurrentRow(row);
  cases_->editItem(cases_->item(row));
  UpdateButtons();
}

void TCaseDialog::RemoveCase() {
  const int row = cases_->currentRow();
  if (row < 0) return;
  delete cases_->takeItem(row);
  UpdateButtons();
}

void TCaseDialog::MoveCase(int by) {
  const int row = cases_->currentRow();
  const int to = row + by;
  if (row < 0 || to < 0 || to >= cases_->count()) return;
  QListWidgetItem* item = cases_->takeItem(row);
  cases_->insertItem(to, item);
  cases_->setCurrentRow(to);
  UpdateButtons();
}

void TCaseDialog::UpdateButtons() {
  const int row = cases_->currentRow();
  const int total = cases_->count() + (otherwise_->isChecked() ? 1 : 0);
  remove_->setEnabled(row >= 0);
  up_->setEnabled(row > 0);
  down_->setEnabled(row >= 0 && row + 1 < cases_->count());
  ok_->setEnabled(total >= kLeastCaseCount);
}

}  // namespace velmora
