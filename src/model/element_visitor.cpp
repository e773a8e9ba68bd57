#include "model/element_visitor.h"

#include "model/elements.h"

namespace velmora {

void VisitElement(const TElement& e, TElementVisitor& visitor) {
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
  }
}

void VisitSequence(const TElement* first, TElementVisitor& visitor) {
  for (const TElement* e = first; e; e = e->Next.get()) VisitElement(*e, visitor);
}

}  // namespace velmora
