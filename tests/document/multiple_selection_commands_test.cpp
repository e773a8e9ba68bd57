// The commands on a multiple selection: inserting one through its dialog, the dialog adding,
// removing, reordering and relabelling cases, a case's own label prompt, deleting a case, undo.
#include "document/diagram_commands.h"
#include "document_fakes.h"
#include "model/elements.h"
#include "model/structure_file.h"
#include "tree_fixtures.h"

namespace velmora::testing {
namespace {

constexpr const char* kGrades =
    "B r\n"
    "  A readln(note)\n"
    "  C note\n"
    "    B 1\n"
    "      A writeln('gut')\n"
    "    B 2\n"
    "      A writeln('mittel')\n"
    "    B 3\n"
    "      A writeln('schlecht')\n"
    "    B sonst\n"
    "      A writeln('?')\n";

class CaseCommands : public TFakeEditorTest {};

TEST_F(CaseCommands, InsertingOneOffersTwoCasesAndSonstAndTakesOneUndoStep) {
  Load("B r\n  A eins\n");
  Select(Whole(), Path("/1"));
  dialogs_.CaseAnswers = {TCaseDialogData{"note", {{"1, 2", 1}, {"3..6", 2}, {"sonst", 3}}, true}};
  Whole().Commands().Einfuegen(TInsertKind::Case);
  ASSERT_EQ(dialogs_.CaseDialogs.size(), 1u);
  EXPECT_EQ(dialogs_.CaseDialogs[0],
            (TCaseDialogData{"???", {{"1", 1}, {"2", 2}, {"sonst", 3}}, true}));
  EXPECT_EQ(Dump(), "B r\n  A eins\n  C note\n    B 1, 2\n    B 3..6\n    B sonst\n");
  EXPECT_EQ(Whole().Options().CurrentSelection(), Path("/2"));
  EXPECT_EQ(doc_.UndoCount(), 1);
  doc_.Undo();
  EXPECT_EQ(Dump(), "B r\n  A eins\n");
  doc_.Redo();
  EXPECT_EQ(Dump(), "B r\n  A eins\n  C note\n    B 1, 2\n    B 3..6\n    B sonst\n");
}

TEST_F(CaseCommands, ACancelledDialogTakesTheNewOneOutAgain) {
  Load("B r\n  A eins\n");
  Select(Whole(), Path("/1"));
  dialogs_.CaseAnswers = {std::nullopt};
  Whole().Commands().Einfuegen(TInsertKind::Case);
  EXPECT_EQ(Dump(), "B r\n  A eins\n");
  EXPECT_EQ(doc_.UndoCount(), 0);
}

TEST_F(CaseCommands, TheDialogReordersRemovesAndAddsCasesKeepingTheirBodies) {
  Load(kGrades);
  // A window on the second case, which goes; one on the third, which stays.
  TStandInWindow& second = OpenWindow(Path("/2/b2"));
  TStandInWindow& third = OpenWindow(Path("/2/b3"));
  ASSERT_EQ(windows_.Count(), 3u);
  Select(third, Path("/2/b3/1"));
  Select(Whole(), Path("/2"));
  (void)second;
  dialogs_.CaseAnswers = {TCaseDialogData{"note + 0", {{"3, 4", 3}, {"neu", 0}, {"1", 1}}, false}};
  Whole().Commands().Textbearbeiten();
  EXPECT_EQ(Dump(),
            "B r\n"
            "  A readln(note)\n"
            "  C note + 0\n"
            "    B 3, 4\n"
            "      A writeln('schlecht')\n"
            "    B neu\n"
            "    B 1\n"
            "      A writeln('gut')\n");
  EXPECT_FALSE(AsCase(Path("/2"))->HasOtherwise);
  // The window on the case that went is closed; the other shows its case where it went.
  ASSERT_EQ(windows_.Count(), 2u);
  EXPECT_EQ(windows_.At(1).ShownBlock(), Path("/2/b1"));
  EXPECT_EQ(windows_.At(1).Options().CurrentSelection(), Path("/2/b1/1"));
  EXPECT_EQ(doc_.UndoCount(), 1);
  doc_.Undo();
  EXPECT_EQ(Dump(), DumpOf(*TreeFromDump(kGrades)));
  EXPECT_TRUE(AsCase(Path("/2"))->HasOtherwise);
  TReadResult read = ReadStructure(WriteStructure(doc_.Root()));
  ASSERT_TRUE(read.Root);
}

TEST_F(CaseCommands, AnAnswerThatChangesNothingOrLeavesOneCaseChangesNothing) {
  Load(kGrades);
  const auto version = doc_.StateVersion();
  Select(Whole(), Path("/2"));
  // Cancelled; confirmed as shown; with one case left; naming a case twice takes the second as new
  // (and leaves the document otherwise as the first answer would).
  dialogs_.CaseAnswers = {std::nullopt, CaseDialogDataOf(*AsCase(Path("/2"))),
                          TCaseDialogData{"note", {{"1", 1}}, false}};
  for (int i = 0; i < 3; ++i) Whole().Commands().Textbearbeiten();
  EXPECT_EQ(Dump(), DumpOf(*TreeFromDump(kGrades)));
  EXPECT_EQ(doc_.UndoCount(), 0);
  EXPECT_EQ(doc_.StateVersion(), version);

  dialogs_.CaseAnswers = {TCaseDialogData{"note", {{"1", 1}, {"1", 1}}, false}};
  Whole().Commands().Textbearbeiten();
  EXPECT_EQ(Dump(), "B r\n  A readln(note)\n  C note\n    B 1\n      A writeln('gut')\n    B 1\n");
}

TEST_F(CaseCommands, ACaseIsRelabelledByItsOwnPromptAndEmptiedByDeleting) {
  Load(kGrades);
  Select(Whole(), Path("/2/b3"));
  dialogs_.InputAnswers = {std::string("3..5")};
  Whole().Commands().Textbearbeiten();
  ASSERT_EQ(dialogs_.Prompts.size(), 1u);
  EXPECT_EQ(dialogs_.Prompts[0].Caption, kCaseName);
  EXPECT_EQ(dialogs_.Prompts[0].Text, "3");
  EXPECT_EQ(Path("/2/b3")->Text, "3..5");
  // The third case (beyond the two slots a decision has) stays, emptied.
  ASSERT_TRUE(Whole().Commands().CanDelete());
  Whole().Commands().Loeschen();
  EXPECT_EQ(Dump(),
            "B r\n"
            "  A readln(note)\n"
            "  C note\n"
            "    B 1\n"
            "      A writeln('gut')\n"
            "    B 2\n"
            "      A writeln('mittel')\n"
            "    B 3..5\n"
            "    B sonst\n"
            "      A writeln('?')\n");
  Select(Whole(), Path("/2/b3"));
  EXPECT_FALSE(Whole().Commands().CanDelete());  // empty: nothing to remove
  doc_.Undo();
  doc_.Undo();
  EXPECT_EQ(Dump(), DumpOf(*TreeFromDump(kGrades)));
}

TEST_F(CaseCommands, DeletingTheSelectionRemovesItWithItsCases) {
  Load(kGrades);
  Select(Whole(), Path("/2"));
  Whole().Commands().Loeschen();
  EXPECT_EQ(Dump(), "B r\n  A readln(note)\n");
  doc_.Undo();
  EXPECT_EQ(Dump(), DumpOf(*TreeFromDump(kGrades)));
}

}  // namespace
}  // namespace velmora::testing
