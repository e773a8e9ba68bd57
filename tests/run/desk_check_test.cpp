// The desk-check table: the editor's table made from the record held against a plain run's
// variables after every step and against the table the command line writes as it goes; the CSV
// form; values edited while paused; expressions watched.
#include <gtest/gtest.h>

#include "cli/element_path.h"
#include "model/path_index.h"
#include "random_programs.h"
#include "run/desk_check.h"
#include "run/machine.h"
#include "run/program_run.h"
#include "run_fixture.h"
#include "tree_fixtures.h"

namespace velmora {
namespace {

using run::TDeskCheck;
using run::TDeskCheckRow;
using run::TProgramRun;
using run::TRunState;
using testing::TOutputText;
using testing::TreeFromDump;

void Supply(TProgramRun& run, const std::vector<std::string>& input, size_t& next) {
  if (next < input.size()) {
    run.SupplyInput(input[next++]);
  } else {
    run.SupplyEndOfInput();
  }
}

// A row as text: step, element, cells (a changed one with a star).
std::string RowText(const TBlock& root, const TDeskCheckRow& row) {
  std::string text =
      std::to_string(row.Step) + " " + cli::PathOfElement(const_cast<TBlock&>(root), row.Element);
  for (size_t c = 0; c < row.Cells.size(); ++c) {
    text += " |" + row.Cells[c] + (row.Changed[c] ? "*" : "");
  }
  return text;
}

// A plain run step by step: after each step the variables in `columns`, as the table writes
// them, a cell changed when the step stored into it; and the step at which each column first has
// a value.
std::vector<std::string> PlainRows(const TBlock& root, const std::vector<std::string>& input,
                                   const std::vector<int>& columns,
                                   std::vector<uint64_t>& firstValue) {
  TOutputText output;
  TProgramRun run(root, output);
  std::vector<std::string> rows;
  firstValue.assign(columns.size(), 0);
  const TElement* element = nullptr;
  run.SetTrace([&](const TElement& e) { element = &e; });
  size_t next = 0;
  auto row = [&]() {
    if (run.StepsDone() == rows.size()) return;
    TDeskCheckRow r;
    r.Step = run.StepsDone();
    r.Element = element;
    for (size_t c = 0; c < columns.size(); ++c) {
      const run::TValue& v = run.Machine()->Variable(columns[c]);
      if (firstValue[c] == 0 && !v.IsNone()) firstValue[c] = run.StepsDone();
      r.Cells.push_back(run::WrittenText(v));
      r.Changed.push_back(run.Machine()->ChangedAt(columns[c]) == run.StepsDone());
    }
    rows.push_back(RowText(root, r));
  };
  while (true) {
    TRunState state = run.Step();
    while (state == TRunState::WaitingForInput) {
      Supply(run, input, next);
      state = run.Step();
    }
    if (state == TRunState::Paused || state == TRunState::AtBreakpoint ||
        state == TRunState::Finished || state == TRunState::Failed) {
      row();
    }
    if (state != TRunState::Paused && state != TRunState::AtBreakpoint) return rows;
  }
}

TEST(DeskCheck, RowsAreTheVariablesAfterEveryStepOfAPlainRun) {
  for (uint32_t seed = 1; seed <= 25; ++seed) {
    const testing::TRandomProgram p = testing::RandomProgram(seed);
    const std::vector<std::string> input(p.Input.begin(), p.Input.begin() + 300);
    TOutputText output;
    TProgramRun run(*p.Root, output);
    run.Record({}, false);
    size_t next = 0;
    while (true) {
      const TRunState state = run.Run(UINT64_MAX);
      if (state != TRunState::WaitingForInput) break;
      Supply(run, input, next);
    }
    TDeskCheck table(run);
    const std::vector<int> columns = table.Columns();
    std::vector<uint64_t> firstValue;
    const std::vector<std::string> plain = PlainRows(*p.Root, input, columns, firstValue);
    ASSERT_EQ(table.FirstStep(), 1u);
    ASSERT_EQ(table.LastStep(), plain.size()) << "seed " << seed;
    // Rows asked for from the end, from the start and in the middle, in pieces as a view asks.
    std::vector<std::string> rows(plain.size());
    const uint64_t n = plain.size();
    for (uint64_t first : {n > 40 ? n - 40 : 1, uint64_t{1}, n / 2 + 1}) {
      const uint64_t last = std::min(n, first + 39);
      for (const TDeskCheckRow& r : table.Rows(first, last)) {
        rows[r.Step - 1] = RowText(*p.Root, r);
      }
    }
    for (uint64_t step = 1; step <= n; ++step) {
      if (rows[step - 1].empty()) continue;
      EXPECT_EQ(rows[step - 1], plain[step - 1]) << "seed " << seed;
    }
    // The whole table at once.
    std::vector<std::string> all;
    for (const TDeskCheckRow& r : table.Rows(1, n)) all.push_back(RowText(*p.Root, r));
    EXPECT_EQ(all, plain) << "seed " << seed;
    // The columns in the order of their first values: no variable has a value before the ones
    // before it have theirs.
    EXPECT_TRUE(std::is_sorted(firstValue.begin(), firstValue.end())) << "seed " << seed;
    if (HasFailure()) return;
  }
}

// The table the command line writes as the run goes (TTableRecorder) and the editor's table
// written as CSV are the same bytes.
TEST(DeskCheck, TheTableWrittenAsTheRunGoesIsTheEditorsTable) {
  for (uint32_t seed = 40; seed <= 55; ++seed) {
    const testing::TRandomProgram p = testing::RandomProgram(seed);
    const std::vector<std::string> input(p.Input.begin(), p.Input.begin() + 300);
    TOutputText output;
    TProgramRun run(*p.Root, output);
    run.Record({}, false);
    TPathIndex paths(*p.Root);
    run::TTableRecorder recorder(run, [&](const TElement& e) { return paths.PathOf(&e); });
    run.SetTrace([&](const TElement& e) { recorder.StepStarts(e); });
    size_t next = 0;
    while (true) {
      const TRunState state = run.Run(UINT64_MAX);
      if (state != TRunState::WaitingForInput) break;
      Supply(run, input, next);
    }
    std::string written;
    ASSERT_TRUE(recorder.Finish([&](std::string_view bytes) { written.append(bytes); }));

    TDeskCheck table(run);
    run::TTableWriter writer;
    for (const TDeskCheckRow& r : table.Rows(table.FirstStep(), table.LastStep())) {
      writer.Row(r.Step, paths.PathOf(r.Element), r.Cells);
    }
    std::vector<std::string> names;
    for (int slot : table.Columns()) names.push_back(table.ColumnName(slot));
    std::string editor;
    ASSERT_TRUE(writer.Finish(names, [&](std::string_view bytes) { editor.append(bytes); }));
    EXPECT_EQ(editor, written) << "seed " << seed;
    if (HasFailure()) return;
  }
}

TEST(DeskCheck, RowsFollowTheRunBackAndForwardAndAnEditedValue) {
  auto root = TreeFromDump(testing::StatementsDump({"x := 1", "y := x + 1", "x := y * 10"}));
  TOutputText output;
  TProgramRun run(*root, output);
  run.Record();
  TDeskCheck table(run);
  auto rows = [&]() {
    std::vector<std::string> texts;
    for (const TDeskCheckRow& r : table.Rows(table.FirstStep(), table.LastStep())) {
      texts.push_back(RowText(*root, r));
    }
    return texts;
  };
  EXPECT_EQ(rows(), std::vector<std::string>{});
  run.Run(3);
  EXPECT_EQ(rows(), (std::vector<std::string>{"1 / | |", "2 /1 |1* |", "3 /2 |1 |2*"}));
  EXPECT_EQ(run.SetValue(0, std::nullopt, "5"), "");  // x, between steps 3 and 4
  EXPECT_EQ(rows(), (std::vector<std::string>{"1 / | |", "2 /1 |1* |", "3 /2 |5* |2*"}));
  run.Run(1);
  EXPECT_EQ(rows().back(), "4 /3 |20* |2");
  run.StepBack();
  run.StepBack();
  EXPECT_EQ(rows(), (std::vector<std::string>{"1 / |", "2 /1 |1*"}));
  EXPECT_EQ(table.Columns().size(), 1u);
  run.Run(10);
  // Going back past the edit took it back.
  EXPECT_EQ(rows().back(), "4 /3 |20* |2");
  EXPECT_EQ(rows()[2], "3 /2 |1 |2*");
}

TEST(DeskCheck, CsvQuotesPadsAndNamesInUtf8) {
  run::TTableWriter writer(1);  // every row through the temporary file
  writer.Row(1, "/", {});
  writer.Row(2, "/1", {"a;b"});
  writer.Row(3, "/2", {"say \"hi\"", "\xE4"});
  writer.Row(4, "/3", {"line\nbreak", "", "x"});
  std::string out;
  ASSERT_TRUE(writer.Finish({"s", "\xFC", "z"}, [&](std::string_view b) { out.append(b); }));
  EXPECT_EQ(out,
            "\xEF\xBB\xBFSchritt;Element;s;\xC3\xBC;z\r\n"
            "1;/;;;\r\n"
            "2;/1;\"a;b\";;\r\n"
            "3;/2;\"say \"\"hi\"\"\";\xC3\xA4;\r\n"
            "4;/3;\"line\nbreak\";;x\r\n");
  run::TTableWriter none;
  none.Row(1, "/", {});
  std::string empty;
  ASSERT_TRUE(none.Finish({}, [&](std::string_view b) { empty.append(b); }));
  EXPECT_EQ(empty, "\xEF\xBB\xBFSchritt;Element;\r\n1;/;\r\n");
}

// A long table, from memory and through the temporary file: every row once, in order, padded from
// where a later column began; handed on in pieces, not a write per row.
TEST(DeskCheck, ALongTableIsWrittenWholeInPieces) {
  for (const size_t inMemory : {size_t{4} << 20, size_t{5000}}) {
    run::TTableWriter writer(inMemory);
    std::string expected = "\xEF\xBB\xBFSchritt;Element;a;b\r\n";
    for (uint64_t k = 1; k <= 30000; ++k) {
      const std::string a = "wert " + std::to_string(k * 7919);
      if (k <= 1000) {
        writer.Row(k, "/1", {a});
        expected += std::to_string(k) + ";/1;" + a + ";\r\n";
      } else {
        writer.Row(k, "/2/b1", {a, "b"});
        expected += std::to_string(k) + ";/2/b1;" + a + ";b\r\n";
      }
    }
    std::string out;
    size_t pieces = 0;
    ASSERT_TRUE(writer.Finish({"a", "b"}, [&](std::string_view bytes) {
      out.append(bytes);
      ++pieces;
    }));
    EXPECT_EQ(out, expected) << inMemory;
    EXPECT_LE(pieces, out.size() / (size_t{32} << 10) + 2) << inMemory;
  }
}

TEST(DeskCheck, CellsAreWrittenAsWriteWritesThem) {
  const struct {
    const char* statements;
    const char* cell;
  } cases[] = {
      {"v := 42", "42"},
      {"v := -2.5", "-2.5"},
      {"v := 1 / 3", "0.333333333333333"},
      {"v := 3 > 2", "TRUE"},
      {"v := 'it''s'", "it's"},
      {"v := #65", "A"},
      {"v[2] := 'b'; v[1] := 7; v['k'] := true", "[1: 7, 2: b, k: TRUE]"},
      {"v[1, 2] := 0.5", "[1,2: 0.5]"},
  };
  for (const auto& c : cases) {
    auto root = TreeFromDump(testing::StatementsDump({c.statements}));
    TOutputText output;
    TProgramRun run(*root, output);
    run.Record();
    run.Run(10);
    TDeskCheck table(run);
    const std::vector<TDeskCheckRow> rows = table.Rows(2, 2);
    ASSERT_EQ(rows.size(), 1u) << c.statements;
    EXPECT_EQ(rows[0].Cells, std::vector<std::string>{c.cell}) << c.statements;
  }
  // An array's cell names as many elements as asked for.
  auto root = TreeFromDump(testing::StatementsDump({"i := 0", "a[1] := 1; a[2] := 2; a[3] := 3"}));
  TOutputText output;
  TProgramRun run(*root, output);
  run.Record();
  run.Run(10);
  TDeskCheck table(run);
  EXPECT_EQ(table.Rows(3, 3, 2)[0].Cells[1], "[1: 1, 2: 2, \x85]");
}

TEST(EditedValues, ChangeWhatFollowsOrAreRefusedWithAMessage) {
  auto root = TreeFromDump(testing::StatementsDump(
      {"x := 1; r := 0.5; s := 'ab'; c := 'z'; b := false; a[1] := 10", "y := x * 2",
       "writeln(y, ' ', r:0:2, ' ', s, c, ' ', b, ' ', a[1])"}));
  TOutputText output;
  TProgramRun run(*root, output);
  run.Record();
  run.Run(2);  // the root and the first statement
  const struct {
    int slot;
    bool element;
    const char* text;
    const char* message;
  } cases[] = {
      {0, false, "x + 4", ""},  // x: 5, from an expression of the values now
      {1, false, "3", ""},      // r: a whole number for a real
      {2, false, "'cd'", ""},
      {3, false, "'q'", ""},  // a string of one character for a character
      {4, false, "not b", ""},
      {5, true, "11", ""},
      {0, false, "'xy'", "Typfehler: ganze Zahl erwartet, nicht Zeichenkette"},
      {4, false, "1", "Typfehler: Wahrheitswert erwartet, nicht ganze Zahl"},
      {0, false, "1 +",
       "Dieser Ausdruck kann nicht berechnet werden: Ausdruck erwartet (Spalte 4)"},
      {0, false, "nix", "Die Variable „nix“ hat noch keinen Wert"},
      {5, false, "1", "Ein Feld wird über seine Elemente geändert"},
  };
  for (const auto& c : cases) {
    std::optional<run::TIndex> index;
    if (c.element) {
      index.emplace();
      index->Parts[0].Number = 1;
    }
    EXPECT_EQ(run.SetValue(c.slot, index, c.text), c.message) << c.text;
  }
  EXPECT_EQ(run.Run(10), TRunState::Finished);
  EXPECT_EQ(output.Text, "10 3.00 cdq TRUE 11\n");
  // Only while paused.
  EXPECT_EQ(run.SetValue(0, std::nullopt, "1"),
            "Werte lassen sich nur ändern, während das Programm angehalten ist");
}

TEST(Watches, AreComputedWithTheValuesNowAndChangeNothing) {
  auto root = TreeFromDump(testing::StatementsDump({"a := 2; b := 3; s := 'x'", "a := a + 1"}));
  TOutputText output;
  TProgramRun run(*root, output);
  run.Record();
  run.Run(2);
  const struct {
    const char* text;
    bool ok;
    const char* shown;
  } cases[] = {
      {"a + b", true, "5"},
      {"a > 3", true, "false"},
      {"s + s", true, "'xx'"},
      {"sqrt(a * 8)", true, "4"},
      {"a div 0", false, "Division durch 0"},
      {"q * 2", false, "Die Variable „q“ hat noch keinen Wert"},
      {"(a", false, "Dieser Ausdruck kann nicht berechnet werden: „)“ erwartet (Spalte 3)"},
  };
  for (const auto& c : cases) {
    const run::TEvaluation e = run.Evaluate(c.text);
    EXPECT_EQ(e.Ok, c.ok) << c.text;
    EXPECT_EQ(e.Text, c.shown) << c.text;
  }
  // Texts a watch must refuse without harm: nested deeper than any text may be, a statement.
  const std::string deep = std::string(200000, '(') + "1" + std::string(200000, ')');
  EXPECT_EQ(run.Evaluate(deep).Text,
            "Dieser Ausdruck kann nicht berechnet werden: Der Ausdruck ist zu tief verschachtelt "
            "(Spalte 102)");
  EXPECT_EQ(run.Evaluate("a := 5").Text,
            "Dieser Ausdruck kann nicht berechnet werden: Unerwartetes „:=“ (Spalte 3)");
  run.Run(1);
  EXPECT_EQ(run.Evaluate("a > 3").Text, "false");
  EXPECT_EQ(run.Evaluate("a >= 3").Text, "true");
  EXPECT_EQ(run.Variables().size(), 3u);
}

}  // namespace
}  // namespace velmora
