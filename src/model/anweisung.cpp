/*
 * Copies a statement from its text alone, without the elements that follow it.
 */
#include "model/anweisung.h"

namespace velmora {

std::unique_ptr<TElement> TAnweisung::CopyAlone() const {
  return std::make_unique<TAnweisung>(Text);
}

}  // namespace velmora
