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

TEST(FuzzCorpus, ImportKeepsItsInvariantsOnEveryInput) {
  const auto files = CorpusFiles("import");
  EXPECT_FALSE(files.empty());
  for (const fs::path& file : files) {
    EXPECT_EQ(fuzz::CheckImport(ReadFile(file)), "") << file;
  }
}

TEST(FuzzCorpus, StructureReaderKeepsItsInvariantsOnEveryInput) {
  const auto files = CorpusFiles("structure");
  EXPECT_FALSE(files.empty());
  for (const fs::path& file : files) {
    EXPECT_EQ(fuzz::CheckStructureReader(ReadFile(file)), "") << file;
  }
}

TEST(FuzzCorpus, CountingLoopTextKeepsItsInvariantsOnEveryInput) {
  const auto files = CorpusFiles("counting_loop");
  EXPECT_FALSE(files.empty());
  for (const fs::path& file : files) {
    EXPECT_EQ(fuzz::CheckCountingLoopText(ReadFile(file)), "") << file;
  }
}

TEST(FuzzCorpus, EditingKeepsTheDocumentSoundOnEveryScript) {
  const auto files = CorpusFiles("editing");
  EXPECT_FALSE(files.empty());
  for (const fs::path& file : files) {
    EXPECT_EQ(fuzz::CheckEditing(ReadFile(file)), "") << file;
  }
}

}  // namespace
}  // namespace velmora
