#include "fuzz/editing_checks.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "document/history/tree_image.h"
#include "fuzz/fuzz_checks.h"
#include "model/elements.h"
#include "model/limits.h"
#include "model/structure_file.h"
#include "model/tree_walk.h"
#include "silent_user.h"
#include "stand_in_editor.h"
#include "tree_fixtures.h"

namespace velmora::fuzz {
namespace {

// The script, read a byte at a time; zeros once it is used up.
class TScript {
 public:
  explicit TScript(std::string_view bytes) : bytes_(bytes) {}
  bool Done() const { return at_ >= bytes_.size(); }
  unsigned Next() { return Done() ? 0 : static_cast<unsigned char>(bytes_[at_++]); }
  // A short text: a length, then that many bytes.
  std::string Text() {
    std::string text;
    for (unsigned n = Next() % 8; n > 0 && !Done(); --n) text += static_cast<char>(Next());
    return text;
  }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

// The user: every answer comes from the script.
class TScriptedUser final : public testing::TSilentUser {
 public:
  explicit TScriptedUser(TScript& script) : script_(script) {}
  std::optional<std::string> InputQuery(const std::string&, const std::string&,
                                        const std::string& text) override {
    switch (script_.Next() % 3) {
      case 0:
        return std::nullopt;  // "Abbrechen"
      case 1:
        return text;
      default:
        return script_.Text();
    }
  }
  TLoopDialogResult EditLoopText(const std::string& text) override {
    static constexpr int kCodes[] = {kLoopDialogOk, kLoopDialogCancelled, kLoopDialogClosed};
    const int code = kCodes[script_.Next() % 3];
    return {code, code == kLoopDialogOk ? script_.Text() : text};
  }
  TSaveChoice AskSaveChanges(const std::string&) override {
    static constexpr TSaveChoice kChoices[] = {TSaveChoice::Save, TSaveChoice::Discard,
                                               TSaveChoice::Cancel};
    return kChoices[script_.Next() % 3];
  }
  bool AskYesNo(const std::string&, bool) override { return script_.Next() % 2 == 1; }
  // No picture is saved here.
  std::optional<TPictureChoice> AskPictureChoice(const TPictureChoice&, bool) override {
    return std::nullopt;
  }

