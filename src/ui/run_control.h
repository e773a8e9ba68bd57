#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "document/document.h"
#include "model/run_marks.h"
#include "run/desk_check.h"
#include "run/program_run.h"

class QAction;
class QDockWidget;
class QKeyEvent;
class QSlider;
class QTimer;
class QToolBar;

namespace velmora {

class TDeskCheckPanel;
class TForm1;
class TForm2;
class TOutputPanel;
class TVariablesPanel;

// How fast a program runs at a position of the speed slider: steps per second, or as fast as it
// can (0) at the last position.
int StepsPerSecond(int sliderPosition);
inline constexpr int kSpeedPositions = 10;

// A count of steps as the status line writes it: "1 Schritt", "237.608.000 Schritte" (the
// interface's language and its digit groups).
QString StepCountText(uint64_t steps);

// Running the document's program in the editor: the menu "Ausführen", its tool bar, the
// "Variablen" and "Ausgabe" panels, and the marks the run shows in the diagram windows.
//
// The program runs in slices on the event loop: each slice runs steps for a few milliseconds and
// returns, so that the editor never freezes and "Anhalten" and "Beenden" answer at once, also in
// an endless loop. The windows, the marks and the panels show the run at most about 30 times a
// second, and whenever it stops.
//
// The run holds on to the tree: every command that changes the tree asks first whether the run
// may end (ITreeGuard), and any change that comes without asking ends it.
class TRunControl final : public QObject, public ITreeGuard, private run::TRunOutput {
  Q_OBJECT

 public:
  // How long a slice at full speed runs, and how often at most the run is shown.
  static constexpr int kSliceMilliseconds = 12;
  static constexpr int kFrameMilliseconds = 33;

  // Adds the menu "Ausführen", the tool bar and the panels to the main window and guards the
  // document's tree.
  explicit TRunControl(TForm2& main);
  ~TRunControl() override;

  // ---- Commands ----
  // "Starten/Fortsetzen": starts a run (afresh when none is under way) and lets it go on.
  void StartOrContinue();
  // "Einzelschritt": runs the element that is marked; the first starts a run and marks its first
  // element.
  void SingleStep();
  // "Anhalten": the run stops where it is and can go on.
  void Pause();
  // "Beenden": the run ends.
  void End();
  // "Schritt zurück": while paused, the run goes back one element: the marked element, the
  // variables, the output and the input taken are as they were before it.
  void StepBack();
  // "Zurück bis zum Haltepunkt": back to the previous element with a breakpoint (or as far as
  // the run is recorded).
  void StepBackToBreakpoint();
  // "Haltepunkt an/aus" on the selected element of the active window.
  void ToggleBreakpoint();
  // "Ausführungen zählen": every element coloured by how often it ran in the last run (one that
  // never ran stands out), the count in the pointer's tip.
  void SetCounting(bool on);
  bool Counting() const { return counting_; }
  // While paused: a variable (or its element) takes the value of a text; the message why not.
  std::string EditValue(int slot, const std::optional<run::TIndex>& index, const std::string& text);
  // The desk-check table's commands: the rows selected (all when none is) copied as text, saved
  // as CSV (as velmora-cli run --table writes it), printed, saved as a picture.
  void CopyTable();
  void SaveTableCsv();
  void PrintTable();
  void SaveTablePicture();
  // "Texte prüfen": marks every text that cannot be run, as the user edits.
  void SetCheckTexts(bool on);
  void SetSpeed(int sliderPosition);

  // A key typed in a diagram window or the frame while the program runs or waits for input: keys
  // that would type or edit go to the input line (a line typed ahead of the read that takes it
  // waits for it), not to the diagram. True when the key was taken.
  bool TakeKey(const QKeyEvent& event);

  // A run is under way (running, paused or waiting for input), not over.
  bool Active() const;
  // Running on its own (after "Starten"), not paused.
  bool Running() const { return running_; }
  // The run, also when it is over (until the next run or a change of the tree).
  const run::TProgramRun* Run() const { return run_.get(); }

