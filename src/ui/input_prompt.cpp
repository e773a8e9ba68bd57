#include "ui/input_prompt.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/unstorable_text.h"

namespace velmora {

TInputPrompt::TInputPrompt(const QString& caption, const QString& prompt, const QString& text,
                           QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(caption);
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* line = new QLabel(prompt, this);
  field_ = new QLineEdit(this);
  field_->setObjectName(QStringLiteral("Field"));
  // Typing stops at 255 characters; a longer text that an element already holds (read from a
  // file or pasted) is shown whole, so that confirming the prompt never cuts it.
  field_->setMaxLength(std::max<int>(255, text.size()));
  field_->setText(text);
  field_->selectAll();
  field_->setMinimumWidth(300);
  line->setBuddy(field_);
  note_ = new QLabel(this);
  note_->setObjectName(QStringLiteral("Note"));
  note_->setWordWrap(true);
  note_->setStyleSheet(QStringLiteral("color: #b00000"));
  note_->hide();
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setDefault(true);
  cancel_ = new QPushButton(tr("Abbrechen"), this);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(field_, &QLineEdit::textChanged, this, [this] { note_->hide(); });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  layout->addWidget(line);
  layout->addWidget(field_);
  layout->addWidget(note_);
  layout->addLayout(buttons);
  adjustSize();
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect area = screen->availableGeometry();
    move(area.center() - rect().center());
  }
}

QString TInputPrompt::Text() const {
  return field_->text();
}

void TInputPrompt::accept() {
  const QString unstorable = UnstorableCharacters(field_->text());
  if (!unstorable.isEmpty()) {
    note_->setText(UnstorableNote(unstorable));
    note_->show();
    field_->setFocus();
    return;
  }
  QDialog::accept();
}

}  // namespace velmora
