#include "ui/run_control.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QDockWidget>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QSettings>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <array>
#include <unordered_map>
#include <unordered_set>

#include "document/window_reach.h"
#include "model/elements.h"
#include "model/encoding.h"
#include "model/file_io.h"
#include "model/file_messages.h"
#include "model/path_index.h"
#include "model/tree_walk.h"
#include "render/qt/qt_canvas.h"
#include "render/svg_canvas.h"
#include "render/table_drawing.h"
#include "run/run_messages.h"
#include "ui/desk_check_panel.h"
#include "ui/diagram_window.h"
#include "ui/main_window.h"
#include "ui/printer_setup.h"
#include "ui/run_panels.h"
#include "ui/settings_keys.h"

namespace velmora {
namespace {

// Steps of one call of Run inside a slice at full speed: short enough to look at the clock often.
constexpr uint64_t kStepsBetweenClockLooks = 2000;
// Output kept between two showings of the run: a program that writes without end in a loop
// cannot fill the memory; the panel keeps only its last lines anyway.
constexpr size_t kMaxPendingOutput = 256 * 1024;
// While the run goes on by itself, the counts are shown at most this often (they are summed up
// over the whole tree each time).
constexpr int kCountsMilliseconds = 250;

// A new QPixmap has undefined contents, so it is filled with transparency before the disc is
// painted.
QIcon BreakpointIcon() {
  QPixmap picture(16, 16);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(176, 0, 32));  // the colour of the mark in the diagram
  painter.drawEllipse(QRectF(2, 2, 12, 12));
  return QIcon(picture);
}

// The scroll position on one axis that brings [low, high] (diagram coordinates, inclusive) into
// the seen part [current + seenLow, current + seenLow + seenSize): unchanged when it is in sight,
// else centred, or its start in sight when it does not fit.
int ScrollFor(int low, int high, int current, int seenLow, int seenSize) {
  // high is inclusive while the seen part ends exclusively, hence <= at one end and < at the
  // other.
  if (low >= current + seenLow && high < current + seenLow + seenSize) return current;
  // An element larger than the seen part gets its start two units inside the near edge.
  if (high - low + 1 > seenSize) return low - 2 - seenLow;
  // Example: low 500, high 539, seenLow 0 and seenSize 300 give 519 - 150 = 369, so [369, 669) is
  // seen and the element lies about in its middle.
  return (low + high) / 2 - seenSize / 2 - seenLow;
}

// The element the window paints for target: target itself, else the outermost block minimized
// in the window that holds it. Empty when the window shows neither.
std::optional<TRect> PaintedRect(TForm1& window, const TElement& target,
                                 const std::vector<const TElement*>& holders) {
  // The first match wins, so holders has to be ordered from the outside in for the result to be
  // the outermost minimized block. A minimized holder without a rectangle in this window is passed
  // over.
  for (const TElement* h : holders) {
    if (h->Kind() == TElementKind::Block && window.Options().IsMinimized(h)) {
      if (std::optional<TRect> r = window.ElementRect(*h)) return r;
    }
  }
  return window.ElementRect(target);
}

// Leaves the window alone when neither the element nor a minimized holder is painted there. The
// axes are worked out separately, so an element out of sight only vertically does not move the
// view sideways.
void ScrollIntoView(TForm1& window, const TElement& target,
                    const std::vector<const TElement*>& holders) {
  const std::optional<TRect> r = PaintedRect(window, target, holders);
  if (!r) return;
  const TRect seen = window.VisiblePart();
  const TPoint now = window.ScrollPosition();
  window.SetScrollPosition({ScrollFor(r->Left, r->Right, now.X, seen.Left, seen.Right - seen.Left),
                            ScrollFor(r->Top, r->Bottom, now.Y, seen.Top, seen.Bottom - seen.Top)});
}

// A panel at the edge of the main window, hidden until the first run.
QDockWidget* AddPanel(TForm2& main, const char* title, const char* name, QWidget* panel,
                      Qt::DockWidgetArea area) {
  auto* dock = new QDockWidget(QCoreApplication::translate("velmora::TRunControl", title), &main);
  dock->setObjectName(QString::fromLatin1(name));
  dock->setWidget(panel);
  main.addDockWidget(area, dock);
  dock->hide();
  return dock;
}

}  // namespace

QString StepCountText(uint64_t steps) {
  if (steps == 1) return QCoreApplication::translate("TRunControl", "1 Schritt");
  return QCoreApplication::translate("TRunControl", "%1 Schritte")
      .arg(QLocale().toString(static_cast<qulonglong>(steps)));
}

