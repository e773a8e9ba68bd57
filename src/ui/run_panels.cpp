#include "ui/run_panels.h"

#include <QApplication>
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
  // Starts from the row's own font, so that only the weight changes. Rows are reused between
  // refreshes, so the unchanged case has to undo an earlier mark: an empty brush brings back the
  // normal background.
  QFont font = item.font(0);
  font.setBold(changed);
  for (int column = 0; column < 3; ++column) {
    item.setFont(column, font);
    item.setBackground(column, changed ? QBrush(QColor(255, 240, 150)) : QBrush());
  }
}

}  // namespace

TVariablesPanel::TVariablesPanel(QWidget* parent)
    : QWidget(parent),
      tree_(new QTreeWidget(this)),
      message_(new QLabel(this)),
      watch_list_(new QTreeWidget(this)),
      watch_input_(new QLineEdit(this)) {
  setObjectName(QStringLiteral("Variablen"));
  tree_->setObjectName(QStringLiteral("VariablenListe"));
  tree_->setAccessibleName(tr("Variablen"));
  tree_->setColumnCount(3);
  tree_->setHeaderLabels({tr("Name"), tr("Art"), tr("Wert")});
  tree_->setRootIsDecorated(true);
  tree_->setUniformRowHeights(true);
  tree_->header()->setStretchLastSection(true);
  tree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  tree_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  // Only the value column is edited, and only by the panel's own triggers.
  tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tree_->installEventFilter(this);
  connect(tree_, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item) { StartEdit(item); });
  connect(tree_, &QTreeWidget::itemChanged, this,
          [this](QTreeWidgetItem* item, int column) { EditDone(item, column); });
  message_->setObjectName(QStringLiteral("VariablenMeldung"));
  message_->setWordWrap(true);
  message_->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0)"));
  message_->hide();

  watch_list_->setObjectName(QStringLiteral("Beobachtet"));
  watch_list_->setAccessibleName(tr("Beobachtete Ausdrücke"));
  watch_list_->setColumnCount(2);
  watch_list_->setHeaderLabels({tr("Ausdruck"), tr("Wert")});
  watch_list_->setRootIsDecorated(false);
  watch_list_->setUniformRowHeights(true);
  watch_list_->header()->setStretchLastSection(true);
  watch_list_->setMaximumHeight(110);
  watch_list_->installEventFilter(this);
  watch_input_->setObjectName(QStringLiteral("AusdruckBeobachten"));
  watch_input_->setAccessibleName(tr("Ausdruck beobachten"));
  watch_input_->setPlaceholderText(tr("Ausdruck beobachten, z. B. a + b"));
  connect(watch_input_, &QLineEdit::returnPressed, this, [this] {
    const QString text = watch_input_->text().trimmed();
    if (text.isEmpty()) return;
    watch_input_->clear();
    AddWatch(Utf8ToCp1252(text.toStdString(), '?'));
  });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tree_, 3);
  layout->addWidget(message_);
  layout->addWidget(watch_input_);
  layout->addWidget(watch_list_, 1);
}

void TVariablesPanel::keyPressEvent(QKeyEvent* event) {
  event->accept();
}

