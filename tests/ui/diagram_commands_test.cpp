// The commands of a diagram window: insert, edit a text, delete, refine, new window, minimize.
#include <QApplication>
#include <QMdiSubWindow>

#include "editor_fixture.h"
#include "model/limits.h"
#include "model/tree_walk.h"

namespace velmora::testing {
namespace {

constexpr const char* kSmall =
    "B gesamtes Programm\n"
    "  A eins\n"
    "  I bedingung\n"
    "    B Ja-Block\n"
    "      A ja1\n"
    "    B Nein-Block\n"
    "  B Teil\n"
    "    A innen\n";

using Commands = TEditorTest;

// ---- Insert ----

TEST_F(Commands, InsertWithConfirmedPromptKeepsTheElementAndOneUndoStep) {
  Load(kSmall);
  Select(Whole(), At({0}));
  dialogs_.InputAnswers = {std::string("x := 1")};
  Whole().Commands().Einfuegen(TInsertKind::Anweisung);
  EXPECT_EQ(At({1})->Text, "x := 1");
  EXPECT_EQ(At({1})->Kind(), TElementKind::Anweisung);
  EXPECT_EQ(Whole().Options().CurrentSelection(), At({1}));
  EXPECT_EQ(Doc().UndoCount(), 1);
  ASSERT_EQ(dialogs_.Prompts.size(), 1u);
  EXPECT_EQ(dialogs_.Prompts[0].Caption, "Anweisung");
  EXPECT_EQ(dialogs_.Prompts[0].Prompt, "Gib eine neue Anweisung ein:");
  EXPECT_EQ(dialogs_.Prompts[0].Text, "Anweisung");
  // The one step is the document before the insertion.
  Doc().Undo();
  EXPECT_EQ(Dump(), DumpOf(*TreeFromDump(kSmall)));
}

TEST_F(Commands, InsertWithCancelledPromptLeavesTreeAndHistoryAsBefore) {
  Load(kSmall);
  Select(Whole(), At({1}));
  Doc().SaveUndoStep();  // one earlier edit
  const std::string before = Dump();
  dialogs_.InputAnswers = {std::nullopt};
  Whole().Commands().Einfuegen(TInsertKind::If);
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(Doc().UndoCount(), 1);
  EXPECT_EQ(Whole().Options().CurrentSelection(), nullptr);
}

TEST_F(Commands, InsertWithAFullHistoryLeavesNineCopiesOrSevenWhenCancelled) {
  struct TCase {
    std::optional<std::string> answer;
    int copies;
  };
  for (const TCase& c : {TCase{std::string("neu"), 9}, TCase{std::nullopt, 7}}) {
    Load(kSmall);
    for (int i = 0; i < 10; ++i) Doc().SaveUndoStep();
    Select(Whole(), At({0}));
    dialogs_.InputAnswers = {c.answer};
    Whole().Commands().Einfuegen(TInsertKind::Anweisung);
    EXPECT_EQ(Doc().UndoCount(), c.copies) << (c.answer ? "confirmed" : "cancelled");
  }
}

TEST_F(Commands, InsertGoesAfterADecisionAndFirstIntoABranchBlock) {
  Load(kSmall);
  Select(Whole(), At({1}));
  Whole().Commands().Einfuegen(TInsertKind::Anweisung);
  EXPECT_EQ(At({2})->Text, "Anweisung");
  Select(Whole(), At({1, 1}));
  Whole().Commands().Einfuegen(TInsertKind::While);
  EXPECT_EQ(At({1, 1, 0})->Kind(), TElementKind::While);
  EXPECT_EQ(At({1, 1, 1})->Text, "ja1");
}

TEST_F(Commands, InsertWithoutSelectionOrKindDoesNothing) {
  Load(kSmall);
  const std::string before = Dump();
  Whole().Commands().Einfuegen(TInsertKind::Anweisung);
  Select(Whole(), At({0}));
  Whole().Commands().Einfuegen(std::nullopt);
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(Doc().UndoCount(), 0);
  EXPECT_TRUE(dialogs_.Prompts.empty());
}

TEST_F(Commands, InsertOfACountingLoopConfirmedByItsDialog) {
  Load(kSmall);
  Select(Whole(), At({0}));
  dialogs_.LoopAnswers = {{kLoopDialogOk, "i von 1 bis 10"}};
  Whole().Commands().Einfuegen(TInsertKind::For);
  EXPECT_EQ(At({1})->Kind(), TElementKind::For);
  EXPECT_EQ(At({1})->Text, "i von 1 bis 10");
  ASSERT_EQ(dialogs_.LoopTexts.size(), 1u);
  EXPECT_EQ(dialogs_.LoopTexts[0], "???");
}

TEST_F(Commands, CountingLoopClosedByItsFrameStaysInserted) {
  Load(kSmall);
  Select(Whole(), At({0}));
  dialogs_.LoopAnswers = {{kLoopDialogClosed, "???"}};
  Whole().Commands().Einfuegen(TInsertKind::For);
  EXPECT_EQ(At({1})->Kind(), TElementKind::For);
  EXPECT_EQ(At({1})->Text, "???");
  EXPECT_EQ(Doc().UndoCount(), 1);
}

TEST_F(Commands, InsertIntoABlockAtTheNestingLimitIsRefused) {
  Doc().ReplaceDocument(NestedBlocks(kMaxNesting - 1));
  TElement* deepest = &Root();
  while (AsBlock(deepest) && AsBlock(deepest)->First && AsBlock(AsBlock(deepest)->First.get())) {
    deepest = AsBlock(deepest)->First.get();
  }
  ASSERT_EQ(DepthOf(Root(), deepest), kMaxNesting - 1);
  const std::string before = Dump();
  // A statement still fits into the innermost block; a decision would put its branch blocks
  // one level too deep.
  Select(Whole(), deepest);
  Whole().Commands().Einfuegen(TInsertKind::If);
  EXPECT_EQ(Dump(), before);
  ASSERT_EQ(dialogs_.Fehler.size(), 1u);
  EXPECT_EQ(dialogs_.Fehler[0], InsertTooDeepText());
  EXPECT_EQ(Doc().UndoCount(), 0);
  Whole().Commands().Einfuegen(TInsertKind::Anweisung);
  EXPECT_EQ(AsBlock(deepest)->First->Text, "Anweisung");
}

// ---- Edit a text ----

TEST_F(Commands, EditTextAsksEachKindWithItsCaptionAndPrompt) {
  struct TCase {
    const char* dump;
    const char* caption;
    const char* prompt;
  };
  const TCase cases[] = {
      {"B r\n  A x\n", "Anweisung", "Gib eine neue Anweisung ein:"},
      {"B r\n  I x\n    B Ja-Block\n    B Nein-Block\n", "If-Anweisung",
       "Gib eine neue Bedingung ein:"},
      {"B r\n  W x\n    B While-Block\n", "Schleife", "Gib eine neue Bedingung ein:"},
      {"B r\n  D x\n    B DoWhile-Block\n", "Schleife", "Gib eine neue Bedingung ein:"},
      {"B r\n  R x\n    B RepeatUntil-Block\n", "Schleife", "Gib eine neue Bedingung ein:"},
      {"B r\n  B x\n", "Anweisungsblock", "Gib eine neue Bezeichnung ein:"},
  };
  for (const TCase& c : cases) {
    Load(c.dump);
    dialogs_.Prompts.clear();
    Select(Whole(), At({0}));
    dialogs_.InputAnswers = {std::string("neu \xE4")};
    EXPECT_FALSE(Whole().Commands().Textbearbeiten()) << c.dump;
    EXPECT_EQ(At({0})->Text, "neu \xE4") << c.dump;
    ASSERT_EQ(dialogs_.Prompts.size(), 1u);
    EXPECT_EQ(dialogs_.Prompts[0].Caption, c.caption);
    EXPECT_EQ(dialogs_.Prompts[0].Prompt, c.prompt);
    EXPECT_EQ(dialogs_.Prompts[0].Text, "x");
    EXPECT_EQ(Doc().UndoCount(), 1);
  }
}

TEST_F(Commands, CancelledEditKeepsTheTextButTakesAnUndoStep) {
  Load(kSmall);
  Select(Whole(), At({0}));
  dialogs_.InputAnswers = {std::nullopt};
  EXPECT_TRUE(Whole().Commands().Textbearbeiten());
  EXPECT_EQ(At({0})->Text, "eins");
  EXPECT_EQ(Doc().UndoCount(), 1);
}

TEST_F(Commands, EditOfACountingLoopUsesTheDialogAndOnlyMinusOneCountsAsCancelled) {
  struct TCase {
    TLoopDialogResult answer;
    bool cancelled;
    const char* text;
  };
  const TCase cases[] = {
      {{kLoopDialogOk, "k von 0 bis n - 1"}, false, "k von 0 bis n - 1"},
      {{kLoopDialogCancelled, "i von 1 bis 3"}, true, "i von 1 bis 3"},
      {{kLoopDialogClosed, "i von 1 bis 3"}, false, "i von 1 bis 3"},
  };
  for (const TCase& c : cases) {
    Load("B r\n  F i von 1 bis 3\n    B For-Block\n");
    Select(Whole(), At({0}));
    dialogs_.LoopAnswers = {c.answer};
    EXPECT_EQ(Whole().Commands().Textbearbeiten(), c.cancelled);
    EXPECT_EQ(At({0})->Text, c.text);
    EXPECT_EQ(dialogs_.LoopTexts.back(), "i von 1 bis 3");
  }
  EXPECT_TRUE(dialogs_.Prompts.empty());
}

TEST_F(Commands, EditingABlockTitleRenamesItsWindow) {
  Load(kSmall);
  Select(Whole(), At({2}));
  Whole().Commands().InneuemFensteranzeigen();
  ASSERT_EQ(Editor().DiagramWindows().size(), 2u);
  TForm1* part = Editor().DiagramWindows()[1];
  EXPECT_EQ(part->windowTitle(), "Teil");
  dialogs_.InputAnswers = {std::string("Gr\xFC\xDF" "e")};
  Whole().Commands().Textbearbeiten();
  EXPECT_EQ(part->windowTitle(), QStringLiteral("Grüße"));
}

// ---- Delete ----

TEST_F(Commands, DeletingABranchBlockEmptiesItAndKeepsTheDecision) {
  Load(kSmall);
  Select(Whole(), At({1, 1}));
  Whole().Commands().Loeschen();
  EXPECT_EQ(At({1})->Kind(), TElementKind::If);
  EXPECT_EQ(AsBlock(At({1, 1}))->First, nullptr);
  EXPECT_EQ(At({1, 1})->Text, "Ja-Block");
  EXPECT_EQ(Whole().Options().CurrentSelection(), nullptr);
  EXPECT_EQ(Doc().UndoCount(), 1);
}

TEST_F(Commands, DeletingTheShownBlockEmptiesItAndTheWindowStays) {
  Load(kSmall);
  Select(Whole(), At({2}));
  Whole().Commands().InneuemFensteranzeigen();
  TForm1* part = Editor().DiagramWindows()[1];
  Select(*part, part->ShownBlock());
  part->Commands().Loeschen();
  EXPECT_EQ(AsBlock(At({2}))->First, nullptr);
  EXPECT_EQ(Editor().DiagramWindows().size(), 2u);
  EXPECT_EQ(part->ShownBlock(), At({2}));
  // The whole program, shown in its own window, empties the same way.
  Select(Whole(), &Root());
  Whole().Commands().Loeschen();
  EXPECT_EQ(Root().First, nullptr);
  EXPECT_EQ(Editor().DiagramWindows().size(), 1u);  // the block window's block went with it
}

TEST_F(Commands, DeletingAnElementClosesWindowsOnBlocksInsideIt) {
  Load(kSmall);
  Select(Whole(), At({1, 1}));
  Whole().Commands().InneuemFensteranzeigen();
  Select(Whole(), At({2}));
  Whole().Commands().InneuemFensteranzeigen();
  ASSERT_EQ(Editor().DiagramWindows().size(), 3u);
  TForm1* part = Editor().DiagramWindows()[2];
  // The block window on "Teil" had "innen" selected and minimized nothing; the other windows
  // hold the decision's branch block.
  Select(*part, At({2, 0}));
  Select(Whole(), At({1}));
  Whole().Commands().Loeschen();
  ASSERT_EQ(Editor().DiagramWindows().size(), 2u);
  EXPECT_EQ(Editor().DiagramWindows()[1], part);
  EXPECT_EQ(part->Options().CurrentSelection(), At({1, 0}));
}

TEST_F(Commands, DeletingDropsSelectionsAndMinimizedEntriesInOtherWindows) {
  Load(kSmall);
  Select(Whole(), At({2}));
  Whole().Commands().InneuemFensteranzeigen();
  TForm1* part = Editor().DiagramWindows()[1];
  TElement* innen = At({2, 0});
  Select(*part, innen);
  Select(Whole(), At({2}));
  Whole().Commands().ChangeDisplay();
  ASSERT_TRUE(Whole().Options().IsMinimized(At({2})));
  Select(Whole(), innen);
  Whole().Commands().Loeschen();
  EXPECT_EQ(part->Options().SelectionCount(), 0);
  // Deleting "Teil" itself closes its window and drops its minimized entry here.
  Select(Whole(), At({2}));
  Whole().Commands().Loeschen();
  EXPECT_EQ(Whole().Options().MinimizedCount(), 0);
  EXPECT_EQ(Editor().DiagramWindows().size(), 1u);
}

// ---- Refine ----

TEST_F(Commands, RefiningAStatementLeavesAMinimizedBlockInANewWindow) {
  Load("B r\n  A eins\n  A Anweisung\n  A drei\n");
  Select(Whole(), At({1}));
  Whole().Commands().Genauerbestimmen();
  TElement* block = At({1});
  ASSERT_EQ(block->Kind(), TElementKind::Block);
  EXPECT_EQ(block->Text, "Anweisung");
  EXPECT_TRUE(block->Titled);
  EXPECT_EQ(AsBlock(block)->First, nullptr);
  EXPECT_EQ(At({2})->Text, "drei");
  EXPECT_TRUE(Whole().Options().IsMinimized(block));
  EXPECT_EQ(Whole().Options().CurrentSelection(), block);
  EXPECT_EQ(Doc().UndoCount(), 2);
  ASSERT_EQ(Editor().DiagramWindows().size(), 2u);
  TForm1* window = Editor().DiagramWindows()[1];
  EXPECT_EQ(window->ShownBlock(), block);
  EXPECT_EQ(window->windowTitle(), "Anweisung");
  EXPECT_TRUE(window->Closable());
  EXPECT_EQ(Editor().ActiveDiagramWindow(), window);
}

TEST_F(Commands, RefiningADecisionIsRefusedWithAMessage) {
  Load(kSmall);
  const std::string before = Dump();
  for (TElement* e : {At({1}), static_cast<TElement*>(nullptr)}) {
    Select(Whole(), e);
    Whole().Commands().Genauerbestimmen();
  }
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(Doc().UndoCount(), 0);
  ASSERT_EQ(dialogs_.Fehler.size(), 2u);
  EXPECT_EQ(dialogs_.Fehler[0], "Nur Anweisungen können genauer spezifiziert werden");
}

TEST_F(Commands, RefiningABlockShowsItInANewWindow) {
  Load(kSmall);
  Select(Whole(), At({2}));
  Whole().Commands().Genauerbestimmen();
  ASSERT_EQ(Editor().DiagramWindows().size(), 2u);
  EXPECT_EQ(Editor().DiagramWindows()[1]->ShownBlock(), At({2}));
  EXPECT_EQ(Doc().UndoCount(), 0);
}

// ---- New window, minimize ----

TEST_F(Commands, NewWindowOnlyForBlocks) {
  Load(kSmall);
  Select(Whole(), At({0}));
  Whole().Commands().InneuemFensteranzeigen();
  EXPECT_EQ(Editor().DiagramWindows().size(), 1u);
  Select(Whole(), At({1, 2}));
  Whole().Commands().InneuemFensteranzeigen();
  ASSERT_EQ(Editor().DiagramWindows().size(), 2u);
  EXPECT_EQ(Editor().DiagramWindows()[1]->windowTitle(), "Nein-Block");
}

TEST_F(Commands, InsertIntoABlockMinimizedHereExpandsItHereAndTogglesItElsewhere) {
  Load(kSmall);
  TBlock* teil = AsBlock(At({2}));
  Select(Whole(), teil);
  Whole().Commands().InneuemFensteranzeigen();
  TForm1* part = Editor().DiagramWindows()[1];
  Whole().Commands().ChangeDisplay();
  ASSERT_TRUE(Whole().Options().IsMinimized(teil));
  ASSERT_FALSE(part->Options().IsMinimized(teil));
  Whole().Commands().Einfuegen(TInsertKind::Anweisung);
  EXPECT_FALSE(Whole().Options().IsMinimized(teil));
  EXPECT_TRUE(part->Options().IsMinimized(teil));
  EXPECT_EQ(teil->First->Text, "Anweisung");
  // Expanding again in the block window.
  Select(*part, teil);
  part->Commands().ChangeDisplay();
  EXPECT_FALSE(part->Options().IsMinimized(teil));
}

TEST_F(Commands, ChangeDisplayOnAnythingButABlockDoesNothing) {
  Load(kSmall);
  Select(Whole(), At({1}));
  Whole().Commands().ChangeDisplay();
  EXPECT_EQ(Whole().Options().MinimizedCount(), 0);
}

// The stand-in painting puts the selection at a known place, so the scrolling can be checked.
class CommandsPaintedByStandIn : public TEditorTest {
 protected:
  std::unique_ptr<IDiagramRenderer> MakeRenderer() override {
    return std::make_unique<TStandInRenderer>();
  }
};

TEST_F(CommandsPaintedByStandIn, MinimizingCentresTheSelectionOrShowsItsTopWhenTaller) {
  auto& renderer = static_cast<TStandInRenderer&>(*renderer_);
  renderer.Ranges = {5000, 5000};
  Load(kSmall);
  Whole().AdjustScrollBars();
  const TSize outer = Whole().OuterSize();
  Select(Whole(), At({2}));
  renderer.SelectionRectAfterPaint = {1000, 2000, 1100, 2040};
  Whole().Commands().ChangeDisplay();
  EXPECT_EQ(Whole().ScrollPosition(), (TPoint{1050 - outer.W / 2, 2020 - outer.H / 2}));
  const TPoint before = Whole().ScrollPosition();
  renderer.SelectionRectAfterPaint = {0, 300, 20, 300 + outer.H + 1};
  Whole().Commands().ChangeDisplay();
  EXPECT_EQ(Whole().ScrollPosition(), (TPoint{before.X + 10 - outer.W / 2, before.Y + 298}));
}

TEST(DepthOf, CountsBodiesAndBranchBlocks) {
  auto root = TreeFromDump(kSmall);
  TElement* decision = root->First->Next.get();
  EXPECT_EQ(DepthOf(*root, root.get()), 0);
  EXPECT_EQ(DepthOf(*root, decision), 1);
  EXPECT_EQ(DepthOf(*root, AsBedingung(decision)->Branch(1)), 2);
  EXPECT_EQ(DepthOf(*root, AsBedingung(decision)->Branch(1)->First.get()), 3);
  TAnweisung elsewhere("x");
  EXPECT_EQ(DepthOf(*root, &elsewhere), -1);
}

}  // namespace
}  // namespace velmora::testing
