#pragma once

#include <functional>
#include <string>

namespace velmora {

// Bytes produced in order. Without a spill they all collect in Bytes; with one, Bytes is handed
// to it whenever it has grown large, so that a file is written as it is produced instead of
// being built whole in memory first.
struct TByteOut {
  static constexpr size_t kSpillSize = 1 << 18;

  std::string Bytes;
  // Takes the bytes collected so far (Bytes is emptied afterwards); may throw.
  std::function<void(const std::string&)> Spill;

  void SpillIfLarge() {
    if (Spill && Bytes.size() >= kSpillSize) Flush();
  }
  void Flush() {
    if (Spill && !Bytes.empty()) Spill(Bytes);
    if (Spill) Bytes.clear();
  }
};

}  // namespace velmora
