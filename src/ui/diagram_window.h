#pragma once

#include <QAbstractScrollArea>
#include <memory>
#include <optional>
#include <string>

#include "document/command_guard.h"
#include "document/diagram_window_base.h"
#include "model/display_options.h"
#include "ui/command_states.h"
#include "ui/print_mode.h"

class QMenu;
class QPrinter;
class QTimer;

namespace velmora {

class IDiagramRenderer;
class TDiagramAccessibility;
class TForm2;

// A diagram window: shows one block of the document in the current view, scrolls, paints through
// the render routines and carries the editing commands (TDiagramCommands) in its pop-up menu.
// It lives in a sub-window of the main window's frame. Its mouse and keys go to TDiagramInput.
class TForm1 final : public QAbstractScrollArea, public TDiagramWindowBase {
  Q_OBJECT

 public:
  TForm1(TForm2& owner, IDiagramRenderer& renderer, TBlock* block);
  ~TForm1() override;

  QMenu* PopupMenu() const { return popup_; }
  TDocument& Document() const;
  // What a screen reader reads of the window (ui/diagram_accessibility).
  TDiagramAccessibility& Accessibility() const { return *accessibility_; }
  // The caption as Windows-1252 bytes (the title of the block it was given from).
  const std::string& Caption() const { return caption_; }

  // Where the block is drawn, in diagram coordinates.
  TPoint GetDisplayOrigin();
  // Prints the block headed by the caption, on one page or on several as mode says; false when
  // printing could not begin.
  bool PrintStruktogramm(QPrinter& printer, TPrintMode mode);

  // ---- IDiagramWindow ----
  void ShowBlock(TBlock* block) override;
  void RepaintNow() override;
  // "Hoher Kontrast": black on white, thick lines, larger text, marks with shapes.
  void SetHighContrast(bool on);
  // "Sinnbilder nach DIN": the symbols of DIN 66001 and DIN 66261.
  void SetDinSymbols(bool on);
  void AdjustScrollBars() override;
  void SetCaption(const std::string& caption) override;
  void Close() override;
  void Forget(const std::unordered_set<const TElement*>& freed) override;

  // ---- IDiagramSurface ----
  TPoint ScrollPosition() const override;
  void SetScrollPosition(TPoint position) override;
  TSize OuterSize() const override;
  // The part of the window (viewport coordinates) that can be seen.
  TRect VisiblePart() const override;
  TElement* ElementAt(TPoint p) override;
  std::optional<TRect> ElementRect(const TElement& element) override;
  void RepaintMark(const TElement* element) override;
  // The main window's tool bars follow the selection of the active window.
  void SelectionChanged() override;

  // ---- Mouse and keyboard, in window (viewport) coordinates ----
  // The shift state is not looked at. A right press selects; the pop-up menu opens when the
  // button is released, so it acts on the element under the pointer. The release of any button
  // ends a drag.
  void FormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y,
                     bool doubleClick);
  // While dragging, the drop mark follows, and near an edge the window starts scrolling.
  void FormMouseMove(Qt::KeyboardModifiers shift, int x, int y);
  void FormMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  // Returns whether the key is one of the window's keys. The shift state is looked at only for
  // Strg+Pos1 and Strg+Ende and for Alt with an arrow, which moves the selected element.
  bool FormKeyDown(int key, Qt::KeyboardModifiers shift);

  // "Ausschneiden", "Element kopieren", "Einfügen" of the selected element (ui/element_clipboard).
  void Ausschneiden();
  void ElementKopieren();
  void ElementEinfuegen();

  bool Dragging() { return Input().Dragging; }
  bool AutoScrolling() const;

  // Runs work as a command of the editor (command_guard.h): memory running out is told.
  template <class Work>
  void Guarded(Work&& work) {
    RunGuarded(GuardMessages(), std::forward<Work>(work));
  }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // The pointer left the window: the outline of the element under it goes.
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // The screen reader hears which element has the focus.
  void focusInEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  // The tooltip over an element whose text the text check marked: the message.
  bool viewportEvent(QEvent* event) override;
  // Strg and the wheel zoom around the pointer; the wheel alone scrolls.
  void wheelEvent(QWheelEvent* event) override;

 private:
  IMessages& GuardMessages() const;
  void BuildPopupMenu();
  // The viewport's background in the window's colours.
  void UseBackground();
  // The texts of the interface that the diagram itself shows (the hint of an empty window).
  void ShowTextsOfTheInterface();
  // Opens the pop-up menu at a point of the window (viewport coordinates).
  void ShowPopupMenu(QPoint at);
  // One tick of scrolling while a drag holds the pointer near an edge.
  void AutoScrollTick();
  void ApplyScrollRanges();

  TForm2& owner_;
  IDiagramRenderer& renderer_;
  bool closing_ = false;
  std::string caption_;
  TSize ranges_;
  QMenu* popup_ = nullptr;
  TCommandStates popup_states_;
  QTimer* auto_scroll_ = nullptr;
  // Where the pointer was last seen during a drag (window coordinates).
  QPoint pointer_;
  // A painting ran out of memory and the user is told once, after the painting; set again only
  // after a painting succeeded, so that a window that cannot paint does not ask without end.
  bool painting_failed_ = false;
  // The wheel's turn with Strg not yet taken as zoom steps.
  int wheel_zoom_ = 0;
  std::unique_ptr<TDiagramAccessibility> accessibility_;
};

}  // namespace velmora