  TVariablesPanel& Variables() const { return *variables_; }
  TOutputPanel& Output() const { return *output_; }
  TDeskCheckPanel& DeskCheck() const { return *desk_check_; }
  QDockWidget* VariablesDock() const { return variables_dock_; }
  QDockWidget* OutputDock() const { return output_dock_; }
  QDockWidget* DeskCheckDock() const { return desk_check_dock_; }

  // Asked before the tree changes while a run is under way: true to end the run. The editor asks
  // with a message box; tests answer for the user.
  std::function<bool()> AskEndRun;
  // How much of a run is recorded (from the next run on): the last million steps, 256 MB; tests
  // take less.
  void SetRecordBounds(run::TRecordBounds bounds) { record_bounds_ = bounds; }

  // ---- ITreeGuard ----
  bool MayChangeTree() override;
  void TreeChanging() override;
  void TreeChanged() override;
  // A new document: the panels and the status line forget the last run.
  void DocumentReplaced() override;

 private:
  void BuildActions();
  void Write(std::string_view bytes) override;
  // A fresh run of the whole program; false when it failed at once (a text that cannot be run).
  bool StartRun();
  // One slice of steps, from the timer.
  void Slice();
  // Steps have run and the run no longer goes on by itself (a step done, the end, an error, a
  // breakpoint, a read): shows it, and asks for input when the program reads.
  void Halted();
  // Shows the input line (and its panel) with the focus.
  void AskForInput();
  // A line for the program.
  void LineEntered(const std::string& line);
  // Shows the run now: the output, the mark of the next element, the panels and the commands.
  void ShowRun();
  void ShowStatus();
  void UpdateActions();
  // The failed element is selected in the active window and scrolled into view.
  void ShowFailure();
  void SelectElement(const TElement* element);
  void RepaintWindows();
  void CheckAllTexts();
  void DropRun();
  // The run went back: the output as it stood then, and the run shown.
  void WentBack();
  // The element of a row of the desk-check table selected in the active window.
  void SelectStep(uint64_t step);
  void ShowCounts();
  // The run goes on by itself: the table lets go of its copy of the variables.
  void Resume();

  TForm2& main_;
  TDocument& document_;
  TRunMarks& marks_;
  std::unique_ptr<run::TProgramRun> run_;
  std::unique_ptr<run::TDeskCheck> table_;
  std::unique_ptr<THolderMap> holders_;
  bool running_ = false;
  // Whether the run goes on by itself once the line it waits for is entered.
  bool resume_after_input_ = false;
  bool check_texts_ = false;
  bool counting_ = false;
  run::TRecordBounds record_bounds_;
  QElapsedTimer counts_shown_;
  bool panels_shown_ = false;
  int speed_ = kSpeedPositions;
  QTimer* timer_;
  QElapsedTimer since_shown_;
  // Output written since the run was last shown.
  std::string pending_output_;
  std::string ended_note_;

  QAction* start_ = nullptr;
  QAction* step_ = nullptr;
  QAction* pause_ = nullptr;
  QAction* end_ = nullptr;
  QAction* back_ = nullptr;
  QAction* back_to_breakpoint_ = nullptr;
  QAction* breakpoint_ = nullptr;
  QAction* check_ = nullptr;
  QAction* count_ = nullptr;
  QAction* table_shown_ = nullptr;
  QSlider* speed_slider_ = nullptr;
  QToolBar* tool_bar_ = nullptr;
  TVariablesPanel* variables_ = nullptr;
  TOutputPanel* output_ = nullptr;
  TDeskCheckPanel* desk_check_ = nullptr;
  QDockWidget* variables_dock_ = nullptr;
  QDockWidget* output_dock_ = nullptr;
  QDockWidget* desk_check_dock_ = nullptr;
};

}  // namespace velmora
