// The commands of a diagram window: insert, edit a text, delete, refine, new window, minimize.
#include <algorithm>
#include <functional>
#include <map>

#include "document/history/tree_image.h"
#include "document_fakes.h"
#include "model/elements.h"
#include "model/limits.h"
#include "model/structure_file.h"
#include "model/tree_walk.h"
#include "render/fixed_metrics_canvas.h"
#include "render/layout_cache.h"
#include "tree_fixtures.h"

namespace velmora::testing {
namespace {

// A statement, a decision, a named block, a counting loop, a statement.
constexpr const char* kSmall = kInputTree;

class Commands : public TFakeEditorTest {
 protected:
  std::vector<int> RepaintCounts() {
    std::vector<int> counts;
    for (size_t i = 0; i < windows_.Count(); ++i) counts.push_back(windows_.At(i).Repaints);
    return counts;
  }
  std::vector<int> repaints_before_;
};

// ---- Insert ----

TEST_F(Commands, InsertWithConfirmedPromptKeepsTheElementAndOneUndoStep) {
  Load(kSmall);
  Select(Whole(), Path("/1"));
  dialogs_.InputAnswers = {std::string("x := 1")};
  Whole().Commands().Einfuegen(TInsertKind::Anweisung);
  EXPECT_EQ(Path("/2")->Text, "x := 1");
  EXPECT_EQ(Path("/2")->Kind(), TElementKind::Anweisung);
  EXPECT_EQ(Whole().Options().CurrentSelection(), Path("/2"));
  EXPECT_EQ(doc_.UndoCount(), 1);
  ASSERT_EQ(dialogs_.Prompts.size(), 1u);
  EXPECT_EQ(dialogs_.Prompts[0].Caption, "Anweisung");
  EXPECT_EQ(dialogs_.Prompts[0].Prompt, "Gib eine neue Anweisung ein:");
  EXPECT_EQ(dialogs_.Prompts[0].Text, "Anweisung");
  // The one step is the document before the insertion.
  doc_.Undo();
  EXPECT_EQ(Dump(), DumpOf(*TreeFromDump(kSmall)));
}

// What the user makes (each kind the commands insert, and a block by refining a statement) is, in
// every flag, the element that the file the editor saves reads back as: saved and opened again,
// it draws, exports and runs as it did. The prompt offers a text to start from.
TEST_F(Commands, EveryElementTheUserMakesIsWhatItsSavedFileReadsBackAs) {
  struct TCase {
    const char* what;
    std::function<void()> make;
    const char* offered;  // the text the prompt (or the counting-loop dialog) starts with
    const char* dump;     // the document made, as velmora-cli dump prints it
  } cases[] = {
      {"statement", [&] { Whole().Commands().Einfuegen(TInsertKind::Anweisung); }, "Anweisung",
       "B r\n  A eins\n  A c\n"},
      {"decision", [&] { Whole().Commands().Einfuegen(TInsertKind::If); }, "???",
       "B r\n  A eins\n  I c\n    B Ja-Block\n    B Nein-Block\n"},
      {"while loop", [&] { Whole().Commands().Einfuegen(TInsertKind::While); }, "???",
       "B r\n  A eins\n  W c\n    B While-Block\n"},
      {"counting loop", [&] { Whole().Commands().Einfuegen(TInsertKind::For); }, "???",
       "B r\n  A eins\n  F c\n    B For-Block\n"},
      {"do-while loop", [&] { Whole().Commands().Einfuegen(TInsertKind::DoWhile); }, "???",
       "B r\n  A eins\n  D c\n    B DoWhile-Block\n"},
      {"repeat-until loop", [&] { Whole().Commands().Einfuegen(TInsertKind::Repeat); }, "???",
       "B r\n  A eins\n  R c\n    B RepeatUntil-Block\n"},
      {"multiple selection", [&] { Whole().Commands().Einfuegen(TInsertKind::Case); }, nullptr,
       "B r\n  A eins\n  C ???\n    B 1\n    B 2\n    B sonst\n"},
      {"refined statement", [&] { Whole().Commands().Genauerbestimmen(); }, nullptr,
       "B r\n  B eins\n"},
  };
  for (const TCase& c : cases) {
    Load("B r\n  A eins\n");
    Select(Whole(), Path("/1"));
    dialogs_.InputAnswers = {std::string("c")};
    dialogs_.LoopAnswers = {{kLoopDialogOk, "c"}};
    dialogs_.Prompts.clear();
    dialogs_.LoopTexts.clear();
    c.make();
    EXPECT_EQ(Dump(), c.dump) << c.what;
    if (c.offered) {
      const std::string offered = !dialogs_.LoopTexts.empty() ? dialogs_.LoopTexts.back()
                                  : !dialogs_.Prompts.empty() ? dialogs_.Prompts.back().Text
                                                              : "no prompt";
      EXPECT_EQ(offered, c.offered) << c.what;
    }
    TReadResult read = ReadStructure(WriteStructure(doc_.Root()));
    ASSERT_TRUE(read.Root) << c.what;
    MakeDocumentRoot(*read.Root);
    EXPECT_EQ(Difference(doc_.Root(), *read.Root), "") << c.what;
  }
}

// The element the insertion was to follow stays selected, ready for another try (the tool bar
// offers its insertions only with a selection).
TEST_F(Commands, InsertWithCancelledPromptLeavesTreeHistoryAndSelectionAsBefore) {
  Load(kSmall);
  for (const char* path : {"/2", "/"}) {
    Select(Whole(), Path(path));
    doc_.SaveUndoStep();  // one earlier edit
    const int steps = doc_.UndoCount();
    const std::string before = Dump();
    dialogs_.InputAnswers = {std::nullopt};
    Whole().Commands().Einfuegen(TInsertKind::If);
    EXPECT_EQ(Dump(), before) << path;
    EXPECT_EQ(doc_.UndoCount(), steps) << path;
    EXPECT_EQ(Whole().Options().CurrentSelection(), Path(path)) << path;
    EXPECT_EQ(Whole().Options().SelectionCount(), 1) << path;
  }
}

// A completed insertion records exactly its own step, the state before it; a cancelled one
// leaves the history exactly as it was, also with all ten slots taken and with steps gone back
// over that can be redone.
TEST_F(Commands, ACancelledInsertionLeavesEvenAFullHistoryAsItWas) {
  struct THistory {
    int count, index;
    bool canRedo;
    std::vector<std::string> images;
    bool operator==(const THistory&) const = default;
  };
  auto history = [&] {
    THistory h{doc_.UndoCount(), doc_.UndoIndex(), doc_.CanRedo(), {}};
    for (int i = 1; i <= h.count; ++i) h.images.push_back(doc_.UndoImage(i));
    return h;
  };
  struct TCase {
    std::optional<std::string> answer;
    int undone;  // steps gone back before the insertion
  };
  for (const TCase& c : {TCase{std::nullopt, 0}, TCase{std::nullopt, 3},
                         TCase{std::string("neu"), 0}, TCase{std::string("Anweisung"), 0}}) {
    const std::string what = (c.answer ? "confirmed " : "cancelled ") + std::to_string(c.undone);
    Load(kSmall);
    // Twelve edits, each a state of its own: the history is full.
    for (int i = 0; i < 12; ++i) {
      Select(Whole(), Path("/1"));
      dialogs_.InputAnswers = {"eins " + std::to_string(i)};
      Whole().Commands().Textbearbeiten();
    }
    for (int i = 0; i < c.undone; ++i) doc_.Undo();
    ASSERT_EQ(doc_.UndoCount(), TDocument::kUndoSlots) << what;
    const THistory before = history();
    const std::string tree = Dump();
    const std::string image = TreeImageOf(doc_.Root());
    const bool modified = doc_.Modified();
    Select(Whole(), Path("/2"));
    dialogs_.InputAnswers = {c.answer};
    Whole().Commands().Einfuegen(TInsertKind::Anweisung);
    if (!c.answer) {
      EXPECT_EQ(Dump(), tree) << what;
      EXPECT_EQ(doc_.Modified(), modified) << what;
      EXPECT_TRUE(history() == before) << what;
      // What could be redone still can.
      for (int i = 0; i < c.undone; ++i) doc_.Redo();
      EXPECT_EQ(Path("/1")->Text, "eins 11") << what;
      continue;
    }
    // The oldest state went; the newest is the document before the insertion.
    const THistory after = history();
    EXPECT_EQ(after.count, TDocument::kUndoSlots) << what;
    EXPECT_FALSE(after.canRedo) << what;
    EXPECT_EQ(after.images.front(), image) << what;
    EXPECT_TRUE(std::equal(after.images.begin() + 1, after.images.end(), before.images.begin()))
        << what;
    doc_.Undo();
    EXPECT_EQ(Dump(), tree) << what;
  }
}

// A command repaints every window once, when it is done: an insertion neither before its prompt
// nor after each of its steps.
TEST_F(Commands, ACommandRepaintsEveryWindowOnce) {
  struct TCase {
    const char* name;
    std::function<void()> command;
  };
  const std::vector<TCase> cases = {
      {"insertion",
       [&] {
         dialogs_.InputAnswers = {std::string("neu")};
         Whole().Commands().Einfuegen(TInsertKind::Anweisung);
       }},
      {"cancelled insertion",
       [&] {
         dialogs_.InputAnswers = {std::nullopt};
         Whole().Commands().Einfuegen(TInsertKind::While);
       }},
      {"insertion into a minimized block",
       [&] {
         Select(Whole(), Path("/3"));
         Whole().Commands().ChangeDisplay();
         dialogs_.InputAnswers = {std::string("neu")};
         const std::vector<int> before = RepaintCounts();
         Whole().Commands().Einfuegen(TInsertKind::Anweisung);
         repaints_before_ = before;
       }},
      {"text",
       [&] {
         dialogs_.InputAnswers = {std::string("x := 2")};
         Whole().Commands().Textbearbeiten();
       }},
      {"deletion", [&] { Whole().Commands().Loeschen(); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    Load(kSmall);
    OpenWindow(Path("/3"));
    Select(Whole(), Path("/1"));
    repaints_before_ = RepaintCounts();
    c.command();
    const std::vector<int> after = RepaintCounts();
    ASSERT_EQ(after.size(), repaints_before_.size());
    for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i] - repaints_before_[i], 1) << i;
  }
}

// An edit costs the windows only the sizes of what it changes and of what holds that, up to the
// root: when the windows paint after it, those are measured again and every other element keeps
// the size its window measured before, under the same layout. (An element measured again takes
// the other of its two entries.)
TEST_F(Commands, AnEditMeasuresAgainOnlyWhatChangedAndWhatHoldsIt) {
  struct TCase {
    const char* name;
    const char* select;
    std::function<void()> command;
    std::vector<const char*> changed;  // paths of the elements measured again
  };
  const std::vector<TCase> cases = {
      {"text",
       "/3/1",
       [&] {
         dialogs_.InputAnswers = {std::string("ein viel l\xE4ngerer Text")};
         Whole().Commands().Textbearbeiten();
       },
       {"/3/1", "/3", "/"}},
      {"insertion",
       "/3/1",
       [&] {
         dialogs_.InputAnswers = {std::string("neu")};
         Whole().Commands().Einfuegen(TInsertKind::Anweisung);
       },
       {"/3/1", "/3", "/"}},
      {"deletion in a branch",
       "/2/b2/1",
       [&] { Whole().Commands().Loeschen(); },
       {"/2/b2", "/2", "/"}},
      {"undo of a text", "/2/b1/1", [&] { doc_.Undo(); }, {"/2/b1/1", "/2/b1", "/2", "/"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    Load(kSmall);
    Select(Whole(), Path(c.select));
    if (std::string(c.name) == "undo of a text") {
      dialogs_.InputAnswers = {std::string("y := 2")};
      Whole().Commands().Textbearbeiten();
    }
    Whole().RepaintNow();
    TFixedMetricsCanvas surface = TFixedMetricsCanvas::Window();
    const std::shared_ptr<TLayoutCache> layout = doc_.KeptLayouts().For(surface, Whole().Options());
    std::map<const TElement*, const TElement::TLayoutEntry*> before;
    for (TElement* e : AllElements(Root())) {
      before[e] = layout->EntryOf(*e);
      ASSERT_NE(before[e], nullptr) << e->Text;
    }
    std::vector<const TElement*> changed;
    for (const char* path : c.changed) changed.push_back(Path(path));
    c.command();  // the windows paint when it is done
    EXPECT_EQ(doc_.KeptLayouts().For(surface, Whole().Options()), layout);
    for (TElement* e : AllElements(Root())) {
      const auto was = before.find(e);
      if (was == before.end()) continue;  // new
      const bool measuredAgain = std::ranges::find(changed, e) != changed.end();
      EXPECT_EQ(layout->EntryOf(*e) != was->second, measuredAgain) << e->Text;
    }
  }
}

TEST_F(Commands, InsertGoesAfterADecisionAndFirstIntoABranchBlock) {
  Load(kSmall);
  Select(Whole(), Path("/2"));
  Whole().Commands().Einfuegen(TInsertKind::Anweisung);
  EXPECT_EQ(Path("/3")->Text, "Anweisung");
  Select(Whole(), Path("/2/b1"));
  Whole().Commands().Einfuegen(TInsertKind::While);
  EXPECT_EQ(Path("/2/b1/1")->Kind(), TElementKind::While);
  EXPECT_EQ(Path("/2/b1/2")->Text, "ja");
}

TEST_F(Commands, InsertWithoutSelectionOrKindDoesNothing) {
  Load(kSmall);
  const std::string before = Dump();
  Whole().Commands().Einfuegen(TInsertKind::Anweisung);
  Select(Whole(), Path("/1"));
  Whole().Commands().Einfuegen(std::nullopt);
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(doc_.UndoCount(), 0);
  EXPECT_TRUE(dialogs_.Prompts.empty());
}

TEST_F(Commands, InsertOfACountingLoopConfirmedByItsDialog) {
  Load(kSmall);
  Select(Whole(), Path("/1"));
  dialogs_.LoopAnswers = {{kLoopDialogOk, "i von 1 bis 10"}};
  Whole().Commands().Einfuegen(TInsertKind::For);
  EXPECT_EQ(Path("/2")->Kind(), TElementKind::For);
  EXPECT_EQ(Path("/2")->Text, "i von 1 bis 10");
  ASSERT_EQ(dialogs_.LoopTexts.size(), 1u);
  EXPECT_EQ(dialogs_.LoopTexts[0], "???");
}

TEST_F(Commands, CountingLoopClosedByItsFrameStaysInserted) {
  Load(kSmall);
  Select(Whole(), Path("/1"));
  dialogs_.LoopAnswers = {{kLoopDialogClosed, "???"}};
  Whole().Commands().Einfuegen(TInsertKind::For);
  EXPECT_EQ(Path("/2")->Kind(), TElementKind::For);
  EXPECT_EQ(Path("/2")->Text, "???");
  EXPECT_EQ(doc_.UndoCount(), 1);
}

TEST_F(Commands, InsertIntoABlockAtTheNestingLimitIsRefused) {
  doc_.ReplaceDocument(NestedBlocks(kMaxNesting - 1));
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
  EXPECT_EQ(doc_.UndoCount(), 0);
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
      {"B r\n  D x\n    B DoWhile-Block\n", kDoWhileName, "Gib eine neue Bedingung ein:"},
      {"B r\n  R x\n    B RepeatUntil-Block\n", kRepeatName, "Gib eine neue Bedingung ein:"},
      {"B r\n  B x\n", "Anweisungsblock", "Gib eine neue Bezeichnung ein:"},
  };
  for (const TCase& c : cases) {
    Load(c.dump);
    dialogs_.Prompts.clear();
    Select(Whole(), Path("/1"));
    dialogs_.InputAnswers = {std::string("neu \xE4")};
    EXPECT_FALSE(Whole().Commands().Textbearbeiten()) << c.dump;
    EXPECT_EQ(Path("/1")->Text, "neu \xE4") << c.dump;
    ASSERT_EQ(dialogs_.Prompts.size(), 1u);
    EXPECT_EQ(dialogs_.Prompts[0].Caption, c.caption);
    EXPECT_EQ(dialogs_.Prompts[0].Prompt, c.prompt);
    EXPECT_EQ(dialogs_.Prompts[0].Text, "x");
    EXPECT_EQ(doc_.UndoCount(), 1);
  }
}

// A prompt cancelled or answered without a change leaves no undo step, and what could be redone
// can still be redone; so does a dialog of a counting loop closed without a change.
TEST_F(Commands, AnEditThatChangesNothingTakesNoUndoStep) {
  Load(kSmall);
  Select(Whole(), Path("/1"));
  dialogs_.InputAnswers = {std::string("eins!")};
  Whole().Commands().Textbearbeiten();
  dialogs_.InputAnswers = {std::string("eins?")};
  Whole().Commands().Textbearbeiten();
  doc_.Undo();
  ASSERT_EQ(doc_.UndoCount(), 2);
  ASSERT_TRUE(doc_.CanRedo());
  Select(Whole(), Path("/1"));
  dialogs_.InputAnswers = {std::nullopt};
  EXPECT_TRUE(Whole().Commands().Textbearbeiten());
  dialogs_.InputAnswers = {std::string("eins!")};
  EXPECT_FALSE(Whole().Commands().Textbearbeiten());
  Select(Whole(), Path("/4"));
  dialogs_.LoopAnswers = {{kLoopDialogCancelled, "i von 1 bis 3"},
                          {kLoopDialogOk, "i von 1 bis 3"},
                          {kLoopDialogClosed, "i von 1 bis 3"}};
  for (int i = 0; i < 3; ++i) Whole().Commands().Textbearbeiten();
  EXPECT_EQ(Path("/1")->Text, "eins!");
  EXPECT_EQ(doc_.UndoCount(), 2);
  EXPECT_EQ(doc_.UndoIndex(), 1);
  EXPECT_TRUE(doc_.CanRedo());
  doc_.Redo();
  EXPECT_EQ(Path("/1")->Text, "eins?");
}

// Deleting an empty block that stays in place (an empty branch block, an empty shown block)
// changes nothing and takes no step.
TEST_F(Commands, DeletingAnEmptyBlockThatStaysTakesNoStep) {
  Load(kSmall);
  for (const char* path : {"/4/b1", ""}) {
    if (!*path) Load("B leer\n");
    TElement* e = *path ? Path(path) : &Root();
    Select(Whole(), e);
    EXPECT_FALSE(Whole().Commands().CanDelete()) << path;
    const std::string before = Dump();
    Whole().Commands().Loeschen();
    EXPECT_EQ(Dump(), before) << path;
    EXPECT_EQ(doc_.UndoCount(), 0) << path;
  }
  Load(kSmall);
  for (const char* path : {"/1", "/2", "/2/b1", "/3", "/4"}) {
    Select(Whole(), Path(path));
    EXPECT_TRUE(Whole().Commands().CanDelete()) << path;
  }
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
    Select(Whole(), Path("/1"));
    dialogs_.LoopAnswers = {c.answer};
    EXPECT_EQ(Whole().Commands().Textbearbeiten(), c.cancelled);
    EXPECT_EQ(Path("/1")->Text, c.text);
    EXPECT_EQ(dialogs_.LoopTexts.back(), "i von 1 bis 3");
  }
  EXPECT_TRUE(dialogs_.Prompts.empty());
}

TEST_F(Commands, EditingABlockTitleRenamesItsWindow) {
  Load(kSmall);
  Select(Whole(), Path("/3"));
  Whole().Commands().InneuemFensteranzeigen();
  ASSERT_EQ(windows_.Count(), 2u);
  TStandInWindow* part = &windows_.At(1);
  EXPECT_EQ(part->Caption(), "Teil");
  dialogs_.InputAnswers = {
      std::string("Gr\xFC\xDF"
                  "e")};
  Whole().Commands().Textbearbeiten();
  EXPECT_EQ(part->Caption(),
            "Gr\xFC\xDF"
            "e");
}

// ---- Delete ----

TEST_F(Commands, DeletingABranchBlockEmptiesItAndKeepsTheDecision) {
  Load(kSmall);
  Select(Whole(), Path("/2/b1"));
  Whole().Commands().Loeschen();
  EXPECT_EQ(Path("/2")->Kind(), TElementKind::If);
  EXPECT_EQ(AsBlock(Path("/2/b1"))->First, nullptr);
  EXPECT_EQ(Path("/2/b1")->Text, "Ja-Block");
  EXPECT_EQ(Whole().Options().CurrentSelection(), nullptr);
  EXPECT_EQ(doc_.UndoCount(), 1);
}

TEST_F(Commands, DeletingTheShownBlockEmptiesItAndTheWindowStays) {
  Load(kSmall);
  Select(Whole(), Path("/3"));
  Whole().Commands().InneuemFensteranzeigen();
  TStandInWindow* part = &windows_.At(1);
  Select(*part, part->ShownBlock());
  part->Commands().Loeschen();
  EXPECT_EQ(AsBlock(Path("/3"))->First, nullptr);
  EXPECT_EQ(windows_.Count(), 2u);
  EXPECT_EQ(part->ShownBlock(), Path("/3"));
  // The whole program, shown in its own window, empties the same way.
  Select(Whole(), &Root());
  Whole().Commands().Loeschen();
  EXPECT_EQ(Root().First, nullptr);
  EXPECT_EQ(windows_.Count(), 1u);  // the block window's block went with it
}

TEST_F(Commands, DeletingAnElementClosesWindowsOnBlocksInsideIt) {
  Load(kSmall);
  Select(Whole(), Path("/2/b1"));
  Whole().Commands().InneuemFensteranzeigen();
  Select(Whole(), Path("/3"));
  Whole().Commands().InneuemFensteranzeigen();
  ASSERT_EQ(windows_.Count(), 3u);
  TStandInWindow* part = &windows_.At(2);
  // The block window on "Teil" had "innen" selected and minimized nothing; the other windows
  // hold the decision's branch block.
  Select(*part, Path("/3/1"));
  Select(Whole(), Path("/2"));
  Whole().Commands().Loeschen();
  ASSERT_EQ(windows_.Count(), 2u);
  EXPECT_EQ(&windows_.At(1), part);
  EXPECT_EQ(part->Options().CurrentSelection(), Path("/2/1"));
}

TEST_F(Commands, DeletingDropsSelectionsAndMinimizedEntriesInOtherWindows) {
  Load(kSmall);
  Select(Whole(), Path("/3"));
  Whole().Commands().InneuemFensteranzeigen();
  TStandInWindow* part = &windows_.At(1);
  TElement* innen = Path("/3/1");
  Select(*part, innen);
  Select(Whole(), Path("/3"));
  Whole().Commands().ChangeDisplay();
  ASSERT_TRUE(Whole().Options().IsMinimized(Path("/3")));
  Select(Whole(), innen);
  Whole().Commands().Loeschen();
  EXPECT_EQ(part->Options().SelectionCount(), 0);
  // Deleting "Teil" itself closes its window and drops its minimized entry here.
  Select(Whole(), Path("/3"));
  Whole().Commands().Loeschen();
  EXPECT_EQ(Whole().Options().MinimizedCount(), 0);
  EXPECT_EQ(windows_.Count(), 1u);
}

// ---- Refine ----

TEST_F(Commands, RefiningAStatementLeavesAMinimizedBlockInANewWindow) {
  Load("B r\n  A eins\n  A Anweisung\n  A drei\n");
  Select(Whole(), Path("/2"));
  Whole().Commands().Genauerbestimmen();
  TElement* block = Path("/2");
  ASSERT_EQ(block->Kind(), TElementKind::Block);
  EXPECT_EQ(block->Text, "Anweisung");
  EXPECT_TRUE(block->IsTitled());
  EXPECT_EQ(AsBlock(block)->First, nullptr);
  EXPECT_EQ(Path("/3")->Text, "drei");
  EXPECT_TRUE(Whole().Options().IsMinimized(block));
  EXPECT_EQ(Whole().Options().CurrentSelection(), block);
  // One step: undoing it brings the statement back at once.
  EXPECT_EQ(doc_.UndoCount(), 1);
  ASSERT_EQ(windows_.Count(), 2u);
  TStandInWindow* window = &windows_.At(1);
  EXPECT_EQ(window->ShownBlock(), block);
  EXPECT_EQ(window->Caption(), "Anweisung");
  EXPECT_TRUE(window->Closable());
  doc_.Undo();
  EXPECT_EQ(Dump(), DumpOf(*TreeFromDump("B r\n  A eins\n  A Anweisung\n  A drei\n")));
}

TEST_F(Commands, RefiningADecisionIsRefusedWithAMessage) {
  Load(kSmall);
  const std::string before = Dump();
  for (TElement* e : {Path("/2"), static_cast<TElement*>(nullptr)}) {
    Select(Whole(), e);
    Whole().Commands().Genauerbestimmen();
  }
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(doc_.UndoCount(), 0);
  ASSERT_EQ(dialogs_.Fehler.size(), 2u);
  EXPECT_EQ(dialogs_.Fehler[0], "Nur Anweisungen können genauer spezifiziert werden");
}

TEST_F(Commands, RefiningABlockShowsItInANewWindow) {
  Load(kSmall);
  Select(Whole(), Path("/3"));
  Whole().Commands().Genauerbestimmen();
  ASSERT_EQ(windows_.Count(), 2u);
  EXPECT_EQ(windows_.At(1).ShownBlock(), Path("/3"));
  EXPECT_EQ(doc_.UndoCount(), 0);
}

// ---- New window, minimize ----

TEST_F(Commands, NewWindowOnlyForBlocks) {
  Load(kSmall);
  Select(Whole(), Path("/1"));
  Whole().Commands().InneuemFensteranzeigen();
  EXPECT_EQ(windows_.Count(), 1u);
  Select(Whole(), Path("/2/b2"));
  Whole().Commands().InneuemFensteranzeigen();
  ASSERT_EQ(windows_.Count(), 2u);
  EXPECT_EQ(windows_.At(1).Caption(), "Nein-Block");
}

TEST_F(Commands, InsertIntoABlockMinimizedHereExpandsItHereAndTogglesItElsewhere) {
  Load(kSmall);
  TBlock* teil = AsBlock(Path("/3"));
  Select(Whole(), teil);
  Whole().Commands().InneuemFensteranzeigen();
  TStandInWindow* part = &windows_.At(1);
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
  Select(Whole(), Path("/2"));
  Whole().Commands().ChangeDisplay();
  EXPECT_EQ(Whole().Options().MinimizedCount(), 0);
}

// A document taller and wider than the window: statements, a named block of thirty statements,
// more statements.
std::string TallDocument() {
  std::string dump = "B gesamtes Programm\n";
  for (int i = 0; i < 60; ++i) dump += "  A vorher " + std::to_string(i) + "\n";
  dump += "  B Teil\n";
  for (int i = 0; i < 30; ++i) dump += "    A innen " + std::to_string(i) + "\n";
  for (int i = 0; i < 60; ++i) dump += "  A nachher " + std::string(i * 3, 'x') + "\n";
  return dump;
}

// Minimizing or expanding a block centres the selection in the window, or shows its top when it
// is taller than the window. Where the selection lies is asked of the renderer, so a window that
// paints nothing (hidden, or minimized in the frame) scrolls alike.
TEST_F(Commands, MinimizingCentresTheSelectionOrShowsItsTopWhenTaller) {
  for (const bool hidden : {false, true}) {
    SCOPED_TRACE(hidden ? "hidden window" : "window in sight");
    Load(TallDocument().c_str());
    Whole().Hidden = hidden;
    TElement* teil = Path("/61");
    Select(Whole(), teil);
    Whole().SetScrollPosition({0, 0});
    const TSize outer = Whole().OuterSize();

    Whole().Commands().ChangeDisplay();  // minimized: as high as a statement
    ASSERT_TRUE(Whole().Options().IsMinimized(teil));
    std::optional<TRect> r = Whole().ElementRect(*teil);
    ASSERT_TRUE(r);
    EXPECT_EQ(Whole().ScrollPosition().Y, (r->Top + r->Bottom + 1) / 2 - outer.H / 2);

    Whole().Commands().ChangeDisplay();  // expanded: taller than the window
    r = Whole().ElementRect(*teil);
    ASSERT_GT(r->Bottom - r->Top, outer.H);
    EXPECT_EQ(Whole().ScrollPosition().Y, r->Top - 2);

    // A selection the window no longer paints (inside the block it minimizes) leaves the
    // scrolling as it is.
    Select(Whole(), Path("/61/1"));
    Whole().SetScrollPosition({0, 100});
    Whole().Commands().ChangeMinimize(AsBlock(teil));
    EXPECT_EQ(Whole().ScrollPosition(), (TPoint{0, 100}));
  }
}

// ---- A selection moved away by another window ----

// Drags sel onto t (not onto a block's own area) in the window, as the mouse does.
void Drag(TStandInWindow& window, TElement* sel, TElement* t) {
  const std::optional<TPoint> from = PointOn(window, sel);
  const std::optional<TPoint> to = PointOn(window, t, false);
  ASSERT_TRUE(from && to);
  window.Input().FormMouseDown(TMouseButton::Left, false, from->X, from->Y);
  window.Input().FormMouseMove(to->X, to->Y);
  window.Input().FormMouseUp(to->X, to->Y);
}

// A window whose selection another window moves out of its block drops the selection; a move
// that leaves the selection in the block leaves it selected.
TEST_F(Commands, ASelectionMovedOutOfTheWindowsBlockIsDropped) {
  constexpr const char* kTree =
      "B r\n  A eins\n  B Teil\n    A a\n    B Innen\n      A b\n  A zwei\n";
  struct TCase {
    const char* moved;     // dragged in the whole-program window
    const char* onto;      // dropped there (after it, or into a block as its first element)
    const char* selected;  // the selection of the window on "Teil"
    const char* moves_to;  // where the moved element is then
    bool dropped;
  };
  const TCase cases[] = {
      {"/2/1", "/3", "/2/1", "/4", true},         // the selection itself leaves the block
      {"/2/2", "/3", "/2/2/1", "/4", true},       // the block that holds it leaves
      {"/2/1", "/2/2", "/2/1", "/2/1/1", false},  // into a block inside the window's block
      {"/1", "/3", "/2/1", "/3", false},          // another element
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.moved) + " onto " + c.onto);
    Load(kTree);
    TStandInWindow& part = OpenWindow(Path("/2"));
    TElement* selected = Path(c.selected);
    Select(part, selected);
    TElement* moved = Path(c.moved);
    Drag(Whole(), moved, Path(c.onto));
    ASSERT_EQ(Path(c.moves_to), moved);
    EXPECT_EQ(part.Options().CurrentSelection(), c.dropped ? nullptr : selected);
  }
}

// After its selection was moved away, the window's commands act as with nothing selected: no
// insertion is left behind when its prompt is cancelled, no history step is lost.
TEST_F(Commands, CommandsAfterTheSelectionWasMovedAwayActAsWithNothingSelected) {
  Load("B r\n  A eins\n  B Teil\n    A a\n  A zwei\n");
  TStandInWindow& part = OpenWindow(Path("/2"));
  Select(part, Path("/2/1"));
  Drag(Whole(), Path("/2/1"), Path("/3"));
  const std::string moved = Dump();
  ASSERT_EQ(doc_.UndoCount(), 1);
  dialogs_.InputAnswers = {std::nullopt};
  part.Commands().Einfuegen(TInsertKind::Anweisung);
  part.Commands().Loeschen();
  part.Commands().Genauerbestimmen();
  EXPECT_FALSE(part.Commands().Textbearbeiten());
  EXPECT_EQ(Dump(), moved);
  EXPECT_EQ(doc_.UndoCount(), 1);
  EXPECT_TRUE(dialogs_.Prompts.empty());
  EXPECT_EQ(dialogs_.Fehler,
            std::vector<std::string>{"Nur Anweisungen können genauer spezifiziert werden"});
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
