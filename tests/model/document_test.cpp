// The document: start-up, replacement, saving and the undo history, driven with fake windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "model/elements.h"
#include "model/limits.h"
#include "model/structure_file.h"
#include "tree_fixtures.h"
#include "ui/document.h"

namespace velmora {
namespace {

using testing::DumpOf;

// Declared ahead because the two classes need each other: the list owns the windows, and a window
// refers back to its list to remove itself on Close().
class TFakeWindows;

// Stands in for a real window by recording calls: counters for showing, repainting and adjusting,
// and the blocks passed to ChangeMinimize in order. The tests read these fields directly.
class TFakeWindow : public IDiagramWindow {
 public:
  TFakeWindow(TFakeWindows& list, TBlock* block, bool closable)
      : list_(list), block_(block), closable_(closable) {}
  bool Closable() const override { return closable_; }
  void ShowBlock(TBlock* block) override {
    block_ = block;
    ++shows;
  }
  void RepaintNow() override { ++repaints; }
  void AdjustScrollBars() override { ++adjusts; }
  std::string GetBlockTitle() const override { return block_->Text; }
  void SetCaption(const std::string& c) override { caption = c; }
  void ChangeMinimize(TBlock* block) override { minimized.push_back(block); }
  void Close() override;
  void Forget(const std::unordered_set<const TElement*>& freed) override {
    // block_ is only compared with the set, not dereferenced. Close() destroys this window, so
    // nothing may use its members after the call.
    if (freed.count(block_)) Close();
  }

  TBlock* block() const { return block_; }
  std::string caption;
  int shows = 0, repaints = 0, adjusts = 0;
  std::vector<TBlock*> minimized;

 private:
  TFakeWindows& list_;
  TBlock* block_;
  bool closable_;
};

class TFakeWindows : public IWindowList {
 public:
  // Returns a separate vector of pointers, so a caller can loop over it while windows close and
  // leave the owning list. The pointer to a closed window dangles from then on.
  std::vector<IDiagramWindow*> Windows() override {
    std::vector<IDiagramWindow*> out;
    for (auto& w : windows) out.push_back(w.get());
    return out;
  }
  IDiagramWindow* CreateForBlock(TBlock* block) override {
    // The first window is the whole-program window.
    windows.push_back(std::make_unique<TFakeWindow>(*this, block, !windows.empty()));
    return windows.back().get();
  }
  TFakeWindow& at(size_t i) { return *windows.at(i); }
  std::vector<std::unique_ptr<TFakeWindow>> windows;
};

void TFakeWindow::Close() {
  // Erasing the owning unique_ptr deletes this object, so the erase has to be the last thing the
  // method does.
  auto& all = list_.windows;
  all.erase(std::find_if(all.begin(), all.end(), [this](auto& w) { return w.get() == this; }));
}

class TFakeMessages : public IMessages {
 public:
  // The prefixes record which kind of box was shown, so one list checks both the kind and the
  // order of the messages.
  void ShowError(const std::string& t) override { shown.push_back("Struktogramme: " + t); }
  void ShowInformation(const std::string& t) override { shown.push_back("Information: " + t); }
  std::vector<std::string> shown;
};

class TempFile {
 public:
  explicit TempFile(const std::string& bytes) {
    char pattern[] = "/tmp/velmora-doc-XXXXXX";
    // mkstemp creates the file and opens it. Only the unique name is needed, so the descriptor is
    // closed and the stream opens the file again by its path.
    const int fd = ::mkstemp(pattern);
    ::close(fd);
    path = pattern;
    std::ofstream(path, std::ios::binary) << bytes;
  }
  ~TempFile() { std::filesystem::remove(path); }
  std::string path;
};

class DocumentTest : public ::testing::Test {
 protected:
  // Create() settles the document first, from the file named in args or as a new one; the window
  // made afterwards shows its root.
  void Start(const std::vector<std::string>& args = {}) {
    doc.Create(args);
    doc.CreateWholeProgramWindow();
  }
  // An edit as every editing command makes it: one undo step, then the change.
  void Edit(const std::string& text) {
    // The step stores the state before the change, so it has to come first; saved after the
    // insertion, an undo would bring back the text just added.
    doc.SaveUndoStep();
    doc.Root().Insert(std::make_unique<TAnweisung>(text));
  }
  std::string Texts() {
    std::string s;
    for (TElement* e = doc.Root().First.get(); e; e = e->Next.get()) s += e->Text + ";";
    return s;
  }
  // Adds the window straight to the fake list, past the document. The reference stays valid when
  // the vector grows, since the windows are held by pointer, but not once the window closes.
  TFakeWindow& OpenBlockWindow(TBlock* b) {
    windows.CreateForBlock(b);
    return *windows.windows.back();
  }

