#include "document/document_messages.h"

#include "document/insert_kind.h"
#include "model/translation.h"

namespace velmora::msg {

namespace {
constexpr const char* kContext = "document";
}  // namespace

std::string KindName(TElementKind kind) {
  switch (kind) {
    case TElementKind::Anweisung:
      return Tr(kContext, "Anweisung");
    case TElementKind::Block:
      return Tr(kContext, "Block");
    case TElementKind::If:
      return Tr(kContext, "Entscheidung");
    case TElementKind::While:
      return Tr(kContext, "Schleife (Test vorher)");
    case TElementKind::For:
      return Tr(kContext, "Zählschleife");
    case TElementKind::DoWhile:
      return Tr(kContext, kDoWhileName);
    case TElementKind::Repeat:
      return Tr(kContext, kRepeatName);
    case TElementKind::Case:
      return Tr(kContext, kCaseName);
  }
  return {};
}

std::string NamedItem(std::string_view kind, std::string_view text) {
  return Substituted(Tr(kContext, "%1: %2"), {kind, text});
}

std::string YesBranchName() {
  return Tr(kContext, "Ja-Zweig");
}
std::string NoBranchName() {
  return Tr(kContext, "Nein-Zweig");
}
std::string BodyName() {
  return Tr(kContext, "Rumpf");
}

}  // namespace velmora::msg
