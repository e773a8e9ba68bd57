#pragma once

#include <QAbstractTableModel>
#include <QWidget>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "run/desk_check.h"

class QCheckBox;
class QLabel;
class QTableView;

namespace velmora {

class TElement;
struct TTableSheet;

// The rows of a run's desk-check table (run/desk_check.h) for a view: made when the view asks
// for them, in pieces, and kept until the run moves on, so that a table of millions of rows costs
// what is seen.
class TDeskCheckModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  // The number of a cell's array elements the view shows.
  static constexpr size_t kShownElements = 50;

  explicit TDeskCheckModel(QObject* parent = nullptr);

  // The table of a run (empty: none); call Refresh after the run moved on.
  void SetTable(run::TDeskCheck* table);
  // The run moved on, went back or a value changed: rows and columns as they are now, the rows
  // kept only where they stayed the same (new rows are added, rows gone back over removed).
  void Refresh();
  run::TDeskCheck* Table() const { return table_; }

  uint64_t StepOfRow(int row) const { return first_ + static_cast<uint64_t>(row); }
  int RowOfStep(uint64_t step) const { return static_cast<int>(step - first_); }
  const TElement* ElementOfRow(int row) const;
  const std::vector<int>& Columns() const { return columns_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  static constexpr int kPiece = 128;
  const run::TDeskCheckRow* RowAt(int row) const;

  run::TDeskCheck* table_ = nullptr;
  uint64_t first_ = 1;
  uint64_t count_ = 0;
  std::vector<int> columns_;
  // Pieces of rows made so far, by their first row; a handful at most.
  mutable std::map<int, std::vector<run::TDeskCheckRow>> pieces_;
};

// The "Schreibtischtest" panel: the table of the run, following it as it goes (unless the user
// scrolled up), selecting a row marks its element; copy as text, save as CSV, print and save as a
// picture (a worksheet: without the values).
class TDeskCheckPanel final : public QWidget {
  Q_OBJECT

 public:
  // The most rows printed or put in one picture.
  static constexpr int kMaxSheetRows = 10000;

  explicit TDeskCheckPanel(QWidget* parent = nullptr);

  void SetTable(run::TDeskCheck* table);
  // Shows the run as it is now.
  void Refresh();

  QTableView* View() const { return view_; }
  TDeskCheckModel& Model() const { return *model_; }
  QLabel* Note() const { return note_; }
  QCheckBox* Blank() const { return blank_; }

  // The rows selected (all when none is), as tab-separated text with the headings (UTF-8).
  QString SelectedText() const;
  // The rows selected (all when none is), as a sheet to print or draw; false when they are more
  // than kMaxSheetRows.
  bool SelectedSheet(TTableSheet& sheet) const;
  // The rows of the selection, in order (all when none is).
  std::vector<int> SelectedRows() const;

 signals:
  void StepChosen(uint64_t step);
  void CopyAsked();
  void SaveCsvAsked();
  void PrintAsked();
  void PictureAsked();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // Strg+C in the table copies the rows selected (not the one cell the view would copy, nor the
  // element the editor's Strg+C copies).
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TDeskCheckModel* model_;
  QTableView* view_;
  QLabel* note_;
  QCheckBox* blank_;
};

}  // namespace velmora
