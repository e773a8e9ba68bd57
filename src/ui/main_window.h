#pragma once

#include <QMainWindow>
#include <optional>
#include <string>
#include <vector>

#include "ui/command_states.h"
#include "ui/document.h"
#include "ui/insert_kind.h"
#include "ui/printer_setup.h"
#include "ui/user_dialogs.h"

class QAction;
class QLabel;
class QMdiArea;
class QToolBar;
class QToolButton;

namespace velmora {

class IDiagramRenderer;
class TForm1;

// The main window: the frame that holds the diagram windows, with the menu bar and the tool bar.
// It owns the document (TDocument) and serves it as its window list.
class TForm2 final : public QMainWindow, public IWindowList {
  Q_OBJECT

 public:
  // Builds the document from the command-line arguments (FormCreate); the whole-program window
  // follows when the window is first shown.
  TForm2(IUserDialogs& dialogs, IPrinterSetup& printerSetup, IDiagramRenderer& renderer,
         const std::vector<std::string>& arguments);
  ~TForm2() override;

  TDocument& Document() { return document_; }
  IUserDialogs& Dialogs() { return dialogs_; }
  // The diagram window the user activated last (the whole-program window before any other).
  TForm1* ActiveDiagramWindow() const;
  TForm1* WholeProgramWindow() const;
  std::vector<TForm1*> DiagramWindows() const { return windows_; }

  // ---- IWindowList ----
  std::vector<IDiagramWindow*> Windows() override;
  IDiagramWindow* CreateForBlock(TBlock* block) override;
  // A diagram window closes or is destroyed: it leaves the list at once.
  void WindowGone(TForm1* window);

  // ---- Commands ----
  void Neu1Click();
  void Struktogrammladen1Click();
  // Loads the structure file as "Flussdiagramm laden" does after its dialog ("Zuletzt geöffnet"
  // too); a file loaded comes first among the recent files.
  void OpenStructureFile(const std::string& path);
  void Struktogrammspeichern1Click();
  void Rckgngig1Click();
  void InZwischenablage1Click();
  void AusZwischenablageeinfgen1Click();
  void Exportieren1Click();
  void Drucken2Click();
  void Druckvorschau1Click();
  void AlsBildspeichern1Click();
  void AlsBildkopieren1Click();
  void Programmbeenden1Click();
  // Every insert item and tool-bar button: the active diagram window inserts the kind.
  void ButtonClick(std::optional<TInsertKind> kind);
  void Blockvergrern1Click();
  void BlockinneuemFensteranzeigen1Click();
  // "Vergrößern", "Verkleinern", "Originalgröße": the active diagram window's zoom, around the
  // middle of what it shows.
  void ZoomIn1Click();
  void ZoomOut1Click();
  void ZoomNormal1Click();
  // A diagram window's zoom changed (or another window became active): the status bar shows it.
  void ZoomChanged(TForm1* window);
  void Struktogramm1Click() { SetView(false); }
  void Flussdiagramm1Click() { SetView(true); }

 protected:
  void showEvent(QShowEvent* event) override;
  // A key that no diagram window has taken (the frame or the tool bar has the focus) goes to the
  // active diagram window.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FormShow();
  void BuildMenus();
  void BuildToolBar();
  void SetView(bool flowchart);
  void ZoomActiveWindow(int zoom);
  // The size, place and state of the last run, else most of the screen.
  void RestoreWindowPlace();
  void OnActiveWindow(void (TForm1::*command)());

  IUserDialogs& dialogs_;
  IPrinterSetup& printer_setup_;
  IDiagramRenderer& renderer_;
  std::vector<TForm1*> windows_;
  TForm1* last_active_ = nullptr;
  TDocument document_;
  QMdiArea* frame_ = nullptr;
  QToolBar* tool_bar_ = nullptr;
  std::vector<QAction*> flowchart_set_;
  std::vector<QAction*> struktogramm_set_;
  QAction* struktogramm_item_ = nullptr;
  QAction* flussdiagramm_item_ = nullptr;
  bool shown_ = false;
  QLabel* zoom_label_ = nullptr;
  TCommandStates command_states_;
};

// The file dialogs' filters and default extensions.
inline constexpr const char* kStructureFilter = "Struktogramme (*.str)|*.str|Alle Dateien|*.*";
inline constexpr const char* kSourceFilter = "Quellcode (*.pas)|*.pas|Alle Dateien|*.*";

}  // namespace velmora
