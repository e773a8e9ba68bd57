// The guard of the tree: every command that changes the tree asks it first and changes nothing
// when it says no; every edit tells it before and after; commands that only look ask nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document_fakes.h"
#include "model/elements.h"
#include "tree_fixtures.h"

namespace velmora::testing {
namespace {

class TRecordingGuard final : public ITreeGuard {
 public:
  bool Answer = true;
  std::vector<std::string> Calls;
  // The document's tree when TreeChanging came first: still the old one.
  std::string TreeAtChanging;
  TDocument* Document = nullptr;

  bool MayChangeTree() override {
    Calls.push_back("ask");
    return Answer;
  }
  void TreeChanging() override {
    Calls.push_back("changing");
    if (Document && TreeAtChanging.empty()) TreeAtChanging = DumpOf(Document->Root());
  }
  void TreeChanged() override { Calls.push_back("changed"); }
};

class TreeGuard : public TFakeEditorTest {
 protected:
  void SetUp() override {
    Load("B r\n  A a\n  B Teil\n    A b\n  A c\n");
    guard_.Document = &doc_;
    doc_.SetTreeGuard(&guard_);
  }
  void TearDown() override { doc_.SetTreeGuard(nullptr); }

  TRecordingGuard guard_;

  struct TCommand {
    const char* Name;
    const char* Selected;
    std::function<void(TreeGuard&)> Run;
  };

  static const std::vector<TCommand>& ChangingCommands() {
    static const std::vector<TCommand> kCommands = {
        {"Einfuegen", "/1",
         [](TreeGuard& t) {
           TStandInWindow& w = t.Whole();
           w.Commands().Einfuegen(TInsertKind::Anweisung);
         }},
        {"Textbearbeiten", "/1",
         [](TreeGuard& t) {
           TStandInWindow& w = t.Whole();
           w.Commands().Textbearbeiten();
         }},
        {"Loeschen", "/1",
         [](TreeGuard& t) {
           TStandInWindow& w = t.Whole();
           w.Commands().Loeschen();
         }},
        {"Genauerbestimmen", "/3",
         [](TreeGuard& t) {
           TStandInWindow& w = t.Whole();
           w.Commands().Genauerbestimmen();
         }},
        {"Delete key", "/3",
         [](TreeGuard& t) {
           TStandInWindow& w = t.Whole();
           w.Input().FormKeyDown(TKey::Delete);
         }},
        {"Drag", "/1",
         [](TreeGuard& t) {
           TStandInWindow& w = t.Whole();
           const std::optional<TPoint> from = PointOn(w, t.Path("/1"));
           const std::optional<TPoint> to = PointOn(w, t.Path("/3"));
           ASSERT_TRUE(from && to);
           w.Input().FormMouseDown(TMouseButton::Left, false, from->X, from->Y);
           w.Input().FormMouseMove((from->X + to->X) / 2, (from->Y + to->Y) / 2);
           w.Input().FormMouseMove(to->X, to->Y);
           w.Input().FormMouseUp(to->X, to->Y);
         }},
        {"New", nullptr, [](TreeGuard& t) { t.doc_.New(); }},
        {"ReplaceDocument", nullptr,
         [](TreeGuard& t) { t.doc_.ReplaceDocument(TreeFromDump("B x\n  A y\n")); }},
    };
    return kCommands;
  }
};

TEST_F(TreeGuard, EveryCommandThatChangesTheTreeAsksFirstAndChangesNothingOnNo) {
  for (const TCommand& command : ChangingCommands()) {
    Load("B r\n  A a\n  B Teil\n    A b\n  A c\n");
    dialogs_.InputAnswers = {std::string("neu")};
    const std::string before = Dump();
    if (command.Selected) Select(Whole(), Path(command.Selected));
    guard_.Answer = false;
    guard_.Calls.clear();
    command.Run(*this);
    EXPECT_EQ(guard_.Calls, std::vector<std::string>{"ask"}) << command.Name;
    EXPECT_EQ(Dump(), before) << command.Name;
    EXPECT_TRUE(dialogs_.Prompts.empty()) << command.Name << ": asked before its own dialogs";
    EXPECT_EQ(doc_.UndoCount(), 0) << command.Name;

    // Yes: asked first, then told around the change, once however many edits the command makes.
    guard_.Answer = true;
    guard_.Calls.clear();
    guard_.TreeAtChanging.clear();
    if (command.Selected) Select(Whole(), Path(command.Selected));
    command.Run(*this);
    ASSERT_GE(guard_.Calls.size(), 3u) << command.Name;
    EXPECT_EQ(guard_.Calls.front(), "ask") << command.Name;
    EXPECT_EQ(guard_.Calls[1], "changing") << command.Name;
    EXPECT_EQ(guard_.Calls.back(), "changed") << command.Name;
    EXPECT_EQ(guard_.TreeAtChanging, before) << command.Name << ": told before the change";
    EXPECT_NE(Dump(), before) << command.Name;
    dialogs_.Prompts.clear();
  }
}

TEST_F(TreeGuard, UndoAndLoadAskToo) {
  Select(Whole(), Path("/1"));
  Whole().Commands().Loeschen();
  const std::string deleted = Dump();
  guard_.Answer = false;
  guard_.Calls.clear();
  doc_.Undo();
  EXPECT_EQ(Dump(), deleted);
  EXPECT_EQ(doc_.UndoCount(), 1);
  EXPECT_FALSE(doc_.Load("/nonexistent/not-asked-about.str"));
  EXPECT_TRUE(dialogs_.Errors.empty()) << "refused before the file is read";
  EXPECT_EQ(guard_.Calls, (std::vector<std::string>{"ask", "ask"}));
  guard_.Answer = true;
  doc_.Undo();
  EXPECT_NE(Dump(), deleted);
}

TEST_F(TreeGuard, CommandsThatOnlyLookAskNothing) {
  guard_.Calls.clear();
  Select(Whole(), Path("/2"));
  Whole().Commands().ChangeDisplay();
  Whole().Commands().ChangeDisplay();
  Whole().Input().FormKeyDown(TKey::Down);
  Whole().Input().FormKeyDown(TKey::Up);
  Select(Whole(), Path("/2"));
  Whole().Commands().InneuemFensteranzeigen();
  // Nothing selected: the editing commands have nothing to act on and ask nothing.
  Whole().Options().ClearSelection();
  Whole().Commands().Loeschen();
  Whole().Commands().Textbearbeiten();
  Whole().Commands().Einfuegen(TInsertKind::Anweisung);
  doc_.Undo();  // no history
  EXPECT_TRUE(guard_.Calls.empty());
}

}  // namespace
}  // namespace velmora::testing
