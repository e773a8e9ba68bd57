// The browser editor: the document library's editor behind the functions the page calls
// (page/velmora.js). Every rule of drawing, hit testing, editing, saving and running is the
// libraries'; this file only hands the page's events to them and their answers to the page.
#include <emscripten.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "document/command_guard.h"
#include "document/editor_kinds.h"
#include "document/element_move.h"
#include "document/element_outline.h"
#include "document/element_paste.h"
#include "document/file_commands.h"
#include "document/insert_kind.h"
#include "document/recovery/recovery_keeper.h"
#include "document/zoom.h"
#include "export/code_export.h"
#include "export/pascal_export.h"
#include "model/block.h"
#include "model/encoding.h"
#include "model/file_io.h"
#include "model/structure_file.h"
#include "pascal/pascal_import.h"
#include "render/diagram_painter.h"
#include "render/svg_canvas.h"
#include "web/editor_commands.h"
#include "web/web_canvas.h"
#include "web/web_dialogs.h"
#include "web/web_run.h"
#include "web/web_window.h"

namespace velmora::web {
namespace {

EM_JS(void, vjs_title, (const char* title, int modified),
      { Velmora.setTitle(UTF8ToString(title), !!modified); });
EM_JS(void, vjs_states, (), { Velmora.updateStates(); });
EM_JS(void, vjs_download, (const char* name, const char* path, const char* type),
      { Velmora.download(UTF8ToString(name), UTF8ToString(path), UTF8ToString(type)); });
EM_JS(void, vjs_print, (const char* path), { Velmora.print(UTF8ToString(path)); });
EM_JS(void, vjs_png, (const char* name, int width, int height, double scale),
      { Velmora.savePng(UTF8ToString(name), width, height, scale); });
EM_JS(void, vjs_copy_text, (const char* text), { Velmora.copyText(UTF8ToString(text)); });

class TEditor {
 public:
  TEditor()
      : document_(windows_, dialogs_),
        files_(document_, dialogs_),
        run_(document_, windows_, dialogs_) {
    windows_.Attach(document_, dialogs_);
    document_.SetStateListener([this] { TitleChanged(); });
    document_.SetHistoryListener([] { vjs_states(); });
    document_.Create({});
    document_.CreateWholeProgramWindow();
    TitleChanged();
  }

  TDocument& Document() { return document_; }
  TWebWindows& Windows() { return windows_; }
  TWebDialogs& Dialogs() { return dialogs_; }
  TWebRun& Run() { return run_; }
  TFileCommands& Files() { return files_; }

  // The end of every event: the downloads a save wrote, the windows it closed.
  void EventDone() {
    HandOnSavedFiles();
    windows_.FreeClosed();
  }

  std::string Title() const {
    if (document_.FileName().empty() && !document_.Modified()) return "Velmora";
    return DocumentName(document_.FileName()) + (document_.Modified() ? "*" : "") + " – Velmora";
  }

  // The clipboard of elements, within the page.
  std::string Clipboard;

 private:
  void TitleChanged() { vjs_title(Title().c_str(), document_.Modified() ? 1 : 0); }

  void HandOnSavedFiles() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(kSavedFolder, error)) {
      const std::string path = entry.path().string();
      const std::string name = entry.path().filename().string();
      if (name.empty() || name[0] == '.') continue;  // a save's temporary file
      vjs_download(name.c_str(), path.c_str(), "");
    }
  }

  TWebWindows windows_;
  TWebDialogs dialogs_;
  TDocument document_;
  TFileCommands files_;
  TWebRun run_;
};

TEditor* editor = nullptr;

TWebWindow& Active() {
  return editor->Windows().Active();
}

template <class Work>
void Guarded(Work&& work) {
  RunGuarded(editor->Dialogs(), std::forward<Work>(work));
  editor->EventDone();
  vjs_states();
}

