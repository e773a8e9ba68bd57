#pragma once

#include <cstdint>
#include <vector>

namespace velmora {

// The Huffman codes of a deflate block with codes of its own.

// Code lengths for symbols of the given frequencies, none longer than maxBits: a Huffman code,
// made flatter until it fits. Unused symbols get 0. A single used symbol is paired with another
// so that the code stays complete (deflate readers accept nothing else for some alphabets).
std::vector<uint8_t> HuffmanLengths(const std::vector<uint64_t>& frequencies, int maxBits);

// The canonical codes for these lengths, each with its bits reversed so that it can be put into
// the stream lowest bit first like every other field of deflate.
std::vector<uint32_t> ReversedCanonicalCodes(const std::vector<uint8_t>& lengths);

}  // namespace velmora
