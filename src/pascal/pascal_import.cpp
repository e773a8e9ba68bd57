#include "pascal/pascal_import.h"

#include "model/limits.h"
#include "model/tree_walk.h"
#include "pascal/pascal_normalise.h"
#include "pascal/pascal_parser.h"
#include "pascal/program_body.h"

namespace velmora {

TImportResult ImportPascal(std::string_view text, TMemoryBudget budget) {
  try {
    // A whole program is read as its main body.
    const std::string_view body = ProgramBody(text).value_or(text);
    budget.Spend(body.size());  // the normalised copy the reader works on
    TPascalParser parser(NormalisePascalText(body), budget);
    std::unique_ptr<TBlock> root = parser.ParseDocument();
    // The reader stops early where a containing block is already too deep; an element one level
    // below the limit is only known once it is read.
    if (NestingBelow(*root) > kMaxNesting) return {nullptr, NestingTooDeepText()};
    return {std::move(root), {}};
  } catch (const TNestingTooDeep&) {
    return {nullptr, NestingTooDeepText()};
  } catch (const std::bad_alloc&) {
    // What was built so far has been freed on the way out.
    return {nullptr, OutOfMemoryText()};
  }
}

TImportResult ImportPascal(std::string_view text) {
  return ImportPascal(text, TMemoryBudget::ForReading());
}

}  // namespace velmora
