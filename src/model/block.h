#pragma once

#include "model/element.h"

namespace velmora {

// A block ("Anweisungsblock"): a named container of one sequence, its body. A block that stands
// in a sequence is titled; the branch blocks of decisions and loops and the document's root
// block are not, though they have names too (Text).
class TBlock final : public TElement {
 public:
  std::unique_ptr<TElement> First;  // first element of the body; empty for an empty body
  bool Titled = true;               // see TElement::IsTitled
  bool Framed = true;               // set in every block; drawing gives every block its frame
  bool BeginEnd = true;             // an untitled block exports "begin"/"end" around its body

  // A titled, framed block with BeginEnd set and an empty body.
  explicit TBlock(std::string text) : TElement(std::move(text)) {}
  ~TBlock() override;

  TElementKind Kind() const override { return TElementKind::Block; }
  std::unique_ptr<TElement> CopyAlone() const override;
  // Makes x the first element of the body.
  void Insert(std::unique_ptr<TElement> x) override;
  // Frees the body.
  void ReleaseOwned() override;

  // The last element of the body, empty for an empty body.
  TElement* Last() const;
  // Appends x at the end of the body (walks the body; keep the last element when appending many).
  void Append(std::unique_ptr<TElement> x);

  void SaveRecord(TByteOut& out) const override;
};

// Makes the tree the root of a document, as loading, pasting and "Neu" install it: the root
// stands in no sequence (untitled), and its begin and end are the program's own, which the
// export writes around it (no begin/end of its own). Framed stays.
void MakeDocumentRoot(TBlock& tree);

}  // namespace velmora
