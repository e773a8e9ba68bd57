#pragma once

#include "model/element.h"

namespace velmora {

// A statement ("Anweisung"): one line of program text.
class TAnweisung final : public TElement {
 public:
  explicit TAnweisung(std::string text) : TElement(std::move(text)) {}

  // The dump derives the tag letter of the line from this value.
  TElementKind Kind() const override { return TElementKind::Anweisung; }
  // Gives a new, separately owned element; the rest of the sequence is left out.
  std::unique_ptr<TElement> CopyAlone() const override;

  void SaveRecord(TByteOut& out) const override;
};

}  // namespace velmora
