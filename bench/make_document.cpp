// Writes a benchmark document as a structure file, for timing velmora-cli on it:
//   velmora_bench_document OUT.str ELEMENTS MAXDEPTH [SEED]
// MAXDEPTH 0 gives a program of ELEMENTS statements in a row.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/structure_file.h"
#include "tree_fixtures.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: velmora_bench_document OUT.str ELEMENTS MAXDEPTH [SEED]\n");
    return 2;
  }
  const int elements = std::atoi(argv[2]);
  const int depth = std::atoi(argv[3]);
  const uint32_t seed = argc > 4 ? static_cast<uint32_t>(std::atoi(argv[4])) : 1;
  auto root = velmora::testing::MixedTree(elements, depth, seed);
  if (velmora::TFileError error = velmora::SaveStructureFile(*root, argv[1])) {
    std::fprintf(stderr, "%s\n", error.Message.c_str());
    return 1;
  }
  return 0;
}
