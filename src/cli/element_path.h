#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velmora {
class TElement;
class TBlock;
}  // namespace velmora

namespace velmora::cli {

// One step of a path: the K-th element of a body (K >= 1), or branch block 1 or 2.
struct TPathStep {
  bool IsBranch = false;
  int Number = 0;
};

// Parses "/", "/2", "/2/b1/1", ...; nothing when the text is not a path.
std::optional<std::vector<TPathStep>> ParseElementPath(const std::string& text);

// The element a path names, starting at the root block; empty when it names none.
TElement* ResolveElementPath(TBlock& root, const std::string& text);

// The path of an element (the inverse of ResolveElementPath); empty when it is not in the tree.
std::string PathOfElement(TBlock& root, const TElement* element);

}  // namespace velmora::cli