 private:
  TScript& script_;
};

// Appends every element a window showing block can reach, in the order of the tree: the block
// and what it owns (with `successors`, the elements after it as well).
template <class Element>
void AddReach(Element* block, bool successors, std::vector<Element*>& out);

template <class Element>
std::vector<Element*> InReach(Element* block, bool successors = false) {
  std::vector<Element*> out;
  AddReach(block, successors, out);
  return out;
}

// The script's hit test: the x of a point picks an element of the window's reach by its place
// (or nothing), the y whether the point falls on a block's own area.
TElement* ScriptedHit(testing::TStandInWindow& window, TPoint p) {
  const std::vector<TElement*> reach = InReach<TElement>(window.ShownBlock());
  const size_t place = static_cast<size_t>(p.X) % (reach.size() + 1);
  window.Options().DropInside = p.Y % 2 == 1;
  return place < reach.size() ? reach[place] : nullptr;
}

// An explicit stack instead of recursion, as long sequences and deep nesting both come up. The
// stack is kept from one walk to the next: the checks walk after every step, and allocating
// would cost more than the walk.
template <class Element>
void AddReach(Element* block, bool successors, std::vector<Element*>& out) {
  static thread_local std::vector<std::pair<Element*, bool>> pending;
  pending.assign(1, {block, successors});
  while (!pending.empty()) {
    auto [e, wholeSequence] = pending.back();
    pending.pop_back();
    out.push_back(e);
    if (wholeSequence && e->Next) pending.push_back({e->Next.get(), true});
    if (const TBlock* b = AsBlock(e)) {
      if (b->First) pending.push_back({b->First.get(), true});
    } else if (const TBedingung* c = AsBedingung(e)) {
      for (int i = c->BranchCount; i >= 1; --i) {
        if (c->Branch(i)) pending.push_back({c->Branch(i), false});
      }
    }
  }
}

// What the checks after each step collect, kept for the next step.
struct TCheckBuffers {
  std::vector<const TElement*> InDocument;
  std::vector<const TElement*> All;
};

// The tree, the history and the windows after a command.
std::string CheckState(TDocument& document, testing::TStandInWindows& windows,
                       TCheckBuffers& buffers) {
  const TBlock& root = document.Root();
  if (root.Titled || root.BeginEnd) return "the root is titled or has begin/end";
  if (NestingBelow(root) > kMaxNesting) return "the document nests too deep";
  std::string problem = CheckTree(root, false);
  if (!problem.empty()) return problem;

  // Every element once, sorted; the history's states fill their slots without a gap.
  std::vector<const TElement*>& inDocument = buffers.InDocument;
  inDocument.clear();
  AddReach<const TElement>(&root, true, inDocument);
  std::sort(inDocument.begin(), inDocument.end());
  if (std::adjacent_find(inDocument.begin(), inDocument.end()) != inDocument.end()) {
    return "an element stands twice in the document";
  }
  const int copies = document.UndoCount();
  if (document.UndoIndex() < 0 || document.UndoIndex() > copies) return "undo index out of range";
  for (int i = 1; i <= TDocument::kUndoSlots; ++i) {
    if ((document.UndoSlot(i) != nullptr) != (i <= copies)) return "the history has a gap";
  }
  if (document.UndoIndex() > 0) {
    const TUndoStep* step = document.UndoSlot(document.UndoIndex());
    const std::unique_ptr<TBlock> state =
        step->Readable ? TreeFromImage(document.UndoImage(document.UndoIndex())) : nullptr;
    if (!state || !testing::Difference(root, *state).empty()) {
      return "after going back the document is not its recorded state";
    }
  }
  auto held = [&inDocument](const TElement* e) {
    return std::binary_search(inDocument.begin(), inDocument.end(), e);
  };

  // The windows show blocks of the document and hold nothing else.
  if (windows.Count() == 0 || windows.At(0).ShownBlock() != &root) {
    return "the whole-program window does not show the root";
  }
  for (size_t w = 0; w < windows.Count(); ++w) {
    testing::TStandInWindow& window = windows.At(w);
    if (!held(window.ShownBlock())) return "a window shows a block that is gone";
    const TDisplayOptions& options = window.Options();
    for (int i = 1; i <= options.SelectionCount(); ++i) {
      const TElement* e = options.SelectionSlot(i);
      if (e && !held(e)) return "a window selects an element that is gone";
    }
    for (int i = 1; i <= options.MinimizedCount(); ++i) {
      if (!held(options.MinimizedSlot(i))) return "a minimized block is gone";
    }
  }

  return {};
}

// What the document holds at the end can be saved and read back, unless a typed text holds a
// byte the format cannot store.
std::string CheckSavable(const TBlock& root) {
  for (const TElement* e : InReach<const TElement>(&root, true)) {
    if (e->Text.find('\0') != std::string::npos || e->Text.find('\x01') != std::string::npos) {
      return {};
    }
  }
  TReadResult read = ReadStructure(WriteStructure(root));
  if (!read.Root) return "the document does not read back: " + read.Error.Message;
  read.Root->Titled = false;
  read.Root->BeginEnd = false;
  const std::string problem = testing::Difference(root, *read.Root);
  if (!problem.empty()) return "the document reads back otherwise: " + problem;
  return {};
}

}  // namespace

// Enough steps to fill the history and nest a few levels deep; every step checks the whole
// document and its history, so longer scripts would cost more than they find.
constexpr int kMaxSteps = 100;

std::string CheckEditing(std::string_view bytes) {
  TScript script(bytes);
  TScriptedUser user(script);
  testing::TStandInEditor editor(user, {.HitTest = ScriptedHit});
  TDocument& document = editor.Document();
  testing::TStandInWindows& windows = editor.Windows();

  TCheckBuffers buffers;
  std::vector<TElement*> reach;
  for (int step = 0; !script.Done() && step < kMaxSteps; ++step) {
    testing::TStandInWindow& window = windows.At(script.Next() % windows.Count());
    reach.clear();
    AddReach<TElement>(window.ShownBlock(), false, reach);
    TElement* picked = reach[script.Next() % reach.size()];
    TDiagramCommands& commands = window.Commands();
    // The commands that act on the selection.
    static constexpr void (TDiagramCommands::*kOnSelection[])() = {
        &TDiagramCommands::InneuemFensteranzeigen, &TDiagramCommands::Loeschen,
        &TDiagramCommands::Genauerbestimmen, &TDiagramCommands::ChangeDisplay};
    TDiagramInput& input = window.Input();
    switch (script.Next() % 16) {
      case 0:
      case 1:
        commands.SelectOnly(picked);
        break;
      case 2:
        commands.SelectOnly(picked);
        commands.Einfuegen(static_cast<TInsertKind>(script.Next() % 6));
        break;
      case 3:
        commands.SelectOnly(picked);
        commands.Textbearbeiten();
        break;
      case 4:
      case 5:
      case 6:
      case 7:
        commands.SelectOnly(picked);
        (commands.*kOnSelection[script.Next() % 4])();
        break;
      case 8: {
        // A drag with the left button from the picked element onto another one (the script's
        // hit test takes an element's place in the window's reach as its x).
        const int from = static_cast<int>(script.Next());
        const int onto = static_cast<int>(script.Next());
        const int inside = static_cast<int>(script.Next() % 2);
        input.FormMouseDown(TMouseButton::Left, false, from, 0);
        input.FormMouseMove(onto, inside);
        input.FormMouseUp(onto, inside);
        break;
      }
      case 9:
        document.Undo();
        break;
      case 10:
        if (window.Closable()) window.Close();
        break;
      case 11:
        if (script.Next() % 4 == 0) document.New();
        break;
      // The window's input: a key, or a press, a move and a release of a button at points the
      // script picks (a drag when the press is on a titled element).
      case 12:
        input.FormKeyDown(static_cast<TKey>(script.Next() % 8));
        break;
      case 13:
        input.FormMouseDown(static_cast<TMouseButton>(script.Next() % 3), script.Next() % 4 == 0,
                            static_cast<int>(script.Next()), static_cast<int>(script.Next()));
        break;
      case 14:
        input.FormMouseMove(static_cast<int>(script.Next()), static_cast<int>(script.Next()));
        break;
      case 15:
        input.FormMouseUp(static_cast<int>(script.Next()), static_cast<int>(script.Next()));
        break;
    }
    std::string problem = CheckState(document, windows, buffers);
    if (!problem.empty()) return "step " + std::to_string(step) + ": " + problem;
  }
  return CheckSavable(document.Root());
}

}  // namespace velmora::fuzz
