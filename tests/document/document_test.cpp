// The document: start-up, replacement, saving and the undo history, driven with fake windows.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "child_process.h"
#include "cli_runner.h"
#include "document/document.h"
#include "document_fakes.h"
#include "model/elements.h"
#include "model/limits.h"
#include "model/structure_file.h"
#include "render/diagram_painter.h"
#include "render/fixed_metrics_canvas.h"
#include "tree_fixtures.h"

namespace velmora {
namespace {

using testing::DumpOf;
using testing::TScriptedDialogs;
using testing::TStandInWindow;
using testing::TStandInWindows;

class TempFile {
 public:
  explicit TempFile(const std::string& bytes) {
    char pattern[] = "/tmp/velmora-doc-XXXXXX";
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
  void Start(const std::vector<std::string>& args = {}) {
    doc.Create(args);
    doc.CreateWholeProgramWindow();
  }
  // An edit as every editing command makes it: one undo step, then the change.
  void Edit(const std::string& text) {
    doc.SaveUndoStep();
    doc.Edit().Root().Insert(std::make_unique<TAnweisung>(text));
  }
  std::string Texts() {
    std::string s;
    for (TElement* e = doc.Root().First.get(); e; e = e->Next.get()) s += e->Text + ";";
    return s;
  }
  TStandInWindow& OpenBlockWindow(TBlock* b) {
    windows.CreateForBlock(b);
    return windows.At(windows.Count() - 1);
  }
  // A block put into the root's body.
  TBlock* InsertBlock(const char* title) {
    auto* block = new TBlock(title);
    doc.Edit().Root().Insert(std::unique_ptr<TElement>(block));
    return block;
  }

  TScriptedDialogs dialogs;
  TDocument doc{windows, dialogs};
  TStandInWindows windows{doc, dialogs};
};

TEST_F(DocumentTest, StartsWithoutArgumentsAsANewDocument) {
  Start();
  EXPECT_EQ(doc.Root().Text, "gesamtes Programm");
  EXPECT_FALSE(doc.Root().Titled);
  EXPECT_FALSE(doc.Root().BeginEnd);
  EXPECT_TRUE(doc.Root().Framed);
  ASSERT_EQ(windows.Count(), 1u);
  EXPECT_EQ(windows.At(0).Caption(), "gesamtes Programm");
  EXPECT_FALSE(windows.At(0).Closable());
  EXPECT_EQ(doc.UndoCount(), 0);
  doc.Undo();
  EXPECT_EQ(windows.At(0).Shows, 0);
  EXPECT_TRUE(dialogs.Errors.empty() && dialogs.Informations.empty());
  EXPECT_TRUE(doc.Flowchart());
}

TEST_F(DocumentTest, StartsWithAFileThatCannotBeOpenedAfterAnInformationBox) {
  Start({"/nicht/da.str", "ignored"});
  EXPECT_EQ(dialogs.Informations,
            std::vector<std::string>{"Datei /nicht/da.str kann nicht geöffnet werden"});
  EXPECT_TRUE(dialogs.Errors.empty());
  EXPECT_EQ(doc.Root().Text, "gesamtes Programm");
}

TEST_F(DocumentTest, StartsWithAFileThatCannotBeReadAfterTheErrorBox) {
  TempFile file("B:abgebrochen");
  Start({file.path});
  EXPECT_EQ(dialogs.Errors, std::vector<std::string>{"Stream-Lesefehler."});
  EXPECT_EQ(DumpOf(doc.Root()), "B gesamtes Programm\n");
}

TEST_F(DocumentTest, StartsWithATooDeeplyNestedFileAsANewDocument) {
  std::string bytes = "B:r\x01";
  for (int i = 0; i <= kMaxNesting; ++i) bytes += "B:b\x01";
  TempFile file(bytes);
  Start({file.path});
  EXPECT_EQ(dialogs.Errors, std::vector<std::string>{NestingTooDeepText() + "."});
  EXPECT_EQ(DumpOf(doc.Root()), "B gesamtes Programm\n");
}

TEST_F(DocumentTest, StartsWithAFileAsItsDocument) {
  TempFile file(testing::WorkedExampleBytes());
  Start({file.path});
  EXPECT_TRUE(dialogs.Errors.empty() && dialogs.Informations.empty());
  EXPECT_EQ(DumpOf(doc.Root()), DumpOf(*testing::WorkedExample()));
  EXPECT_FALSE(doc.Root().Titled);
  EXPECT_FALSE(doc.Root().BeginEnd);
}

TEST(ErrorBoxText, AppendsAFullStopAfterCharactersAboveIt) {
  EXPECT_EQ(ErrorBoxText("Stream-Lesefehler"), "Stream-Lesefehler.");
  EXPECT_EQ(ErrorBoxText("schon da."), "schon da.");
  EXPECT_EQ(ErrorBoxText("Frage?"), "Frage?.");
  EXPECT_EQ(ErrorBoxText("Ende (x)"), "Ende (x)");   // ')' is below '.'
  EXPECT_EQ(ErrorBoxText("Ende-"), "Ende-");         // '-' is below '.'
  EXPECT_EQ(ErrorBoxText("Größe 5/"), "Größe 5/.");  // '/' is above '.'
}

TEST_F(DocumentTest, ElevenEditsAreUndoneTenTimes) {
  Start();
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

TEST_F(DocumentTest, RedoRetracesTheStepsGoneBack) {
  Start();
  doc.Redo();  // nothing gone back: nothing happens
  EXPECT_FALSE(doc.CanRedo());
  Edit("a");
  Edit("b");
  Edit("c");
  EXPECT_FALSE(doc.CanRedo());
  doc.Undo();
  doc.Undo();
  EXPECT_EQ(Texts(), "a;");
  EXPECT_TRUE(doc.CanRedo());
  doc.Redo();
  EXPECT_EQ(Texts(), "b;a;");
  EXPECT_EQ(doc.UndoIndex(), 1);
  doc.Undo();  // back and forth over the same step
  EXPECT_EQ(Texts(), "a;");
  doc.Redo();
  doc.Redo();
  EXPECT_EQ(Texts(), "c;b;a;");
  EXPECT_EQ(doc.UndoIndex(), 0);
  EXPECT_FALSE(doc.CanRedo());
  doc.Redo();
  EXPECT_EQ(Texts(), "c;b;a;");
  // The history is whole again: every step can be undone once more.
  EXPECT_EQ(doc.UndoCount(), 3);
  for (int i = 0; i < 3; ++i) doc.Undo();
  EXPECT_EQ(Texts(), "");
}

// Whatever changes the document after a step back leaves nothing to redo: an edit (its step
// drops the states gone back over), or a new, loaded or pasted document.
TEST_F(DocumentTest, ANewChangeClearsWhatCanBeRedone) {
  TempFile file(testing::WorkedExampleBytes());
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"edit", [&] { Edit("x"); }},
      {"step of a cancelled prompt", [&] { doc.SaveUndoStep(); }},
      {"new", [&] { doc.New(); }},
      {"load", [&] { ASSERT_TRUE(doc.Load(file.path)); }},
      {"replace", [&] { doc.ReplaceDocument(testing::TreeFromDump("B p\n  A y\n")); }},
  };
  Start();
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    doc.New();
    Edit("a");
    Edit("b");
    doc.Undo();
    ASSERT_TRUE(doc.CanRedo());
    change();
    const std::string now = DumpOf(doc.Root());
    EXPECT_FALSE(doc.CanRedo());
    doc.Redo();
    EXPECT_EQ(DumpOf(doc.Root()), now);
  }
}

// Eleven edits fill the ten slots; going back ten steps and forward ten steps again leads to the
// last edit, and back again to the state after the first.
TEST_F(DocumentTest, RedoThroughTheHistorysLimit) {
  Start();
  for (int i = 1; i <= 11; ++i) Edit(std::to_string(i));
  for (int i = 0; i < 11; ++i) doc.Undo();
  ASSERT_EQ(Texts(), "1;");
  ASSERT_EQ(doc.UndoIndex(), 10);
  std::string expected = "1;";
  for (int i = 2; i <= 11; ++i) {
    ASSERT_TRUE(doc.CanRedo());
    doc.Redo();
    expected = std::to_string(i) + ";" + expected;
    EXPECT_EQ(Texts(), expected);
  }
  EXPECT_FALSE(doc.CanRedo());
  for (int i = 0; i < 11; ++i) doc.Undo();
  EXPECT_EQ(Texts(), "1;");
}

// A step recorded only to be discarded holds no tree, and a step back never reaches it.
TEST_F(DocumentTest, ADiscardedStepIsNeverGoneBackTo) {
  Start();
  Edit("a");
  doc.SaveDiscardedUndoStep();
  EXPECT_EQ(doc.UndoCount(), 2);
  doc.Undo();
  EXPECT_EQ(Texts(), "a;");
  EXPECT_EQ(doc.UndoIndex(), 0);
  doc.DropUndoStep();
  doc.Undo();
  EXPECT_EQ(Texts(), "");
}

TEST_F(DocumentTest, UndoKeepsTheStateInItsSlotAndTheRootFlagsOfTheState) {
  Start();
  Edit("a");
  const TUndoStep* stored = doc.UndoSlot(1);
  const std::string tree = doc.UndoImage(1);
  doc.Undo();
  EXPECT_EQ(doc.UndoSlot(1), stored);
  EXPECT_EQ(doc.UndoImage(1), tree);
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
  EXPECT_EQ(doc.UndoIndex(), 1);
}

// The history calls of an insertion: a step before inserting, one by the text prompt, then one
// dropped when confirmed; when cancelled, the removal's step and three drops.
TEST_F(DocumentTest, InsertionWithAFullHistoryLeavesNineOrSevenCopies) {
  Start();
  for (int i = 0; i < 10; ++i) Edit(std::to_string(i));
  ASSERT_EQ(doc.UndoCount(), 10);
  doc.SaveUndoStep();           // insert
  doc.SaveDiscardedUndoStep();  // prompt
  doc.DropUndoStep();           // confirmed
  EXPECT_EQ(doc.UndoCount(), 9);

  for (int i = 0; i < 10; ++i) Edit(std::to_string(i));
  doc.SaveUndoStep();           // insert
  doc.SaveDiscardedUndoStep();  // prompt
  doc.SaveUndoStep();           // cancelled: the removal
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
      {"wiederhergestellt",
       [&] { doc.Restore(std::make_unique<TBlock>("gerettet"), "", TFileStamp{}); }, true},
      {"Rueckgaengig", [&] { doc.Undo(); }, false},
  };
  for (const TCase& c : cases) {
    windows.CloseAll();
    Start();
    TBlock* named = InsertBlock("named");
    Edit("x");
    OpenBlockWindow(named);
    OpenBlockWindow(windows.At(0).ShownBlock());
    // The program is renamed, as the title's prompt does it.
    doc.SaveUndoStep();
    doc.Edit().Root().Text = "Umbenannt";
    doc.UpdateCaptions();
    ASSERT_EQ(windows.At(0).Caption(), "Umbenannt");
    c.replace();
    ASSERT_EQ(windows.Count(), 1u) << c.name;
    EXPECT_EQ(windows.At(0).ShownBlock(), &doc.Root()) << c.name;
    EXPECT_EQ(windows.At(0).Shows, 1) << c.name;
    // The window names the program it shows now, not the one it showed.
    EXPECT_NE(doc.Root().Text, "Umbenannt") << c.name;
    EXPECT_EQ(windows.At(0).Caption(), doc.Root().Text) << c.name;
    EXPECT_EQ(doc.UndoCount() == 0, c.historyCleared) << c.name;
    EXPECT_FALSE(doc.Root().Titled) << c.name;
    EXPECT_FALSE(doc.Root().BeginEnd) << c.name;
  }
}

