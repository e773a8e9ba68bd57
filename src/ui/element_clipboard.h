#pragma once

#include <memory>

// The clipboard for elements: "Ausschneiden", "Element kopieren" and "Einfügen" of the diagram
// windows. The clipboard gets the element's Pascal text (for other programs) and its structure
// file under a private MIME type (for Velmora, in this or another running editor, losing
// nothing). The main menu's "In Zwischenablage kopieren" and "Aus Zwischenablage einfügen" keep
// their whole-document meaning.

namespace velmora {

class TBlock;
class TElement;

inline constexpr const char* kElementsMimeType = "application/x-velmora-elements";

// Puts copies of the element (with what it owns) on the clipboard. The document's root (the
// whole-program block, when documentRoot names it) goes as the whole program's Pascal text.
void CopyElementToClipboard(const TElement& sel, const TBlock* documentRoot = nullptr);
// Whether the clipboard holds elements Velmora put there.
bool ClipboardHoldsElements();
// The elements on the clipboard, as the body of a block; empty when it holds none.
std::unique_ptr<TBlock> ElementsOnClipboard();

}  // namespace velmora
