#include "model/anweisung.h"

namespace velmora {

std::unique_ptr<TElement> TAnweisung::CopyAlone() const {
  auto copy = std::make_unique<TAnweisung>(Text);
  copy->Titled = Titled;
  return copy;
}

}  // namespace velmora
