#include "document/insert_kind.h"

#include "model/elements.h"

namespace velmora {

TElementKind InsertedKind(TInsertKind kind) {
  switch (kind) {
    case TInsertKind::Anweisung:
      return TElementKind::Anweisung;
    case TInsertKind::If:
      return TElementKind::If;
    case TInsertKind::While:
      return TElementKind::While;
    case TInsertKind::DoWhile:
      return TElementKind::DoWhile;
    case TInsertKind::Repeat:
      return TElementKind::Repeat;
    case TInsertKind::For:
      return TElementKind::For;
    case TInsertKind::Case:
      return TElementKind::Case;
  }
  return TElementKind::Anweisung;
}

std::unique_ptr<TElement> CreateInsertedElement(TInsertKind kind) {
  switch (kind) {
    case TInsertKind::Anweisung:
      return std::make_unique<TAnweisung>("Anweisung");
    case TInsertKind::If:
      return std::make_unique<TIf>("???");
    case TInsertKind::While:
      return std::make_unique<TWhile>("???");
    case TInsertKind::DoWhile:
      return std::make_unique<TDoWhile>("???");
    case TInsertKind::Repeat:
      return std::make_unique<TRepeat>("???");
    case TInsertKind::For:
      return std::make_unique<TFor>("???");
    case TInsertKind::Case:
      return std::make_unique<TCase>("???");
  }
  return nullptr;
}

}  // namespace velmora