// Positions count from 1, the table from 0; a position outside 1 to 10 is clamped first. Position
// 8 reads index 7, which is 125 steps a second, and position 10 gives 0, which callers must treat
// as full speed and never divide by.
int StepsPerSecond(int sliderPosition) {
  static constexpr std::array<int, kSpeedPositions> kSpeeds = {1, 2, 4, 8, 15, 30, 60, 125, 500, 0};
  return kSpeeds[std::clamp(sliderPosition, 1, kSpeedPositions) - 1];
}

TRunControl::TRunControl(TForm2& main)
    : QObject(&main),
      main_(main),
      document_(main.Document()),
      marks_(main.Document().RunMarks()),
      timer_(new QTimer(this)) {
  setObjectName(QStringLiteral("RunControl"));
  AskEndRun = [this] {
    return QMessageBox::question(&main_, tr("Ausführen"),
                                 tr("Das Programm läuft noch. Soll es beendet werden, damit das "
                                    "Diagramm geändert werden kann?")) == QMessageBox::Yes;
  };
  connect(timer_, &QTimer::timeout, this, [this] { Slice(); });

  variables_ = new TVariablesPanel;
  variables_dock_ = AddPanel(main_, QT_TRANSLATE_NOOP("velmora::TRunControl", "Variablen"),
                             "VariablenFenster", variables_, Qt::RightDockWidgetArea);
  output_ = new TOutputPanel;
  output_dock_ = AddPanel(main_, QT_TRANSLATE_NOOP("velmora::TRunControl", "Ausgabe"),
                          "AusgabeFenster", output_, Qt::BottomDockWidgetArea);
  connect(output_, &TOutputPanel::LineEntered, this,
          [this](const std::string& line) { LineEntered(line); });
  variables_->EditValue = [this](int slot, const std::optional<run::TIndex>& index,
                                 const std::string& text) { return EditValue(slot, index, text); };
  variables_->WatchesChanged = [this] {
    if (run_) ShowRun();
  };
  desk_check_ = new TDeskCheckPanel;
  desk_check_dock_ = AddPanel(main_, QT_TRANSLATE_NOOP("velmora::TRunControl", "Schreibtischtest"),
                              "SchreibtischtestFenster", desk_check_, Qt::BottomDockWidgetArea);
  connect(desk_check_, &TDeskCheckPanel::StepChosen, this,
          [this](uint64_t step) { SelectStep(step); });
  connect(desk_check_, &TDeskCheckPanel::CopyAsked, this, [this] { CopyTable(); });
  connect(desk_check_, &TDeskCheckPanel::SaveCsvAsked, this, [this] { SaveTableCsv(); });
  connect(desk_check_, &TDeskCheckPanel::PrintAsked, this, [this] { PrintTable(); });
  connect(desk_check_, &TDeskCheckPanel::PictureAsked, this, [this] { SaveTablePicture(); });

  BuildActions();
  document_.SetTreeGuard(this);
  check_texts_ = QSettings().value(QLatin1String(setting::kCheckTexts), false).toBool();
  check_->setChecked(check_texts_);
  if (check_texts_) CheckAllTexts();
  counting_ = QSettings().value(QLatin1String(setting::kCountRuns), false).toBool();
  count_->setChecked(counting_);
  UpdateActions();
}

TRunControl::~TRunControl() {
  document_.SetTreeGuard(nullptr);
  desk_check_->SetTable(nullptr);
  marks_.ClearNext();
  marks_.ClearCounts();
  marks_.ShowCounts(false);
}

