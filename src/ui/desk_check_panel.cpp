#include "ui/desk_check_panel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "model/element.h"
#include "model/encoding.h"
#include "render/table_drawing.h"

namespace velmora {
namespace {

QString FromCp1252(std::string_view bytes) {
  return QString::fromStdString(Cp1252ToUtf8(bytes));
}

// An element's text in one line: a statement of several lines shows its first.
QString OneLine(const std::string& text) {
  const size_t end = text.find_first_of("\r\n");
  QString line = FromCp1252(std::string_view(text).substr(0, end));
  if (end != std::string::npos) line += QStringLiteral(" …");
  return line;
}

const QColor kChangedCell(255, 240, 150);  // as the variables panel marks a change

}  // namespace

// ---- TDeskCheckModel ----------------------------------------------------------------------------

TDeskCheckModel::TDeskCheckModel(QObject* parent) : QAbstractTableModel(parent) {}

void TDeskCheckModel::SetTable(run::TDeskCheck* table) {
  beginResetModel();
  table_ = table;
  pieces_.clear();
  first_ = table ? table->FirstStep() : 1;
  const uint64_t last = table ? table->LastStep() : 0;
  count_ = last >= first_ ? last - first_ + 1 : 0;
  columns_ = table ? table->Columns() : std::vector<int>();
  endResetModel();
}

void TDeskCheckModel::Refresh() {
  if (!table_) return;
  pieces_.clear();
  const uint64_t first = table_->FirstStep();
  const uint64_t last = table_->LastStep();
  const uint64_t count = last >= first ? last - first + 1 : 0;
  const std::vector<int> columns = table_->Columns();
  const uint64_t oldLast = first_ + count_ - 1;
  // The steps kept are a run of steps of before when they overlap; else the table is new.
  const bool overlaps = count_ > 0 && count > 0 && first >= first_ && first <= oldLast;
  const size_t shared = std::min(columns.size(), columns_.size());
  const bool samePrefix = std::equal(columns.begin(), columns.begin() + shared, columns_.begin());
  if (!overlaps || !samePrefix) {
    SetTable(table_);
    return;
  }
  if (columns.size() > columns_.size()) {
    beginInsertColumns({}, 2 + static_cast<int>(columns_.size()),
                       1 + static_cast<int>(columns.size()));
    columns_ = columns;
    endInsertColumns();
  } else if (columns.size() < columns_.size()) {
    beginRemoveColumns({}, 2 + static_cast<int>(columns.size()),
                       1 + static_cast<int>(columns_.size()));
    columns_ = columns;
    endRemoveColumns();
  }
  if (first > first_) {
    // The oldest steps were dropped.
    beginRemoveRows({}, 0, static_cast<int>(first - first_) - 1);
    count_ -= first - first_;
    first_ = first;
    endRemoveRows();
  }
  if (count > count_) {
    beginInsertRows({}, static_cast<int>(count_), static_cast<int>(count) - 1);
    count_ = count;
    endInsertRows();
  } else if (count < count_) {
    beginRemoveRows({}, static_cast<int>(count), static_cast<int>(count_) - 1);
    count_ = count;
    endRemoveRows();
  }
  // The newest row changes with a value changed while paused.
  if (count_ > 0) {
    emit dataChanged(index(static_cast<int>(count_) - 1, 0),
                     index(static_cast<int>(count_) - 1, columnCount() - 1));
  }
}

const TElement* TDeskCheckModel::ElementOfRow(int row) const {
  const run::TDeskCheckRow* r = RowAt(row);
  return r ? r->Element : nullptr;
}

int TDeskCheckModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(count_);
}

int TDeskCheckModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 2 + static_cast<int>(columns_.size());
}

const run::TDeskCheckRow* TDeskCheckModel::RowAt(int row) const {
  if (!table_ || row < 0 || static_cast<uint64_t>(row) >= count_) return nullptr;
  const int start = row / kPiece * kPiece;
  auto it = pieces_.find(start);
  if (it == pieces_.end()) {
    if (pieces_.size() >= 8) {
      // The piece farthest from the one asked for goes.
      auto farthest = std::max_element(pieces_.begin(), pieces_.end(), [&](auto& a, auto& b) {
        return std::abs(a.first - start) < std::abs(b.first - start);
      });
      pieces_.erase(farthest);
    }
    const int end = std::min<int>(start + kPiece, static_cast<int>(count_)) - 1;
    it = pieces_.emplace(start, table_->Rows(StepOfRow(start), StepOfRow(end), kShownElements))
             .first;
  }
  const size_t k = static_cast<size_t>(row - start);
  return k < it->second.size() ? &it->second[k] : nullptr;
}

