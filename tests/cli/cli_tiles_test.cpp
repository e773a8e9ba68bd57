// velmora-cli render --tiles: a PNG taller than ROWS rows goes into numbered tiles that libpng,
// with the limits common programs keep, and its tools read, and that together hold the rows of
// the one picture.
#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "child_process.h"
#include "cli_runner.h"
#include "model/structure_file.h"
#include "render_documents.h"
#include "tree_fixtures.h"

namespace velmora::testing {
namespace {

namespace fs = std::filesystem;

// A PNG decoded by libpng with its own limits (at most 1,000,000 rows and columns, as programs
// that read pictures keep them): its width and its rows as RGB bytes; empty when libpng refuses.
struct TDecoded {
  bool Ok = false;
  uint32_t Width = 0;
  std::vector<std::string> Rows;
};

TDecoded DecodeWithLibpng(const std::string& path) {
  TDecoded decoded;
  const std::string bytes = ReadFileBytes(path);
  struct TSource {
    const std::string* Bytes;
    size_t At = 0;
  } source{&bytes};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return {};
  }
  png_set_read_fn(png, &source, [](png_structp p, png_bytep out, size_t length) {
    auto* s = static_cast<TSource*>(png_get_io_ptr(p));
    if (s->At + length > s->Bytes->size()) png_error(p, "end of data");
    std::memcpy(out, s->Bytes->data() + s->At, length);
    s->At += length;
  });
  png_read_info(png, info);
  decoded.Width = png_get_image_width(png, info);
  const uint32_t height = png_get_image_height(png, info);
  std::string row(png_get_rowbytes(png, info), '\0');
  for (uint32_t y = 0; y < height; ++y) {
    png_read_row(png, reinterpret_cast<png_bytep>(row.data()), nullptr);
    decoded.Rows.push_back(row);
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  decoded.Ok = true;
  return decoded;
}

// Whether a tool of libpng's (pngcheck, pngfix) finds the file sound.
bool ToolAccepts(const std::string& tool, const std::string& path) {
  return RunProgram({tool, path}).ExitCode == 0;
}

class CliTiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(SaveStructureFile(*TreeFromDump(RenderDocument("rich")), dir_.Path("rich.str")));
    ASSERT_EQ(RunCli({"render", dir_.Path("rich.str"), "-o", dir_.Path("whole.png")}).ExitCode, 0);
    whole_ = DecodeWithLibpng(dir_.Path("whole.png"));
    ASSERT_TRUE(whole_.Ok);
  }
  // The PNG files in the folder.
  std::vector<std::string> Pictures(const std::string& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  TTempDir dir_;
  TDecoded whole_;
};

TEST_F(CliTiles, ATallPictureGoesIntoNumberedTilesThatHoldItsRows) {
  const long long height = static_cast<long long>(whole_.Rows.size());
  ASSERT_GT(height, 20);
  // The smallest divisor of the height beyond 1 gives tiles that end exactly at the bottom.
  long long divisor = 2;
  while (height % divisor != 0) ++divisor;
  const long long rowsCases[] = {height,           height + 5, height - 1,
                                 (height + 2) / 3, 7,          height / divisor};
  for (const long long rows : rowsCases) {
    const std::string folder = dir_.Path("t" + std::to_string(rows));
    fs::create_directory(folder);
    const TCliRun run = RunCli({"render", dir_.Path("rich.str"), "-o", folder + "/bild.png",
                                "--tiles", std::to_string(rows)});
    ASSERT_EQ(run.ExitCode, 0) << rows << ": " << run.Err;
    EXPECT_EQ(run.Err, "");
    const long long tiles = (height + rows - 1) / rows;
    std::vector<std::string> expected;
    if (tiles == 1) expected.push_back("bild.png");
    for (long long k = 1; tiles > 1 && k <= tiles; ++k) {
      expected.push_back("bild-" + std::to_string(k) + ".png");
    }
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(Pictures(folder), expected) << rows;
    // From the top, tile after tile, the rows of the one picture.
    std::vector<std::string> rowsRead;
    for (long long k = 1; k <= tiles; ++k) {
      const std::string tile =
          folder + (tiles == 1 ? "/bild.png" : "/bild-" + std::to_string(k) + ".png");
      const TDecoded decoded = DecodeWithLibpng(tile);
      ASSERT_TRUE(decoded.Ok) << tile;
      EXPECT_EQ(decoded.Width, whole_.Width) << tile;
      EXPECT_EQ(static_cast<long long>(decoded.Rows.size()),
                k < tiles ? rows : height - (tiles - 1) * rows)
          << tile;
      rowsRead.insert(rowsRead.end(), decoded.Rows.begin(), decoded.Rows.end());
      if (k == 1 || k == tiles) {
        EXPECT_TRUE(ToolAccepts("pngcheck", tile)) << tile;
        EXPECT_TRUE(ToolAccepts("pngfix", tile)) << tile;
      }
    }
    // Antialiased edges cut at other rows may come out a shade or two apart (of 255); a row
    // out of place differs by whole lines.
    ASSERT_EQ(rowsRead.size(), whole_.Rows.size()) << rows;
    int most = 0;
    for (size_t y = 0; y < rowsRead.size(); ++y) {
      ASSERT_EQ(rowsRead[y].size(), whole_.Rows[y].size());
      for (size_t x = 0; x < rowsRead[y].size(); ++x) {
        most = std::max(most, std::abs(static_cast<unsigned char>(rowsRead[y][x]) -
                                       static_cast<unsigned char>(whole_.Rows[y][x])));
      }
    }
    EXPECT_LE(most, 2) << rows;
  }
}

TEST_F(CliTiles, TilesAreForAPngOfAtLeastOneRow) {
  const std::string file = dir_.Path("rich.str");
  const std::vector<std::vector<std::string>> wrong = {
      {"render", file, "-o", dir_.Path("x.png"), "--tiles", "0"},
      {"render", file, "-o", dir_.Path("x.png"), "--tiles", "-3"},
      {"render", file, "-o", dir_.Path("x.png"), "--tiles", "viele"},
      {"render", file, "-o", dir_.Path("x.png"), "--tiles", "2147483648"},
      {"render", file, "-o", dir_.Path("x.png"), "--tiles"},
      {"render", file, "-o", dir_.Path("x.svg"), "--tiles", "100"},
      {"render", file, "-o", dir_.Path("x.pdf"), "--tiles", "100"},
      {"trace", file, "--tiles", "100"},
  };
  for (const std::vector<std::string>& args : wrong) {
    const TCliRun run = RunCli(args);
    EXPECT_EQ(run.ExitCode, 2) << args.back();
    EXPECT_TRUE(run.Err.starts_with("velmora-cli: ")) << args.back() << ": " << run.Err;
  }
  EXPECT_EQ(RunCli({"render", file, "-o", dir_.Path("x.png"), "--tiles", "2147483647"}).ExitCode,
            0);
  EXPECT_TRUE(fs::exists(dir_.Path("x.png")));
}

// A medium that fills up on the third tile: none of the tiles takes the place of what was
// there, and nothing is left beside it.
TEST_F(CliTiles, TilesReplaceWhatWasThereOnlyWhenAllOfThemAreWritten) {
  ASSERT_FALSE(SaveStructureFile(*LongSequence(3000), dir_.Path("long.str")));
  const std::vector<std::string> args = {"render", dir_.Path("long.str"), "-o", "", "--tiles",
                                         "1000"};
  // Room for the first two tiles and a little more.
  std::vector<std::string> room = args;
  room[3] = dir_.Path("bild.png");
  ASSERT_EQ(RunCli(room).ExitCode, 0);
  ASSERT_TRUE(fs::exists(dir_.Path("bild-3.png")));
  const long kilobytes = static_cast<long>((fs::file_size(dir_.Path("bild-1.png")) +
                                            fs::file_size(dir_.Path("bild-2.png"))) /
                                           1024) +
                         16;
  ASSERT_LT(kilobytes * 1024, static_cast<long>(fs::file_size(dir_.Path("bild-1.png")) +
                                                fs::file_size(dir_.Path("bild-2.png")) +
                                                fs::file_size(dir_.Path("bild-3.png"))));
  const std::string medium = dir_.Path("stick");
  fs::create_directory(medium);
  const std::optional<std::string> result = RunInChild([&]() -> std::string {
    if (!MountScratchFileSystem(medium, kilobytes, false)) return "skip";
    std::ofstream(medium + "/bild-1.png") << "old";
    std::vector<std::string> full = args;
    full[3] = medium + "/bild.png";
    const TCliRun run = RunCli(full);
    std::string left;
    for (const auto& entry : fs::directory_iterator(medium)) {
      left +=
          entry.path().filename().string() + "=" + ReadFileBytes(entry.path()).substr(0, 3) + " ";
    }
    return std::to_string(run.ExitCode) + " " + run.Err + left;
  });
  ASSERT_TRUE(result);
  if (*result == "skip") GTEST_SKIP() << "the system allows no file system of one process";
  EXPECT_EQ(*result,
            "1 Stream-Schreibfehler: kein Platz mehr auf dem Datenträger\nbild-1.png=old ");
}

}  // namespace
}  // namespace velmora::testing
