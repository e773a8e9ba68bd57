#include "model/element.h"

#include "model/bedingung.h"
#include "model/block.h"
#include "model/multiple_selection.h"

namespace velmora {

char TagLetter(TElementKind kind) {
  switch (kind) {
    case TElementKind::Anweisung:
      return 'A';
    case TElementKind::Block:
      return 'B';
    case TElementKind::If:
      return 'I';
    case TElementKind::While:
      return 'W';
    case TElementKind::For:
      return 'F';
    case TElementKind::DoWhile:
      return 'D';
    case TElementKind::Repeat:
      return 'R';
    case TElementKind::Case:
      return 'C';
  }
  return '?';
}

TElement::TElement(std::string text) : Text(std::move(text)) {}

bool TElement::IsTitled() const {
  const TBlock* block = AsBlock(this);
  return !block || block->Titled;
}

// The successors are taken off one at a time, so that a long sequence does not recurse.
TElement::~TElement() {
  // Each move empties rest->Next before the old element is deleted, so that element's destructor
  // finds no successors. Destroying A in A, B, C frees B, then C.
  std::unique_ptr<TElement> rest = std::move(Next);
  while (rest) rest = std::move(rest->Next);
}

std::unique_ptr<TElement> TElement::CreateCopy() const {
  std::unique_ptr<TElement> head = CopyAlone();
  TElement* tail = head.get();
  for (const TElement* e = Next.get(); e; e = e->Next.get()) {
    tail->Next = e->CopyAlone();
    tail = tail->Next.get();
  }
  return head;
}

void TElement::Insert(std::unique_ptr<TElement> x) {
  // x must take over the successors first; assigning Next while it still held them would free
  // them.
  x->Next = std::move(Next);
  Next = std::move(x);
}

TBlock* AsBlock(TElement* e) {
  return e && e->Kind() == TElementKind::Block ? static_cast<TBlock*>(e) : nullptr;
}
const TBlock* AsBlock(const TElement* e) {
  return e && e->Kind() == TElementKind::Block ? static_cast<const TBlock*>(e) : nullptr;
}
TBedingung* AsBedingung(TElement* e) {
  return e && HasBranchBlocks(e->Kind()) ? static_cast<TBedingung*>(e) : nullptr;
}
const TBedingung* AsBedingung(const TElement* e) {
  return AsBedingung(const_cast<TElement*>(e));
}
TCase* AsCase(TElement* e) {
  return e && e->Kind() == TElementKind::Case ? static_cast<TCase*>(e) : nullptr;
}
const TCase* AsCase(const TElement* e) {
  return AsCase(const_cast<TElement*>(e));
}

}  // namespace velmora