QVariant TDeskCheckModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int column = index.column();
  if (role == Qt::TextAlignmentRole && column == 0) {
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  }
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::BackgroundRole &&
      role != Qt::FontRole) {
    return {};
  }
  const run::TDeskCheckRow* row = RowAt(index.row());
  if (!row) return {};
  const size_t cell = static_cast<size_t>(column - 2);
  const bool changed = column >= 2 && cell < row->Changed.size() && row->Changed[cell];
  switch (role) {
    case Qt::BackgroundRole:
      return changed ? QVariant(kChangedCell) : QVariant();
    case Qt::FontRole:
      if (!changed) return {};
      {
        QFont font;
        font.setBold(true);
        return font;
      }
    case Qt::ToolTipRole:
      if (column == 1 && row->Element) return FromCp1252(row->Element->Text);
      if (column >= 2 && cell < row->Cells.size()) return FromCp1252(row->Cells[cell]);
      return {};
    default:
      if (column == 0) return QString::number(row->Step);
      if (column == 1) return row->Element ? OneLine(row->Element->Text) : QString();
      return cell < row->Cells.size() ? FromCp1252(row->Cells[cell]) : QString();
  }
}

QVariant TDeskCheckModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  if (section == 0) return tr("Schritt");
  if (section == 1) return tr("Element");
  const size_t k = static_cast<size_t>(section - 2);
  if (!table_ || k >= columns_.size()) return {};
  return FromCp1252(table_->ColumnName(columns_[k]));
}

// ---- TDeskCheckPanel ----------------------------------------------------------------------------

TDeskCheckPanel::TDeskCheckPanel(QWidget* parent)
    : QWidget(parent),
      model_(new TDeskCheckModel(this)),
      view_(new QTableView(this)),
      note_(new QLabel(this)),
      blank_(new QCheckBox(tr("Arbeitsblatt (ohne Werte)"), this)) {
  setObjectName(QStringLiteral("Schreibtischtest"));
  view_->setObjectName(QStringLiteral("SchreibtischtestTabelle"));
  view_->setAccessibleName(tr("Schreibtischtest"));
  view_->setModel(model_);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setWordWrap(false);
  view_->verticalHeader()->hide();
  // Rows of one height: the view never measures the rows it does not show.
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
  view_->horizontalHeader()->setDefaultSectionSize(90);
  view_->horizontalHeader()->setStretchLastSection(true);
  note_->setObjectName(QStringLiteral("SchreibtischtestHinweis"));
  note_->setWordWrap(true);
  note_->hide();
  blank_->setObjectName(QStringLiteral("Arbeitsblatt"));
  blank_->setToolTip(tr("Drucken und Bilder: die Werte bleiben leer, zum Ausfüllen"));

  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(0, 0, 0, 0);
  auto button = [&](const QString& text, const char* name, void (TDeskCheckPanel::*asked)()) {
    auto* b = new QToolButton(this);
    b->setText(text);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoRaise(true);
    connect(b, &QToolButton::clicked, this, asked);
    buttons->addWidget(b);
  };
  button(tr("Kopieren"), "TabelleKopieren", &TDeskCheckPanel::CopyAsked);
  button(tr("Als CSV speichern …"), "TabelleCsv", &TDeskCheckPanel::SaveCsvAsked);
  button(tr("Drucken …"), "TabelleDrucken", &TDeskCheckPanel::PrintAsked);
  button(tr("Als Bild speichern …"), "TabelleBild", &TDeskCheckPanel::PictureAsked);
  buttons->addWidget(blank_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(buttons);
  layout->addWidget(note_);
  layout->addWidget(view_);

  view_->installEventFilter(this);
  // An element's text needs more room than a value.
  auto widen = [this] { view_->setColumnWidth(1, 170); };
  connect(model_, &QAbstractItemModel::modelReset, this, widen);
  widen();
  connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            if (current.isValid()) emit StepChosen(model_->StepOfRow(current.row()));
          });
}

