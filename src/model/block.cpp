#include "model/block.h"

namespace velmora {

// The body is taken off one element at a time, so that a long body does not recurse.
TBlock::~TBlock() { ReleaseOwned(); }

void TBlock::ReleaseOwned() {
  std::unique_ptr<TElement> rest = std::move(First);
  while (rest) rest = std::move(rest->Next);
}

std::unique_ptr<TElement> TBlock::CopyAlone() const {
  auto copy = std::make_unique<TBlock>(Text);
  copy->Titled = Titled;
  copy->Framed = Framed;
  copy->BeginEnd = BeginEnd;
  if (First) copy->First = First->CreateCopy();
  return copy;
}

void TBlock::Insert(std::unique_ptr<TElement> x) {
  x->Next = std::move(First);
  First = std::move(x);
}

TElement* TBlock::Last() const {
  TElement* e = First.get();
  if (!e) return nullptr;
  while (e->Next) e = e->Next.get();
  return e;
}

void TBlock::Append(std::unique_ptr<TElement> x) {
  if (TElement* last = Last()) {
    last->Next = std::move(x);
  } else {
    First = std::move(x);
  }
}

void MakeDocumentRoot(TBlock& tree) {
  tree.Titled = false;
  tree.BeginEnd = false;
}

}  // namespace velmora
