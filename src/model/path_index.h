#pragma once

#include <string>
#include <unordered_map>

namespace velmora {

class TBlock;
class TElement;

// The paths of many elements of one document, as velmora-cli names them ("/", "/2/b1/1"): the way
// up from each element is noted once, a path is made when first asked for and kept. A run's trace
// and the desk-check table name every element they run.
class TPathIndex {
 public:
  explicit TPathIndex(const TBlock& root);
  // The path of an element of the document; empty for any other.
  const std::string& PathOf(const TElement* element);

 private:
  struct TLink {
    const TElement* Owner;  // the block whose body holds it, or the decision or loop
    bool IsBranch;          // branch block Number of Owner, else the Number-th element of its body
    int Number;
  };
  const TBlock& root_;
  std::unordered_map<const TElement*, TLink> links_;
  std::unordered_map<const TElement*, std::string> paths_;
};

}  // namespace velmora
