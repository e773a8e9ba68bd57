#pragma once

#include <QImage>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/diagram_window_base.h"
#include "document/document.h"
#include "document/user_dialogs.h"
#include "render/qt/qt_canvas.h"

// The editor's document with its windows and a user who answers every prompt, without widgets:
// a window paints on an image of its size through the render routines with the screen font, as
// the editor's windows do on the screen, so an edit costs here what it costs there.

namespace velmora::bench {

// Confirms every prompt with Answer; asks nothing else.
class TAnsweringUser final : public IUserDialogs {
 public:
  std::string Answer = "x := 1";

  std::optional<std::string> InputQuery(const std::string&, const std::string&,
                                        const std::string&) override {
    return Answer;
  }
  TLoopDialogResult EditLoopText(const std::string&) override { return {kLoopDialogOk, Answer}; }
  void ShowError(const std::string&) override {}
  void ShowInformation(const std::string&) override {}
  void ShowFehler(const std::string&) override {}
  std::optional<std::string> OpenFileName(const std::string&) override { return std::nullopt; }
  std::optional<std::string> SaveFileName(const std::string&, const std::string&,
                                          const std::string&) override {
    return std::nullopt;
  }
  std::optional<TSaveAnswer> SaveFileNameAndFilter(const std::string&,
                                                   const std::string&) override {
    return std::nullopt;
  }
  TSaveChoice AskSaveChanges(const std::string&) override { return TSaveChoice::Discard; }
  bool AskYesNo(const std::string&, bool yesByDefault) override { return yesByDefault; }
  TTallPictureChoice AskTallPicture(const std::string&) override {
    return TTallPictureChoice::Parts;
  }
  std::optional<TPictureChoice> AskPictureChoice(const TPictureChoice& last, bool) override {
    return last;
  }
};

class TBenchWindows;

// A diagram window of 1000 x 800 pixels.
class TBenchWindow final : public TDiagramWindowBase {
 public:
  static constexpr TSize kView{1000, 800};

  TBenchWindow(TBenchWindows& list, TBlock* block, bool closable);

  int Repaints = 0;

  void ShowBlock(TBlock* block) override;
  void RepaintNow() override;
  void AdjustScrollBars() override;
  void SetCaption(const std::string&) override {}
  void Close() override;

  TPoint ScrollPosition() const override { return scroll_; }
  void SetScrollPosition(TPoint position) override;
  TSize OuterSize() const override { return kView; }
  TRect VisiblePart() const override { return {0, 0, kView.W, kView.H}; }
  TElement* ElementAt(TPoint p) override;
  std::optional<TRect> ElementRect(const TElement& element) override;
  void RepaintMark(const TElement*) override {}

 private:
  TBenchWindows& list_;
  TSize ranges_;
  TPoint scroll_;
  QImage image_;
  TQtCanvas surface_{nullptr};
};

class TBenchWindows final : public IWindowList {
 public:
  TBenchWindows(TDocument& document, IUserDialogs& dialogs)
      : document_(document), dialogs_(dialogs) {}

  std::vector<IDiagramWindow*> Windows() override;
  IDiagramWindow* CreateForBlock(TBlock* block) override;
  TDocument& Document() { return document_; }
  IUserDialogs& Dialogs() { return dialogs_; }
  TBenchWindow& Whole() { return *open_.front(); }
  void Closed(TBenchWindow* window);

 private:
  TDocument& document_;
  IUserDialogs& dialogs_;
  std::vector<std::unique_ptr<TBenchWindow>> open_;
  std::vector<std::unique_ptr<TBenchWindow>> closed_;
};

// The editor with a document: the whole-program window open on it.
struct TBenchEditor {
  explicit TBenchEditor(std::unique_ptr<TBlock> root);

  TAnsweringUser User;
  TDocument Document;
  TBenchWindows Windows;
};

}  // namespace velmora::bench