void Export() {
  TDocument& document = editor->Document();
  std::string filter = "Pascal (*.pas)|*.pas";
  for (const code::TLanguageInfo& info : code::Languages()) {
    filter += std::string("|") + info.Name + " (*." + info.Extension + ")|*." + info.Extension;
  }
  const std::optional<IUserDialogs::TSaveAnswer> answer = editor->Dialogs().SaveFileNameAndFilter(
      filter, SuggestedFileName(document.FileName(), "pas"));
  if (!answer) return;
  std::string text;
  std::string path = answer->Path;
  if (answer->Filter == 0) {
    text = ExportDocument(document.Root());
  } else {
    const code::TLanguageInfo& info = code::Languages()[answer->Filter - 1];
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) {
      path += std::string(".") + info.Extension;
    }
    code::TExportOptions options;
    const std::string base = BaseName(path);
    options.ClassName = base.substr(0, base.find('.'));
    const code::TCodeExport result = code::ExportProgram(document.Root(), info.Language, options);
    if (!result.Ok) {
      editor->Dialogs().ShowError(ErrorBoxText(result.Refusal.Message));
      return;
    }
    text = result.Text;
  }
  if (TFileError error = WriteWholeFile(path, text)) {
    editor->Dialogs().ShowError(ErrorBoxText(error.Message));
  }
}

// What the window paints at scroll positions 0, without marks: the pictures and the printout.
TDisplayOptions PictureOptions(TWebWindow& window, bool withoutAids) {
  TDisplayOptions options = window.Options();
  options.EditingAids = !withoutAids;
  options.ClearSelection();
  options.DropTarget = nullptr;
  options.DropInside = false;
  options.Hover = nullptr;
  options.RunMarks = nullptr;
  return options;
}

bool WriteSvgPicture(TWebWindow& window, const TDisplayOptions& picture, double scale,
                     const std::string& path) {
  TDisplayOptions options = picture;
  TWebCanvas measurer(TWebCanvas::kMeasureOnly);
  const bool flowchart = editor->Document().Flowchart();
  const TSize size = GetScrollRanges(*window.ShownBlock(), measurer, options, flowchart);
  const TPoint origin = GetDisplayOrigin(*window.ShownBlock(), measurer, options, flowchart);
  std::string bytes;
  TSvgCanvas svg(measurer, {"Liberation Sans, Arial, Helvetica, sans-serif", 13, 11},
                 [&](std::string_view piece) {
                   bytes += piece;
                   return true;
                 });
  svg.Begin(static_cast<long long>(size.W * scale + 0.5),
            static_cast<long long>(size.H * scale + 0.5), size, false);
  DisplayStruktogramm(svg, origin, *window.ShownBlock(), options, flowchart);
  if (!svg.Finish()) return false;
  if (TFileError error = WriteWholeFile(path, bytes)) {
    editor->Dialogs().ShowError(ErrorBoxText(error.Message));
    return false;
  }
  return true;
}

TPictureChoice last_picture;
// The picture the page paints for a PNG, between asking and painting.
std::unique_ptr<TDisplayOptions> picture_options;
TBlock* picture_block = nullptr;

void SavePicture() {
  TWebWindow& window = Active();
  const std::optional<IUserDialogs::TSaveAnswer> answer = editor->Dialogs().SaveFileNameAndFilter(
      "PNG-Bild (*.png)|*.png|SVG-Bild (*.svg)|*.svg",
      SuggestedFileName(editor->Document().FileName(), "png"));
  if (!answer) return;
  const std::optional<TPictureChoice> choice =
      editor->Dialogs().AskPictureChoice(last_picture, editor->Document().Flowchart());
  if (!choice) return;
  last_picture = *choice;
  std::string path = answer->Path;
  const std::string extension = answer->Filter == 1 ? ".svg" : ".png";
  if (path.size() < 4 || path.substr(path.size() - 4) != extension) {
    path = path.substr(0, path.find_last_of('.') == std::string::npos ||
                                  path.find_last_of('.') < path.find_last_of('/')
                              ? path.size()
                              : path.find_last_of('.')) +
           extension;
  }
  const TDisplayOptions options = PictureOptions(window, choice->WithoutEditingAids);
  if (answer->Filter == 1) {
    WriteSvgPicture(window, options, choice->Scale, path);
    return;
  }
  // A PNG: the page paints the picture on a canvas of its own and downloads what it shows.
  picture_options = std::make_unique<TDisplayOptions>(options);
  picture_block = window.ShownBlock();
  TWebCanvas measurer(TWebCanvas::kMeasureOnly);
  const TSize size =
      GetScrollRanges(*picture_block, measurer, *picture_options, editor->Document().Flowchart());
  vjs_png(BaseName(path).c_str(), size.W, size.H, choice->Scale);
}

