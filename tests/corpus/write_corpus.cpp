// Writes a corpus of structure files for comparing two builds of velmora-cli byte for byte
// (scripts/compare-cli): random documents of every kind and shape, some changed by random edits
// into shapes no command makes, and the fixed documents of the tests.
//   velmora_write_corpus DIR [COUNT]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "model/structure_file.h"
#include "pascal_examples.h"
#include "tree_fixtures.h"

namespace {

using namespace velmora;

int written = 0;

void Write(const std::filesystem::path& dir, const std::string& name, const TBlock& root) {
  // A random edit may give a text the file cannot store; such a document is left out.
  if (!SaveStructureFile(root, (dir / (name + ".str")).string())) ++written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: velmora_write_corpus DIR [COUNT]\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  const int count = argc > 2 ? std::atoi(argv[2]) : 300;
  std::filesystem::create_directories(dir);

  for (int i = 1; i <= count; ++i) {
    std::mt19937 rng(static_cast<uint32_t>(i));
    const int elements = std::uniform_int_distribution<int>(1, 150)(rng);
    const int depth = std::uniform_int_distribution<int>(1, 8)(rng);
    std::unique_ptr<TBlock> root = testing::RandomTree(static_cast<uint32_t>(i), elements, depth);
    char name[32];
    if (i % 3 == 0) {
      const int edits = std::uniform_int_distribution<int>(1, 20)(rng);
      for (int k = 0; k < edits; ++k) testing::RandomEdit(*root, rng, /*oddShapes=*/true);
      std::snprintf(name, sizeof name, "edited-%03d", i);
    } else {
      std::snprintf(name, sizeof name, "random-%03d", i);
    }
    Write(dir, name, *root);
  }
  Write(dir, "worked-example", *testing::WorkedExample());
  Write(dir, "pascal-example", *testing::TreeFromDump(testing::kExampleDump));
  Write(dir, "long-sequence", *testing::LongSequence(300));
  Write(dir, "nested-blocks", *testing::NestedBlocks(40));
  std::printf("%d documents in %s\n", written, dir.c_str());
  return 0;
}
