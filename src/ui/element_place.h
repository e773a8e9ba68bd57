#pragma once

#include <optional>
#include <vector>

#include "model/geometry.h"

namespace velmora {

class TBlock;
class TCanvas;
class TDisplayOptions;
class TElement;

// Where a diagram window paints an element, found from the same sizes and branch origins the
// painting and the hit test use.

// The element's own rectangle in diagram coordinates when the window showing block paints it
// (measured on the window's own surface, with options.Flowchart set from `flowchart`): in the
// Struktogramm view from its top-left corner, in the flowchart view centred on its line. Empty
// when the window does not paint the element (inside a minimized block, outside the block).
std::optional<TRect> ElementRect(TCanvas& windowSurface, TBlock& block, TDisplayOptions& options,
                                 bool flowchart, const TElement& element);

// Where the drop mark of an element with that rectangle can appear, as bands of rows: the whole
// element, but for a block with a body only its top and its bottom (the mark above it, its entry
// and exit connectors). Spacing is the flowchart connector length. A Struktogramm column can be
// wider than the element, so a window repaints these rows across its whole width.
std::vector<TRect> DropMarkRows(const TRect& element, bool blockWithBody, int spacing);

}  // namespace velmora