void Print() {
  // The browser prints the picture of the diagram, scaled to its page.
  TWebWindow& window = Active();
  const std::string path = "/Druck.svg";
  if (WriteSvgPicture(window, PictureOptions(window, false), 1, path)) vjs_print(path.c_str());
}

void CopyProgram() {
  vjs_copy_text(Cp1252ToUtf8(ExportDocument(editor->Document().Root())).c_str());
}

std::optional<TInsertKind> InsertKindOf(const std::string& id) {
  if (id.rfind("insert", 0) != 0) return std::nullopt;
  const int n = std::atoi(id.c_str() + 6);
  for (const TEditorKind& k : EditorKinds()) {
    if (static_cast<int>(k.Kind) == n) return k.Kind;
  }
  return std::nullopt;
}

void CycleWindow(int step) {
  const auto& open = editor->Windows().Open();
  for (size_t i = 0; i < open.size(); ++i) {
    if (open[i].get() == &Active()) {
      const size_t next = (i + open.size() + step) % open.size();
      editor->Windows().SetActive(open[next]->Id());
      return;
    }
  }
}

void SetView(bool flowchart) {
  TDocument& document = editor->Document();
  if (document.Flowchart() == flowchart) return;
  document.SetFlowchart(flowchart);
  for (const auto& w : editor->Windows().Open()) {
    w->AdjustScrollBars();
    w->RepaintNow();
  }
}

void Command(const std::string& id) {
  TDocument& document = editor->Document();
  TWebWindow& window = Active();
  TDiagramCommands& commands = window.Commands();
  const TDocument::TCommand command = document.Command();
  if (std::optional<TInsertKind> kind = InsertKindOf(id)) {
    commands.Einfuegen(*kind);
  } else if (id == "new") {
    editor->Files().New();
  } else if (id == "load") {
    editor->Files().Load();
  } else if (id == "save") {
    editor->Files().Save();
  } else if (id == "saveAs") {
    editor->Files().SaveAs();
  } else if (id == "copyProgram") {
    CopyProgram();
  } else if (id == "export") {
    Export();
  } else if (id == "picture") {
    SavePicture();
  } else if (id == "print") {
    Print();
  } else if (id == "undo") {
    if (document.MayChangeTree()) document.Undo();
    document.UpdateCaptions();
  } else if (id == "redo") {
    if (document.MayChangeTree()) document.Redo();
    document.UpdateCaptions();
  } else if (id == "cut") {
    if (const TElement* sel = window.Options().CurrentSelection(); sel && commands.CanDelete()) {
      editor->Clipboard = CopiedElementsBytes(*sel);
      commands.Loeschen();
    }
  } else if (id == "copy") {
    if (const TElement* sel = window.Options().CurrentSelection()) {
      editor->Clipboard = CopiedElementsBytes(*sel);
    }
  } else if (id == "paste") {
    if (window.Options().CurrentSelection() && !editor->Clipboard.empty()) {
      PasteAfterSelection(window, commands, document, editor->Dialogs(),
                          ElementsFromBytes(editor->Clipboard));
    }
  } else if (id == "moveUp") {
    window.Input().FormKeyDown(TKey::MoveUp);
  } else if (id == "moveDown") {
    window.Input().FormKeyDown(TKey::MoveDown);
  } else if (id == "moveOut") {
    window.Input().FormKeyDown(TKey::MoveOut);
  } else if (id == "moveIn") {
    window.Input().FormKeyDown(TKey::MoveIn);
  } else if (id == "editText") {
    if (window.Options().CurrentSelection()) commands.Textbearbeiten();
  } else if (id == "refine") {
    commands.Genauerbestimmen();
  } else if (id == "delete") {
    commands.Loeschen();
  } else if (id == "minimize") {
    commands.ChangeDisplay();
  } else if (id == "newWindow") {
    commands.InneuemFensteranzeigen();
  } else if (id == "zoomIn") {
    window.SetZoom(ZoomIn(window.Zoom()), window.VisibleCentre());
  } else if (id == "zoomOut") {
    window.SetZoom(ZoomOut(window.Zoom()), window.VisibleCentre());
  } else if (id == "zoomNormal") {
    window.SetZoom(kZoomNormal, window.VisibleCentre());
  } else if (id == "struktogramm") {
    SetView(false);
  } else if (id == "flowchart") {
    SetView(true);
  } else if (id == "countRuns") {
    editor->Run().SetCounting(!editor->Run().Counting());
  } else if (id == "highContrast") {
    editor->Windows().SetHighContrast(!editor->Windows().HighContrast());
  } else if (id == "din") {
    editor->Windows().SetDin(!editor->Windows().Din());
  } else if (id == "start") {
    editor->Run().StartOrContinue();
  } else if (id == "step") {
    editor->Run().SingleStep();
  } else if (id == "pause") {
    editor->Run().Pause();
  } else if (id == "end") {
    editor->Run().End();
  } else if (id == "breakpoint") {
    editor->Run().ToggleBreakpoint();
  } else if (id == "checkTexts") {
    editor->Run().SetCheckTexts(!editor->Run().CheckTexts());
  } else if (id == "nextWindow") {
    CycleWindow(1);
  } else if (id == "previousWindow") {
    CycleWindow(-1);
  } else if (id == "closeWindow") {
    if (window.Closable()) window.Close();
  }
}

