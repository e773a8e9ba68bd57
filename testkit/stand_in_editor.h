#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/diagram_window_base.h"
#include "document/document.h"
#include "document/user_dialogs.h"
#include "render/canvas.h"

// The editor without Qt, for tests, benchmarks and fuzzing: the document, the window commands
// and the input handling run on stand-in windows as they run in the editor. A stand-in window
// measures, paints and hit-tests its block through the render routines, on the surfaces of its
// look: the fixed test metrics (7 x 13 a byte) unless it is given another.

namespace velmora::testing {

// What a stand-in window measures and paints on.
class IStandInLook {
 public:
  virtual ~IStandInLook() = default;
  // The surface the window measures on: its scroll ranges, hit tests and element rectangles.
  virtual TCanvas& Measurer() = 0;
  // One painting: draw paints on the surface handed to it, whose visible area is `seen` (in the
  // coordinates drawn with).
  virtual void Paint(TRect seen, const std::function<void(TCanvas&)>& draw) = 0;
};

// The fixed test metrics, painting on nothing.
std::unique_ptr<IStandInLook> FixedMetricsLook();

class TStandInWindow;

// How the stand-in windows are set up.
struct TStandInSetup {
  // The part of a window the diagram shows in, and the frame around it (title bar and borders).
  TSize View{600, 400};
  TSize Frame{10, 32};
  // What the windows measure and paint on; empty: the fixed test metrics.
  std::function<std::unique_ptr<IStandInLook>()> Look = {};
  // The element at a diagram point, instead of the render hit test (a fuzzer picks elements
  // from its input); empty: the render hit test.
  std::function<TElement*(TStandInWindow& window, TPoint p)> HitTest = {};
};

class TStandInWindows;

// A diagram window without a widget: a view that scrolls over its block.
class TStandInWindow final : public TDiagramWindowBase {
 public:
  TStandInWindow(TStandInWindows& list, TBlock* block, bool closable);

  const std::string& Caption() const { return caption_; }
  // How often each was asked for.
  int Shows = 0, Repaints = 0, Adjusts = 0, MarkRepaints = 0;
  // A hidden window (or one minimized in the frame) paints nothing when asked to.
  bool Hidden = false;
  TSize Ranges() const { return ranges_; }
  TSize View() const;
  IStandInLook& Look() { return *look_; }

  // ---- IDiagramWindow ----
  void ShowBlock(TBlock* block) override;
  // Paints the part of the block in view.
  void RepaintNow() override;
  void AdjustScrollBars() override;
  void SetCaption(const std::string& caption) override { caption_ = caption; }
  void Close() override;

  // ---- IDiagramSurface ----
  TPoint ScrollPosition() const override { return scroll_; }
  void SetScrollPosition(TPoint position) override;
  TSize OuterSize() const override;
  TRect VisiblePart() const override;
  TElement* ElementAt(TPoint p) override;
  std::optional<TRect> ElementRect(const TElement& element) override;
  void RepaintMark(const TElement*) override { ++MarkRepaints; }

 private:
  TStandInWindows& list_;
  std::unique_ptr<IStandInLook> look_;
  std::string caption_;
  TSize ranges_;
  TPoint scroll_;
};

// The frame's list of windows. The first window made is the whole-program window; a closed
// window leaves the list but lives on until the list goes, as a widget that is closed goes only
// later.
class TStandInWindows final : public IWindowList {
 public:
  TStandInWindows(TDocument& document, IUserDialogs& dialogs, TStandInSetup setup = {})
      : document_(document), dialogs_(dialogs), setup_(std::move(setup)) {}

  std::vector<IDiagramWindow*> Windows() override;
  IDiagramWindow* CreateForBlock(TBlock* block) override;

  TDocument& Document() { return document_; }
  IUserDialogs& Dialogs() { return dialogs_; }
  const TStandInSetup& Setup() const { return setup_; }
  size_t Count() const { return open_.size(); }
  TStandInWindow& At(size_t i) { return *open_.at(i); }
  void Closed(TStandInWindow* window);
  // Closes every window, the whole-program window too (to start the document again).
  void CloseAll();

 private:
  TDocument& document_;
  IUserDialogs& dialogs_;
  TStandInSetup setup_;
  std::vector<std::unique_ptr<TStandInWindow>> open_;
  std::vector<std::unique_ptr<TStandInWindow>> closed_;
};

// Starts the document as the editor starts: one whole-program window on a new document.
void StartEditor(TDocument& document);
// The element a path names in what the whole-program window shows (as velmora-cli names it:
// "/2/b1/1"); empty when it names none.
TElement* ElementAtPath(TStandInWindows& windows, const char* path);
// Opens a window on the block (as "In neuem Fenster anzeigen" in the whole-program window does)
// and returns it.
TStandInWindow& OpenBlockWindow(TStandInWindows& windows, TElement* block);

// The editor with a user, started as the editor starts.
class TStandInEditor {
 public:
  explicit TStandInEditor(IUserDialogs& user, TStandInSetup setup = {});

  TDocument& Document() { return document_; }
  TStandInWindows& Windows() { return windows_; }
  TStandInWindow& Whole() { return windows_.At(0); }
  // The root, as the whole-program window shows it: its elements are the windows' to select.
  TBlock& Root() { return *Whole().ShownBlock(); }
  TElement* Path(const char* path) { return ElementAtPath(windows_, path); }
  TStandInWindow& OpenWindow(TElement* block) { return OpenBlockWindow(windows_, block); }

 private:
  TStandInWindows windows_;
  TDocument document_;
};

}  // namespace velmora::testing
