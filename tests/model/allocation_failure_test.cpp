// Memory running out at any allocation: the readers refuse with the out-of-memory message, saving
// leaves the previous file, and the undo history stays as it was. Every allocation of this test
// program goes through the operator new of failing_allocation.cpp, which can be told to fail at
// the n-th one; each test tries every n until the operation runs through.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli_runner.h"
#include "document/document.h"
#include "document/history/undo_history.h"
#include "export/pascal_export.h"
#include "failing_allocation.h"
#include "model/elements.h"
#include "model/structure_file.h"
#include "pascal/pascal_import.h"
#include "tree_fixtures.h"

namespace velmora {
namespace {

using testing::DumpOf;
using testing::EveryAllocationFails;

TEST(AllocationFailure, TheStructureReaderRefusesWithTheMessage) {
  const std::string bytes = testing::WorkedExampleBytes();
  TReadResult read;
  EveryAllocationFails(
      [&] {
        read = ReadStructure(bytes, TMemoryBudget(size_t{1} << 30));
        return read.Root != nullptr;
      },
      [&](int n) {
        EXPECT_EQ(read.Error.Kind, TFileErrorKind::OutOfMemory) << n;
        EXPECT_EQ(read.Error.Message, OutOfMemoryText()) << n;
      });
  EXPECT_EQ(DumpOf(*read.Root), DumpOf(*testing::WorkedExample()));
}

TEST(AllocationFailure, ThePascalImportRefusesWithTheMessage) {
  const std::string text = "begin x := 1; if a then y else z; repeat w until q; end;";
  TImportResult imported;
  EveryAllocationFails(
      [&] {
        imported = ImportPascal(text, TMemoryBudget(size_t{1} << 30));
        return imported.Root != nullptr;
      },
      [&](int n) { EXPECT_EQ(imported.Error, OutOfMemoryText()) << n; });
}

TEST(AllocationFailure, AFailedSaveLeavesThePreviousFileAndNoTemporaryFile) {
  testing::TTempDir dir;
  const std::string old = testing::WorkedExampleBytes();
  const std::string path = dir.Write("x.str", old);
  const auto root = testing::LongSequence(20);
  EveryAllocationFails([&] { return !SaveStructureFile(*root, path); },
                       [&](int n) {
                         EXPECT_EQ(testing::ReadFileBytes(path), old) << n;
                         EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path("")),
                                                 std::filesystem::directory_iterator()),
                                   1)
                             << n;
                       });
  EXPECT_EQ(testing::ReadFileBytes(path), WriteStructure(*root));
}

class TNoWindows : public IWindowList, public IMessages {
 public:
  std::vector<IDiagramWindow*> Windows() override { return {}; }
  IDiagramWindow* CreateForBlock(TBlock*) override { return nullptr; }
  void ShowError(const std::string&) override {}
  void ShowInformation(const std::string&) override {}
};

// The root and every copy of the history, as text.
std::string HistoryOf(const TDocument& document) {
  std::string all = DumpOf(document.Root()) + "index " + std::to_string(document.UndoIndex());
  for (int i = 1; i <= TDocument::kUndoSlots; ++i) {
    const TUndoStep* step = document.UndoSlot(i);
    all += "\n" + (!step            ? std::string("-")
                   : step->Readable ? document.UndoImage(i)
                                    : std::string("?"));
  }
  return all;
}

TEST(AllocationFailure, TheUndoHistoryStaysAsItWasWhenItsCopyCannotBeMade) {
  TNoWindows windows;
  TDocument document(windows, windows);
  document.ReplaceDocument(testing::WorkedExample());
  // A full history gone back two steps: a new step drops two copies and shifts the rest.
  for (int i = 0; i < TDocument::kUndoSlots; ++i) {
    document.SaveUndoStep();
    document.Root().First->Text = "x := " + std::to_string(i);
  }
  document.Undo();
  document.Undo();
  // A new step, then one back: each either happens whole or leaves everything as it was.
  const struct {
    void (TDocument::*operation)();
    int indexAfter;
  } steps[] = {{&TDocument::SaveUndoStep, 0}, {&TDocument::Undo, 1}};
  for (const auto& step : steps) {
    const std::string before = HistoryOf(document);
    EveryAllocationFails(
        [&] {
          (document.*step.operation)();
          return true;
        },
        [&](int n) { EXPECT_EQ(HistoryOf(document), before) << n; });
    EXPECT_EQ(document.UndoIndex(), step.indexAfter);
  }
}

// The history keeps older states as deltas and moves its whole image along as the user goes
// back and forth: each move either happens whole or leaves every state reading as before.
TEST(AllocationFailure, TheUndoHistoryMovesItsWholeImageOrNothing) {
  std::unique_ptr<TBlock> root = testing::WorkedExample();
  TUndoHistory history;
  for (int i = 0; i < TUndoHistory::kSlots; ++i) {
    history.Save(*root);
    // States of different lengths, with texts too long to sit in a string's own room.
    root->Append(std::make_unique<TAnweisung>("writeln('a statement of some length', " +
                                              std::to_string(i) + ")"));
  }
  auto states = [&] {
    std::string all = "index " + std::to_string(history.Index());
    for (int i = 1; i <= history.Count(); ++i) all += "\n" + history.Image(i);
    return all;
  };
  enum class TMove { Back, Forward, Save };
  const struct {
    TMove move;
    int indexAfter;
  } moves[] = {{TMove::Back, 1},    {TMove::Back, 2},    {TMove::Back, 3}, {TMove::Back, 4},
               {TMove::Forward, 3}, {TMove::Forward, 2}, {TMove::Back, 3}, {TMove::Save, 0}};
  for (const auto& m : moves) {
    const std::string before = states();
    EveryAllocationFails(
        [&] {
          switch (m.move) {
            case TMove::Back:
              return history.Back(*root) != nullptr;
            case TMove::Forward:
              return history.Forward() != nullptr;
            case TMove::Save:
              history.Save(*root);
              return true;
          }
          return false;
        },
        [&](int n) { EXPECT_EQ(states(), before) << n; });
    EXPECT_EQ(history.Index(), m.indexAfter);
  }
}

}  // namespace
}  // namespace velmora