  // doc is built from windows and messages, so both must be declared before it; it is then also
  // destroyed before them.
  TFakeWindows windows;
  TFakeMessages messages;
  TDocument doc{windows, messages};
};

TEST_F(DocumentTest, StartsWithoutArgumentsAsANewDocument) {
  Start();
  EXPECT_EQ(doc.Root().Text, "gesamtes Programm");
  EXPECT_FALSE(doc.Root().Titled);
  EXPECT_FALSE(doc.Root().BeginEnd);
  EXPECT_TRUE(doc.Root().Framed);
  ASSERT_EQ(windows.windows.size(), 1u);
  EXPECT_EQ(windows.at(0).caption, "gesamtes Programm");
  EXPECT_FALSE(windows.at(0).Closable());
  EXPECT_EQ(doc.UndoCount(), 0);
  // With no step stored, undo must not even show the root again: the count of shows stays 0.
  doc.Undo();
  EXPECT_EQ(windows.at(0).shows, 0);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(doc.Flowchart());
}

TEST_F(DocumentTest, StartsWithAFileThatCannotBeOpenedAfterAnInformationBox) {
  // Only the first argument is taken as a file; the second produces no message of its own.
  Start({"/nicht/da.str", "ignored"});
  EXPECT_EQ(messages.shown,
            std::vector<std::string>{
                "Information: Datei /nicht/da.str kann nicht geöffnet werden"});
  EXPECT_EQ(doc.Root().Text, "gesamtes Programm");
}

TEST_F(DocumentTest, StartsWithAFileThatCannotBeReadAfterTheErrorBox) {
  TempFile file("B:abgebrochen");
  Start({file.path});
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Struktogramme: Stream-Lesefehler."});
  EXPECT_EQ(DumpOf(doc.Root()), "B gesamtes Programm\n");
}

TEST_F(DocumentTest, StartsWithATooDeeplyNestedFileAsANewDocument) {
  std::string bytes = "B:r\x01";
  // Runs kMaxNesting + 1 times, and the root adds one more level. None of these blocks is closed,
  // so the expected message also shows that the depth is reported ahead of the missing end.
  for (int i = 0; i <= kMaxNesting; ++i) bytes += "B:b\x01";
  TempFile file(bytes);
  Start({file.path});
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0], "Struktogramme: " + NestingTooDeepText() + ".");
  EXPECT_EQ(DumpOf(doc.Root()), "B gesamtes Programm\n");
}

TEST_F(DocumentTest, StartsWithAFileAsItsDocument) {
  TempFile file(testing::WorkedExampleBytes());
  Start({file.path});
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(DumpOf(doc.Root()), DumpOf(*testing::WorkedExample()));
  EXPECT_FALSE(doc.Root().Titled);
  EXPECT_FALSE(doc.Root().BeginEnd);
}

// The last character is compared with '.' by its code, 46. So '?' (63) and '/' (47) get a full
// stop, while ')' (41), '-' (45) and '.' itself do not.
TEST(ErrorBoxText, AppendsAFullStopAfterCharactersAboveIt) {
  EXPECT_EQ(ErrorBoxText("Stream-Lesefehler"), "Stream-Lesefehler.");
  EXPECT_EQ(ErrorBoxText("schon da."), "schon da.");
  EXPECT_EQ(ErrorBoxText("Frage?"), "Frage?.");
  EXPECT_EQ(ErrorBoxText("Ende (x)"), "Ende (x)");  // ')' is below '.'
  EXPECT_EQ(ErrorBoxText("Ende-"), "Ende-");        // '-' is below '.'
  EXPECT_EQ(ErrorBoxText("Größe 5/"), "Größe 5/.");  // '/' is above '.'
}

TEST_F(DocumentTest, ElevenEditsAreUndoneTenTimes) {
  Start();
  // Each edit stores the state before it. The eleventh pushes out the oldest, the empty document,
  // which leaves the states after edits 1 to 10; ten undos therefore end at the state after the
  // first edit.
  for (int i = 1; i <= 11; ++i) Edit(std::to_string(i));
  EXPECT_EQ(doc.UndoCount(), 10);
  for (int i = 1; i <= 10; ++i) {
    doc.Undo();
    EXPECT_EQ(doc.UndoIndex(), i);
  }
  EXPECT_EQ(Texts(), "1;");  // the state after the first edit
  doc.Undo();                // nothing left
  EXPECT_EQ(Texts(), "1;");
  EXPECT_EQ(doc.UndoIndex(), 10);
}