TEST_F(DocumentTest, AFailedLoadChangesNothing) {
  Start();
  Edit("a");
  OpenBlockWindow(windows.At(0).ShownBlock());
  TempFile broken("B:kaputt");
  for (const std::string& path : {std::string("/nicht/da.str"), broken.path}) {
    EXPECT_FALSE(doc.Load(path));
  }
  EXPECT_EQ(dialogs.Errors,
            (std::vector<std::string>{"Datei /nicht/da.str kann nicht geöffnet werden.",
                                      "Stream-Lesefehler."}));
  EXPECT_EQ(Texts(), "a;");
  EXPECT_EQ(doc.UndoCount(), 1);
  EXPECT_EQ(windows.Count(), 2u);
  EXPECT_EQ(windows.At(0).Shows, 0);
}

// A file named relative to the working folder is remembered from the top of the file system:
// the document still finds it from another working folder (as the next editor does, restoring
// its recovery copy).
TEST_F(DocumentTest, AFileIsRememberedByItsPathFromTheTop) {
  testing::TTempDir dir;
  std::filesystem::create_directories(dir.Path("arbeit/docs"));
  const std::string file = dir.Write("arbeit/docs/a.str", testing::WorkedExampleBytes());
  const std::string absolute = std::filesystem::canonical(file).string();
  struct TCase {
    const char* typed;
    std::function<bool(TDocument&, const std::string&)> open;
  } cases[] = {
      {"docs/a.str", [](TDocument& d, const std::string& p) { return d.Load(p); }},
      {"./docs//a.str", [](TDocument& d, const std::string& p) { return d.Load(p); }},
      {"docs/a.str",
       [](TDocument& d, const std::string& p) {
         d.Create({p});
         return !d.FileName().empty();
       }},
      {"docs/a.str", [](TDocument& d, const std::string& p) { return d.Save(p); }},
  };
  for (const TCase& c : cases) {
    std::string name;
    {
      testing::TWorkingFolder working(std::filesystem::canonical(dir.Path("arbeit")).string());
      ASSERT_TRUE(c.open(doc, c.typed)) << c.typed;
      name = doc.FileName();
    }
    EXPECT_EQ(name, absolute) << c.typed;
    // From here, another folder, the document still saves into its own file.
    Edit("anders");
    ASSERT_TRUE(doc.Save(doc.FileName()));
    EXPECT_EQ(testing::ReadFileBytes(absolute), WriteStructure(doc.Root())) << c.typed;
    EXPECT_FALSE(std::filesystem::exists("docs/a.str"));
  }
}

