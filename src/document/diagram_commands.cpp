#include "document/diagram_commands.h"

#include "document/window_reach.h"
#include "model/elements.h"
#include "model/limits.h"
#include "model/translation.h"
#include "model/tree_walk.h"

namespace velmora {

std::string InsertTooDeepText() {
  return Substituted(Tr("document",
                        "Hier kann nichts eingefügt werden: die Struktur wäre dann "
                        "tiefer als %1 Ebenen verschachtelt."),
                     {std::to_string(kMaxNesting)});
}

void TDiagramCommands::SelectOnly(TElement* e) {
  surface_.Options().ClearSelection();
  surface_.Options().Select(e);
  surface_.SelectionChanged();
}

bool TDiagramCommands::FitsNesting(TElement& sel, const TElement& inserted) const {
  // How deep the selection lies, from what the windows' layouts recorded when they can tell.
  const auto holders = document_.KeptLayouts().KnownHolders(sel, document_.Root());
  int depth = holders ? static_cast<int>(holders->size()) : DepthOf(document_.Root(), &sel);
  if (depth < 0) return false;
  if (AsBlock(&sel)) ++depth;  // the new element goes into the block's body
  return depth + NestingBelow(inserted) <= kMaxNesting;
}

void TDiagramCommands::Einfuegen(std::optional<TInsertKind> kind) {
  TElement* sel = Selection();
  if (!sel || !kind || !document_.MayChangeTree()) return;
  std::unique_ptr<TElement> created = CreateInsertedElement(*kind);
  if (!FitsNesting(*sel, *created)) {
    dialogs_.ShowFehler(InsertTooDeepText());
    return;
  }
  // One repaint, when the insertion is done (its prompt answered).
  const TDocument::TCommand command = document_.Command();
  TElement* inserted = created.get();
  const TModifiedState::TVersion before = document_.StateVersion();
  // The step is recorded only when the element stays: cancelled, the insertion leaves the
  // history exactly as it was, however full.
  TDocument::TTentativeStep step = document_.TakeUndoStep();
  {
    const TDocument::TEdit edit = document_.Edit();
    edit.Changed(*sel);
    sel->Insert(std::move(created));
  }
  try {
    if (TBlock* block = AsBlock(sel); block && surface_.Options().IsMinimized(block)) {
      document_.ChangeMinimizeAll(block);
    }
    SelectOnly(inserted);
    document_.RepaintAll();
    if (EditText(true)) {
      // The new element goes again: the tree is as it was before, the element it was to
      // follow selected, ready for another try.
      Remove(inserted, false);
      SelectOnly(sel);
      document_.BackToState(before);
      document_.ForgetUndoStep(std::move(step));
      document_.RepaintAll();
      return;
    }
  } catch (...) {
    // Whatever failed, the element is in the tree: it can be taken back.
    document_.RecordUndoStep(std::move(step));
    throw;
  }
  document_.RecordUndoStep(std::move(step));
  document_.RepaintAll();
}

bool TDiagramCommands::Textbearbeiten() {
  return EditText(false);
}

bool TDiagramCommands::EditText(bool forInsertion) {
  TElement* sel = Selection();
  if (!sel) return false;
  if (!document_.MayChangeTree()) return true;  // nothing changed, as after "Abbrechen"
  const TDocument::TCommand command = document_.Command();
  bool cancelled = false;
  // The text changes after the dialog has closed: the edit asks the user nothing. The undo step
  // is taken then too, only when the text changes (the dialog leaves the tree as it was): a
  // prompt answered without a change, or cancelled, records nothing and keeps what can be redone.
  auto store = [&](std::string text) {
    if (text == sel->Text) return;  // nothing changes, and the document stays unmodified
    if (!forInsertion) document_.SaveUndoStep();
    const TDocument::TEdit edit = document_.Edit();
    edit.Changed(*sel);
    sel->Text = std::move(text);
  };
  auto prompt = [&](const std::string& caption, const std::string& line) {
    std::optional<std::string> text = dialogs_.InputQuery(caption, line, sel->Text);
    if (text) {
      store(std::move(*text));
    } else {
      cancelled = true;
    }
  };
  switch (sel->Kind()) {
    case TElementKind::Anweisung:
      prompt(Tr("document", "Anweisung"), Tr("document", "Gib eine neue Anweisung ein:"));
      break;
    case TElementKind::If:
      prompt(Tr("document", "If-Anweisung"), Tr("document", "Gib eine neue Bedingung ein:"));
      break;
    case TElementKind::For: {
      TLoopDialogResult result = dialogs_.EditLoopText(sel->Text);
      cancelled = result.Code == kLoopDialogCancelled;
      store(std::move(result.LoopText));
      break;
    }
    case TElementKind::While:
      prompt(Tr("document", "Schleife"), Tr("document", "Gib eine neue Bedingung ein:"));
      break;
    case TElementKind::DoWhile:
      prompt(Tr("document", kDoWhileName), Tr("document", "Gib eine neue Bedingung ein:"));
      break;
    case TElementKind::Repeat:
      prompt(Tr("document", kRepeatName), Tr("document", "Gib eine neue Bedingung ein:"));
      break;
    case TElementKind::Case: {
      std::optional<TCaseDialogData> answer =
          dialogs_.EditCases(CaseDialogDataOf(static_cast<const TCase&>(*sel)));
      if (answer) {
        StoreCases(static_cast<TCase&>(*sel), std::move(*answer), forInsertion);
      } else {
        cancelled = true;
      }
      break;
    }
    case TElementKind::Block:
      if (IsCaseBlock(sel)) {
        prompt(Tr("document", kCaseName),
               Tr("document", "Gib die Werte des Falls ein (z. B. 1, 2 oder 'a'..'z'):"));
        break;
      }
      prompt(Tr("document", "Anweisungsblock"), Tr("document", "Gib eine neue Bezeichnung ein:"));
      // The window showing this block takes its new title as caption.
      document_.UpdateCaptions();
      break;
  }
  document_.RepaintAll();
  return cancelled;
}

bool TDiagramCommands::IsCaseBlock(const TElement* e) {
  // A case shown in a window of its own is titled by its window, as any block there.
  const TBedingung* holder = AsCase(surface_.ShownBlock()->FindOwner(e));
  return holder && holder->SlotOf(e) > 0;
}

void TDiagramCommands::StoreCases(TCase& selection, TCaseDialogData answer, bool forInsertion) {
  const int present = selection.CaseCount();
  std::vector<bool> kept(static_cast<size_t>(present) + 1, false);
  // A case the answer names twice, or names that does not exist, comes as a new one.
  for (TCaseDialogCase& c : answer.Cases) {
    if (c.From < 1 || c.From > present || kept[static_cast<size_t>(c.From)]) c.From = 0;
    if (c.From > 0) kept[static_cast<size_t>(c.From)] = true;
  }
  if (static_cast<int>(answer.Cases.size()) < kLeastCaseCount) return;  // no choice left: kept
  if (answer == CaseDialogDataOf(selection)) return;                    // nothing changes
  // Everything new is made before the tree changes; the cases that go are forgotten first.
  std::vector<TCase::TNewCase> order;
  order.reserve(answer.Cases.size());
  for (TCaseDialogCase& c : answer.Cases) {
    order.push_back({c.From, c.From > 0 ? nullptr : NewCaseBlock(c.Label)});
  }
  std::unordered_set<const TElement*> freed;
  for (int k = 1; k <= present; ++k) {
    if (!kept[static_cast<size_t>(k)] && selection.Branch(k)) {
      CollectOwned(*selection.Branch(k), freed);
    }
  }
  if (!forInsertion) document_.SaveUndoStep();
  ForgetAll(freed);
  const TDocument::TEdit edit = document_.Edit();
  edit.Changed(selection);
  for (size_t k = 0; k < answer.Cases.size(); ++k) {
    const TCaseDialogCase& c = answer.Cases[k];
    if (c.From == 0) continue;
    TBlock* b = selection.Branch(c.From);
    if (b && b->Text != c.Label) {
      edit.Changed(*b);
      b->Text = c.Label;
    }
  }
  selection.Text = std::move(answer.Selector);
  selection.Rearrange(std::move(order), answer.HasOtherwise);
}

TCaseDialogData CaseDialogDataOf(const TCase& selection) {
  TCaseDialogData data{selection.Text, {}, selection.HasOtherwise};
  for (int k = 1; k <= selection.CaseCount(); ++k) {
    const TBlock* b = selection.Branch(k);
    data.Cases.push_back({b ? b->Text : std::string(), k});
  }
  return data;
}

void TDiagramCommands::ForgetAll(const std::unordered_set<const TElement*>& freed) {
  for (IDiagramWindow* w : windows_.Windows()) w->Forget(freed);
}

namespace {

// What deleting sel in a window showing `shown` does: nothing (sel is out of the window's reach,
// or an empty block that stays), empty a block that stays in place (a branch block, the shown
// block), or take sel out of its sequence.
enum class TDeletion { Nothing, Empties, TakesOut };

TDeletion DeletionOf(TBlock& shown, TElement* sel) {
  if (!sel) return TDeletion::Nothing;
  TElement* owner = shown.FindOwner(sel);
  if (sel != &shown && !owner) return TDeletion::Nothing;  // not in this window's reach
  const TBedingung* holder = AsBedingung(owner);
  const bool stays = sel == &shown || (holder && holder->SlotOf(sel) > 0);
  if (!stays) return TDeletion::TakesOut;
  return AsBlock(sel)->First ? TDeletion::Empties : TDeletion::Nothing;
}

}  // namespace

bool TDiagramCommands::CanDelete() {
  return DeletionOf(*surface_.ShownBlock(), Selection()) != TDeletion::Nothing;
}

bool TDiagramCommands::CanRefine() {
  const TElement* sel = Selection();
  return sel && (sel->Kind() == TElementKind::Anweisung || sel->Kind() == TElementKind::Block);
}

void TDiagramCommands::Loeschen() {
  Remove(Selection(), true);
}

void TDiagramCommands::Remove(TElement* sel, bool recordStep) {
  TBlock* shown = surface_.ShownBlock();
  // A branch block and the shown block stay in place with an empty body; anything else leaves
  // its sequence and is destroyed with what it owns.
  const TDeletion deletion = DeletionOf(*shown, sel);
  if (deletion == TDeletion::Nothing) return;
  if (recordStep && !document_.MayChangeTree()) return;
  const bool stays = deletion == TDeletion::Empties;
  const TDocument::TCommand command = document_.Command();
  if (recordStep) document_.SaveUndoStep();
  std::unordered_set<const TElement*> freed;
  CollectOwned(*sel, freed);
  if (stays) freed.erase(sel);
  ForgetAll(freed);
  {
    const TDocument::TEdit edit = document_.Edit();
    edit.Changed(*sel);
    shown->Remove(sel).reset();
  }
  surface_.Options().ClearSelection();
  surface_.SelectionChanged();
  document_.RepaintAll();
}

void TDiagramCommands::Genauerbestimmen() {
  TElement* sel = Selection();
  if (sel && sel->Kind() == TElementKind::Anweisung) {
    if (!document_.MayChangeTree()) return;
    const TDocument::TCommand command = document_.Command();
    document_.SaveUndoStep();
    auto refined = std::make_unique<TBlock>(sel->Text);
    TBlock* block = refined.get();
    {
      const TDocument::TEdit edit = document_.Edit();
      edit.Changed(*sel);
      refined->Next = std::move(sel->Next);
      sel->Next = std::move(refined);
    }
    // One step for the whole refinement: undoing it brings the statement back at once.
    Remove(sel, false);
    SelectOnly(block);
    ChangeDisplay();
    InneuemFensteranzeigen();
    document_.RepaintAll();
  } else if (sel && sel->Kind() == TElementKind::Block) {
    InneuemFensteranzeigen();
  } else {
    dialogs_.ShowFehler(Tr("document", "Nur Anweisungen können genauer spezifiziert werden"));
  }
}

void TDiagramCommands::InneuemFensteranzeigen() {
  TBlock* block = AsBlock(Selection());
  if (!block) return;
  IDiagramWindow* window = windows_.CreateForBlock(block);
  window->SetCaption(block->Text);
}

void TDiagramCommands::ChangeDisplay() {
  if (TBlock* block = AsBlock(Selection())) ChangeMinimize(block);
}

void TDiagramCommands::ChangeMinimize(TBlock* block) {
  surface_.Options().ToggleMinimized(block);
  // Within a command the window is repainted with all the others when the command is done.
  if (document_.InCommand()) {
    document_.RepaintAll();
  } else {
    surface_.RepaintNow();
  }
  surface_.AdjustScrollBars();
  // Where the selection lies now, asked of the renderer: a window that is hidden or minimized
  // paints nothing and would leave no trace of it.
  TElement* sel = Selection();
  const std::optional<TRect> place = sel ? surface_.ElementRect(*sel) : std::nullopt;
  if (!place) return;
  // In window coordinates, which differ from the scroll positions' zoomed pixels by them.
  const TRect r = surface_.WindowRect(*place);
  const TSize outer = surface_.OuterSize();
  const int bottom = r.Bottom + 1;  // the row it shares with its successor is painted too
  TPoint position = surface_.ScrollPosition();
  if (bottom - r.Top > outer.H) {
    position.Y += r.Top - 2;
  } else {
    position.Y += (r.Top + bottom) / 2 - outer.H / 2;
  }
  position.X += (r.Left + r.Right) / 2 - outer.W / 2;
  surface_.SetScrollPosition(position);
}

void TDiagramCommands::Moved(const TElement& element) {
  TElement* sel = Selection();
  TBlock* shown = surface_.ShownBlock();
  if (!sel || sel == shown || (sel != &element && !LiesInside(element, sel))) return;
  if (PlaceInWindow(*shown, sel).Found) return;
  surface_.Options().ClearSelection();
  surface_.SelectionChanged();
}

}  // namespace velmora
