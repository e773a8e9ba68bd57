#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "run/program_run.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmora {

// The "Variablen" panel: name, kind and value of every variable that holds a value; an array
// opens to its elements. A value stored since the panel last showed the run stands out (bold, on
// a coloured ground), so that stepping shows what each step changed; so does a value that is not
// what was shown any more (after a step back). While the run is paused a value (of a variable or
// an element) can be changed: double click or F2 on it and type a value of its kind.
//
// Below, expressions to watch ("a + b", "x > 3"): typed into the line, each is computed whenever
// the run is shown; Entf removes the one selected.
class TVariablesPanel final : public QWidget {
  Q_OBJECT

 public:
  explicit TVariablesPanel(QWidget* parent = nullptr);

  // Shows the variables of the run after `steps` steps.
  void Show(const std::vector<run::TVariableView>& variables, uint64_t steps);
  // A new run: nothing shown, nothing changed.
  void Clear();
  // Values can be changed (the run is paused).
  void SetEditable(bool editable);
  // Changes a variable (slot) or an element of it to the value of a text (Windows-1252): the
  // message why it did not, or empty. Set by the run control.
  std::function<std::string(int, const std::optional<run::TIndex>&, const std::string&)> EditValue;

  // The expressions watched, as typed (Windows-1252), and their values or messages (UTF-8).
  const std::vector<std::string>& Watches() const { return watches_; }
  void AddWatch(const std::string& expression);
  void ShowWatchValues(const std::vector<std::string>& values);
  // Asks for the values of the watches anew (a watch was added). Set by the run control.
  std::function<void()> WatchesChanged;

  QTreeWidget* Tree() const { return tree_; }
  QTreeWidget* WatchList() const { return watch_list_; }
  QLineEdit* WatchInput() const { return watch_input_; }
  QLabel* Message() const { return message_; }

 protected:
  // Keys the list does not take stay here: they are no commands for the diagram.
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void StartEdit(QTreeWidgetItem* item);
  // A value is being typed in.
  bool Editing() const;
  void EditDone(QTreeWidgetItem* item, int column);

  QTreeWidget* tree_;
  QLabel* message_;
  QTreeWidget* watch_list_;
  QLineEdit* watch_input_;
  std::vector<std::string> watches_;
  // What the rows show: each top-level row's variable, and of an element row its index.
  std::vector<run::TVariableView> shown_;
  bool editable_ = false;
  bool filling_ = false;     // the panel itself sets the texts: no edit
  bool committing_ = false;  // a value typed in is being taken
  // The steps done when the panel last showed the run: values stored after them are new.
  uint64_t shown_steps_ = 0;
};

// The "Ausgabe" panel: what the program wrote, a line that says how the run stands, and, while
// the program reads, an input line with the focus.
class TOutputPanel final : public QWidget {
  Q_OBJECT

 public:
  // How many lines the panel keeps; older ones go (an endless loop may write without end).
  static constexpr int kMaxLines = 5000;
  // A longer line goes on in the next line of the panel, so that a program that writes without
  // a line end cannot grow one line without bound.
  static constexpr size_t kMaxLineLength = 4096;

  explicit TOutputPanel(QWidget* parent = nullptr);

  // Appends the program's output (Windows-1252 bytes).
  void Append(std::string_view bytes);
  // Shows the output as it stood (a run gone back): the end of `bytes`, as many lines as the
  // panel keeps.
  void ShowRecorded(std::string_view bytes);
  void Clear();
  // The line under the output (UTF-8); error in red.
  void SetStatus(const std::string& text, bool error = false);
  // Shows the input line and gives it the focus, or hides it. The line says which variable it is
  // read into ("Eingabe für n:"; "Eingabe:" when the name is empty or not known yet, as for a line
  // typed ahead while the program runs).
  // Lines typed ahead that wait for the read that takes them are counted on the label.
  void AskForInput(bool asking, const std::string& variable = {}, size_t waiting = 0);
  // The label only (the focus stays where it is).
  void SetPrompt(const std::string& variable, size_t waiting);
  bool Asking() const;

  QPlainTextEdit* Text() const { return text_; }
  QLineEdit* Input() const { return input_; }
  QLabel* Prompt() const { return prompt_; }
  QLabel* Status() const { return status_; }

 signals:
  // The user entered a line (Windows-1252 bytes, without a line end).
  void LineEntered(const std::string& line);

 protected:
  // Keys the output and the input line do not take (the input line leaves Return to its
  // parents) stay here: the main window would hand them to the diagram, and Return would open
  // the text of the selected element.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QPlainTextEdit* text_;
  QLabel* status_;
  QLabel* prompt_;
  QLineEdit* input_;
  // The length of the panel's last line.
  size_t line_length_ = 0;
};

}  // namespace velmora