void TRunControl::BuildActions() {
  QMenu* menu = main_.menuBar()->addMenu(tr("Ausführen"));
  tool_bar_ = main_.addToolBar(tr("Ausführen"));
  tool_bar_->setObjectName(QStringLiteral("AusfuehrenLeiste"));
  tool_bar_->setMovable(false);
  tool_bar_->setFloatable(false);
  tool_bar_->setFixedHeight(35);
  tool_bar_->setContextMenuPolicy(Qt::PreventContextMenu);
  QStyle* style = main_.style();
  auto action = [&](const QString& caption, const char* name, QIcon icon, QKeySequence shortcut,
                    auto handler) {
    QAction* a = menu->addAction(icon, caption);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(shortcut);
    a->setShortcutContext(Qt::WindowShortcut);
    a->setToolTip(shortcut.isEmpty()
                      ? caption
                      : caption + QStringLiteral(" (") +
                            shortcut.toString(QKeySequence::NativeText) + QStringLiteral(")"));
    connect(a, &QAction::triggered, this, handler);
    tool_bar_->addAction(a);
    return a;
  };

  start_ = action(tr("Starten/Fortsetzen"), "Starten1", style->standardIcon(QStyle::SP_MediaPlay),
                  QKeySequence(Qt::Key_F9), [this] { StartOrContinue(); });
  step_ = action(tr("Einzelschritt"), "Einzelschritt1",
                 style->standardIcon(QStyle::SP_MediaSkipForward), QKeySequence(Qt::Key_F8),
                 [this] { SingleStep(); });
  pause_ = action(tr("Anhalten"), "Anhalten1", style->standardIcon(QStyle::SP_MediaPause), {},
                  [this] { Pause(); });
  end_ = action(tr("Beenden"), "Beenden1", style->standardIcon(QStyle::SP_MediaStop),
                QKeySequence(Qt::CTRL | Qt::Key_F2), [this] { End(); });
  menu->addSeparator();
  back_ = action(tr("Schritt zurück"), "Schrittzurueck1",
                 style->standardIcon(QStyle::SP_MediaSkipBackward),
                 QKeySequence(Qt::SHIFT | Qt::Key_F8), [this] { StepBack(); });
  // In the menu only: the tool bar keeps its room for the speed.
  back_to_breakpoint_ =
      action(tr("Zurück bis zum Haltepunkt"), "ZurueckHaltepunkt1",
             style->standardIcon(QStyle::SP_MediaSeekBackward),
             QKeySequence(Qt::SHIFT | Qt::Key_F9), [this] { StepBackToBreakpoint(); });
  tool_bar_->removeAction(back_to_breakpoint_);
  menu->addSeparator();
  tool_bar_->addSeparator();
  breakpoint_ = action(tr("Haltepunkt an/aus"), "Haltepunkt1", BreakpointIcon(),
                       QKeySequence(Qt::Key_F5), [this] { ToggleBreakpoint(); });
  // The tool bar's button is enabled only while something is selected; it has an action of its
  // own, without the key, so that F5 never meets the state of a button.
  tool_bar_->removeAction(breakpoint_);
  QAction* breakpointButton = tool_bar_->addAction(breakpoint_->icon(), breakpoint_->text());
  breakpointButton->setObjectName(QStringLiteral("Haltepunkt2"));
  breakpointButton->setToolTip(breakpoint_->toolTip());
  connect(breakpointButton, &QAction::triggered, this, [this] { ToggleBreakpoint(); });
  main_.OfferOnToolBar(breakpointButton, TCommandNeed::Selection);
  menu->addSeparator();
  check_ = menu->addAction(tr("Texte prüfen"));
  check_->setObjectName(QStringLiteral("Textepruefen1"));
  check_->setCheckable(true);
  connect(check_, &QAction::toggled, this, [this](bool on) { SetCheckTexts(on); });
  count_ = menu->addAction(tr("Ausführungen zählen"));
  count_->setObjectName(QStringLiteral("Ausfuehrungenzaehlen1"));
  count_->setCheckable(true);
  connect(count_, &QAction::toggled, this, [this](bool on) { SetCounting(on); });
  menu->addSeparator();
  table_shown_ = desk_check_dock_->toggleViewAction();
  table_shown_->setText(tr("Schreibtischtest"));
  table_shown_->setObjectName(QStringLiteral("Schreibtischtest1"));
  menu->addAction(table_shown_);

  tool_bar_->addSeparator();
  speed_slider_ = new QSlider(Qt::Horizontal, tool_bar_);
  speed_slider_->setObjectName(QStringLiteral("Geschwindigkeit"));
  speed_slider_->setRange(1, kSpeedPositions);
  speed_slider_->setPageStep(1);
  speed_slider_->setValue(speed_);
  speed_slider_->setFixedWidth(80);
  speed_slider_->setToolTip(tr("Geschwindigkeit"));
  speed_slider_->setAccessibleName(tr("Geschwindigkeit"));
  connect(speed_slider_, &QSlider::valueChanged, this, [this](int value) { SetSpeed(value); });
  // The slider's ends say what they mean.
  auto label = [this](const QString& text, const char* name) {
    auto* l = new QLabel(text, tool_bar_);
    l->setObjectName(QString::fromLatin1(name));
    l->setContentsMargins(3, 0, 3, 0);
    tool_bar_->addWidget(l);
  };
  label(tr("langsam"), "Langsam");
  tool_bar_->addWidget(speed_slider_);
  label(tr("schnell"), "Schnell");
}

// ---- Commands ----

bool TRunControl::Active() const {
  if (!run_) return false;
  // Between two slices a running program is in state Paused, so it counts as active too. Finished,
  // stopped and failed runs do not, although run_ still holds them for the panels.
  switch (run_->State()) {
    case run::TRunState::Paused:
    case run::TRunState::AtBreakpoint:
    case run::TRunState::WaitingForInput:
      return true;
    default:
      return false;
  }
}

