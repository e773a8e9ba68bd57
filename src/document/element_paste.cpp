#include "document/element_paste.h"

#include <algorithm>

#include "document/diagram_commands.h"
#include "document/diagram_surface.h"
#include "document/document.h"
#include "document/user_dialogs.h"
#include "model/elements.h"
#include "model/limits.h"
#include "model/structure_file.h"
#include "model/tree_walk.h"

namespace velmora {

std::unique_ptr<TBlock> CopiedElements(const TElement& sel) {
  auto holder = std::make_unique<TBlock>(std::string());
  const TBlock* block = AsBlock(&sel);
  if (block && !block->Titled) {
    if (block->First) holder->First = block->First->CreateCopy();
  } else {
    holder->First = sel.CopyAlone();
  }
  MakeDocumentRoot(*holder);
  return holder;
}

std::string CopiedElementsBytes(const TElement& sel) {
  try {
    return WriteStructure(*CopiedElements(sel));
  } catch (const TStructureError&) {
    return {};  // a text the file cannot hold: the clipboard gets the Pascal text alone
  }
}

std::unique_ptr<TBlock> ElementsFromBytes(const std::string& bytes) {
  TReadResult read = ReadStructure(bytes);
  if (!read.Root || !read.Root->First) return nullptr;
  return std::move(read.Root);
}

void PasteAfterSelection(IDiagramSurface& surface, TDiagramCommands& commands,
                         TDocument& document, IUserDialogs& dialogs,
                         std::unique_ptr<TBlock> elements) {
  TElement* sel = surface.Options().CurrentSelection();
  if (!sel || !elements || !elements->First) return;
  int depth = DepthOf(document.Root(), sel);
  if (depth < 0) return;
  if (AsBlock(sel)) ++depth;  // into the block's body
  int below = 0;
  for (const TElement* e = elements->First.get(); e; e = e->Next.get()) {
    below = std::max(below, NestingBelow(*e));
  }
  if (depth + below > kMaxNesting) {
    dialogs.ShowFehler(InsertTooDeepText());
    return;
  }
  document.SaveUndoStep();
  TElement* last = nullptr;
  {
    const TDocument::TEdit edit = document.Edit();
    // The first where the insert commands put an element, each further one directly after the
    // one before (not into it, should it be a block): the sequence keeps its order.
    std::unique_ptr<TElement> next = std::move(elements->First);
    while (next) {
      std::unique_ptr<TElement> e = std::move(next);
      next = std::move(e->Next);
      TElement* placed = e.get();
      if (!last) {
        sel->Insert(std::move(e));
      } else {
        e->Next = std::move(last->Next);
        last->Next = std::move(e);
      }
      last = placed;
    }
  }
  if (TBlock* block = AsBlock(sel); block && surface.Options().IsMinimized(block)) {
    document.ChangeMinimizeAll(block);
  }
  commands.SelectOnly(last);
  document.RepaintAll();
}

}  // namespace velmora
