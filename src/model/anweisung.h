/*
 * Declares the simplest element: it adds no data to TElement and owns no body or branches, so its
 * text is all that its copy needs.
 */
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

  void SaveRecord(std::string& out) const override;
  void ExportPascalAlone(std::string& dest, const std::string& indent) const override;

  TSize MeasureSize(TCanvas& canvas, TDisplayOptions& options) const override;
  TPoint DrawAlone(TCanvas& canvas, TPoint pos, int width, TDisplayOptions& options) const override;
  bool HasMarks(const TDisplayOptions& options) const override;
  void DrawMarks(TCanvas& canvas, TPoint pos, TPoint next, int width,
                 TDisplayOptions& options) const override;
};

}  // namespace velmora
