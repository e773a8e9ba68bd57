#pragma once

namespace velmora {

class TAnweisung;
class TBlock;
class TDoWhile;
class TElement;
class TFor;
class TIf;
class TRepeat;
class TWhile;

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

 protected:
  ~TElementVisitor() = default;
};

// Hands e alone to the visitor's Visit for its kind (neither its successors nor what it owns:
// the visitor goes on where it wants to).
void VisitElement(const TElement& e, TElementVisitor& visitor);

// VisitElement for the element first and each of its successors in turn, with a loop.
void VisitSequence(const TElement* first, TElementVisitor& visitor);

}  // namespace velmora
