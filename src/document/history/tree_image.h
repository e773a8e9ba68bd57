#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/block.h"

// A tree kept as bytes: what the undo history holds of each state of the document. It keeps
// everything a deep copy (CreateCopy) keeps, and nothing more: the root with its successors,
// every element's class, text and Titled, a block's Framed and BeginEnd, a decision's, loop's or
// multiple selection's BranchCount and branch slots (and the last's HasOtherwise) (a branch block alone, as CopyAlone copies it). Texts are
// length-prefixed, so any bytes are kept, 0x00 and 0x01 included, which the structure file
// cannot store. An image costs about a tenth of the tree it stands for.
//
//   sequence = record*                   (each record's head says whether another follows)
//   record   = head text [count] [owned]
//   head     = kind (bits 0-2), Titled (3), bits 4-6 by kind, another record follows (7)
//              block: Framed (4), BeginEnd (5), has a body (6)
//              decision or loop: slot 1 filled (4), slot 2 filled (5), count follows (6)
//              multiple selection: HasOtherwise (4), count follows (6)
//   text     = length (LEB128) bytes
//   [slots]  = a multiple selection's number of slots (LEB128)
//   count    = BranchCount (zigzag LEB128), when it is not the class's own (a multiple
//              selection's own is its number of slots)
//   owned    = block: length of the body's bytes (8 bytes, little-endian) and the body's
//              sequence; decision or loop: the filled slots' block records; multiple
//              selection: for each slot a byte (1 filled, 0 empty) and a filled one's block record
//
// The length before a body lets a reader step over it without reading it.

namespace velmora {

// The image of root and its successors; expectedSize, when known, saves growing it step by step.
std::string TreeImageOf(const TBlock& root, size_t expectedSize = 0);
// The same, written into image in place of what it held: the room it has is used again.
void WriteTreeImage(const TBlock& root, std::string& image, size_t expectedSize = 0);

// A new tree equal to the one the image was made of.
std::unique_ptr<TBlock> TreeFromImage(std::string_view image);

// What a restore tells before it changes a tree: every element told of is still in the tree, as
// it was.
class ITreeRestoreObserver {
 public:
  virtual ~ITreeRestoreObserver() = default;
  // The element stays but will change: its own fields, its body or branch blocks, or the
  // sequence after it (for the root, its successors).
  virtual void Changing(const TElement& element) = 0;
  // The element will be freed, with everything it owns (not its successors).
  virtual void Freeing(const TElement& element) = 0;
};

// Makes the tree at root equal to the one the image was made of, root staying the root: the
// elements that match keep their place and identity, the rest are freed or made afresh. Costs
// a walk over both and allocations only for what differs.
//
// Whole or nothing, in two halves: everything the restore puts into the tree (new elements, new
// texts) is made first, by the constructor, without changing the tree, so that memory running
// out leaves the tree as it was; then Apply makes the changes, which takes no memory and cannot
// fail. In between, Tell names to an observer what will change and what will be freed.
class TTreeRestore {
 public:
  TTreeRestore(TBlock& root, std::string_view image);
  ~TTreeRestore();
  TTreeRestore(const TTreeRestore&) = delete;
  TTreeRestore& operator=(const TTreeRestore&) = delete;

  // Tells the observer of every element that will change or be freed; the tree is unchanged.
  void Tell(ITreeRestoreObserver& observer) const;
  // Makes the tree equal to the image's; once only.
  void Apply() noexcept;

  struct TChange;

 private:
  std::vector<TChange> changes_;
  std::vector<const TElement*> changing_;
  std::vector<const TElement*> freeing_;
};

// The two halves at once: the tree becomes the image's, or, should memory run out (or the
// observer throw), stays as it was.
void RestoreTreeImage(TBlock& root, std::string_view image, ITreeRestoreObserver& observer);

}  // namespace velmora
