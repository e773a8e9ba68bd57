#pragma once

#include "model/geometry.h"

// Finding one's place in a diagram window: which element the user is looking at, and scrolling
// so that it stays where it was when the picture changes (the view switch), or showing the top
// of the block when a window opens or a document comes.

namespace velmora {

class IDiagramSurface;
class TElement;

// An element and where the window shows it: the top of its rectangle and its middle across, in
// window coordinates.
struct TViewPlace {
  const TElement* Element = nullptr;
  TPoint At;
};

// The selection when the window shows it, else the first element found from the top of what the
// window shows (inner elements before the blocks that hold them); empty when there is none.
TViewPlace PlaceInSight(IDiagramSurface& surface);
// Scrolls so that the element is shown where the place says (its top where its top was, its
// middle where its middle was), as far as the scroll ranges allow; into sight at least.
void KeepPlace(IDiagramSurface& surface, const TViewPlace& place);
// Shows the top of the window's block: at the top edge, in the flowchart centred across on its
// start mark, in the Struktogramm from its left edge.
void ShowTopOfBlock(IDiagramSurface& surface);

}  // namespace velmora