void TDeskCheckPanel::SetTable(run::TDeskCheck* table) {
  model_->SetTable(table);
  Refresh();
}

void TDeskCheckPanel::Refresh() {
  QScrollBar* bar = view_->verticalScrollBar();
  const bool atEnd = bar->value() == bar->maximum();
  model_->Refresh();
  run::TDeskCheck* table = model_->Table();
  if (table && table->FirstStep() > 1) {
    note_->setText(tr("Aufgezeichnet sind die letzten Schritte: die ersten %1 sind verworfen, "
                      "so weit geht „Schritt zurück“ nicht.")
                       .arg(QLocale().toString(static_cast<qulonglong>(table->FirstStep() - 1))));
    note_->show();
  } else {
    note_->hide();
  }
  // The table follows the run unless the user scrolled back.
  if (atEnd) view_->scrollToBottom();
}

std::vector<int> TDeskCheckPanel::SelectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& i : view_->selectionModel()->selectedRows()) rows.push_back(i.row());
  std::sort(rows.begin(), rows.end());
  if (rows.empty()) {
    for (int r = 0; r < model_->rowCount(); ++r) rows.push_back(r);
  }
  return rows;
}

namespace {

// The rows (whole cells) of the table for the rows of the view.
std::vector<run::TDeskCheckRow> WholeRows(const TDeskCheckModel& model,
                                          const std::vector<int>& rows) {
  std::vector<run::TDeskCheckRow> whole;
  for (size_t k = 0; k < rows.size();) {
    size_t end = k + 1;
    while (end < rows.size() && rows[end] == rows[end - 1] + 1) ++end;
    for (run::TDeskCheckRow& r :
         model.Table()->Rows(model.StepOfRow(rows[k]), model.StepOfRow(rows[end - 1]))) {
      whole.push_back(std::move(r));
    }
    k = end;
  }
  return whole;
}

}  // namespace

QString TDeskCheckPanel::SelectedText() const {
  if (!model_->Table()) return {};
  const std::vector<int> rows = SelectedRows();
  QStringList lines;
  QStringList heading;
  for (int c = 0; c < model_->columnCount(); ++c) {
    heading << model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
  }
  lines << heading.join(QLatin1Char('\t'));
  for (const run::TDeskCheckRow& r : WholeRows(*model_, rows)) {
    QStringList fields;
    fields << QString::number(r.Step) << (r.Element ? OneLine(r.Element->Text) : QString());
    for (const std::string& cell : r.Cells) fields << FromCp1252(cell);
    lines << fields.join(QLatin1Char('\t'));
  }
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool TDeskCheckPanel::SelectedSheet(TTableSheet& sheet) const {
  if (!model_->Table()) return false;
  const std::vector<int> rows = SelectedRows();
  if (rows.size() > static_cast<size_t>(kMaxSheetRows)) return false;
  sheet = {};
  for (int c = 0; c < model_->columnCount(); ++c) {
    sheet.Headings.push_back(Utf8ToCp1252(
        model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toStdString(), '?'));
  }
  for (const run::TDeskCheckRow& r : WholeRows(*model_, rows)) {
    std::vector<std::string> cells = {
        std::to_string(r.Step),
        r.Element ? Utf8ToCp1252(OneLine(r.Element->Text).toStdString(), '?') : std::string()};
    std::vector<bool> changed = {false, false};
    for (size_t c = 0; c < r.Cells.size(); ++c) {
      cells.push_back(r.Cells[c]);
      changed.push_back(r.Changed[c]);
    }
    sheet.Rows.push_back(std::move(cells));
    sheet.Changed.push_back(std::move(changed));
  }
  sheet.Blank = blank_->isChecked();
  sheet.KeptColumns = 2;
  return true;
}

bool TDeskCheckPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_ &&
      (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    event->accept();
    if (event->type() == QEvent::KeyPress) emit CopyAsked();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TDeskCheckPanel::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    emit CopyAsked();
    event->accept();
    return;
  }
  // Keys the view does not take are no commands for the diagram.
  event->accept();
}

}  // namespace velmora
