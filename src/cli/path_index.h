#pragma once

#include <string>
#include <unordered_map>

#include "cli/element_path.h"

namespace velmora {
class TBlock;
class TElement;
}  // namespace velmora

namespace velmora::cli {

// The paths of many elements of one document (a run's trace names every element it runs): the
// way up from each element is noted once, a path is made when first asked for and kept.
class TPathIndex {
 public:
  explicit TPathIndex(const TBlock& root);
  // The path of an element of the document; empty for any other.
  const std::string& PathOf(const TElement* element);

 private:
  struct TLink {
    const TElement* Owner;  // the block whose body holds it, or the decision or loop
    TPathStep Step;
  };
  const TBlock& root_;
  std::unordered_map<const TElement*, TLink> links_;
  std::unordered_map<const TElement*, std::string> paths_;
};

}  // namespace velmora::cli
