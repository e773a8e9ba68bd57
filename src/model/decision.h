#pragma once

#include "model/bedingung.h"

namespace velmora {

// A decision ("Entscheidung"): a condition with a yes block and a no block.
class TIf final : public TBedingung {
 public:
  // A decision with empty untitled branch blocks "Ja-Block" and "Nein-Block".
  explicit TIf(std::string text);
  // A decision with the given branch blocks, taken as they are.
  TIf(std::string text, std::unique_ptr<TBlock> yes, std::unique_ptr<TBlock> no);

  TElementKind Kind() const override { return TElementKind::If; }
  std::unique_ptr<TElement> CopyAlone() const override;

  void SaveRecord(TByteOut& out) const override;
};

}  // namespace velmora