void TRunControl::StartOrContinue() {
  if (!Active() && !StartRun()) return;
  if (run_->State() == run::TRunState::WaitingForInput) {
    resume_after_input_ = true;
    AskForInput();
    return;
  }
  Resume();
  SetSpeed(speed_);
  timer_->start();
  ShowRun();
}

void TRunControl::Resume() {
  running_ = true;
  if (table_) table_->Release();
}

void TRunControl::SingleStep() {
  if (running_) return;
  if (!Active()) {
    // The first step shows where the program starts.
    if (StartRun()) ShowRun();
    return;
  }
  if (run_->State() == run::TRunState::WaitingForInput) {
    resume_after_input_ = false;
    AskForInput();
    return;
  }
  if (table_) table_->Release();
  run_->Step();
  Halted();
}

void TRunControl::StepBack() {
  if (running_ || !run_ || !run_->CanStepBack()) return;
  run_->StepBack();
  WentBack();
}

void TRunControl::StepBackToBreakpoint() {
  if (running_ || !run_ || !run_->CanStepBack()) return;
  run_->StepBackToBreakpoint();
  WentBack();
}

void TRunControl::WentBack() {
  // What was written since is gone, and so is an input line asked for.
  pending_output_.clear();
  output_->AskForInput(false);
  output_->ShowRecorded(run_->RecordedOutput());
  ShowRun();
}

// Slices run on the same event loop, so this takes effect between two of them. The run keeps its
// position, and StartOrContinue or SingleStep picks it up there.
void TRunControl::Pause() {
  if (!running_) return;
  running_ = false;
  timer_->stop();
  ShowRun();
}

// The stopped run stays in run_, so its variables and step count remain visible until DropRun.
void TRunControl::End() {
  if (!Active()) return;
  run_->Stop();
  Halted();
}

void TRunControl::ToggleBreakpoint() {
  TForm1* window = main_.ActiveDiagramWindow();
  const TElement* sel = window ? window->Options().CurrentSelection() : nullptr;
  if (!sel) return;
  marks_.ToggleBreakpoint(sel);
  // Hands the set to the present run as well; StartRun passes it to later ones.
  if (run_) run_->SetBreakpoints(marks_.Breakpoints());
  RepaintWindows();
  ShowStatus();
}

void TRunControl::SetCheckTexts(bool on) {
  check_texts_ = on;
  QSettings().setValue(QLatin1String(setting::kCheckTexts), on);
  if (check_->isChecked() != on) check_->setChecked(on);
  if (on) {
    CheckAllTexts();
  } else {
    marks_.SetProblems({});
  }
  RepaintWindows();
}

void TRunControl::SetCounting(bool on) {
  counting_ = on;
  QSettings().setValue(QLatin1String(setting::kCountRuns), on);
  if (count_->isChecked() != on) count_->setChecked(on);
  marks_.ShowCounts(on && run_ && run_->Recording());
  ShowCounts();
  RepaintWindows();
}

void TRunControl::ShowCounts() {
  counts_shown_.restart();
  if (!counting_ || !run_) {
    marks_.ShowCounts(false);
    return;
  }
  marks_.SetCounts(run_->ElementCounts());
  marks_.ShowCounts(run_->Recording());
}

std::string TRunControl::EditValue(int slot, const std::optional<run::TIndex>& index,
                                   const std::string& text) {
  if (!run_ || running_) return run::msg::NotPaused();
  const std::string message = run_->SetValue(slot, index, text);
  ShowRun();
  return message;
}

void TRunControl::SetSpeed(int sliderPosition) {
  speed_ = std::clamp(sliderPosition, 1, kSpeedPositions);
  // The same guard against recursion, here through the slider's valueChanged.
  if (speed_slider_ && speed_slider_->value() != speed_) speed_slider_->setValue(speed_);
  // Examples: 8 steps a second give a tick every 125 ms, 30 give 1000 / 30 = 33 ms, and 125 stay
  // at 33 ms with several steps a tick, counted in Slice.
  const int perSecond = StepsPerSecond(speed_);
  // Slow: one step a tick. Faster: a few steps a tick, about 30 ticks a second. Full speed: a
  // slice as soon as the event loop is free.
  timer_->setInterval(perSecond == 0 ? 0 : perSecond <= 30 ? 1000 / perSecond : kFrameMilliseconds);
}

// ---- The run ----

