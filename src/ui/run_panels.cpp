#include "ui/run_panels.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "model/encoding.h"

namespace velmora {
namespace {

QString FromCp1252(std::string_view bytes) {
  return QString::fromStdString(Cp1252ToUtf8(bytes));
}

// A changed value: bold on a light yellow, as a highlighter marks it.
void MarkChanged(QTreeWidgetItem& item, bool changed) {
  QFont font = item.font(0);
  font.setBold(changed);
  for (int column = 0; column < 3; ++column) {
    item.setFont(column, font);
    item.setBackground(column, changed ? QBrush(QColor(255, 240, 150)) : QBrush());
  }
}

}  // namespace

TVariablesPanel::TVariablesPanel(QWidget* parent) : QWidget(parent), tree_(new QTreeWidget(this)) {
  setObjectName(QStringLiteral("Variablen"));
  tree_->setObjectName(QStringLiteral("VariablenListe"));
  tree_->setAccessibleName(tr("Variablen"));
  tree_->setColumnCount(3);
  tree_->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Art"), QStringLiteral("Wert")});
  tree_->setRootIsDecorated(true);
  tree_->setUniformRowHeights(true);
  tree_->header()->setStretchLastSection(true);
  tree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  tree_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tree_);
}

void TVariablesPanel::keyPressEvent(QKeyEvent* event) {
  event->accept();
}

void TVariablesPanel::Clear() {
  tree_->clear();
  shown_steps_ = 0;
}

void TVariablesPanel::Show(const std::vector<run::TVariableView>& variables, uint64_t steps) {
  // Rows keep their place and their opened state while the run goes on: a variable keeps its row
  // (they come in the order of their first appearance, and a variable never goes away).
  const int vertical = tree_->verticalScrollBar()->value();
  for (size_t i = 0; i < variables.size(); ++i) {
    const run::TVariableView& v = variables[i];
    QTreeWidgetItem* item = tree_->topLevelItem(static_cast<int>(i));
    const QString name = FromCp1252(v.Name);
    if (!item || item->text(0) != name) {
      // A run's variables only grow at the end; anything else is a new run.
      while (tree_->topLevelItemCount() > static_cast<int>(i)) {
        delete tree_->takeTopLevelItem(static_cast<int>(i));
      }
      item = new QTreeWidgetItem(tree_);
      item->setText(0, name);
    }
    item->setText(1, QString::fromStdString(v.Kind));
    item->setText(2, FromCp1252(v.Value));
    const bool changed = v.ChangedAtStep > shown_steps_;
    MarkChanged(*item, changed);
    // An array's elements (the first of them) as its children.
    while (item->childCount() > static_cast<int>(v.Elements.size()))
      delete item->takeChild(item->childCount() - 1);
    for (size_t k = 0; k < v.Elements.size(); ++k) {
      QTreeWidgetItem* child = item->child(static_cast<int>(k));
      if (!child) child = new QTreeWidgetItem(item);
      const run::TElementView& e = v.Elements[k];
      const QString value = FromCp1252(e.Value);
      child->setText(0, name + FromCp1252(e.Index));
      child->setText(1, QString::fromStdString(e.Kind));
      child->setText(2, value);
      MarkChanged(*child, changed);
    }
  }
  while (tree_->topLevelItemCount() > static_cast<int>(variables.size())) {
    delete tree_->takeTopLevelItem(tree_->topLevelItemCount() - 1);
  }
  tree_->verticalScrollBar()->setValue(vertical);
  shown_steps_ = steps;
}

TOutputPanel::TOutputPanel(QWidget* parent)
    : QWidget(parent),
      text_(new QPlainTextEdit(this)),
      status_(new QLabel(this)),
      prompt_(new QLabel(tr("Eingabe:"), this)),
      input_(new QLineEdit(this)) {
  setObjectName(QStringLiteral("Ausgabe"));
  text_->setObjectName(QStringLiteral("AusgabeText"));
  text_->setAccessibleName(tr("Ausgabe"));
  text_->setReadOnly(true);
  text_->setMaximumBlockCount(kMaxLines);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont fixed(QStringLiteral("Monospace"));
  fixed.setStyleHint(QFont::TypeWriter);
  text_->setFont(fixed);
  status_->setObjectName(QStringLiteral("AusfuehrenStatus"));
  status_->setAccessibleName(tr("Status"));
  input_->setObjectName(QStringLiteral("Eingabezeile"));
  prompt_->setBuddy(input_);  // a screen reader names the line by its label
  auto* inputRow = new QHBoxLayout;
  inputRow->addWidget(prompt_);
  inputRow->addWidget(input_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(text_);
  layout->addLayout(inputRow);
  layout->addWidget(status_);
  AskForInput(false);
  connect(input_, &QLineEdit::returnPressed, this, [this] {
    if (!Asking()) return;
    const std::string line = Utf8ToCp1252(input_->text().toStdString(), '?');
    input_->clear();
    // The line stays in sight, as a console shows what was typed.
    Append(line + "\n");
    emit LineEntered(line);
  });
}

void TOutputPanel::Append(std::string_view bytes) {
  if (bytes.empty()) return;
  QScrollBar* bar = text_->verticalScrollBar();
  const bool atEnd = bar->value() == bar->maximum();
  QTextCursor cursor(text_->document());
  cursor.movePosition(QTextCursor::End);
  std::string lines;
  lines.reserve(bytes.size());
  for (const char c : bytes) {
    if (c == '\n') {
      line_length_ = 0;
    } else if (++line_length_ > kMaxLineLength) {
      lines += '\n';
      line_length_ = 1;
    }
    lines += c;
  }
  cursor.insertText(FromCp1252(lines));
  if (atEnd) bar->setValue(bar->maximum());  // follows the output unless the user scrolled back
}

void TOutputPanel::keyPressEvent(QKeyEvent* event) {
  event->accept();
}

void TOutputPanel::Clear() {
  text_->clear();
}

void TOutputPanel::SetStatus(const std::string& text, bool error) {
  status_->setText(QString::fromStdString(text));
  status_->setStyleSheet(error ? QStringLiteral("color: rgb(200, 0, 0)") : QString());
}

void TOutputPanel::AskForInput(bool asking, const std::string& variable) {
  prompt_->setText(variable.empty() ? tr("Eingabe:")
                                    : tr("Eingabe für %1:").arg(FromCp1252(variable)));
  prompt_->setVisible(asking);
  input_->setVisible(asking);
  input_->setEnabled(asking);
  if (asking) input_->setFocus();
}

bool TOutputPanel::Asking() const {
  return input_->isEnabled();
}

}  // namespace velmora
