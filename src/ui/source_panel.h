#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

#include "export/code_export.h"

class QComboBox;
class QPlainTextEdit;

namespace velmora {

class TBlock;
class TElement;

// The panel "Quelltext" (Ansicht): the program in a language chosen in the panel, beside the
// diagram. It follows every edit (a short moment after the last, so that typing stays quick in a
// large program), marks the lines of the selected element and, in another colour, those of the
// element the run will run next. A program the language cannot express shows why.
class TSourcePanel final : public QWidget {
  Q_OBJECT

 public:
  explicit TSourcePanel(QWidget* parent = nullptr);

  // Where the program to show is (the document's root, asked each time it is written).
  void SetProgram(std::function<const TBlock*()> root) { root_ = std::move(root); }
  // The program changed: written again after a moment (at once with `now`).
  void ProgramChanged(bool now = false);
  void SetSelected(const TElement* element);
  void SetRunning(const TElement* element);

  code::TLanguage Language() const { return language_; }
  void SetLanguage(code::TLanguage language);
  // The text shown (UTF-8), and the first and last line (1-based) of each mark: the selected
  // element's and the running one's (0 and 0 when none).
  std::string Text() const;
  std::pair<int, int> SelectedLines() const { return LinesOf(selected_); }
  std::pair<int, int> RunningLines() const { return LinesOf(running_); }

 private:
  void Write();
  void Mark();
  std::pair<int, int> LinesOf(const TElement* element) const;

  QComboBox* languages_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
  QTimer later_;
  std::function<const TBlock*()> root_;
  code::TLanguage language_ = code::TLanguage::Python;
  std::vector<code::TElementLines> lines_;
  const TElement* selected_ = nullptr;
  const TElement* running_ = nullptr;
};

}  // namespace velmora