bool TRunControl::StartRun() {
  DropRun();
  output_->Clear();
  variables_->Clear();
  if (!panels_shown_) {
    // The first run opens the panels at a size that leaves the diagram most of the room.
    panels_shown_ = true;
    output_dock_->show();
    variables_dock_->show();
    main_.resizeDocks({output_dock_}, {140}, Qt::Vertical);
    main_.resizeDocks({variables_dock_}, {260}, Qt::Horizontal);
  }
  output_dock_->show();
  variables_dock_->show();
  holders_ = std::make_unique<THolderMap>(document_.Root());
  run_ = std::make_unique<run::TProgramRun>(document_.Root(), static_cast<run::TRunOutput&>(*this));
  // Every step is recorded, so that the run can go back and the desk-check table shows it; a
  // line read shows in the output, as on a console.
  run_->Record(record_bounds_);
  table_ = std::make_unique<run::TDeskCheck>(*run_);
  desk_check_->SetTable(table_.get());
  run_->SetBreakpoints(marks_.Breakpoints());
  since_shown_.start();
  if (run_->State() == run::TRunState::Failed) {
    Halted();
    return false;
  }
  return true;
}

void TRunControl::Slice() {
  if (!run_ || !running_) {
    timer_->stop();
    return;
  }
  const int perSecond = StepsPerSecond(speed_);
  run::TRunState state;
  if (perSecond == 0) {
    QElapsedTimer clock;
    clock.start();
    // Runs at least one batch of 2000 steps, then goes on until the run leaves Paused or 12 ms
    // have passed. The limit is checked between batches, so a slice can last somewhat longer.
    do {
      state = run_->Run(kStepsBetweenClockLooks);
    } while (state == run::TRunState::Paused && clock.elapsed() < kSliceMilliseconds);
  } else {
    // Steps for one tick, rounded to the nearest: 125 a second at 33 ms give (4125 + 500) / 1000 =
    // 4, and 500 give 17. The lower bounds of 1 keep each tick moving the program forward.
    const int interval = std::max(1, timer_->interval());
    state = run_->Run(std::max(1, (perSecond * interval + 500) / 1000));
  }
  // Paused means that the requested steps were used up and the program can go on; any other state
  // ended the slice early.
  if (state != run::TRunState::Paused) {
    Halted();
  } else if (since_shown_.elapsed() >= kFrameMilliseconds) {
    ShowRun();
  }
}

void TRunControl::Halted() {
  // Remembered before running_ is cleared, since it decides whether the run goes on by itself
  // after the input.
  const bool wasRunning = running_;
  running_ = false;
  timer_->stop();
  output_->AskForInput(false);
  switch (run_->State()) {
    case run::TRunState::WaitingForInput:
      resume_after_input_ = wasRunning;
      // The output is shown before the input line opens, so a prompt the program has just written
      // can be read first.
      ShowRun();
      AskForInput();
      return;
    case run::TRunState::Failed:
      ShowRun();
      output_dock_->show();  // its status line names the error
      ShowFailure();
      return;
    default:
      ShowRun();
      return;
  }
}

void TRunControl::AskForInput() {
  output_dock_->show();
  output_dock_->raise();
  output_->AskForInput(true, run_ ? run_->ReadingVariable() : std::string());
}

bool TRunControl::TakeKey(const QKeyEvent& event) {
  if (!run_ || (!running_ && run_->State() != run::TRunState::WaitingForInput)) return false;
  // Shortcuts and the keys that move through the diagram stay the diagram's.
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const int key = event.key();
  const bool edits = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Backspace ||
                     key == Qt::Key_Delete || key == Qt::Key_Insert;
  const QString text = event.text();
  const bool types = !text.isEmpty() && text.at(0).isPrint();
  if (!edits && !types) return false;
  if (!output_->Asking()) {
    // Typed before the program reads: the line waits for the read (the name is not known yet).
    output_dock_->show();
    output_->AskForInput(true);
  }
  output_->Input()->setFocus();
  QKeyEvent copy(event.type(), key, event.modifiers(), text, event.isAutoRepeat(),
                 static_cast<quint16>(event.count()));
  QCoreApplication::sendEvent(output_->Input(), &copy);
  return true;
}

void TRunControl::LineEntered(const std::string& line) {
  if (!run_) return;
  if (Active() && run_->State() != run::TRunState::WaitingForInput) {
    // Typed ahead: the line waits for the read that takes it (and shows in the output when it is
    // read); the line stays open for more.
    run_->SupplyInput(line);
    output_->AskForInput(true, std::string(), run_->LinesWaiting());
    return;
  }
  if (run_->State() != run::TRunState::WaitingForInput) return;
  output_->AskForInput(false);
  run_->SupplyInput(line);
  if (resume_after_input_) {
    Resume();
    timer_->start();
    ShowRun();
    return;
  }
  run_->Step();  // the rest of the step that read
  Halted();
}

