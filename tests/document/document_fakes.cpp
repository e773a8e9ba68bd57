#include "document_fakes.h"

#include <algorithm>
#include <utility>

#include "cli/element_path.h"
#include "document/zoom.h"
#include "render/diagram_painter.h"
#include "tree_fixtures.h"

namespace velmora::testing {

// ---- TScriptedDialogs ----

std::optional<std::string> TScriptedDialogs::InputQuery(const std::string& caption,
                                                        const std::string& prompt,
                                                        const std::string& text) {
  Prompts.push_back({caption, prompt, text});
  if (InputAnswers.empty()) return text;
  std::optional<std::string> answer = InputAnswers.front();
  InputAnswers.pop_front();
  return answer;
}

TLoopDialogResult TScriptedDialogs::EditLoopText(const std::string& text) {
  LoopTexts.push_back(text);
  if (LoopAnswers.empty()) return {kLoopDialogOk, "? von ? bis ?"};
  TLoopDialogResult answer = LoopAnswers.front();
  LoopAnswers.pop_front();
  return answer;
}

std::optional<std::string> TScriptedDialogs::FileAnswer(const std::string& filter,
                                                        const std::string& extension) {
  Filters.push_back(filter);
  DefaultExtensions.push_back(extension);
  if (FileAnswers.empty()) return std::nullopt;
  std::optional<std::string> answer = FileAnswers.front();
  FileAnswers.pop_front();
  return answer;
}

std::optional<std::string> TScriptedDialogs::OpenFileName(const std::string& filter) {
  return FileAnswer(filter, "");
}

std::optional<std::string> TScriptedDialogs::SaveFileName(const std::string& filter,
                                                          const std::string& defaultExtension,
                                                          const std::string& suggestedName) {
  SuggestedNames.push_back(suggestedName);
  return FileAnswer(filter, defaultExtension);
}

std::optional<IUserDialogs::TSaveAnswer> TScriptedDialogs::SaveFileNameAndFilter(
    const std::string& filter, const std::string& defaultName) {
  Filters.push_back(filter);
  DefaultNames.push_back(defaultName);
  if (SaveAnswers.empty()) return std::nullopt;
  std::optional<TSaveAnswer> answer = SaveAnswers.front();
  SaveAnswers.pop_front();
  return answer;
}

TSaveChoice TScriptedDialogs::AskSaveChanges(const std::string& documentName) {
  SaveQuestions.push_back(documentName);
  if (OnSaveQuestion) OnSaveQuestion();
  if (SaveChoices.empty()) return TSaveChoice::Discard;
  const TSaveChoice answer = SaveChoices.front();
  SaveChoices.pop_front();
  return answer;
}

bool TScriptedDialogs::AskYesNo(const std::string& question, bool) {
  YesNoQuestions.push_back(question);
  if (YesNoAnswers.empty()) return false;
  const bool answer = YesNoAnswers.front();
  YesNoAnswers.pop_front();
  return answer;
}

TTallPictureChoice TScriptedDialogs::AskTallPicture(const std::string& question) {
  TallPictureQuestions.push_back(question);
  if (TallPictureAnswers.empty()) return TTallPictureChoice::Cancel;
  const TTallPictureChoice answer = TallPictureAnswers.front();
  TallPictureAnswers.pop_front();
  return answer;
}

std::optional<TPictureChoice> TScriptedDialogs::AskPictureChoice(const TPictureChoice& last,
                                                                 bool flowchart) {
  PictureChoiceFlowcharts.push_back(flowchart);
  if (PictureChoices.empty()) return last;
  const std::optional<TPictureChoice> answer = PictureChoices.front();
  PictureChoices.pop_front();
  return answer;
}

// ---- TFakeWindow ----

TFakeWindow::TFakeWindow(TFakeWindows& list, TBlock* block, bool closable)
    : TDiagramWindowBase(list.Document(), list, list.Dialogs(), block), list_(list) {
  SetClosable(closable);
  AdjustScrollBars();
}

void TFakeWindow::ShowBlock(TBlock* block) {
  ++Shows;
  StartShowing(block);
  AdjustScrollBars();
  RepaintNow();
}

void TFakeWindow::RepaintNow() {
  ++Repaints;
  if (Hidden) return;
  // The painting keeps the layout, as a real window's does, and paints only what is in view.
  // At a zoom the part in view is painted in diagram coordinates, as the real window's scaled
  // painter does.
  TFixedMetricsCanvas view = TFixedMetricsCanvas::Window();
  const TPoint topLeft = DiagramPoint({0, 0});
  const TPoint bottomRight = DiagramPoint({kView.W - 1, kView.H - 1});
  view.SetVisibleArea(TRect{0, 0, bottomRight.X - topLeft.X + 1, bottomRight.Y - topLeft.Y + 1});
  TPoint origin = GetDisplayOrigin(*ShownBlock(), surface_, Options(), Flowchart());
  origin.X -= topLeft.X;
  origin.Y -= topLeft.Y;
  DisplayStruktogramm(view, origin, *ShownBlock(), Options(), Flowchart());
}

void TFakeWindow::AdjustScrollBars() {
  ++Adjusts;
  ranges_ = ZoomedSize(GetScrollRanges(*ShownBlock(), surface_, Options(), Flowchart()), Zoom());
  SetScrollPosition(scroll_);
}

void TFakeWindow::SetScrollPosition(TPoint position) {
  scroll_.X = std::clamp(position.X, 0, std::max(0, ranges_.W - kView.W));
  scroll_.Y = std::clamp(position.Y, 0, std::max(0, ranges_.H - kView.H));
}

void TFakeWindow::Close() {
  list_.Closed(this);
}

TElement* TFakeWindow::ElementAt(TPoint p) {
  return WindowElementAt(surface_, *ShownBlock(), Options(), Flowchart(), p);
}

std::optional<TRect> TFakeWindow::ElementRect(const TElement& element) {
  return velmora::ElementRect(surface_, *ShownBlock(), Options(), Flowchart(), element);
}

// ---- TFakeWindows ----

std::vector<IDiagramWindow*> TFakeWindows::Windows() {
  std::vector<IDiagramWindow*> out;
  for (auto& w : open_) out.push_back(w.get());
  return out;
}

IDiagramWindow* TFakeWindows::CreateForBlock(TBlock* block) {
  open_.push_back(std::make_unique<TFakeWindow>(*this, block, !open_.empty()));
  return open_.back().get();
}

void TFakeWindows::Closed(TFakeWindow* window) {
  auto it = std::find_if(open_.begin(), open_.end(), [&](auto& w) { return w.get() == window; });
  if (it == open_.end()) return;
  closed_.push_back(std::move(*it));
  open_.erase(it);
}

void TFakeWindows::CloseAll() {
  for (auto& w : open_) closed_.push_back(std::move(w));
  open_.clear();
}

// ---- TFakeEditorTest ----

TFakeEditorTest::TFakeEditorTest() : doc_(windows_, dialogs_), windows_(doc_, dialogs_) {
  doc_.Create({});
  doc_.CreateWholeProgramWindow();
}

void TFakeEditorTest::Load(const char* dump) {
  doc_.ReplaceDocument(TreeFromDump(dump));
}

std::string TFakeEditorTest::Dump() {
  return DumpOf(doc_.Root());
}

TElement* TFakeEditorTest::Path(const char* path) {
  return cli::ResolveElementPath(Root(), path);
}

TFakeWindow& TFakeEditorTest::OpenWindow(TElement* block) {
  Select(Whole(), block);
  Whole().Commands().InneuemFensteranzeigen();
  return windows_.At(windows_.Count() - 1);
}

// ---- Points ----

std::optional<TPoint> PointOn(IDiagramSurface& window, const TElement* e,
                              std::optional<bool> dropInside) {
  if (!e) return std::nullopt;
  const std::optional<TRect> rect = window.ElementRect(*e);
  if (!rect) return std::nullopt;
  const TPoint scroll = window.ScrollPosition();
  const TRect view = window.VisiblePart();
  auto fits = [&](int x, int y) {
    const int wx = x - scroll.X;
    const int wy = y - scroll.Y;
    if (wx < view.Left || wx >= view.Right || wy < view.Top || wy >= view.Bottom) return false;
    if (window.ElementAt({x, y}) != e) return false;
    return !dropInside || window.Options().DropInside == *dropInside;
  };
  // A coarse grid first, then every point. The element's own rectangle first; a decision's or
  // loop's branch block is also hit in the bottom rows of its header, just above it.
  for (int step : {4, 1}) {
    for (auto [top, bottom] :
         {std::pair{rect->Top, rect->Bottom}, std::pair{rect->Top - 8, rect->Top - 1}}) {
      for (int y = top; y <= bottom; y += step) {
        for (int x = rect->Left; x <= rect->Right; x += step) {
          if (fits(x, y)) return TPoint{x - scroll.X, y - scroll.Y};
        }
      }
    }
  }
  return std::nullopt;
}

std::optional<TPoint> EmptyPoint(IDiagramSurface& window) {
  const TPoint scroll = window.ScrollPosition();
  const TRect view = window.VisiblePart();
  for (int y = view.Bottom - 3; y >= view.Top; y -= 7) {
    for (int x = view.Right - 3; x >= view.Left; x -= 7) {
      if (!window.ElementAt({x + scroll.X, y + scroll.Y})) return TPoint{x, y};
    }
  }
  return std::nullopt;
}

void ScrollTo(IDiagramSurface& window, const TElement* e) {
  const std::optional<TRect> rect = window.ElementRect(*e);
  if (!rect) return;
  window.SetScrollPosition({std::max(0, rect->Left - 20), std::max(0, rect->Top - 20)});
}

}  // namespace velmora::testing