bool Enabled(const std::string& id) {
  TDocument& document = editor->Document();
  TWebWindow& window = Active();
  TDiagramCommands& commands = window.Commands();
  const TElement* sel = window.Options().CurrentSelection();
  const bool block = sel && AsBlock(sel);
  TWebRun& run = editor->Run();
  if (InsertKindOf(id)) return sel != nullptr;
  if (id == "undo") return document.CanUndo();
  if (id == "redo") return document.CanRedo();
  if (id == "cut" || id == "delete") return sel && commands.CanDelete();
  if (id == "copy" || id == "editText") return sel != nullptr;
  if (id == "paste") return sel && !editor->Clipboard.empty();
  if (id == "refine") return sel && commands.CanRefine();
  if (id == "minimize" || id == "newWindow") return block;
  if (id == "moveUp" || id == "moveDown" || id == "moveOut" || id == "moveIn") {
    const TKeyMove move = id == "moveUp"     ? TKeyMove::Up
                          : id == "moveDown" ? TKeyMove::Down
                          : id == "moveOut"  ? TKeyMove::Out
                                             : TKeyMove::In;
    return sel && KeyMoveDrop(*window.ShownBlock(), window.Options(),
                              window.Options().CurrentSelection(), move)
                      .has_value();
  }
  if (id == "zoomIn") return window.Zoom() < kZoomMax;
  if (id == "zoomOut") return window.Zoom() > kZoomMin;
  if (id == "zoomNormal") return window.Zoom() != kZoomNormal;
  if (id == "closeWindow") return window.Closable();
  if (id == "start" || id == "step") return !run.Running();
  if (id == "pause") return run.Running();
  if (id == "end") return run.Active();
  if (id == "breakpoint") return sel != nullptr;
  return true;
}

// Which of the items with a check mark are on.
bool Checked(const std::string& id) {
  if (id == "struktogramm") return !editor->Document().Flowchart();
  if (id == "flowchart") return editor->Document().Flowchart();
  if (id == "checkTexts") return editor->Run().CheckTexts();
  if (id == "countRuns") return editor->Run().Counting();
  if (id == "highContrast") return editor->Windows().HighContrast();
  if (id == "din") return editor->Windows().Din();
  return false;
}

TKey KeyOf(int code) {
  return code >= 0 && code <= static_cast<int>(TKey::Other) ? static_cast<TKey>(code) : TKey::Other;
}

std::string& Returned() {
  static std::string text;
  return text;
}

}  // namespace
}  // namespace velmora::web

using namespace velmora;
using namespace velmora::web;

