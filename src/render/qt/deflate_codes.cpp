#include "render/qt/deflate_codes.h"

#include <algorithm>
#include <queue>
#include <utility>

namespace velmora {
namespace {

// The depth of every leaf of a Huffman tree over the used symbols.
std::vector<uint8_t> HuffmanDepths(const std::vector<uint64_t>& weights,
                                   const std::vector<size_t>& used) {
  using TNode = std::pair<uint64_t, size_t>;  // weight, node
  std::priority_queue<TNode, std::vector<TNode>, std::greater<>> queue;
  std::vector<size_t> parent(2 * used.size(), 0);
  for (size_t i = 0; i < used.size(); ++i) queue.push({weights[used[i]], i});
  size_t next = used.size();
  while (queue.size() > 1) {
    const TNode a = queue.top();
    queue.pop();
    const TNode b = queue.top();
    queue.pop();
    parent[a.second] = next;
    parent[b.second] = next;
    queue.push({a.first + b.first, next++});
  }
  // Nodes are made after their children, so walking down from the root gives each its depth.
  const size_t root = next - 1;
  std::vector<uint8_t> depth(next, 0);
  for (size_t node = root; node-- > 0;) depth[node] = static_cast<uint8_t>(depth[parent[node]] + 1);
  return std::vector<uint8_t>(depth.begin(), depth.begin() + static_cast<long>(used.size()));
}

}  // namespace

std::vector<uint8_t> HuffmanLengths(const std::vector<uint64_t>& frequencies, int maxBits) {
  std::vector<uint8_t> lengths(frequencies.size(), 0);
  std::vector<size_t> used;
  for (size_t i = 0; i < frequencies.size(); ++i) {
    if (frequencies[i] > 0) used.push_back(i);
  }
  if (used.empty()) return lengths;
  if (used.size() == 1) {
    lengths[used[0]] = 1;
    if (frequencies.size() > 1) lengths[used[0] == 0 ? 1 : 0] = 1;
    return lengths;
  }
  std::vector<uint64_t> weights = frequencies;
  for (;;) {
    const std::vector<uint8_t> depths = HuffmanDepths(weights, used);
    if (*std::max_element(depths.begin(), depths.end()) <= maxBits) {
      for (size_t i = 0; i < used.size(); ++i) lengths[used[i]] = depths[i];
      return lengths;
    }
    // Halving every weight (never to 0) brings rare and common symbols closer, and the tree
    // lower; all weights 1 make a balanced tree, which fits every alphabet of deflate.
    for (size_t i : used) weights[i] = (weights[i] + 1) / 2;
  }
}

std::vector<uint32_t> ReversedCanonicalCodes(const std::vector<uint8_t>& lengths) {
  int longest = 0;
  for (uint8_t l : lengths) longest = std::max<int>(longest, l);
  std::vector<uint32_t> count(longest + 1, 0);
  for (uint8_t l : lengths) {
    if (l > 0) ++count[l];
  }
  std::vector<uint32_t> next(longest + 1, 0);
  uint32_t code = 0;
  for (int bits = 1; bits <= longest; ++bits) {
    code = (code + count[bits - 1]) << 1;
    next[bits] = code;
  }
  std::vector<uint32_t> codes(lengths.size(), 0);
  for (size_t i = 0; i < lengths.size(); ++i) {
    const int l = lengths[i];
    if (l == 0) continue;
    const uint32_t c = next[l]++;
    uint32_t reversed = 0;
    for (int b = 0; b < l; ++b) reversed |= ((c >> b) & 1u) << (l - 1 - b);
    codes[i] = reversed;
  }
  return codes;
}

}  // namespace velmora
