#pragma once

#include "model/bedingung.h"
#include "model/display_options.h"
#include "render/canvas.h"
#include "render/element_drawing.h"

namespace velmora {

// The size of branch block index of c; zero for a slot left empty (only a half-freed element has
// one, and it is then painted without that branch).
inline TSize BranchSize(const TBedingung& c, int index, TCanvas& canvas, TDisplayOptions& options) {
  const TBlock* b = c.Branch(index);
  return b ? GetSize(*b, canvas, options) : TSize{};
}

}  // namespace velmora
