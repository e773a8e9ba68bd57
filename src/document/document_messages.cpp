#include "document/document_messages.h"

#include "document/insert_kind.h"
#include "model/translation.h"

namespace velmora::msg {

namespace {}  // namespace

std::string KindName(TElementKind kind) {
  switch (kind) {
    case TElementKind::Anweisung:
      return Tr("document", "Anweisung");
    case TElementKind::Block:
      return Tr("document", "Block");
    case TElementKind::If:
      return Tr("document", "Entscheidung");
    case TElementKind::While:
      return Tr("document", "Schleife (Test vorher)");
    case TElementKind::For:
      return Tr("document", "Zählschleife");
    case TElementKind::DoWhile:
      return Tr("document", kDoWhileName);
    case TElementKind::Repeat:
      return Tr("document", kRepeatName);
    case TElementKind::Case:
      return Tr("document", kCaseName);
  }
  return {};
}

std::string NamedItem(std::string_view kind, std::string_view text) {
  return Substituted(Tr("document", "%1: %2"), {kind, text});
}

std::string YesBranchName() {
  return Tr("document", "Ja-Zweig");
}
std::string NoBranchName() {
  return Tr("document", "Nein-Zweig");
}
std::string BodyName() {
  return Tr("document", "Rumpf");
}

}  // namespace velmora::msg
