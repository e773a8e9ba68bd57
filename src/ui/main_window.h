#pragma once

#include <QMainWindow>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/file_commands.h"
#include "document/insert_kind.h"
#include "document/user_dialogs.h"
#include "language/language.h"
#include "ui/command_states.h"
#include "ui/printer_setup.h"

class QAction;
class QDockWidget;
class QLabel;
class QMdiArea;
class QTimer;
class QToolBar;
class QToolButton;
class QWidget;

namespace velmora {

class IDiagramRenderer;
class TForm1;
class TRunControl;
class TSourcePanel;
class TRecoveryKeeper;
class TRecoveryStore;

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
  TFileCommands& FileCommands() { return files_; }
  IUserDialogs& Dialogs() { return dialogs_; }
  IPrinterSetup& PrinterSetup() { return printer_setup_; }
  // The diagram window the user activated last (the whole-program window before any other).
  TForm1* ActiveDiagramWindow() const;
  TForm1* WholeProgramWindow() const;
  std::vector<TForm1*> DiagramWindows() const { return windows_; }
  // Running the program: the menu "Ausführen", its tool bar and panels.
  TRunControl& RunControl() const { return *run_control_; }

  // Keeps recovery copies of unsaved work in folder from now on (the editor's application data
  // folder), written at most once per interval while the user edits and whenever the application
  // loses the focus, and offers the copies that editors which no longer run left there.
  void StartRecovery(const std::string& folder,
                     std::chrono::milliseconds interval = std::chrono::seconds(30));
  // The session ends: while there are unsaved changes, asks what to do with them when the user
  // may be asked, else keeps them in the recovery copy for the next start. False: the user
  // cancelled, the session should not end.
  bool CommitData(bool interactionAllowed);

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
  void Speichernunter1Click();
  void Rckgngig1Click();
  void Wiederholen1Click();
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
  // The window's selection changed: the tool bars' buttons follow it when it is the active one.
  void SelectionChanged(TForm1* window);
  // The run marks the element it runs next (none when it is over): "Quelltext" marks its lines.
  void RunMarkChanged(const TElement* next);
  // The panel "Quelltext" and its dock (Ansicht → Quelltext).
  TSourcePanel& SourcePanel() const { return *source_panel_; }
  QDockWidget* SourceDock() const { return source_dock_; }
  // Offers the command on a tool bar: enabled exactly while it can act on the active window's
  // selection, and changed the moment that changes. A tool bar's button carries no key (the
  // menu item does, and it stays enabled while its menu is closed).
  void OfferOnToolBar(QAction* action, TCommandNeed need);
  void Struktogramm1Click() { SetView(false); }
  void Flussdiagramm1Click() { SetView(true); }

 protected:
  void showEvent(QShowEvent* event) override;
  // Closing the main window ends the program: unsaved changes are asked about first.
  void closeEvent(QCloseEvent* event) override;
  // A key that no diagram window has taken (the frame or the tool bar has the focus) goes to the
  // active diagram window.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FormShow();
  void BuildMenus();
  // "Fenster": arranging the diagram windows, going to the next, closing a block window, the
  // list of windows.
  void BuildWindowMenu();
  // "Hilfe": the manual in a window of its own, "Über Velmora".
  void BuildHelpMenu();
  void ShowManual();
  void ShowAbout();
  void FillWindowList(QMenu& menu);
  void ArrangeWindows(bool sideBySide);
  void CloseActiveWindow();
  // The size a new block window's diagram wants (its scroll ranges) with the window's frame.
  QSize FittingSize(TForm1& window) const;
  void BuildToolBar();
  // The panel "Quelltext" in its dock, hidden until shown under Ansicht.
  void BuildSourcePanel();
  // Enables each tool bar button that can act on the active window and disables the others.
  void UpdateToolBarStates();
  void SetView(bool flowchart);
  // "Ansicht → Hoher Kontrast", remembered, for every diagram window.
  void SetHighContrast(bool on);
  // "Ansicht → Sinnbilder nach DIN", remembered, for every diagram window.
  void SetDinSymbols(bool on);
  // "Ansicht → Sprache": remembered; the interface speaks it from the next start.
  void ChooseLanguage(TLanguage language);
  void ZoomActiveWindow(int zoom);
  // The size, place and state of the last run, else most of the screen.
  void RestoreWindowPlace();
  void OnActiveWindow(void (TForm1::*command)());
  // The document's state or file changed: the title, the recovery copy.
  void DocumentStateChanged();
  // "beispiel.str[*] – Velmora", "Velmora" alone while there is no file and no change.
  void UpdateTitle();
  // "Rückgängig" and "Wiederholen" are enabled exactly when they can act.
  void UpdateHistoryItems();
  void WriteRecoveryCopy();
  void RememberDocumentFile();

  IUserDialogs& dialogs_;
  IPrinterSetup& printer_setup_;
  IDiagramRenderer& renderer_;
  std::vector<TForm1*> windows_;
  TForm1* last_active_ = nullptr;
  TDocument document_;
  TFileCommands files_{document_, dialogs_};
  std::unique_ptr<TRecoveryStore> recovery_store_;
  std::unique_ptr<TRecoveryKeeper> recovery_;
  QTimer* recovery_timer_ = nullptr;
  std::chrono::milliseconds recovery_interval_{0};
  // The state the session's end kept in the recovery copy for the next start, without asking.
  std::optional<TModifiedState::TVersion> kept_for_next_start_;
  // The state whose changes the user chose to discard when the session began to end.
  std::optional<TModifiedState::TVersion> discard_confirmed_;
  QMdiArea* frame_ = nullptr;
  QToolBar* tool_bar_ = nullptr;
  std::vector<QAction*> flowchart_set_;
  std::vector<QAction*> struktogramm_set_;
  QAction* struktogramm_item_ = nullptr;
  QAction* flussdiagramm_item_ = nullptr;
  QAction* high_contrast_item_ = nullptr;
  bool high_contrast_ = false;
  QAction* din_item_ = nullptr;
  bool din_ = false;
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;
  bool shown_ = false;
  TRunControl* run_control_ = nullptr;
  TSourcePanel* source_panel_ = nullptr;
  QDockWidget* source_dock_ = nullptr;
  QLabel* zoom_label_ = nullptr;
  QWidget* manual_ = nullptr;  // the manual's window, once opened
  // The items of the list of windows in "Fenster", made anew as the menu opens.
  std::vector<QAction*> window_items_;
  TCommandStates command_states_;
  // The tool bars' buttons that act on the active window's selection: their states are live.
  TCommandStates tool_bar_states_;
  std::string recent_file_;  // the document's file as the recent files last heard of it
};

// The source files' filter in the file dialog (kStructureFilter: file_commands.h).
inline constexpr const char* kSourceFilter =
    QT_TRANSLATE_NOOP("velmora::FileFilters", "Quellcode (*.pas)|*.pas|Alle Dateien|*.*");

}  // namespace velmora