TEST_F(DocumentTest, ANewEditAfterUndoDropsTheStepsGoneBackOver) {
  Start();
  Edit("a");
  Edit("b");
  doc.Undo();
  EXPECT_EQ(Texts(), "a;");
  // Before this edit the history holds the states after and before "a", with the index at 1. The
  // new step drops the one gone back over and stores the current state "a;" in its place, so the
  // count is 2 again and the index returns to 0.
  Edit("c");
  EXPECT_EQ(doc.UndoCount(), 2);  // the state after "a" and the state before it
  EXPECT_EQ(doc.UndoIndex(), 0);
  doc.Undo();
  EXPECT_EQ(Texts(), "a;");
  doc.Undo();
  EXPECT_EQ(Texts(), "");
  doc.Undo();
  EXPECT_EQ(Texts(), "");
}

TEST_F(DocumentTest, UndoKeepsTheCopyInItsSlotAndTheRootFlagsOfTheCopy) {
  Start();
  Edit("a");
  const TBlock* stored = doc.UndoSlot(1);
  doc.Undo();
  EXPECT_EQ(doc.UndoSlot(1), stored);
  EXPECT_NE(&doc.Root(), stored);
  EXPECT_FALSE(doc.Root().Titled);
  EXPECT_FALSE(doc.Root().BeginEnd);
}

TEST_F(DocumentTest, UndoThenNewThenAnEditCanBeUndoneOnce) {
  Start();
  Edit("a");
  doc.Undo();
  doc.New();
  EXPECT_EQ(doc.UndoCount(), 0);
  Edit("b");
  doc.Undo();
  EXPECT_EQ(Texts(), "");
  doc.Undo();
  // The second undo finds no older state and leaves the index at 1. Had New() kept the step of
  // "a", it would have moved on to 2.
  EXPECT_EQ(doc.UndoIndex(), 1);
}

// The history calls of an insertion: a step before inserting, one by the text prompt, then one
// dropped when confirmed; when cancelled, the removal's step and three drops.
TEST_F(DocumentTest, InsertionWithAFullHistoryLeavesNineOrSevenCopies) {
  Start();
  for (int i = 0; i < 10; ++i) Edit(std::to_string(i));
  ASSERT_EQ(doc.UndoCount(), 10);
  // The history is full, so these two steps push out the two oldest copies and the count stays at
  // 10; the one drop then gives 9.
  doc.SaveUndoStep();  // insert
  doc.SaveUndoStep();  // prompt
  doc.DropUndoStep();  // confirmed
  EXPECT_EQ(doc.UndoCount(), 9);

  // Fills the history up to 10 again. The three steps below keep it there at the cost of the three
  // oldest copies, and the three drops leave 7.
  for (int i = 0; i < 10; ++i) Edit(std::to_string(i));
  doc.SaveUndoStep();  // insert
  doc.SaveUndoStep();  // prompt
  doc.SaveUndoStep();  // cancelled: the removal
  doc.DropUndoStep();
  doc.DropUndoStep();
  doc.DropUndoStep();
  EXPECT_EQ(doc.UndoCount(), 7);
}

TEST_F(DocumentTest, ReplacingTheDocumentClosesBlockWindowsAndShowsTheNewRoot) {
  TempFile file(testing::WorkedExampleBytes());
  struct TCase {
    const char* name;
    std::function<void()> replace;
    bool historyCleared;
  } cases[] = {
      {"Neu", [&] { doc.New(); }, true},
      {"laden", [&] { doc.Load(file.path); }, true},
      {"einfuegen", [&] { doc.ReplaceDocument(std::make_unique<TBlock>("")); }, true},
      {"Rueckgaengig", [&] { doc.Undo(); }, false},
  };
  for (const TCase& c : cases) {
    // The cases share one document and one window list. Emptying the list makes the window created
    // by Start() the first again, hence not closable and with its counters at zero.
    windows.windows.clear();
    Start();
    // The tree takes ownership, and the plain pointer is kept to open a window on the block. It is
    // inserted without an undo step, so the state that undo brings back contains a block "named"
    // too, yet its window still has to close.
    auto* named = new TBlock("named");
    doc.Root().Insert(std::unique_ptr<TElement>(named));
    Edit("x");
    OpenBlockWindow(named);
    // A second window on the root itself must close as well: what survives is the whole-program
    // window, not whichever window shows the root.
    OpenBlockWindow(&doc.Root());
    TFakeWindow& whole = windows.at(0);
    whole.SetCaption("Beschriftung");
    c.replace();
    ASSERT_EQ(windows.windows.size(), 1u) << c.name;
    EXPECT_EQ(windows.at(0).block(), &doc.Root()) << c.name;
    // Exactly one call of ShowBlock, so the surviving window is switched to the new root once.
    EXPECT_EQ(windows.at(0).shows, 1) << c.name;
    EXPECT_EQ(windows.at(0).caption, "Beschriftung") << c.name;
    EXPECT_EQ(doc.UndoCount() == 0, c.historyCleared) << c.name;
    EXPECT_FALSE(doc.Root().Titled) << c.name;
    EXPECT_FALSE(doc.Root().BeginEnd) << c.name;
  }
}

