#include "run/desk_check.h"

#include <algorithm>
#include <cstring>

#include "model/encoding.h"
#include "run/machine.h"
#include "run/program_run.h"
#include "run/recorder.h"
#include "run/run_messages.h"

namespace velmora::run {
namespace {

constexpr size_t kNoText = SIZE_MAX - 1;

}  // namespace

// ---- TDeskCheck ---------------------------------------------------------------------------------

TDeskCheck::TDeskCheck(const TProgramRun& run) : run_(run) {}

TDeskCheck::~TDeskCheck() = default;

uint64_t TDeskCheck::FirstStep() const {
  return run_.OldestStep() + 1;
}

uint64_t TDeskCheck::LastStep() const {
  return run_.Recorder() ? run_.StepsDone() : 0;
}

std::vector<int> TDeskCheck::Columns() const {
  return run_.ValueOrder();
}

std::string TDeskCheck::ColumnName(int slot) const {
  const std::vector<std::string>& names = run_.VariableNames();
  return slot >= 0 && slot < static_cast<int>(names.size()) ? names[slot] : std::string();
}

bool TDeskCheck::Valid() const {
  const TRecorder* rec = run_.Recorder();
  // Steps up to at_ stay as they were while nothing was taken back; the newest step may still
  // change (a value edited while paused).
  return have_ && rec && epoch_ == rec->Epoch() && at_ >= rec->FirstStep() && at_ < rec->Steps();
}

void TDeskCheck::Reset() {
  const TMachine& machine = *run_.Machine();
  const int n = machine.VariableCount();
  values_.assign(static_cast<size_t>(n), TValue());
  changedAt_.assign(static_cast<size_t>(n), 0);
  for (int slot = 0; slot < n; ++slot) {
    values_[slot] = machine.Variable(slot);
    changedAt_[slot] = machine.ChangedAt(slot);
  }
  texts_.assign(static_cast<size_t>(n), std::string());
  textLimit_.assign(static_cast<size_t>(n), kNoText);
  at_ = run_.Recorder()->Steps();
  epoch_ = run_.Recorder()->Epoch();
  have_ = true;
}

void TDeskCheck::MoveBack() {
  const TRecorder& rec = *run_.Recorder();
  const uint64_t begin = rec.StepBegin(at_);
  for (uint64_t end = rec.StepEnd(at_); end > begin;) {
    const TEntryView e = rec.EntryBefore(end, at_);
    end -= e.Length;
    if (!e.ChangesVariable()) continue;
    UndoValue(e, values_[static_cast<size_t>(e.Reg)]);
    changedAt_[static_cast<size_t>(e.Reg)] = e.ChangedAt;
    textLimit_[static_cast<size_t>(e.Reg)] = kNoText;
  }
  --at_;
}

const std::string& TDeskCheck::Text(int slot, size_t maxElements) {
  if (textLimit_[slot] != maxElements) {
    texts_[slot] = WrittenText(values_[slot], maxElements);
    textLimit_[slot] = maxElements;
  }
  return texts_[slot];
}

std::vector<TDeskCheckRow> TDeskCheck::Rows(uint64_t first, uint64_t last, size_t maxElements) {
  first = std::max(first, FirstStep());
  last = std::min(last, LastStep());
  if (first > last || !run_.Machine()) return {};
  if (!Valid() || at_ < last) Reset();
  while (at_ > last) MoveBack();
  const std::vector<int> columns = Columns();
  std::vector<TDeskCheckRow> rows(static_cast<size_t>(last - first + 1));
  for (uint64_t step = last; step >= first; --step) {
    TDeskCheckRow& row = rows[static_cast<size_t>(step - first)];
    row.Step = step;
    row.Element = run_.ElementOfStep(step);
    row.Cells.reserve(columns.size());
    row.Changed.reserve(columns.size());
    for (int slot : columns) {
      row.Cells.push_back(Text(slot, maxElements));
      // Stored into by this step (not merely recorded: a store that failed stored nothing).
      row.Changed.push_back(changedAt_[slot] == step);
    }
    MoveBack();
    if (step == first) break;
  }
  return rows;
}

void TDeskCheck::Release() {
  values_.clear();
  changedAt_.clear();
  texts_.clear();
  textLimit_.clear();
  have_ = false;
}

// ---- CSV ----------------------------------------------------------------------------------------

std::string CsvField(std::string_view utf8) {
  if (utf8.find_first_of(";\"\r\n") == std::string_view::npos) return std::string(utf8);
  std::string out = "\"";
  for (char c : utf8) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

TTableWriter::TTableWriter(size_t inMemory) : inMemory_(inMemory) {}

TTableWriter::~TTableWriter() {
  if (spill_) std::fclose(spill_);
}

void TTableWriter::Row(uint64_t step, std::string_view element,
                       const std::vector<std::string>& cells) {
  if (widths_.empty() || widths_.back().second != cells.size()) {
    widths_.emplace_back(count_, cells.size());
  }
  std::string line = std::to_string(step);
  line += ';';
  line += CsvField(element);
  line += ';';
  for (size_t k = 0; k < cells.size(); ++k) {
    if (k > 0) line += ';';
    line += CsvField(Cp1252ToUtf8(cells[k]));
  }
  const uint64_t length = line.size();
  rows_.append(reinterpret_cast<const char*>(&length), sizeof length);
  rows_ += line;
  ++count_;
  if (rows_.size() > inMemory_) Spill();
}

void TTableWriter::Spill() {
  if (failed_) return;
  if (!spill_) spill_ = std::tmpfile();
  if (!spill_ || std::fwrite(rows_.data(), 1, rows_.size(), spill_) != rows_.size()) {
    failed_ = true;
    return;
  }
  rows_.clear();
}

bool TTableWriter::Finish(const std::vector<std::string>& columns,
                          const std::function<void(std::string_view)>& out) {
  if (failed_) return false;
  std::string heading = "\xEF\xBB\xBF" + msg::StepHeading() + ";" + msg::ElementHeading() + ";";
  for (size_t k = 0; k < columns.size(); ++k) {
    if (k > 0) heading += ';';
    heading += CsvField(Cp1252ToUtf8(columns[k]));
  }
  heading += "\r\n";
  // The rows go out in pieces of 64 KiB, not one by one: a table of millions of rows is written
  // in a few thousand writes.
  constexpr size_t kPiece = size_t{64} << 10;
  std::string piece = std::move(heading);
  piece.reserve(kPiece + 4096);
  const size_t total = columns.size();
  size_t width = 0;
  size_t nextWidth = 0;
  uint64_t row = 0;
  // Each row with the fields of the columns it lacks, then its line end.
  auto emit = [&](std::string_view bytes) {
    while (nextWidth < widths_.size() && widths_[nextWidth].first <= row) {
      width = widths_[nextWidth++].second;
    }
    piece.append(bytes);
    const size_t missing = width == 0 ? (total > 0 ? total - 1 : 0) : total - width;
    piece.append(missing, ';');
    piece += "\r\n";
    if (piece.size() >= kPiece) {
      out(piece);
      piece.clear();
    }
    ++row;
  };
  auto emitAll = [&](std::string_view block) {
    size_t at = 0;
    while (at + sizeof(uint64_t) <= block.size()) {
      uint64_t length = 0;
      std::memcpy(&length, block.data() + at, sizeof length);
      at += sizeof length;
      emit(block.substr(at, static_cast<size_t>(length)));
      at += static_cast<size_t>(length);
    }
  };
  if (spill_) {
    std::rewind(spill_);
    std::string record;
    while (true) {
      uint64_t length = 0;
      if (std::fread(&length, 1, sizeof length, spill_) != sizeof length) break;
      record.resize(static_cast<size_t>(length));
      if (std::fread(record.data(), 1, record.size(), spill_) != record.size()) return false;
      emit(record);
    }
    if (std::ferror(spill_)) return false;
  }
  emitAll(rows_);
  if (!piece.empty()) out(piece);
  return true;
}

// ---- TTableRecorder -----------------------------------------------------------------------------

TTableRecorder::TTableRecorder(const TProgramRun& run,
                               std::function<std::string(const TElement&)> pathOf)
    : run_(run), pathOf_(std::move(pathOf)) {}

void TTableRecorder::StepStarts(const TElement& element) {
  if (last_) RowOfLastStep();
  last_ = &element;
}

void TTableRecorder::RowOfLastStep() {
  const TMachine& machine = *run_.Machine();
  if (texts_.size() != static_cast<size_t>(machine.VariableCount())) {
    texts_.assign(static_cast<size_t>(machine.VariableCount()), std::string());
    textAt_.assign(static_cast<size_t>(machine.VariableCount()), 0);
  }
  std::vector<std::string> cells;
  for (int slot : run_.ValueOrder()) {
    // A text is made again only when a step stored into its variable.
    const uint64_t at = machine.ChangedAt(slot) + 1;
    if (textAt_[slot] != at) {
      texts_[slot] = WrittenText(machine.Variable(slot));
      textAt_[slot] = at;
    }
    cells.push_back(texts_[slot]);
  }
  ++rowsWritten_;
  writer_.Row(rowsWritten_, pathOf_(*last_), cells);
}

bool TTableRecorder::Finish(const std::function<void(std::string_view)>& out) {
  if (last_ && run_.Machine() && run_.StepsDone() > rowsWritten_) RowOfLastStep();
  last_ = nullptr;
  std::vector<std::string> names;
  for (int slot : run_.ValueOrder()) names.push_back(run_.VariableNames()[slot]);
  return writer_.Finish(names, out);
}

}  // namespace velmora::run