// A FIFO without a writer would hold the editor for ever, a device might never end: what is not
// a file is refused before it is read, at start-up and when loading.
TEST_F(DocumentTest, LoadingWhatIsNotAFileIsRefusedAndChangesNothing) {
  testing::TTempDir dir;
  testing::TWatchedFifo fifo(dir.Path("pipe.str"));
  std::filesystem::create_directory(dir.Path("ordner.str"));
  const std::vector<std::pair<std::string, std::string>> cases = {
      {fifo.Path(), "eine benannte Pipe (FIFO), keine Datei"},
      {"/dev/zero", "ein Gerät, keine Datei"},
      {dir.Path("ordner.str"), "ein Ordner, keine Datei"},
  };
  for (const auto& [path, cause] : cases) {
    const std::string message = "Datei " + path + " kann nicht geöffnet werden: " + cause;
    struct TStarted {
      TScriptedDialogs dialogs;
      TDocument doc{windows, dialogs};
      TStandInWindows windows{doc, dialogs};
    } started;
    started.doc.Create({path});
    EXPECT_EQ(started.dialogs.Informations, std::vector<std::string>{message});
    EXPECT_EQ(DumpOf(started.doc.Root()), "B gesamtes Programm\n");
    EXPECT_EQ(started.doc.FileName(), "");
  }
  Start();
  Edit("a");
  for (const auto& [path, cause] : cases) {
    dialogs.Errors.clear();
    EXPECT_FALSE(doc.Load(path));
    EXPECT_EQ(dialogs.Errors, std::vector<std::string>{
                                  "Datei " + path + " kann nicht geöffnet werden: " + cause + "."});
    EXPECT_EQ(Texts(), "a;");
    EXPECT_EQ(doc.UndoCount(), 1);
  }
  EXPECT_FALSE(fifo.WasOpened());
}

