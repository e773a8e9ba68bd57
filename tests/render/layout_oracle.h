#pragma once

#include <optional>

#include "model/display_options.h"
#include "model/elements.h"
#include "render/canvas.h"

// Where a window paints and hit-tests, found the slow way: every sequence walked from its first
// element, every size measured anew, nothing kept. What a window keeps between paintings must
// give the same answers.

namespace velmora::testing {

// The hit test of the window showing block at the diagram point p, with options measuring afresh
// (a copy that keeps nothing); sets the copy's DropInside, which it hands back in dropInside.
TElement* PlainElementAt(TCanvas& surface, TBlock& block, TDisplayOptions options, bool flowchart,
                         TPoint p, bool* dropInside = nullptr);

// Where the window showing block paints the element (bounds as ElementRect gives them), found
// by a search down the tree; empty when it is not painted.
std::optional<TRect> PlainElementRect(TCanvas& surface, TBlock& block, TDisplayOptions options,
                                      bool flowchart, const TElement& element);

}  // namespace velmora::testing
