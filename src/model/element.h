#pragma once

#include <array>
#include <memory>
#include <string>

#include "model/geometry.h"

namespace velmora {

class TBlock;
struct TByteOut;

// The eight kinds of element; the letter of each is its tag in the structure file.
enum class TElementKind { Anweisung, Block, If, While, For, DoWhile, Repeat, Case };
// How many kinds there are: tables indexed by kind have this many rows. Case is the last kind;
// a new kind goes after it and takes its place here.
inline constexpr int kElementKindCount = static_cast<int>(TElementKind::Case) + 1;

// 'A', 'B', 'I', 'W', 'F', 'D', 'R' or 'C'.
char TagLetter(TElementKind kind);

// Whether elements of the kind have a condition and branch blocks (are TBedingung).
constexpr bool HasBranchBlocks(TElementKind kind) {
  switch (kind) {
    case TElementKind::Anweisung:
    case TElementKind::Block:
      return false;
    case TElementKind::If:
    case TElementKind::While:
    case TElementKind::For:
    case TElementKind::DoWhile:
    case TElementKind::Repeat:
    case TElementKind::Case:
      return true;
  }
  return false;
}

// An element of the program's control structure. Elements form one tree:
//  - a sequence is a chain of elements linked by Next;
//  - a block owns one sequence, its body, starting at First;
//  - a decision owns two branch blocks, a loop one, a multiple selection one for each case.
//
// Ownership: every owning link is a unique_ptr, so a sequence owns its elements through Next and
// a block owns its body through First. Destroying an element destroys what it owns and every
// element after it; sequences are taken apart with loops, never by recursion along Next, so any
// length is fine. Recursion follows nesting only (see limits.h).
//
// Texts are Windows-1252 bytes.
class TElement {
 public:
  std::string Text;
  std::unique_ptr<TElement> Next;

  // True for every element that stands by itself in a sequence; false for branch blocks and the
  // document's root block (TBlock::Titled): only a block can be untitled.
  bool IsTitled() const;

  TElement(const TElement&) = delete;
  TElement& operator=(const TElement&) = delete;
  virtual ~TElement();

  virtual TElementKind Kind() const = 0;

  // ---- Deep copy ----------------------------------------------------------------------------

  // A deep copy of this element, of everything it owns and of every element after it, each of
  // exactly the class of its source.
  std::unique_ptr<TElement> CreateCopy() const;
  // A deep copy of this element alone: what it owns is copied, its successors are not.
  virtual std::unique_ptr<TElement> CopyAlone() const = 0;

  // ---- Tree operations ----------------------------------------------------------------------
  // Each searches this element, its successors and everything they own.

  // Links the single, unlinked element x in: as this element's successor. TBlock overrides it to
  // make x the first element of its body.
  virtual void Insert(std::unique_ptr<TElement> x);

  // x releases (frees) everything it owns. Where x is linked as a Next or a First it is also
  // unlinked and handed back, alone (its Next empty, its former successor now follows its former
  // predecessor). A branch block, or this element itself, stays in place, emptied; then and when x
  // is not found the result is empty.
  std::unique_ptr<TElement> Remove(TElement* x);

  // Unlinks x where it is linked as a Next or a First and hands it back with everything it owns
  // and its Next empty. A branch block is never detached; then and when x is not found the
  // result is empty.
  std::unique_ptr<TElement> Detach(TElement* x);

  // The element whose Next, First or branch slot holds x: x's predecessor in its sequence, the
  // block whose first element it is, or the decision or loop of which it is a branch block.
  // Empty when x is not found (this element itself is never found).
  TElement* FindOwner(const TElement* x);

  // Frees everything this element owns (a block's body, a decision's or loop's branch blocks);
  // the element itself and its Next stay.
  virtual void ReleaseOwned() {}

  // ---- Structure file (model/structure_file_writer.cpp) ----------------------------------------

  // Appends the records of this element and of its successors in the structure file format.
  // Throws TStructureError when a text holds a byte the format cannot store (0x00 or 0x01).
  void SaveToStream(TByteOut& out) const;
  // Appends the record of this element alone, with what it owns.
  virtual void SaveRecord(TByteOut& out) const = 0;

  // ---- Kept sizes ---------------------------------------------------------------------------

  // What a layout's measuring (render/) learnt about this element under one layout stamp: its
  // size and where it lies in what holds it. The model only keeps them here. A stamp is never
  // reused, so an entry left from an earlier painting or layout is never served again. Two
  // entries, so that two windows that size the element differently do not keep measuring it
  // afresh in turn.
  //
  // They are made on the first measuring that keeps them: an element no window has measured (a
  // document only loaded, converted or traced, a copy on the clipboard) carries one empty link,
  // which keeps a statement at 56 bytes.
  struct TLayoutEntry {
    unsigned long long Stamp = 0;
    TSize Size;
    // The block whose body holds this element, or the decision or loop whose branch block it
    // is; empty until that holder was measured under the same stamp.
    const TElement* Holder = nullptr;
    // In a body: its place (0 for the first element) and how far its top lies below the top of
    // the first element. A branch block: its slot number, offset 0.
    int Index = 0;
    int Offset = 0;
  };
  struct TLayoutEntries {
    std::array<TLayoutEntry, 2> Entry;
    unsigned char Recent = 0;  // the entry used last; the other one is replaced
  };
  mutable std::unique_ptr<TLayoutEntries> Layout;

 protected:
  explicit TElement(std::string text);
};

// Casts by kind, empty when the element is of another kind.
TBlock* AsBlock(TElement* e);
const TBlock* AsBlock(const TElement* e);
class TBedingung;
TBedingung* AsBedingung(TElement* e);
const TBedingung* AsBedingung(const TElement* e);
class TCase;
TCase* AsCase(TElement* e);
const TCase* AsCase(const TElement* e);

}  // namespace velmora