// The error box of a failed save names what the system says: a full medium, a folder the user
// may not write into.
TEST_F(DocumentTest, AFailedSaveNamesTheSystemsCause) {
  testing::TTempDir dir;
  std::filesystem::permissions(dir.Path(""), std::filesystem::perms::all);
  const std::string medium = dir.Path("stick");
  std::filesystem::create_directory(medium);
  Start();
  for (int i = 0; i < 3000; ++i) Edit("x := x + 1");
  struct TCase {
    std::function<bool()> prepare;
    std::string message;
  } cases[] = {
      {[&] { return testing::MountScratchFileSystem(medium, 16, false); },
       "Stream-Schreibfehler: kein Platz mehr auf dem Datenträger."},
      {[&] {
         std::filesystem::permissions(
             medium, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                         std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
         return testing::GiveUpRootRights();
       },
       "Datei " + medium + "/a.str kann nicht erstellt werden: keine Berechtigung."},
  };
  for (const TCase& c : cases) {
    const std::optional<std::string> shown = testing::RunInChild([&]() -> std::string {
      if (!c.prepare()) return "skip";
      if (doc.Save(medium + "/a.str")) return "saved";
      return dialogs.Errors.empty() ? "no message" : dialogs.Errors.back();
    });
    ASSERT_TRUE(shown);
    if (*shown == "skip") GTEST_SKIP() << "the system allows no such medium here";
    EXPECT_EQ(*shown, c.message);
  }
  EXPECT_TRUE(doc.Modified());
}

TEST_F(DocumentTest, AfterLoadingUndoDoesNothingUntilTheNextEdit) {
  TempFile file(testing::WorkedExampleBytes());
  Start();
  Edit("a");
  ASSERT_TRUE(doc.Load(file.path));
  const std::string loaded = DumpOf(doc.Root());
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
  TReadResult read = LoadStructureFile(file.path);
  ASSERT_TRUE(read.Root);
  EXPECT_EQ(DumpOf(*read.Root), DumpOf(doc.Root()));
  EXPECT_FALSE(doc.Save("/nicht/da/x.str"));
  EXPECT_EQ(dialogs.Errors.back(),
            "Datei /nicht/da/x.str kann nicht erstellt werden: der Ordner existiert nicht.");
}

TEST_F(DocumentTest, OperationsOverAllWindowsVisitEachWindow) {
  Start();
  TBlock* named = InsertBlock("named");
  OpenBlockWindow(named);
  std::vector<std::pair<int, int>> before;
  for (size_t i = 0; i < windows.Count(); ++i) {
    before.emplace_back(windows.At(i).Repaints, windows.At(i).Adjusts);
  }
  doc.RepaintAll();
  doc.UpdateCaptions();
  doc.ChangeMinimizeAll(named);
  for (size_t i = 0; i < windows.Count(); ++i) {
    TStandInWindow& w = windows.At(i);
    // One repaint and one adjustment by RepaintAll, one more of each by the minimizing.
    EXPECT_EQ(w.Repaints - before[i].first, 2);
    EXPECT_EQ(w.Adjusts - before[i].second, 2);
    EXPECT_TRUE(w.Options().IsMinimized(named));
  }
  EXPECT_EQ(windows.At(1).Caption(), "named");
}

TEST_F(DocumentTest, ForgettingAnElementClosesTheWindowsOfBlocksItOwns) {
  Start();
  TBlock* outer = InsertBlock("outer");
  auto* inner = new TBlock("inner");
  doc.Edit().Root().First->Insert(std::unique_ptr<TElement>(inner));
  OpenBlockWindow(inner);
  OpenBlockWindow(windows.At(0).ShownBlock());
  doc.ForgetOwned(*outer);
  ASSERT_EQ(windows.Count(), 2u);
  EXPECT_EQ(windows.At(1).ShownBlock(), &doc.Root());
}

// ---- Edits of the tree ----

// The windows keep sizes between paintings; a change of the tree made through an edit is
// measured afresh at once, whether or not the windows were repainted after it.
TEST_F(DocumentTest, AChangeMadeThroughAnEditIsNeverServedStaleSizes) {
  Start();
  TStandInWindow& whole = windows.At(0);
  Edit("x");
  whole.RepaintNow();
  TElement* x = whole.ShownBlock()->First.get();
  auto width = [&] {
    const std::optional<TRect> r = whole.ElementRect(*x);
    return r ? r->Right - r->Left : -1;
  };
  ASSERT_EQ(width(), 7 + 12);
  {
    TDocument::TEdit edit = doc.Edit();
    x->Text = "a much longer statement";
    // While the edit is open, nothing kept is served: a painting meanwhile measures afresh.
    EXPECT_TRUE(doc.KeptLayouts().Changing());
    EXPECT_EQ(width(), 23 * 7 + 12);
    x->Text = "a longer statement";
  }
  EXPECT_FALSE(doc.KeptLayouts().Changing());
  EXPECT_EQ(width(), 18 * 7 + 12);
}

// Edits nest: the change is announced once, when the outermost one ends.
TEST_F(DocumentTest, NestedEditsAnnounceTheChangeWhenTheOutermostEnds) {
  Start();
  const unsigned long long generation = doc.KeptLayouts().Generation();
  {
    TDocument::TEdit outer = doc.Edit();
    {
      TDocument::TEdit inner = doc.Edit();
      inner.Root().Insert(std::make_unique<TAnweisung>("x"));
    }
    EXPECT_TRUE(doc.KeptLayouts().Changing());
    outer.Root().Insert(std::make_unique<TAnweisung>("y"));
  }
  EXPECT_FALSE(doc.KeptLayouts().Changing());
  EXPECT_NE(doc.KeptLayouts().Generation(), generation);
  EXPECT_EQ(Texts(), "y;x;");
}

}  // namespace
}  // namespace velmora
