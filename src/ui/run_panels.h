#pragma once

#include <QWidget>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "run/program_run.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;

namespace velmora {

// The "Variablen" panel: name, kind and value of every variable that holds a value; an array
// opens to its elements. A value stored since the panel last showed the run stands out (bold, on
// a coloured ground), so that stepping shows what each step changed.
class TVariablesPanel final : public QWidget {
  Q_OBJECT

 public:
  explicit TVariablesPanel(QWidget* parent = nullptr);

  // Shows the variables of the run after `steps` steps.
  void Show(const std::vector<run::TVariableView>& variables, uint64_t steps);
  // A new run: nothing shown, nothing changed.
  void Clear();

  QTreeWidget* Tree() const { return tree_; }

 protected:
  // Keys the list does not take stay here: they are no commands for the diagram.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QTreeWidget* tree_;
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
  void Clear();
  // The line under the output (UTF-8); error in red.
  void SetStatus(const std::string& text, bool error = false);
  // Shows the input line and gives it the focus, or hides it. The line says which variable it is
  // read into ("Eingabe für n:"; "Eingabe:" when the name is empty or not known yet, as for a line
  // typed ahead while the program runs).
  void AskForInput(bool asking, const std::string& variable = {});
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
