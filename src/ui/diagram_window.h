#pragma once

#include <QAbstractScrollArea>
#include <memory>
#include <string>

#include "model/display_options.h"
#include "ui/diagram_commands.h"
#include "ui/document.h"

class QMenu;
class QPrinter;

namespace velmora {

class IDiagramRenderer;
class TForm2;

// A diagram window: shows one block of the document in the current view, scrolls, paints through
// the render routines and carries the editing commands (TDiagramCommands) in its pop-up menu.
// It lives in a sub-window of the main window's frame.
class TForm1 final : public QAbstractScrollArea, public IDiagramWindow, public IDiagramSurface {
  Q_OBJECT

 public:
  TForm1(TForm2& owner, IDiagramRenderer& renderer, TBlock* block);
  ~TForm1() override;

  TDiagramCommands& Commands() { return commands_; }
  QMenu* PopupMenu() const { return popup_; }
  // The caption as Windows-1252 bytes (the title of the block it was given from).
  const std::string& Caption() const { return caption_; }
  void SetClosable(bool closable) { closable_ = closable; }

  // Where the block is drawn, in diagram coordinates.
  TPoint GetDisplayOrigin();
  // Prints the block on one page, headed by the caption; false when printing could not begin.
  bool PrintStruktogramm(QPrinter& printer);

  // ---- IDiagramWindow ----
  bool Closable() const override { return closable_; }
  void ShowBlock(TBlock* block) override;
  void RepaintNow() override;
  void AdjustScrollBars() override;
  // Windows-1252, like SetCaption's argument.
  std::string GetBlockTitle() const override;
  void SetCaption(const std::string& caption) override;
  void ChangeMinimize(TBlock* block) override { commands_.ChangeMinimize(block); }
  void Close() override;
  void Forget(const std::unordered_set<const TElement*>& freed) override;

  // ---- IDiagramSurface ----
  TBlock* ShownBlock() const override { return block_; }
  TDisplayOptions& Options() override { return *options_; }
  TPoint ScrollPosition() const override;
  void SetScrollPosition(TPoint position) override;
  TSize OuterSize() const override;

  // ---- Mouse and keyboard ----
  // A press selects the element under the pointer (a right press before the pop-up menu opens);
  // a titled element starts a drag; a left double click edits the text.
  void FormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y,
                     bool doubleClick);
  // Hooks for moving elements by dragging and for the keys; they do nothing yet. FormKeyDown
  // returns whether it used the key.
  void FormMouseMove(Qt::KeyboardModifiers shift, int x, int y);
  void FormMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  bool FormKeyDown(int key, Qt::KeyboardModifiers shift);

  bool Dragging = false;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildPopupMenu();
  void ApplyScrollRanges();
  bool Flowchart() const;

  TForm2& owner_;
  IDiagramRenderer& renderer_;
  TBlock* block_;
  std::unique_ptr<TDisplayOptions> options_;
  bool closable_ = true;
  bool closing_ = false;
  std::string caption_;
  TSize ranges_;
  TDiagramCommands commands_;
  QMenu* popup_ = nullptr;
};

}  // namespace velmora
