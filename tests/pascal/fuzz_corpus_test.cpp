// Replays the inputs the fuzzers found interesting: neither the import nor the structure file
// reader may crash on them, and what they build must be a sound tree; counting-loop texts come
// apart as the dialog takes them apart; scripts of editing commands leave a sound document.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz/editing_checks.h"
#include "fuzz/fuzz_checks.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> CorpusFiles(const char* folder) {
  std::vector<fs::path> files;
  const fs::path dir = fs::path(VELMORA_FUZZ_CORPUS) / folder;
  if (fs::is_directory(dir)) {
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(FuzzCorpus, EveryTargetKeepsItsInvariantsOnItsCorpus) {
  const struct {
    const char* folder;
    std::string (*check)(std::string_view);
  } targets[] = {
      {"import", fuzz::CheckImport},
      {"structure", fuzz::CheckStructureReader},
      {"counting_loop", fuzz::CheckCountingLoopText},
      {"editing", fuzz::CheckEditing},
  };
  for (const auto& target : targets) {
    const auto files = CorpusFiles(target.folder);
    EXPECT_FALSE(files.empty()) << target.folder;
    for (const fs::path& file : files) EXPECT_EQ(target.check(ReadFile(file)), "") << file;
  }
}

}  // namespace
}  // namespace velmora
