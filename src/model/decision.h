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

  void SaveRecord(std::string& out) const override;
  void ExportPascalAlone(std::string& dest, const std::string& indent) const override;

  TSize MeasureSize(TCanvas& canvas, TDisplayOptions& options) const override;
  TPoint GetBranchOrigin(TCanvas& canvas, TPoint pos, TDisplayOptions& options,
                         int index) const override;
  TPoint DrawAlone(TCanvas& canvas, TPoint pos, int width, TDisplayOptions& options) const override;
  bool HasMarks(const TDisplayOptions& options) const override;
  void DrawMarks(TCanvas& canvas, TPoint pos, TPoint next, int width,
                 TDisplayOptions& options) const override;
};

}  // namespace velmora