// ---- What the page calls (page/editor_page.js); nothing before vm_start ----
extern "C" {

EMSCRIPTEN_KEEPALIVE void vm_start() {
  // Files are made as on a desktop (the page's file system starts with nothing allowed).
  ::umask(022);
  ::mkdir(kOpenedFolder, 0755);
  ::mkdir(kSavedFolder, 0755);
  PrepareDialogs();
  editor = new TEditor();
  vjs_states();
}

EMSCRIPTEN_KEEPALIVE const char* vm_menus() {
  Returned() = MenusJson();
  return Returned().c_str();
}

// The libraries' texts, and the editor's, in English (1) or German (0).
EMSCRIPTEN_KEEPALIVE void vm_set_english(int english) {
  UseEnglish(english != 0);
}

EMSCRIPTEN_KEEPALIVE const char* vm_toolbar() {
  Returned() = ToolBarJson();
  return Returned().c_str();
}

EMSCRIPTEN_KEEPALIVE void vm_command(const char* id) {
  if (!editor) return;
  Guarded([&] { Command(id); });
}

EMSCRIPTEN_KEEPALIVE int vm_enabled(const char* id) {
  if (!editor) return 0;
  return Enabled(id) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int vm_checked(const char* id) {
  if (!editor) return 0;
  return Checked(id) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void vm_activate(int window) {
  if (!editor) return;
  if (editor->Windows().Find(window)) editor->Windows().SetActive(window);
}

EMSCRIPTEN_KEEPALIVE void vm_resized(int window, int width, int height) {
  if (!editor) return;
  if (TWebWindow* w = editor->Windows().Find(window)) w->Resized({width, height});
}

EMSCRIPTEN_KEEPALIVE void vm_scrolled(int window, int x, int y) {
  if (!editor) return;
  if (TWebWindow* w = editor->Windows().Find(window)) w->Scrolled({x, y});
}

EMSCRIPTEN_KEEPALIVE void vm_paint(int window) {
  if (!editor) return;
  TWebWindow* w = editor->Windows().Find(window);
  if (!w) return;
  RunGuarded(editor->Dialogs(), [&] { w->Paint(); });
}

EMSCRIPTEN_KEEPALIVE void vm_mouse_down(int window, int button, int doubleClick, int x, int y) {
  if (!editor) return;
  TWebWindow* w = editor->Windows().Find(window);
  if (!w) return;
  editor->Windows().SetActive(window);
  const TMouseButton b = button == 2   ? TMouseButton::Right
                         : button == 1 ? TMouseButton::Middle
                                       : TMouseButton::Left;
  Guarded([&] {
    const TDocument::TCommand command = editor->Document().Command();
    w->Input().FormMouseDown(b, doubleClick != 0, x, y);
  });
}

EMSCRIPTEN_KEEPALIVE void vm_mouse_move(int window, int x, int y) {
  if (!editor) return;
  if (TWebWindow* w = editor->Windows().Find(window)) {
    RunGuarded(editor->Dialogs(), [&] { w->Input().FormMouseMove(x, y); });
  }
}

// What the pointer's tip says at a window point (UTF-8; empty: no tip): the element's problem,
// how often it ran. Asked as the pointer moves, so it looks for the element only when the marks
// have something to say.
EMSCRIPTEN_KEEPALIVE const char* vm_tip(int window, int x, int y) {
  static std::string tip;
  tip.clear();
  if (!editor) return tip.c_str();
  TWebWindow* w = editor->Windows().Find(window);
  const TRunMarks& marks = editor->Document().RunMarks();
  if (!w || (marks.Problems().empty() && !marks.ShowsCounts()) || w->Input().Dragging) {
    return tip.c_str();
  }
  const bool inside = w->Options().DropInside;  // the hit test sets it; no drag here needs it
  const TElement* hit = w->ElementAt(w->DiagramPoint({x, y}));
  w->Options().DropInside = inside;
  tip = editor->Run().TipOf(hit);
  return tip.c_str();
}

EMSCRIPTEN_KEEPALIVE void vm_mouse_left(int window) {
  if (!editor) return;
  if (TWebWindow* w = editor->Windows().Find(window)) w->Input().MouseLeft();
}

EMSCRIPTEN_KEEPALIVE void vm_mouse_up(int window, int x, int y) {
  if (!editor) return;
  TWebWindow* w = editor->Windows().Find(window);
  if (!w) return;
  Guarded([&] {
    const TDocument::TCommand command = editor->Document().Command();
    w->Input().FormMouseUp(x, y);
  });
}

EMSCRIPTEN_KEEPALIVE int vm_dragging(int window) {
  if (!editor) return 0;
  TWebWindow* w = editor->Windows().Find(window);
  return w && w->Input().Dragging ? 1 : 0;
}

// A key of the window (TKey's number); 1 when it was one of the window's keys.
EMSCRIPTEN_KEEPALIVE int vm_key(int window, int key) {
  if (!editor) return 0;
  TWebWindow* w = editor->Windows().Find(window);
  if (!w) return 0;
  int taken = 0;
  Guarded([&] {
    const TDocument::TCommand command = editor->Document().Command();
    taken = w->Input().FormKeyDown(KeyOf(key)) ? 1 : 0;
  });
  return taken;
}

// Strg and the wheel: a step of zoom around the window point.
EMSCRIPTEN_KEEPALIVE void vm_wheel_zoom(int window, int in, int x, int y) {
  if (!editor) return;
  if (TWebWindow* w = editor->Windows().Find(window)) {
    w->SetZoom(in ? ZoomIn(w->Zoom()) : ZoomOut(w->Zoom()), {x, y});
    vjs_states();
  }
}

// What a screen reader says of the window's selection (as the desktop's accessibility names
// it: "Entscheidung: x > 0"), empty without one.
EMSCRIPTEN_KEEPALIVE const char* vm_selection_name(int window) {
  if (!editor) return nullptr;
  Returned().clear();
  TWebWindow* w = editor->Windows().Find(window);
  const TElement* sel = w ? w->Options().CurrentSelection() : nullptr;
  if (sel) {
    const TElementOutline outline(*w->ShownBlock(), w->Options());
    if (sel == w->ShownBlock() || outline.Contains(sel))
      Returned() = SpokenName(*sel, outline.Parent(*sel));
  }
  return Returned().c_str();
}

// The window's diagram as a screen reader reads it (the outline of the desktop's accessibility):
// its items in reading order as JSON, [{"id", "name", "level", "parent"}], at most `most` of them;
// "selected" is the id of the selection (-1: none). Ids are places in this list.
EMSCRIPTEN_KEEPALIVE const char* vm_outline(int window, int most) {
  if (!editor) return nullptr;
  Returned().clear();
  TWebWindow* w = editor->Windows().Find(window);
  if (!w) return Returned().c_str();
  const TElementOutline outline(*w->ShownBlock(), w->Options());
  const TElement* sel = w->Options().CurrentSelection();
  std::string items;
  int count = 0;
  int selected = -1;
  // Reading order with an explicit stack: the items below an item follow it.
  std::vector<std::pair<const TElement*, int>> stack{{&outline.Top(), -1}};
  while (!stack.empty() && count < most) {
    const auto [e, parent] = stack.back();
    stack.pop_back();
    const int id = count++;
    if (e == sel) selected = id;
    if (!items.empty()) items += ',';
    items += "{\"id\":" + std::to_string(id) + ",\"parent\":" + std::to_string(parent) +
             ",\"level\":" + std::to_string(outline.Level(*e)) +
             ",\"name\":" + Json(SpokenName(*e, outline.Parent(*e))) + "}";
    const auto children = outline.Children(*e);
    for (size_t i = children.size(); i-- > 0;) stack.push_back({children[i], id});
  }
  Returned() = "{\"selected\":" + std::to_string(selected) + ",\"items\":[" + items + "]}";
  return Returned().c_str();
}

// What the outline depends on, cheaply: the tree's state, the block shown, its minimized blocks,
// the selection, the view (the outline is made only when this changes).
EMSCRIPTEN_KEEPALIVE const char* vm_outline_key(int window) {
  if (!editor) return nullptr;
  Returned().clear();
  if (TWebWindow* w = editor->Windows().Find(window)) {
    const TDisplayOptions& o = w->Options();
    Returned() = std::to_string(editor->Document().StateVersion()) + ":" +
                 std::to_string(reinterpret_cast<uintptr_t>(w->ShownBlock())) + ":" +
                 std::to_string(o.MinimizedCount()) + ":" +
                 std::to_string(reinterpret_cast<uintptr_t>(o.CurrentSelection())) + ":" +
                 (editor->Document().Flowchart() ? "f" : "s");
  }
  return Returned().c_str();
}

EMSCRIPTEN_KEEPALIVE int vm_zoom(int window) {
  if (!editor) return 0;
  TWebWindow* w = editor->Windows().Find(window);
  return w ? w->Zoom() : 100;
}

EMSCRIPTEN_KEEPALIVE int vm_modified() {
  if (!editor) return 0;
  return editor->Document().Modified() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* vm_title() {
  if (!editor) return nullptr;
  Returned() = editor->Title();
  return Returned().c_str();
}

// ---- The run ----
EMSCRIPTEN_KEEPALIVE int vm_run_slice() {
  if (!editor) return 0;
  int again = -1;
  RunGuarded(editor->Dialogs(), [&] { again = editor->Run().Slice(); });
  return again;
}

EMSCRIPTEN_KEEPALIVE void vm_run_input(const char* line) {
  if (!editor) return;
  Guarded([&] { editor->Run().LineEntered(Utf8ToCp1252(line)); });
}

EMSCRIPTEN_KEEPALIVE void vm_run_speed(int position) {
  if (!editor) return;
  editor->Run().SetSpeed(position);
}

EMSCRIPTEN_KEEPALIVE int vm_run_taking_keys() {
  if (!editor) return 0;
  return editor->Run().Running() ? 1 : 0;
}

// ---- Files ----
// A file the user dropped on the page or chose: loaded as "Flussdiagramm laden" does after its
// dialog, after the question before discarding.
EMSCRIPTEN_KEEPALIVE void vm_load_file(const char* path) {
  if (!editor) return;
  Guarded([&] {
    if (editor->Files().MayDiscard()) editor->Document().Load(path);
  });
}

// The recovery copy: the document as a structure file at path (1 when written), the file it
// belongs to, the question before one is restored, and the document restored from one.
EMSCRIPTEN_KEEPALIVE int vm_write_recovery(const char* path) {
  if (!editor) return 0;
  if (!editor->Document().Modified()) return 0;
  return SaveStructureFile(editor->Document().Root(), path) ? 0 : 1;
}

EMSCRIPTEN_KEEPALIVE const char* vm_file_name() {
  if (!editor) return nullptr;
  Returned() = editor->Document().FileName();
  return Returned().c_str();
}

EMSCRIPTEN_KEEPALIVE const char* vm_recovery_question(double time) {
  Returned() = RecoveryQuestion(static_cast<std::time_t>(time));
  return Returned().c_str();
}

// The characters of a text (UTF-8) that a structure file cannot store, each once.
EMSCRIPTEN_KEEPALIVE const char* vm_unstorable(const char* text) {
  std::string found;
  Utf8ToCp1252(text, '?', &found);
  std::string once;
  size_t at = 0;
  while (at < found.size()) {
    size_t length = 1;
    const unsigned char c = static_cast<unsigned char>(found[at]);
    if (c >= 0xF0)
      length = 4;
    else if (c >= 0xE0)
      length = 3;
    else if (c >= 0xC0)
      length = 2;
    const std::string character = found.substr(at, length);
    if (once.find(character) == std::string::npos) once += (once.empty() ? "" : " ") + character;
    at += length;
  }
  Returned() = once;
  return Returned().c_str();
}

EMSCRIPTEN_KEEPALIVE int vm_state_version() {
  if (!editor) return 0;
  return static_cast<int>(editor->Document().StateVersion());
}

EMSCRIPTEN_KEEPALIVE void vm_restore(const char* path, const char* fileName) {
  if (!editor) return;
  Guarded([&] {
    TReadResult read = LoadStructureFile(path);
    if (read.Error) {
      editor->Dialogs().ShowError(ErrorBoxText(read.Error.Message));
      return;
    }
    editor->Document().Restore(std::move(read.Root), fileName, {});
  });
}

// "Aus Zwischenablage einfügen": Pascal text (UTF-8) as a new document, after the question
// before discarding, as the desktop pastes the clipboard's text.
EMSCRIPTEN_KEEPALIVE void vm_paste_program(const char* pasted) {
  if (!editor) return;
  Guarded([&] {
    std::string unstorable;
    const std::string text = Utf8ToCp1252(pasted, '?', &unstorable);
    TImportResult imported = ImportPascal(text);
    if (!imported.Root) {
      editor->Dialogs().ShowError(ErrorBoxText(imported.Error));
      return;
    }
    if (!editor->Files().MayDiscard()) return;
    editor->Document().ReplaceDocument(std::move(imported.Root));
    if (!unstorable.empty()) {
      editor->Dialogs().ShowInformation(
          "Der eingefügte Text enthält Zeichen, die nicht gespeichert werden können; sie wurden "
          "durch \"?\" ersetzt: " +
          unstorable);
    }
  });
}

// ---- Pictures ----
EMSCRIPTEN_KEEPALIVE void vm_paint_picture(int target, double scale) {
  if (!editor) return;
  if (!picture_options || !picture_block) return;
  TWebCanvas measurer(TWebCanvas::kMeasureOnly);
  const bool flowchart = editor->Document().Flowchart();
  const TPoint origin = GetDisplayOrigin(*picture_block, measurer, *picture_options, flowchart);
  TWebCanvas canvas(target);
  (void)scale;
  DisplayStruktogramm(canvas, origin, *picture_block, *picture_options, flowchart);
  picture_options.reset();
  picture_block = nullptr;
}

// ---- Tests ----
// The fixed test metrics (7 x 13 a byte) for every surface, so that the page's painting can be
// compared with `velmora-cli trace --metrics fixed`.
EMSCRIPTEN_KEEPALIVE void vm_test_fixed_metrics(int on) {
  if (!editor) return;
  TWebCanvas::SetFixedMetrics(on != 0);
  for (const auto& w : editor->Windows().Open()) {
    w->AdjustScrollBars();
    w->RepaintNow();
  }
}

// Nothing selected in the window (as velmora-cli trace paints it without --select).
EMSCRIPTEN_KEEPALIVE void vm_test_select_nothing(int window) {
  if (!editor) return;
  if (TWebWindow* w = editor->Windows().Find(window)) w->Options().ClearSelection();
}

// The whole window's painting at scroll positions 0 with nothing outside the canvas skipped, as
// the trace paints it, on the page's canvas of the window.
EMSCRIPTEN_KEEPALIVE void vm_test_paint_whole(int window) {
  if (!editor) return;
  TWebWindow* w = editor->Windows().Find(window);
  if (!w) return;
  TWebCanvas measurer(TWebCanvas::kMeasureOnly);
  const bool flowchart = editor->Document().Flowchart();
  const TPoint origin = GetDisplayOrigin(*w->ShownBlock(), measurer, w->Options(), flowchart);
  TWebCanvas canvas(window);
  DisplayStruktogramm(canvas, origin, *w->ShownBlock(), w->Options(), flowchart);
}

// The document's program as the Pascal export writes it (UTF-8): what the tests read the tree by.
EMSCRIPTEN_KEEPALIVE const char* vm_test_pascal() {
  if (!editor) return nullptr;
  Returned() = Cp1252ToUtf8(ExportDocument(editor->Document().Root()));
  return Returned().c_str();
}

// Runs the document's program to its end in one go (the benchmark's measure of the interpreter
// alone); the seconds it took.
EMSCRIPTEN_KEEPALIVE double vm_test_run_whole() {
  if (!editor) return -1;
  struct TDiscard final : run::TRunOutput {
    void Write(std::string_view) override {}
  } output;
  const double start = emscripten_get_now();
  run::TProgramRun run(editor->Document().Root(), output);
  run.Run(UINT64_MAX);
  return (emscripten_get_now() - start) / 1000;
}

}  // extern "C"
