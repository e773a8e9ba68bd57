#include "export/code_types.h"
#include "model/translation.h"

namespace velmora::code {

TJoin Join(TType a, TType b) {
  if (a == TType::None || a == b) return {true, b};
  if (b == TType::None) return {true, a};
  if (IsNumeric(a) && IsNumeric(b)) return {true, TType::Number};
  if (IsTextual(a) && IsTextual(b)) return {true, TType::Str};
  return {false, a};
}

run::TKind KindOf(TType t) {
  switch (t) {
    case TType::None:
      return run::TKind::None;
    case TType::Int:
      return run::TKind::Int;
    case TType::Real:
    case TType::Number:
      return run::TKind::Real;
    case TType::Bool:
      return run::TKind::Bool;
    case TType::Char:
      return run::TKind::Char;
    case TType::Str:
      return run::TKind::Str;
  }
  return run::TKind::None;
}

const char* TypeName(TType t) {
  if (t == TType::Number) return TrNoop("run", "Zahl");
  return run::KindName(KindOf(t));
}

}  // namespace velmora::code
