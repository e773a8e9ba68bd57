#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "run/value.h"

namespace velmora {
class TElement;
}  // namespace velmora

// The desk-check table ("Schreibtischtest"): one row per step, with the step's number, its
// element, and a column per variable in the order in which each first received a value, holding
// its value after the step (as write writes it, run/value.h WrittenText), the cells the step
// stored into marked.
//
// TDeskCheck shows the steps a recording run (TProgramRun::Record) keeps, as far back as it
// keeps them, from the record itself: it holds no row. A row is made from a copy of the
// variables that it moves back from the run's state, step by step, as the record says what each
// step changed; the rows shown are made on demand, so that a table of millions of rows costs what
// is visible. TTableWriter writes a table as velmora-cli run --table does (CSV).

namespace velmora::run {

class TProgramRun;
class TRecorder;

struct TDeskCheckRow {
  uint64_t Step = 0;
  const TElement* Element = nullptr;
  std::vector<std::string> Cells;  // per column, Windows-1252; empty: no value yet
  std::vector<bool> Changed;       // per column: the step stored into the variable
};

class TDeskCheck {
 public:
  explicit TDeskCheck(const TProgramRun& run);
  ~TDeskCheck();
  TDeskCheck(const TDeskCheck&) = delete;
  TDeskCheck& operator=(const TDeskCheck&) = delete;

  // The rows are the steps FirstStep() .. LastStep() (none when FirstStep() > LastStep()).
  uint64_t FirstStep() const;
  uint64_t LastStep() const;
  // The columns: the variables (slots) in the order in which each first received a value.
  std::vector<int> Columns() const;
  std::string ColumnName(int slot) const;

  // The rows first .. last (within the table), in order; an array's cell names at most
  // maxElements elements.
  std::vector<TDeskCheckRow> Rows(uint64_t first, uint64_t last, size_t maxElements = SIZE_MAX);

  // Lets go of the copy of the variables: while it is kept, the run copies an array or a string
  // it shares with it when it next changes one. Call before the run goes on.
  void Release();

 private:
  // The copy at the run's state now.
  void Reset();
  // The copy one step further back: the variables as they were before step `at_`.
  void MoveBack();
  bool Valid() const;
  const std::string& Text(int slot, size_t maxElements);

  const TProgramRun& run_;
  std::vector<TValue> values_;       // the variables after step at_
  std::vector<uint64_t> changedAt_;  // the step that last stored into each (TRegister)
  uint64_t at_ = 0;
  uint64_t epoch_ = 0;  // the record's epoch the copy was made in
  bool have_ = false;
  std::vector<std::string> texts_;  // per slot, of values_
  std::vector<size_t> textLimit_;   // maxElements each text was made with; SIZE_MAX-1: none
};

// The field separator, quoting and line end of the CSV table: fields separated by ";", quoted as
// CSV does when they hold ";", '"' or a line end, lines ended by CR LF. Texts in UTF-8.
std::string CsvField(std::string_view utf8);

// Writes a desk-check table as CSV (UTF-8 with a byte-order mark): the heading "Schritt;Element;"
// and the variables, then the rows. Rows may come before all columns are known (a run writes a
// row per step as it goes, and a later step gives a new variable its first value): each row holds
// the cells of the columns known then, and is given empty fields for the others when the table
// is finished. Rows wait in memory, and in a temporary file when there are many; the table goes
// out in pieces of 64 KiB.
class TTableWriter {
 public:
  // Rows beyond `inMemory` bytes wait in a temporary file.
  explicit TTableWriter(size_t inMemory = size_t{4} << 20);
  ~TTableWriter();
  TTableWriter(const TTableWriter&) = delete;
  TTableWriter& operator=(const TTableWriter&) = delete;

  // A row: the step, the element's text (UTF-8; velmora-cli writes its path), the cells
  // (Windows-1252) of the first columns.
  void Row(uint64_t step, std::string_view element, const std::vector<std::string>& cells);
  // The heading with `columns` (Windows-1252 names) and every row, to `out`; false when a
  // temporary file failed.
  bool Finish(const std::vector<std::string>& columns,
              const std::function<void(std::string_view)>& out);

 private:
  void Spill();

  size_t inMemory_;
  std::string rows_;  // each row: its length (8 bytes), its fields without a line end
  std::vector<std::pair<uint64_t, size_t>> widths_;  // from row k on, rows have n cells
  uint64_t count_ = 0;
  std::FILE* spill_ = nullptr;
  bool failed_ = false;
};

// Writes the table of a run that records (Record) as it goes: a row for each step once the step
// is done, from the run's variables then. Give it every element as its step starts
// (TProgramRun::SetTrace) and call Finish at the end of the run.
class TTableRecorder {
 public:
  // `pathOf` names an element in the row (velmora-cli: its path).
  TTableRecorder(const TProgramRun& run, std::function<std::string(const TElement&)> pathOf);
  void StepStarts(const TElement& element);
  bool Finish(const std::function<void(std::string_view)>& out);

 private:
  void RowOfLastStep();

  const TProgramRun& run_;
  std::function<std::string(const TElement&)> pathOf_;
  TTableWriter writer_;
  const TElement* last_ = nullptr;  // the element of the last step begun
  uint64_t rowsWritten_ = 0;
  std::vector<std::string> texts_;  // per slot
  std::vector<uint64_t> textAt_;    // per slot: the ChangedAt its text was made at, + 1
};

}  // namespace velmora::run