void TRunControl::Write(std::string_view bytes) {
  pending_output_.append(bytes);
  // Beyond 262144 bytes the oldest are dropped and the last 131072 kept. Cutting to half the limit
  // means that the costly erase is not repeated on each following write.
  if (pending_output_.size() > kMaxPendingOutput) {
    pending_output_.erase(0, pending_output_.size() - kMaxPendingOutput / 2);
  }
}

void TRunControl::DropRun() {
  running_ = false;
  timer_->stop();
  desk_check_->SetTable(nullptr);
  table_.reset();
  marks_.ClearCounts();
  marks_.ShowCounts(false);
  run_.reset();
  holders_.reset();
  marks_.ClearNext();
  output_->AskForInput(false);
  if (!pending_output_.empty()) output_->Append(pending_output_);
  pending_output_.clear();
}

// ---- Showing the run ----

void TRunControl::ShowRun() {
  since_shown_.restart();
  output_->Append(pending_output_);
  pending_output_.clear();
  const TElement* next = Active() ? run_->NextElement() : nullptr;
  marks_.SetNext(next,
                 next && holders_ ? holders_->HoldersOf(next) : std::vector<const TElement*>{});
  main_.RunMarkChanged(next);
  RepaintWindows();
  if (next) {
    if (TForm1* window = main_.ActiveDiagramWindow())
      ScrollIntoView(*window, *next, marks_.NextHolders());
  }
  if (run_) {
    // Lines typed ahead are counted as they wait; the read takes them one by one.
    if (output_->Asking() && run_->State() != run::TRunState::WaitingForInput) {
      output_->SetPrompt(std::string(), run_->LinesWaiting());
    }
    variables_->SetEditable(Active() && !running_);
    variables_->Show(run_->Variables(), run_->StepsDone());
    std::vector<std::string> watched;
    for (const std::string& expression : variables_->Watches()) {
      const run::TEvaluation e = run_->Evaluate(expression);
      watched.push_back(e.Ok ? Cp1252ToUtf8(e.Text) : e.Text);
    }
    variables_->ShowWatchValues(watched);
    desk_check_->Refresh();
    if (counting_ && (!running_ || counts_shown_.elapsed() >= kCountsMilliseconds)) {
      ShowCounts();
      RepaintWindows();
    }
  }
  ShowStatus();
}

void TRunControl::ShowStatus() {
  UpdateActions();
  if (!run_) {
    if (!ended_note_.empty()) output_->SetStatus(ended_note_);
    return;
  }
  ended_note_.clear();
  std::string steps = " (" + StepCountText(run_->StepsDone()).toStdString() + ")";
  // Back as far as the record reaches: the steps before were dropped.
  if (!running_ && run_->Recording() && run_->OldestStep() > 0 &&
      run_->StepsDone() == run_->OldestStep()) {
    steps += tr(" – weiter zurück ist nichts aufgezeichnet").toStdString();
  }
  if (running_) {
    output_->SetStatus(tr("Das Programm läuft …").toStdString());
    return;
  }
  switch (run_->State()) {
    case run::TRunState::Paused:
      output_->SetStatus(run_->StepsDone() == 0
                             ? tr("Bereit: der erste Schritt ist markiert").toStdString()
                             : tr("Angehalten").toStdString() + steps);
      break;
    case run::TRunState::AtBreakpoint:
      output_->SetStatus(tr("Angehalten am Haltepunkt").toStdString() + steps);
      break;
    case run::TRunState::WaitingForInput:
      output_->SetStatus(tr("Das Programm wartet auf eine Eingabe").toStdString());
      break;
    case run::TRunState::Finished:
      output_->SetStatus(tr("Das Programm ist zu Ende").toStdString() + steps);
      break;
    case run::TRunState::Stopped:
      output_->SetStatus(tr("Beendet").toStdString() + steps);
      break;
    case run::TRunState::Failed: {
      const run::TRunError& error = run_->Error();
      const QString message = QString::fromStdString(error.Message);
      output_->SetStatus(
          (error.Element && !error.Element->Text.empty()
               ? tr("Laufzeitfehler in „%1“: %2")
                     .arg(QString::fromStdString(Cp1252ToUtf8(error.Element->Text)), message)
               : tr("Laufzeitfehler: %1").arg(message))
              .toStdString(),
          true);
      break;
    }
  }
}

void TRunControl::UpdateActions() {
  const bool active = Active();
  start_->setEnabled(!running_);
  step_->setEnabled(!running_);
  pause_->setEnabled(running_);
  end_->setEnabled(active);
  const bool back = run_ && !running_ && run_->CanStepBack();
  back_->setEnabled(back);
  back_to_breakpoint_->setEnabled(back);
}

void TRunControl::ShowFailure() {
  SelectElement(run_->Error().Element);
}

