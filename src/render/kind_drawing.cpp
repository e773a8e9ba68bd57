#include "render/kind_drawing.h"

namespace velmora {
namespace {

// The kinds' rows; a kind is drawn by one of them.
constexpr std::array<const TKindDrawing*, 6> kRows = {
    &kStatementDrawing, &kBlockDrawing,        &kDecisionDrawing,
    &kLoopDrawing,      &kPostTestLoopDrawing, &kMultipleSelectionDrawing};

// The place in kRows of the row that draws the kind; -1 for a number that is no kind.
constexpr int RowOf(TElementKind kind) {
  switch (kind) {
    case TElementKind::Anweisung:
      return 0;
    case TElementKind::Block:
      return 1;
    case TElementKind::If:
      return 2;
    case TElementKind::While:
      return 3;
    case TElementKind::For:
      return 3;
    case TElementKind::DoWhile:
      return 4;
    case TElementKind::Repeat:
      return 4;
    case TElementKind::Case:
      return 5;
  }
  return -1;
}

// Every kind counted has its row.
static_assert([] {
  for (int k = 0; k < kElementKindCount; ++k) {
    if (RowOf(static_cast<TElementKind>(k)) < 0) return false;
  }
  return true;
}());

constexpr std::array<const TKindDrawing*, kElementKindCount> Rows() {
  std::array<const TKindDrawing*, kElementKindCount> rows{};
  for (int k = 0; k < kElementKindCount; ++k) rows[k] = kRows[RowOf(static_cast<TElementKind>(k))];
  return rows;
}

}  // namespace

constinit const std::array<const TKindDrawing*, kElementKindCount> kKindDrawings = Rows();

}  // namespace velmora
