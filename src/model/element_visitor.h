#pragma once

#include "model/elements.h"

namespace velmora {

// What is done with an element of each kind, by whoever walks the tree for its own ends (an
// export, a check): the element classes know nothing of them. A new kind adds a Visit here, and
// every visitor that does not handle it yet fails to compile.
class TElementVisitor {
 public:
  virtual void Visit(const TAnweisung& statement) = 0;
  virtual void Visit(const TBlock& block) = 0;
  virtual void Visit(const TIf& decision) = 0;
  virtual void Visit(const TWhile& loop) = 0;
  virtual void Visit(const TFor& loop) = 0;
  virtual void Visit(const TDoWhile& loop) = 0;
  virtual void Visit(const TRepeat& loop) = 0;
  virtual void Visit(const TCase& selection) = 0;

 protected:
  ~TElementVisitor() = default;
};

// Hands e alone to the visitor's Visit for its kind (neither its successors nor what it owns:
// the visitor goes on where it wants to). A template, so that the Visit of a final visitor is
// called directly: a long export then costs one call per element for its kind, as a virtual
// operation of the element would.
template <class Visitor>
void VisitElement(const TElement& e, Visitor& visitor) {
  switch (e.Kind()) {
    case TElementKind::Anweisung:
      return visitor.Visit(static_cast<const TAnweisung&>(e));
    case TElementKind::Block:
      return visitor.Visit(static_cast<const TBlock&>(e));
    case TElementKind::If:
      return visitor.Visit(static_cast<const TIf&>(e));
    case TElementKind::While:
      return visitor.Visit(static_cast<const TWhile&>(e));
    case TElementKind::For:
      return visitor.Visit(static_cast<const TFor&>(e));
    case TElementKind::DoWhile:
      return visitor.Visit(static_cast<const TDoWhile&>(e));
    case TElementKind::Repeat:
      return visitor.Visit(static_cast<const TRepeat&>(e));
    case TElementKind::Case:
      return visitor.Visit(static_cast<const TCase&>(e));
  }
}

// VisitElement for the element first and each of its successors in turn, with a loop.
template <class Visitor>
void VisitSequence(const TElement* first, Visitor& visitor) {
  for (const TElement* e = first; e; e = e->Next.get()) VisitElement(*e, visitor);
}

}  // namespace velmora
