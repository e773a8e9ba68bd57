#pragma once

#include <cstdint>
#include <memory>

#include "model/elements.h"

namespace velmora::bench {

// A document of about `elements` elements: a mix of statements, blocks, decisions and all four
// loops, nested up to `maxDepth`, with short program-like texts. The same seed, the same tree.
std::unique_ptr<TBlock> MixedTree(int elements, int maxDepth, uint32_t seed = 1);

}  // namespace velmora::bench