void TRunControl::SelectElement(const TElement* element) {
  TForm1* window = main_.ActiveDiagramWindow();
  if (!element || !window) return;
  TBlock* shown = window->ShownBlock();
  if (element != shown && !PlaceInWindow(*shown, element).Found) return;
  // The run sees the tree as constant; the window's selection is the user's to edit, and the
  // element is part of the document's tree.
  window->Commands().SelectOnly(const_cast<TElement*>(element));
  window->RepaintNow();
  ScrollIntoView(*window, *element,
                 holders_ ? holders_->HoldersOf(element) : std::vector<const TElement*>{});
}

void TRunControl::SelectStep(uint64_t step) {
  if (run_) SelectElement(run_->ElementOfStep(step));
}

// ---- The desk-check table's commands ----

namespace {

// The most rows copied at once, and the most in one picture (a page for a worksheet has far
// fewer; a picture of more would take hundreds of megabytes).
constexpr size_t kMaxCopiedRows = 100000;
constexpr size_t kMaxPictureRows = 1000;

}  // namespace

void TRunControl::CopyTable() {
  if (!table_) return;
  if (desk_check_->SelectedRows().size() > kMaxCopiedRows) {
    main_.Dialogs().ShowInformation(
        tr("Es lassen sich höchstens %1 Zeilen auf einmal kopieren: bitte weniger auswählen.")
            .arg(QLocale().toString(static_cast<qulonglong>(kMaxCopiedRows)))
            .toStdString());
    return;
  }
  QGuiApplication::clipboard()->setText(desk_check_->SelectedText());
}

void TRunControl::SaveTableCsv() {
  if (!table_ || !run_) return;
  const std::optional<std::string> path = main_.Dialogs().SaveFileName(
      tr("CSV-Datei (*.csv)|*.csv").toStdString(), "csv", tr("Schreibtischtest.csv").toStdString());
  if (!path) return;
  // As velmora-cli run --table writes it: the elements named by their paths.
  run::TTableWriter writer;
  TPathIndex paths(document_.Root());
  constexpr uint64_t kRowsAtOnce = 65536;
  for (uint64_t first = table_->FirstStep(); first <= table_->LastStep(); first += kRowsAtOnce) {
    for (const run::TDeskCheckRow& row : table_->Rows(first, first + kRowsAtOnce - 1)) {
      writer.Row(row.Step, paths.PathOf(row.Element), row.Cells);
    }
  }
  std::vector<std::string> names;
  for (int slot : table_->Columns()) names.push_back(table_->ColumnName(slot));
  TAtomicFile file;
  TFileError error = file.Open(*path);
  if (!error) {
    bool written = true;
    if (!writer.Finish(names,
                       [&](std::string_view bytes) { written = written && file.Write(bytes); })) {
      error = {TFileErrorKind::Write, StreamWriteErrorText()};
    } else if (!written) {
      error = file.WriteFailure();
    } else {
      error = file.Commit();
    }
  }
  if (error) main_.Dialogs().ShowError(error.Message);
}

void TRunControl::PrintTable() {
  TTableSheet sheet;
  if (!desk_check_->SelectedSheet(sheet)) {
    if (table_) {
      main_.Dialogs().ShowInformation(
          tr("Es lassen sich höchstens %1 Zeilen drucken: bitte weniger auswählen.")
              .arg(QLocale().toString(TDeskCheckPanel::kMaxSheetRows))
              .toStdString());
    }
    return;
  }
  QPrinter printer;
  if (!main_.PrinterSetup().SetUpPrinter(printer)) return;
  QPainter painter;
  if (!painter.begin(&printer)) {
    main_.Dialogs().ShowError(tr("Der Drucker kann nicht drucken.").toStdString());
    return;
  }
  TQtCanvas canvas(&painter);
  const TTableLayout layout = MeasureTable(canvas, sheet);
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  // A table wider than the page is made smaller; long ones go on over several pages, each with
  // the heading.
  const double scale = std::min(1.0, page.width() / static_cast<double>(layout.Size.W));
  painter.scale(scale, scale);
  const int rowsPerPage =
      std::max(1, static_cast<int>((page.height() / scale - layout.RowHeight) / layout.RowHeight));
  for (size_t first = 0; first < sheet.Rows.size() || first == 0; first += rowsPerPage) {
    if (first > 0) printer.newPage();
    DrawTable(canvas, sheet, layout, first, first + rowsPerPage, {0, 0});
    if (sheet.Rows.empty()) break;
  }
  painter.end();
}