TEST_F(DocumentTest, AFailedLoadChangesNothing) {
  Start();
  Edit("a");
  TFakeWindow& block = OpenBlockWindow(&doc.Root());
  (void)block;
  TempFile broken("B:kaputt");
  // The first path fails on opening, the second on reading. Either way the old tree, the history
  // and both windows must remain, so nothing may be closed or cleared before the new tree has been
  // read.
  for (const std::string& path : {std::string("/nicht/da.str"), broken.path}) {
    EXPECT_FALSE(doc.Load(path));
  }
  EXPECT_EQ(messages.shown,
            (std::vector<std::string>{
                "Struktogramme: Datei /nicht/da.str kann nicht geöffnet werden.",
                "Struktogramme: Stream-Lesefehler."}));
  EXPECT_EQ(Texts(), "a;");
  EXPECT_EQ(doc.UndoCount(), 1);
  EXPECT_EQ(windows.windows.size(), 2u);
  EXPECT_EQ(windows.at(0).shows, 0);
}

TEST_F(DocumentTest, AfterLoadingUndoDoesNothingUntilTheNextEdit) {
  TempFile file(testing::WorkedExampleBytes());
  Start();
  Edit("a");
  ASSERT_TRUE(doc.Load(file.path));
  const std::string loaded = DumpOf(doc.Root());
  // Loading cleared the step of "a", so this undo has nothing to go back to. After the next edit,
  // one undo leads to the loaded document and not to the one before it.
  doc.Undo();
  EXPECT_EQ(DumpOf(doc.Root()), loaded);
  Edit("b");
  doc.Undo();
  EXPECT_EQ(DumpOf(doc.Root()), loaded);
}

TEST_F(DocumentTest, SavingWritesTheDocumentAndLeavesTheHistoryAlone) {
  Start();
  Edit("a");
  TempFile file("");
  ASSERT_TRUE(doc.Save(file.path));
  ASSERT_TRUE(doc.Save(file.path));
  EXPECT_EQ(doc.UndoCount(), 1);
  // Read back through the file functions rather than doc.Load(), which would replace the very
  // document the result is compared with.
  TReadResult read = LoadStructureFile(file.path);
  ASSERT_TRUE(read.Root);
  EXPECT_EQ(DumpOf(*read.Root), DumpOf(doc.Root()));
  EXPECT_FALSE(doc.Save("/nicht/da/x.str"));
  EXPECT_EQ(messages.shown.back(),
            "Struktogramme: Datei /nicht/da/x.str kann nicht erstellt werden.");
}

TEST_F(DocumentTest, OperationsOverAllWindowsVisitEachWindow) {
  Start();
  auto* named = new TBlock("named");
  doc.Root().Insert(std::unique_ptr<TElement>(named));
  OpenBlockWindow(named);
  doc.RepaintAll();
  doc.UpdateCaptions();
  doc.ChangeMinimizeAll(named);
  for (auto& w : windows.windows) {
    // The counts cover all three operations above together: one repaint and one scroll bar
    // adjustment for each window in total.
    EXPECT_EQ(w->repaints, 1);
    EXPECT_EQ(w->adjusts, 1);
    EXPECT_EQ(w->minimized, std::vector<TBlock*>{named});
  }
  EXPECT_EQ(windows.at(1).caption, "named");
}

TEST_F(DocumentTest, ForgettingAnElementClosesTheWindowsOfBlocksItOwns) {
  Start();
  auto* outer = new TBlock("outer");
  doc.Root().Insert(std::unique_ptr<TElement>(outer));
  auto* inner = new TBlock("inner");
  outer->Insert(std::unique_ptr<TElement>(inner));
  OpenBlockWindow(inner);
  OpenBlockWindow(&doc.Root());
  // The window shows inner, while outer is what is passed, so blocks nested below the element must
  // be found too. Of three windows the middle one closes, and the one on the root moves up to
  // position 1.
  doc.ForgetOwned(*outer);
  ASSERT_EQ(windows.windows.size(), 2u);
  EXPECT_EQ(windows.at(1).block(), &doc.Root());
}

}  // namespace
}  // namespace velmora
