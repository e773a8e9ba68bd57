#include "ui/loop_dialog.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "document/user_dialogs.h"
#include "model/counting_loop_text.h"
#include "model/encoding.h"
#include "ui/unstorable_text.h"

namespace velmora {

namespace {
QString FromCp1252(const std::string& text) {
  return QString::fromStdString(Cp1252ToUtf8(text));
}
std::string ToCp1252(const QString& text) {
  return Utf8ToCp1252(text.toStdString());
}
}  // namespace

TForm3::TForm3(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form3"));
  setWindowTitle(tr("Zählschleife"));
  setModal(true);
  setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
  setFixedSize(285, 121);
  move(291, 274);
  auto label = [this](const QString& text, int x, int y) {
    auto* l = new QLabel(text, this);
    l->move(x, y);
    l->adjustSize();
    return l;
  };
  auto field = [this](const char* name, int x) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(x, 16, 33, 21);
    return e;
  };
  QLabel* variable = label(tr("Zählvariable"), 14, 21);
  edit1_ = field("Edit1", 80);
  QLabel* from = label(tr("von"), 128, 19);
  edit2_ = field("Edit2", 152);
  QLabel* to = label(tr("bis"), 197, 20);
  edit3_ = field("Edit3", 216);
  // A screen reader names each field by its label.
  variable->setBuddy(edit1_);
  from->setBuddy(edit2_);
  to->setBuddy(edit3_);
  edit1_->setAccessibleName(tr("Zählvariable"));
  edit2_->setAccessibleName(tr("Anfangswert"));
  edit3_->setAccessibleName(tr("Endwert"));
  button1_ = new QPushButton(QStringLiteral("Ok"), this);
  button1_->setObjectName(QStringLiteral("Button1"));
  button1_->setGeometry(40, 56, 75, 25);
  button1_->setDefault(true);
  button2_ = new QPushButton(tr("Abbrechen"), this);
  button2_->setObjectName(QStringLiteral("Button2"));
  button2_->setGeometry(160, 56, 75, 25);
  note_ = new QLabel(this);
  note_->setObjectName(QStringLiteral("Note"));
  note_->setGeometry(8, 86, 270, 30);
  note_->setWordWrap(true);
  note_->setStyleSheet(QStringLiteral("color: #b00000"));
  note_->hide();
  setTabOrder(edit1_, edit2_);
  setTabOrder(edit2_, edit3_);
  setTabOrder(edit3_, button1_);
  setTabOrder(button1_, button2_);
  connect(button1_, &QPushButton::clicked, this, &TForm3::Button1Click);
  connect(button2_, &QPushButton::clicked, this, &TForm3::Button2Click);
  for (QLineEdit* e : {edit1_, edit2_, edit3_}) {
    connect(e, &QLineEdit::textChanged, this, [this] { note_->hide(); });
  }
}

void TForm3::SetLoopText(const std::string& text) {
  loop_text_ = text;
  const TCountingLoopParts parts = SplitCountingLoopText(text);
  edit1_->setText(FromCp1252(parts.Variable));
  edit2_->setText(FromCp1252(parts.Start));
  edit3_->setText(FromCp1252(parts.End));
  // Setting a field to the text it already holds sends no textChanged, so a note left from the
  // last use is hidden here too.
  note_->hide();
  edit1_->setFocus();
}

void TForm3::Button1Click() {
  const QString unstorable = UnstorableCharacters(edit1_->text() + edit2_->text() + edit3_->text());
  if (!unstorable.isEmpty()) {
    note_->setText(UnstorableNote(unstorable));
    note_->show();
    return;
  }
  loop_text_ = JoinCountingLoopText(
      {ToCp1252(edit1_->text()), ToCp1252(edit2_->text()), ToCp1252(edit3_->text())});
  done(kLoopDialogOk);
}

void TForm3::Button2Click() {
  done(kLoopDialogCancelled);
}

void TForm3::keyPressEvent(QKeyEvent* event) {
  // Escape is the "Abbrechen" button, not the window frame's close.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    // QDialog would answer Escape with reject and so with result 0 instead of
    // kLoopDialogCancelled.
    Button2Click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TForm3::closeEvent(QCloseEvent* event) {
  // Gives a close by the frame its own result code, where QDialog's handler would reject with 0.
  done(kLoopDialogClosed);
  event->accept();
}

}  // namespace velmora
