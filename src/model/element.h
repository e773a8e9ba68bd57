#pragma once

#include <array>
#include <memory>
#include <string>

#include "model/geometry.h"

namespace velmora {

class TCanvas;
class TDisplayOptions;
class TBlock;
struct TByteOut;

// The seven kinds of element; the letter of each is its tag in the structure file.
enum class TElementKind { Anweisung, Block, If, While, For, DoWhile, Repeat };

// 'A', 'B', 'I', 'W', 'F', 'D' or 'R'.
char TagLetter(TElementKind kind);

// An element of the program's control structure. Elements form one tree:
//  - a sequence is a chain of elements linked by Next;
//  - a block owns one sequence, its body, starting at First;
//  - a decision owns two branch blocks, a loop one.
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

  // ---- Pascal export (pascal/) ----------------------------------------------------------------

  // Appends the Pascal text of this element, of what it owns and of its successors, each line
  // prefixed by indent.
  void ExportPascal(std::string& dest, const std::string& indent) const;
  // Appends the Pascal text of this element alone, with what it owns.
  virtual void ExportPascalAlone(std::string& dest, const std::string& indent) const = 0;

  // ---- Rendering (render/) --------------------------------------------------------------------

  // Width and height of this element alone (with its body or branch blocks, without its
  // successors) as Draw paints it in the view that options selects. Within one painting or hit
  // test (a TPaintMemo on this canvas and options) each element is measured once; a window that
  // keeps its layout (TDisplayOptions::Layouts) keeps the sizes until something they depend on
  // changes.
  TSize GetSize(TCanvas& canvas, TDisplayOptions& options) const;
  // Measures this element alone; called by GetSize, which keeps the result for the painting.
  virtual TSize MeasureSize(TCanvas& canvas, TDisplayOptions& options) const = 0;

  // Paints this element with its top at pos and then its successors below it; the block that the
  // window shows (options.Scratch.DisplayRoot) paints no successors.
  void Draw(TCanvas& canvas, TPoint pos, int width, TDisplayOptions& options) const;
  // Paints this element alone and returns the point at which its successor is painted.
  virtual TPoint DrawAlone(TCanvas& canvas, TPoint pos, int width,
                           TDisplayOptions& options) const = 0;
  // Whether this element paints marks over its successors (DrawMarks) in this painting.
  virtual bool HasMarks(const TDisplayOptions& options) const = 0;
  // Paints the selection and drop marks that lie over the successors, after they were painted;
  // pos is where this element was painted and next where its successor was.
  virtual void DrawMarks(TCanvas& canvas, TPoint pos, TPoint next, int width,
                         TDisplayOptions& options) const = 0;

  // The innermost element whose painted area holds (px, py) when this element is painted at pos:
  // this element, one of its successors, or an element inside them; empty when the point lies
  // outside all of them. Sets options.DropInside. The search ends at options.Scratch.DisplayRoot.
  TElement* ElementAt(TCanvas& canvas, TPoint pos, TDisplayOptions& options, int px, int py);
  // Called when (px, py) lies in this element's own rectangle: the innermost element there.
  virtual TElement* ElementAtInside(TCanvas& canvas, TPoint pos, TDisplayOptions& options, int px,
                                    int py);

  // What GetSize learnt about this element under one layout stamp (render/paint_memo.h): its
  // size and where it lies in what holds it. A stamp is never reused, so an entry left from an
  // earlier painting or layout is never served again. Two entries, so that two windows that
  // size the element differently do not keep measuring it afresh in turn.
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

}  // namespace velmora
