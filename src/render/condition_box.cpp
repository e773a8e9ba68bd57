// The box that holds the condition of a decision or loop: a diamond three times as wide as high
// in the flowchart view, a text box in the Struktogramm view.
#include "model/bedingung.h"
#include "model/display_options.h"
#include "render/canvas.h"

namespace velmora {

TSize TBedingung::GetConditionSize(TCanvas& canvas, TDisplayOptions& options) const {
  const TSize t = canvas.TextExtent(Text);
  if (options.Flowchart) {
    const int h = t.W / 3 + t.H + 2;
    return {3 * h + 2, h};
  }
  return {t.W + 10, t.H + 12};
}

}  // namespace velmora
