#pragma once

#include <memory>
#include <string>
#include <vector>

#include "document/diagram_window_base.h"
#include "web/web_canvas.h"

namespace velmora::web {

class TWebWindows;

// A diagram window of the page: a panel with a canvas that scrolls over its block. The page owns
// the panel and tells of its size, its scrolling and its input; this owns what the window is.
class TWebWindow final : public TDiagramWindowBase {
 public:
  TWebWindow(TWebWindows& list, int id, TBlock* block, bool closable);

  int Id() const { return id_; }
  const std::string& Caption() const { return caption_; }
  TSize Ranges() const { return ranges_; }

  // The page's panel: the size of the canvas (CSS pixels), and where the user scrolled it to.
  void Resized(TSize view);
  void Scrolled(TPoint position);
  // One painting of what the canvas shows, on the page's canvas of this window.
  void Paint();
  // "Hoher Kontrast": thicker lines and the larger screen font.
  void UseHighContrast(bool on);

  // ---- IDiagramWindow ----
  void ShowBlock(TBlock* block) override;
  void RepaintNow() override;
  void AdjustScrollBars() override;
  void SetCaption(const std::string& caption) override;
  void Close() override;

  // ---- IDiagramSurface ----
  TPoint ScrollPosition() const override { return scroll_; }
  void SetScrollPosition(TPoint position) override;
  TSize OuterSize() const override;
  TRect VisiblePart() const override;
  TElement* ElementAt(TPoint p) override;
  std::optional<TRect> ElementRect(const TElement& element) override;
  void RepaintMark(const TElement*) override { RepaintNow(); }

 private:
  TWebWindows& list_;
  int id_;
  TWebCanvas measurer_{TWebCanvas::kMeasureOnly};
  std::string caption_;
  TSize view_{600, 400};
  TSize ranges_;
  TPoint scroll_;
};

// The page's diagram windows: the first is the whole-program window. A closed window leaves the
// list but lives on until the event that closed it is over, as a closed widget goes only later.
class TWebWindows final : public IWindowList {
 public:
  TWebWindows() = default;
  void Attach(TDocument& document, IUserDialogs& dialogs) {
    document_ = &document;
    dialogs_ = &dialogs;
  }

  std::vector<IDiagramWindow*> Windows() override;
  IDiagramWindow* CreateForBlock(TBlock* block) override;

  TDocument& Document() { return *document_; }
  IUserDialogs& Dialogs() { return *dialogs_; }
  // The window with the page's id; empty when it is closed.
  TWebWindow* Find(int id);
  TWebWindow& Whole() { return *open_.front(); }
  // The window the user works in (the page tells which panel has the focus).
  TWebWindow& Active();
  void SetActive(int id) { active_ = id; }
  void Closed(TWebWindow* window);
  // Frees the windows closed before; called when an event is over.
  void FreeClosed() { closed_.clear(); }
  const std::vector<std::unique_ptr<TWebWindow>>& Open() const { return open_; }
  // "Sinnbilder nach DIN" in every window, the ones opened later too.
  bool Din() const { return din_; }
  void SetDin(bool on);
  // "Hoher Kontrast" in every window, the ones opened later too.
  bool HighContrast() const { return high_contrast_; }
  void SetHighContrast(bool on);

 private:
  TDocument* document_ = nullptr;
  IUserDialogs* dialogs_ = nullptr;
  std::vector<std::unique_ptr<TWebWindow>> open_;
  std::vector<std::unique_ptr<TWebWindow>> closed_;
  int next_id_ = 0;
  bool din_ = false;
  bool high_contrast_ = false;
  int active_ = 0;
};

}  // namespace velmora::web
