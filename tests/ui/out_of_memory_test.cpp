// Running out of memory in the editor: a file too large for memory is refused with the message
// and changes nothing; an allocation failure anywhere in a command, a mouse or key event or a
// painting is caught where Qt handed over, told once, and the editor goes on with its document.
#include <unistd.h>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QWheelEvent>
#include <filesystem>
#include <new>

#include "cli_runner.h"
#include "editor_fixture.h"

namespace velmora::testing {
namespace {

// The tests compare the complete list of errors with this text, so a second message fails them
// just as a missing one does.
constexpr const char* kOutOfMemory = "Nicht genügend Arbeitsspeicher.";

// The real routines, which run out of memory where the test says.
class TFailingRenderer final : public IDiagramRenderer {
 public:
  // Covers both searches, from a point to its element and from an element to its rectangle.
  bool FailHitTest = false;
  bool FailPainting = false;
  // Affects ScrollRanges only; DisplayOrigin still answers.
  bool FailMeasuring = false;
  // Counts attempts, including those that then fail, so a test can tell that a repaint really
  // reached the renderer.
  int Paintings = 0;

  TSize ScrollRanges(TBlock& block, TDisplayOptions& options, bool flowchart) override {
    if (FailMeasuring) throw std::bad_alloc();
    return real_.ScrollRanges(block, options, flowchart);
  }
  TPoint DisplayOrigin(TBlock& block, TDisplayOptions& options, bool flowchart) override {
    return real_.DisplayOrigin(block, options, flowchart);
  }
  void Paint(QPainter& painter, const QRect& visible, TPoint scroll, int zoom, TBlock& block,
             TDisplayOptions& options, bool flowchart) override {
    ++Paintings;
    if (FailPainting) throw std::bad_alloc();
    real_.Paint(painter, visible, scroll, zoom, block, options, flowchart);
  }
  TElement* ElementAt(TBlock& block, TDisplayOptions& options, bool flowchart, TPoint p) override {
    if (FailHitTest) throw std::bad_alloc();
    return real_.ElementAt(block, options, flowchart, p);
  }
  std::optional<TRect> ElementRect(TBlock& block, TDisplayOptions& options, bool flowchart,
                                   const TElement& element) override {
    if (FailHitTest) throw std::bad_alloc();
    return real_.ElementRect(block, options, flowchart, element);
  }
  bool Print(QPrinter& printer, TBlock& block, const std::string& caption, TDisplayOptions& options,
             bool flowchart, TPrintMode mode) override {
    return real_.Print(printer, block, caption, options, flowchart, mode);
  }

 private:
  TRenderRoutines real_;
};

class OutOfMemory : public TEditorTest {
 protected:
  // The editor paints and hit-tests through the failing renderer.
  void SetUp() override {
    // Builds the editor here with the failing renderer in place of the usual one. The empty list
    // means no file on the command line.
    editor_ = std::make_unique<TForm2>(dialogs_, printer_, failing_, std::vector<std::string>{});
    editor_->show();
    QApplication::processEvents();
  }
  // The editor goes before the renderer it paints with.
  void TearDown() override { editor_.reset(); }
  TFailingRenderer& Renderer() { return failing_; }

  // Paints the whole-program window now, through the event loop.
  void RepaintWhole() {
    // update() only requests a repaint; it takes place when the events are processed. The second
    // round handles what was posted during the first.
    Whole().viewport()->update();
    QApplication::processEvents();
    QApplication::processEvents();
  }

