#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/bedingung.h"

namespace velmora {

// The label of the case that runs when no other one's label holds the selector's value.
inline constexpr char kOtherwiseLabel[] = "sonst";
// Fewer cases would make no choice: a multiple selection always has at least this many, the
// "sonst" case counted.
inline constexpr int kLeastCaseCount = 2;

// A multiple selection ("Mehrfachauswahl"): a selector (Text) and its cases, one branch block
// each, in the slots 1 to SlotCount(). A case's label is its block's text: constants and ranges
// separated by commas ("1, 2", "'a'..'z'"). With HasOtherwise the last case is "sonst": it has no
// label of its own (its text is what is shown above it) and runs when no other label holds the
// selector's value. BranchCount is the number of cases.
class TCase final : public TBedingung {
 public:
  bool HasOtherwise = false;

  // A new multiple selection: the cases "1" and "2" and "sonst", all empty.
  explicit TCase(std::string text);
  // The cases given, taken as they are (each untitled).
  TCase(std::string text, std::vector<std::unique_ptr<TBlock>> cases, bool hasOtherwise);

  int CaseCount() const { return SlotCount(); }
  // Whether case k (1 to CaseCount()) is the "sonst" case.
  bool IsOtherwise(int k) const { return HasOtherwise && k == CaseCount(); }

  // The cases in a new order: case k becomes the one at cases[k - 1], each given as the number
  // of a present case (each at most once) or as a new block (the others are freed with their
  // bodies), and HasOtherwise as given. Takes no memory beyond the new order's room, made
  // before anything changes.
  struct TNewCase {
    int From = 0;                  // the present case's number, or 0 for Block
    std::unique_ptr<TBlock> Block;  // a new case
  };
  void Rearrange(std::vector<TNewCase> cases, bool hasOtherwise);

  TElementKind Kind() const override { return TElementKind::Case; }
  std::unique_ptr<TElement> CopyAlone() const override;

  void SaveRecord(TByteOut& out) const override;
};

// An untitled, empty case block with the label.
std::unique_ptr<TBlock> NewCaseBlock(std::string label);

}  // namespace velmora