bool TVariablesPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (watched == tree_ && key->key() == Qt::Key_F2 && !Editing()) {
    StartEdit(tree_->currentItem());
    return true;
  }
  if (watched == watch_list_ && key->key() == Qt::Key_Delete) {
    const int row = watch_list_->indexOfTopLevelItem(watch_list_->currentItem());
    if (row >= 0) {
      watches_.erase(watches_.begin() + row);
      delete watch_list_->takeTopLevelItem(row);
    }
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

bool TVariablesPanel::Editing() const {
  if (committing_) return false;
  // The editor of a value is a line inside the list's viewport, with the focus.
  const QWidget* focus = QApplication::focusWidget();
  return focus && focus != tree_->viewport() && tree_->viewport()->isAncestorOf(focus);
}

void TVariablesPanel::SetEditable(bool editable) {
  editable_ = editable;
  if (!editable) message_->hide();
}

void TVariablesPanel::StartEdit(QTreeWidgetItem* item) {
  if (!item || !editable_ || !EditValue) return;
  // An array is changed element by element.
  if (!item->parent() && item->childCount() > 0) return;
  filling_ = true;
  item->setFlags(item->flags() | Qt::ItemIsEditable);
  filling_ = false;
  tree_->editItem(item, 2);
}

void TVariablesPanel::EditDone(QTreeWidgetItem* item, int column) {
  if (filling_ || column != 2 || !EditValue) return;
  QTreeWidgetItem* top = item->parent() ? item->parent() : item;
  const int row = tree_->indexOfTopLevelItem(top);
  if (row < 0 || row >= static_cast<int>(shown_.size())) return;
  const run::TVariableView& v = shown_[row];
  std::optional<run::TIndex> index;
  if (item->parent()) {
    const int k = top->indexOfChild(item);
    if (k < 0 || k >= static_cast<int>(v.Elements.size())) return;
    index = v.Elements[k].Key;
  }
  // The value typed is taken now: the run shows its values again (also the old one, refused).
  committing_ = true;
  const std::string message =
      EditValue(v.Slot, index, Utf8ToCp1252(item->text(2).toStdString(), '?'));
  committing_ = false;
  if (message.empty()) {
    message_->hide();
  } else {
    message_->setText(QString::fromStdString(message));
    message_->show();
  }
}

void TVariablesPanel::AddWatch(const std::string& expression) {
  watches_.push_back(expression);
  auto* item = new QTreeWidgetItem(watch_list_);
  item->setText(0, FromCp1252(expression));
  if (WatchesChanged) WatchesChanged();
}

void TVariablesPanel::ShowWatchValues(const std::vector<std::string>& values) {
  for (int k = 0; k < watch_list_->topLevelItemCount(); ++k) {
    QTreeWidgetItem* item = watch_list_->topLevelItem(k);
    const QString value =
        k < static_cast<int>(values.size()) ? QString::fromStdString(values[k]) : QString();
    if (item->text(1) != value) item->setText(1, value);
  }
}

void TVariablesPanel::Clear() {
  filling_ = true;
  tree_->clear();
  filling_ = false;
  shown_.clear();
  message_->hide();
  shown_steps_ = 0;
  ShowWatchValues({});
}

void TVariablesPanel::Show(const std::vector<run::TVariableView>& variables, uint64_t steps) {
  // A value typed in stays until it is taken or refused.
  if (Editing()) return;
  filling_ = true;
  // Going back: a value stands out when it is not what was shown.
  const bool back = steps < shown_steps_;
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
    const QString value = FromCp1252(v.Value);
    const bool changed = back ? item->text(2) != value : v.ChangedAtStep > shown_steps_;
    item->setText(1, QString::fromStdString(v.Kind));
    item->setText(2, value);
    MarkChanged(*item, changed);
    // An array's elements (the first of them) as its children.
    while (item->childCount() > static_cast<int>(v.Elements.size()))
      delete item->takeChild(item->childCount() - 1);
    for (size_t k = 0; k < v.Elements.size(); ++k) {
      QTreeWidgetItem* child = item->child(static_cast<int>(k));
      if (!child) child = new QTreeWidgetItem(item);
      const run::TElementView& e = v.Elements[k];
      const QString elementValue = FromCp1252(e.Value);
      const bool elementChanged = back ? child->text(2) != elementValue : changed;
      child->setText(0, name + FromCp1252(e.Index));
      child->setText(1, QString::fromStdString(e.Kind));
      child->setText(2, elementValue);
      MarkChanged(*child, elementChanged);
    }
  }
  while (tree_->topLevelItemCount() > static_cast<int>(variables.size())) {
    delete tree_->takeTopLevelItem(tree_->topLevelItemCount() - 1);
  }
  tree_->verticalScrollBar()->setValue(vertical);
  shown_steps_ = steps;
  shown_ = variables;
  filling_ = false;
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
    // The run shows the line in the output when it reads it, as a console shows what was typed.
    emit LineEntered(line);
  });
}

void TOutputPanel::Append(std::string_view bytes) {
  if (bytes.empty()) return;
  QScrollBar* bar = text_->verticalScrollBar();
  // Read before the insertion, which can raise the maximum and would make a view at the end look
  // scrolled back.
  const bool atEnd = bar->value() == bar->maximum();
  // A cursor of its own on the document, so that output goes to the end wherever the user's cursor
  // stands and does not replace a selection.
  QTextCursor cursor(text_->document());
  cursor.movePosition(QTextCursor::End);
  std::string lines;
  lines.reserve(bytes.size());
  for (const char c : bytes) {
    if (c == '\n') {
      // The count carries over between calls, so a line written in pieces is measured as a whole:
      // after 4000 bytes without a line end, a further 200 are broken after the first 96.
      line_length_ = 0;
    } else if (++line_length_ > kMaxLineLength) {
      // Byte 4097 of a line lands here: the break goes in before it, and it counts as the first
      // byte of the new line.
      lines += '\n';
      line_length_ = 1;
    }
    lines += c;
  }
  cursor.insertText(FromCp1252(lines));
  if (atEnd) bar->setValue(bar->maximum());  // follows the output unless the user scrolled back
}

void TOutputPanel::ShowRecorded(std::string_view bytes) {
  // The last lines the panel keeps, and the line breaks Append would have made in them.
  size_t start = bytes.size();
  for (int lines = 0; start > 0 && lines <= kMaxLines; --start) {
    if (bytes[start - 1] == '\n') ++lines;
  }
  if (start > 0) ++start;  // after the line end that was one too many
  text_->clear();
  line_length_ = 0;
  Append(bytes.substr(start));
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

void TOutputPanel::SetPrompt(const std::string& variable, size_t waiting) {
  prompt_->setText(!variable.empty() ? tr("Eingabe für %1:").arg(FromCp1252(variable))
                   : waiting == 1    ? tr("Eingabe (1 Zeile wartet):")
                   : waiting > 1     ? tr("Eingabe (%1 Zeilen warten):").arg(waiting)
                                     : tr("Eingabe:"));
}

void TOutputPanel::AskForInput(bool asking, const std::string& variable, size_t waiting) {
  SetPrompt(variable, waiting);
  prompt_->setVisible(asking);
  input_->setVisible(asking);
  input_->setEnabled(asking);
  if (asking) input_->setFocus();
}

bool TOutputPanel::Asking() const {
  // Reads the enabled state, not the visible one: a widget also counts as invisible while the
  // panel around it is hidden.
  return input_->isEnabled();
}

}  // namespace velmora
