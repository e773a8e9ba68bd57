#pragma once

#include <memory>
#include <string>

// Copying and pasting elements inside and between documents, apart from the clipboard: what is
// copied, and the paste command, which inserts after the selection as the insert commands do.

namespace velmora {

class IDiagramSurface;
class IUserDialogs;
class TBlock;
class TDiagramCommands;
class TDocument;
class TElement;

// What copying the element puts on the clipboard, as a block whose body holds copies: the element
// with everything it owns (not its successors); for a block that stands in no sequence (a branch
// block, a window's block) the elements of its body.
std::unique_ptr<TBlock> CopiedElements(const TElement& sel);

// The structure file of the copied elements, and the elements read back from one; empty when
// the bytes are no structure file or hold no element.
std::string CopiedElementsBytes(const TElement& sel);
std::unique_ptr<TBlock> ElementsFromBytes(const std::string& bytes);

// Pastes the elements of the block's body after the window's selection (into a selected block's
// body as its first elements), as one undo step, and selects the last of them. Without a
// selection or elements nothing happens; where the result would nest deeper than allowed the user
// is told and nothing changes.
void PasteAfterSelection(IDiagramSurface& surface, TDiagramCommands& commands,
                         TDocument& document, IUserDialogs& dialogs,
                         std::unique_ptr<TBlock> elements);

}  // namespace velmora