void TRunControl::SaveTablePicture() {
  TTableSheet sheet;
  if (!desk_check_->SelectedSheet(sheet) || sheet.Rows.size() > kMaxPictureRows) {
    if (table_) {
      main_.Dialogs().ShowInformation(
          tr("Ein Bild nimmt höchstens %1 Zeilen auf: bitte weniger auswählen.")
              .arg(QLocale().toString(static_cast<qulonglong>(kMaxPictureRows)))
              .toStdString());
    }
    return;
  }
  const std::optional<IUserDialogs::TSaveAnswer> answer = main_.Dialogs().SaveFileNameAndFilter(
      tr("PNG-Bild (*.png)|*.png|SVG-Bild (*.svg)|*.svg").toStdString(),
      tr("Schreibtischtest.png").toStdString());
  if (!answer) return;
  std::string path = answer->Path;
  const bool svg =
      QString::fromStdString(path).endsWith(QLatin1String(".svg"), Qt::CaseInsensitive) ||
      (answer->Filter == 1 && !QString::fromStdString(path).contains(QLatin1Char('.')));
  if (!QString::fromStdString(path).contains(QLatin1Char('.'))) path += svg ? ".svg" : ".png";
  // Measured with the screen's font, as the table is shown.
  QImage probe(1, 1, QImage::Format_ARGB32);
  QPainter probePainter(&probe);
  TQtCanvas measurer(&probePainter);
  const TTableLayout layout = MeasureTable(measurer, sheet);
  std::string bytes;
  if (svg) {
    std::string family = measurer.Font().family().toStdString() + ", Arial, Helvetica, sans-serif";
    TSvgCanvas canvas(measurer, {family, measurer.Font().pixelSize(), measurer.Ascent()},
                      [&](std::string_view b) {
                        bytes.append(b);
                        return true;
                      });
    canvas.Begin(layout.Size.W, layout.Size.H, layout.Size, false);
    DrawTable(canvas, sheet, layout, 0, sheet.Rows.size(), {0, 0});
    canvas.Finish();
  } else {
    QImage image(layout.Size.W, layout.Size.H, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      TQtCanvas canvas(&painter);
      DrawTable(canvas, sheet, layout, 0, sheet.Rows.size(), {0, 0});
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    bytes.assign(png.constData(), static_cast<size_t>(png.size()));
  }
  probePainter.end();
  if (TFileError error = WriteWholeFile(path, bytes)) main_.Dialogs().ShowError(error.Message);
}

void TRunControl::RepaintWindows() {
  for (TForm1* window : main_.DiagramWindows()) window->viewport()->update();
}

void TRunControl::CheckAllTexts() {
  std::unordered_map<const TElement*, std::string> problems;
  for (const run::TTextProblem& problem : run::CheckTexts(document_.Root())) {
    // emplace leaves an existing entry untouched, so a later problem of the same element does not
    // replace the first.
    problems.emplace(problem.Element, problem.Message());  // the first problem of a text
  }
  // Replaces the whole set, so marks of texts that have become correct disappear.
  marks_.SetProblems(std::move(problems));
}

// ---- The guard of the tree ----

bool TRunControl::MayChangeTree() {
  if (!Active()) return true;
  const bool wasRunning = running_;
  running_ = false;  // the run waits while the user answers
  // A message box runs its own event loop, in which the timer would otherwise keep executing
  // slices behind the question.
  timer_->stop();
  // With no AskEndRun set, the answer counts as yes.
  if (AskEndRun && !AskEndRun()) {
    // Active is asked again, because the run may have ended while the question was open.
    if (wasRunning && Active()) {
      running_ = true;
      timer_->start();
    }
    UpdateActions();
    return false;
  }
  // Only stops the run; the object that points into the tree is released by TreeChanging.
  End();
  return true;
}

void TRunControl::TreeChanging() {
  // Whatever asked or not: the run holds on to the tree and ends before it changes.
  if (!run_) return;
  if (Active()) ended_note_ = tr("Beendet, weil das Diagramm geändert wurde").toStdString();
  DropRun();
  ShowStatus();
}

void TRunControl::DocumentReplaced() {
  DropRun();
  output_->Clear();
  variables_->Clear();
  ended_note_.clear();
  output_->SetStatus(std::string());
  UpdateActions();
}

void TRunControl::TreeChanged() {
  // Runs after the change, since the remaining breakpoints are looked up in the new tree.
  if (!marks_.Breakpoints().empty()) {
    // Breakpoints of elements that went with the change go too; their addresses may be reused.
    marks_.SetBreakpoints(PresentIn(document_.Root(), marks_.Breakpoints()));
  }
  // Problems are keyed by element address, so they are worked out afresh from the changed tree.
  if (check_texts_) CheckAllTexts();
  RepaintWindows();
}

}  // namespace velmora