  // As a member of the derived class it is destroyed before the members of TEditorTest, the editor
  // among them. That is why TearDown has to reset the editor explicitly.
  TFailingRenderer failing_;
};

// Written exactly as Dump() prints it, so "unchanged" can be tested by comparing strings. "/1" is
// the statement "eins" and "/2" the decision.
constexpr const char* kDocument =
    "B gesamtes Programm\n"
    "  A eins\n"
    "  I x > 0\n"
    "    B Ja-Block\n"
    "      A zwei\n"
    "    B Nein-Block\n";

TEST_F(OutOfMemory, LoadingAFileTooLargeForMemoryIsRefusedAndChangesNothing) {
  TTempDir dir;
  const std::string sparse = dir.Write("gross.str", "");
  ASSERT_EQ(::truncate(sparse.c_str(), off_t{64} << 30), 0);
  Load(kDocument);
  const std::string zeros = dir.WriteSparse("nullen.str", "B:", 64LL << 30);
  for (const std::string& path : {zeros, sparse}) {
    dialogs_.Errors.clear();
    dialogs_.FileAnswers.push_back(path);
    Action("Struktogrammladen1")->trigger();
    EXPECT_EQ(dialogs_.Errors, std::vector<std::string>{kOutOfMemory}) << path;
    EXPECT_EQ(Dump(), kDocument) << path;
    EXPECT_EQ(Whole().ShownBlock(), &Root());
  }
}

TEST_F(OutOfMemory, AFileTooLargeForMemoryOnTheCommandLineGivesTheMessageAndANewDocument) {
  TTempDir dir;
  Start({dir.WriteSparse("nullen.str", "B:", 64LL << 30)});
  EXPECT_EQ(dialogs_.Errors, std::vector<std::string>{kOutOfMemory});
  EXPECT_EQ(Dump(), "B gesamtes Programm\n");
  EXPECT_EQ(Whole().windowTitle(), "gesamtes Programm");
}

TEST_F(OutOfMemory, AMouseEventThatRunsOutIsToldAndTheEditorGoesOn) {
  Load(kDocument);
  // The point is found while hit-testing still works; only the click itself is meant to fail.
  const std::optional<QPoint> onFirst = PointOn(Whole(), Path("/1"));
  ASSERT_TRUE(onFirst);
  Renderer().FailHitTest = true;
  QTest::mouseClick(Whole().viewport(), Qt::LeftButton, {}, *onFirst);
  EXPECT_EQ(dialogs_.Errors, std::vector<std::string>{kOutOfMemory});
  EXPECT_EQ(Dump(), kDocument);
  EXPECT_EQ(Whole().Options().CurrentSelection(), nullptr);

  Renderer().FailHitTest = false;
  // The same click now selects the element, and the count of messages stays at 1: the earlier
  // failure left nothing behind that disturbs later events.
  QTest::mouseClick(Whole().viewport(), Qt::LeftButton, {}, *onFirst);
  EXPECT_EQ(Whole().Options().CurrentSelection(), Path("/1"));
  EXPECT_EQ(dialogs_.Errors.size(), 1u);
}

// Strg and the wheel measure the diagram at the new zoom; when that runs out, the window keeps its
// zoom and the next turn of the wheel zooms as usual.
TEST_F(OutOfMemory, AZoomByTheWheelThatRunsOutKeepsTheZoom) {
  Load(kDocument);
  // Sends one upward notch of the wheel with Strg held; 120 is Qt's unit for a notch of 15
  // degrees. sendEvent delivers at once, so the result can be checked directly after the call.
  auto wheel = [&] {
    const QPoint at(20, 20);
    QWheelEvent event(QPointF(at), QPointF(Whole().viewport()->mapToGlobal(at)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Whole().viewport(), &event);
  };
  const int zoom = Whole().Zoom();
  Renderer().FailMeasuring = true;
  wheel();
  EXPECT_EQ(dialogs_.Errors, std::vector<std::string>{kOutOfMemory});
  EXPECT_EQ(Whole().Zoom(), zoom);
  EXPECT_EQ(Dump(), kDocument);

  Renderer().FailMeasuring = false;
  wheel();
  EXPECT_GT(Whole().Zoom(), zoom);
  EXPECT_EQ(dialogs_.Errors.size(), 1u);
}

TEST_F(OutOfMemory, TheMenuKeyWhoseSearchForTheSelectionRunsOutIsToldAndOpensNoMenu) {
  Load(kDocument);
  Select(Whole(), Path("/2"));
  Renderer().FailHitTest = true;
  // A menu opened by key has no mouse position, so the editor looks for the rectangle of the
  // selected element. That search throws before the menu can open.
  QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), Whole().mapToGlobal(QPoint()));
  QApplication::sendEvent(&Whole(), &event);
  EXPECT_EQ(dialogs_.Errors, std::vector<std::string>{kOutOfMemory});
  EXPECT_FALSE(Whole().PopupMenu()->isVisible());
  EXPECT_EQ(Dump(), kDocument);
  EXPECT_EQ(Whole().Options().CurrentSelection(), Path("/2"));
}

TEST_F(OutOfMemory, AKeyCommandWhosePaintingRunsOutKeepsItsEditAndItsUndoStep) {
  Load(kDocument);
  Select(Whole(), Path("/1"));
  // Delete takes its undo step and removes the element, then repaints; the painting fails.
  Renderer().FailPainting = true;
  QTest::keyClick(&Whole(), Qt::Key_Delete);
  QApplication::processEvents();
  EXPECT_EQ(dialogs_.Errors, std::vector<std::string>{kOutOfMemory});
  EXPECT_EQ(Dump(),
            "B gesamtes Programm\n"
            "  I x > 0\n"
            "    B Ja-Block\n"
            "      A zwei\n"
            "    B Nein-Block\n");
  Renderer().FailPainting = false;
  // The undo brings back "eins", which shows that the step taken before the failed painting is
  // complete.
  Action("Rckgngig1")->trigger();
  EXPECT_EQ(Dump(), kDocument);
}

TEST_F(OutOfMemory, ClosingWhileMemoryRunsOutKeepsTheWindowAndTheUnsavedDocument) {
  Load(kDocument);
  Select(Whole(), Path("/1"));
  dialogs_.InputAnswers = {"neu"};
  Whole().Commands().Textbearbeiten();
  ASSERT_TRUE(Doc().Modified());
  const std::string edited = Dump();
  // The allocation fails at the moment the user would be asked about unsaved changes, before there
  // is any answer to act on.
  dialogs_.OnSaveQuestion = [] { throw std::bad_alloc(); };
  EXPECT_FALSE(Editor().close());
  EXPECT_FALSE(Editor().CommitData(true));
  // Closing and CommitData each ask and each fail, so the message is expected twice. The
  // parentheses make this a vector of two copies.
  EXPECT_EQ(dialogs_.Errors, std::vector<std::string>(2, kOutOfMemory));
  EXPECT_TRUE(Editor().isVisible());
  EXPECT_TRUE(Doc().Modified());
  EXPECT_EQ(Dump(), edited);
  // Removed so that the question no longer throws in whatever follows, the teardown included.
  dialogs_.OnSaveQuestion = nullptr;
}

TEST_F(OutOfMemory, APaintingThatRunsOutIsToldOnceUntilAPaintingSucceeds) {
  Load(kDocument);
  Renderer().FailPainting = true;
  // The window has already painted by now, so the attempts are counted from here. With 4 before,
  // three repaints must lead to at least 7.
  const int before = Renderer().Paintings;
  for (int i = 0; i < 3; ++i) RepaintWhole();
  EXPECT_GT(Renderer().Paintings, before + 2);
  EXPECT_EQ(dialogs_.Errors, std::vector<std::string>{kOutOfMemory});

  Renderer().FailPainting = false;
  // One successful painting arms the message again, so the next failure is told as the second one.
  RepaintWhole();
  Renderer().FailPainting = true;
  RepaintWhole();
  EXPECT_EQ(dialogs_.Errors.size(), 2u);
  Renderer().FailPainting = false;
  EXPECT_EQ(Dump(), kDocument);
}

}  // namespace
}  // namespace velmora::testing
