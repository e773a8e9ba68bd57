#pragma once

#include <memory>
#include <string>

#include "document/document.h"
#include "document/user_dialogs.h"
#include "model/run_marks.h"
#include "run/program_run.h"

namespace velmora::web {

class TWebWindows;

// A text as a JSON string (UTF-8 in, UTF-8 out).
std::string Json(const std::string& utf8);

// "Ausführen" in the page: the whole program runs in slices that the page calls for from its
// event loop (each about 12 ms at full speed), so the page never freezes and "Anhalten" answers
// at once; the output, the variables and the status go to the page's panels. Holds on to the
// tree as the desktop's run does (the document's guard): an edit ends the run, after asking.
class TWebRun final : public ITreeGuard, private run::TRunOutput {
 public:
  TWebRun(TDocument& document, TWebWindows& windows, IUserDialogs& dialogs);
  ~TWebRun() override;

  void StartOrContinue();
  void SingleStep();
  void Pause();
  void End();
  void ToggleBreakpoint();
  void SetCheckTexts(bool on);
  bool CheckTexts() const { return check_texts_; }
  // "Ausführungen zählen": every element coloured by how often it ran in the run (the one going
  // on, or the last), as the desktop's.
  void SetCounting(bool on);
  bool Counting() const { return counting_; }
  // What the pointer's tip says of the element (UTF-8): its problem, how often it ran; empty:
  // nothing.
  std::string TipOf(const TElement* element) const;
  // 1 (slowest) to 10 (full speed).
  void SetSpeed(int position);
  // One slice; the page calls it again after the delay it returns (ms), -1: not again.
  int Slice();
  // A line typed into the output panel's input line.
  void LineEntered(const std::string& line);

  bool Active() const;
  bool Running() const { return running_; }

  // ---- ITreeGuard ----
  bool MayChangeTree() override;
  void TreeChanging() override;
  void TreeChanged() override;
  void DocumentReplaced() override;

 private:
  void Write(std::string_view bytes) override;
  bool StartRun();
  void DropRun();
  void Halted();
  void ShowRun();
  void ShowStatus();
  void ShowFailure();
  void AskForInput();
  void CheckAllTexts();
  void ShowCounts();
  void RepaintWindows();
  int Interval() const;

  TDocument& document_;
  TWebWindows& windows_;
  IUserDialogs& dialogs_;
  TRunMarks& marks_;
  std::unique_ptr<THolderMap> holders_;
  std::unique_ptr<run::TProgramRun> run_;
  std::string pending_output_;
  std::string ended_note_;
  bool running_ = false;
  bool resume_after_input_ = false;
  bool check_texts_ = false;
  bool counting_ = false;
  double counts_shown_at_ = 0;
  int speed_ = 10;
  double shown_at_ = 0;
};

}  // namespace velmora::web
