// A libFuzzer target: the check named by VELMORA_FUZZ_CHECK (fuzz_checks.h) on any bytes. Each
// target is this file built with another check.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/editing_checks.h"
#include "fuzz/fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string problem = velmora::fuzz::VELMORA_FUZZ_CHECK(
      std::string_view(reinterpret_cast<const char*>(data), size));
  if (!problem.empty()) {
    std::fprintf(stderr, "invariant broken: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
