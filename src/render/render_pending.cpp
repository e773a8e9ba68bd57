// Placeholders until the drawing, sizing and hit testing of the elements land.
#include <cstdlib>

#include "model/elements.h"

namespace velmora {

namespace {
// Ends the process through abort, so no destructors run and no caller gets a result. Because of
// [[noreturn]], the functions below that return a size, point, bool or pointer need no return
// statement; if this could return, running off their ends would be undefined behaviour.
[[noreturn]] void Pending() { std::abort(); }
}  // namespace

void TElement::Draw(TCanvas&, TPoint, int, TDisplayOptions&) const { Pending(); }
TElement* TElement::ElementAt(TCanvas&, TPoint, TDisplayOptions&, int, int) { Pending(); }
TElement* TElement::ElementAtInside(TCanvas&, TPoint, TDisplayOptions&, int, int) { Pending(); }
TSize TBedingung::GetConditionSize(TCanvas&, TDisplayOptions&) const { Pending(); }
TElement* TBedingung::ElementAtInside(TCanvas&, TPoint, TDisplayOptions&, int, int) { Pending(); }

// Defines four members of T, whose class must declare them with these exact signatures, const
// included. Each body is complete, so a use takes no semicolon.
#define VELMORA_PENDING_DRAWING(T)                                                        \
  TSize T::GetSize(TCanvas&, TDisplayOptions&) const { Pending(); }                       \
  TPoint T::DrawAlone(TCanvas&, TPoint, int, TDisplayOptions&) const { Pending(); }       \
  bool T::HasMarks(const TDisplayOptions&) const { Pending(); }                           \
  void T::DrawMarks(TCanvas&, TPoint, TPoint, int, TDisplayOptions&) const { Pending(); }

VELMORA_PENDING_DRAWING(TAnweisung)
VELMORA_PENDING_DRAWING(TBlock)
VELMORA_PENDING_DRAWING(TIf)
VELMORA_PENDING_DRAWING(TWhile)
VELMORA_PENDING_DRAWING(TDoWhile)

TElement* TBlock::ElementAtInside(TCanvas&, TPoint, TDisplayOptions&, int, int) { Pending(); }
// A call stops here instead of handing back a made-up origin that later drawing would build on.
TPoint TIf::GetBranchOrigin(TCanvas&, TPoint, TDisplayOptions&, int) const { Pending(); }
TPoint TWhile::GetBranchOrigin(TCanvas&, TPoint, TDisplayOptions&, int) const { Pending(); }
TPoint TDoWhile::GetBranchOrigin(TCanvas&, TPoint, TDisplayOptions&, int) const { Pending(); }

}  // namespace velmora
