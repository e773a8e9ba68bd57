// The undo history keeps most states as deltas between neighbouring tree images. A delta must
// turn its image into the other exactly, back and forth, whatever the bytes; and for what an
// edit does to an image (a few length fields, one stretch inserted, removed or changed) it must
// hold about that much, not the image.
#include "document/history/image_delta.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "document/history/tree_image.h"
#include "document/history/undo_history.h"
#include "model/elements.h"

namespace velmora {
namespace {

struct TDeltaCase {
  const char* name;
  std::string from;
  std::string to;
  friend void PrintTo(const TDeltaCase& c, std::ostream* os) { *os << c.name; }
};

std::string Filler(size_t n, char seed) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += static_cast<char>('a' + (seed + i * 7 + i / 13) % 26);
  return s;
}

const std::string kBody = Filler(3000, 1);

class ImageDelta : public ::testing::TestWithParam<TDeltaCase> {};

TEST_P(ImageDelta, TurnsEachImageIntoTheOtherAndBack) {
  const TDeltaCase& c = GetParam();
  TImageDelta delta = TImageDelta::Between(c.from, c.to);
  std::string applied = c.from;
  delta.ApplyTo(applied);
  EXPECT_EQ(applied, c.to);
  std::string image = c.from;
  delta.Swap(image);
  EXPECT_EQ(image, c.to);
  delta.Swap(image);
  EXPECT_EQ(image, c.from);
  delta.Swap(image);
  EXPECT_EQ(image, c.to);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageDelta,
    ::testing::Values(
        TDeltaCase{"equal", kBody, kBody}, TDeltaCase{"both empty", "", ""},
        TDeltaCase{"from empty", "", kBody}, TDeltaCase{"to empty", kBody, ""},
        TDeltaCase{"inserted in the middle", kBody,
                   kBody.substr(0, 1500) + "xyz" + kBody.substr(1500)},
        TDeltaCase{"removed in the middle", kBody, kBody.substr(0, 1500) + kBody.substr(1600)},
        TDeltaCase{"changed in place", kBody, kBody.substr(0, 100) + "!!!" + kBody.substr(103)},
        TDeltaCase{"inserted at the start", kBody, "head" + kBody},
        TDeltaCase{"appended", kBody, kBody + "tail"},
        TDeltaCase{"cut at the end", kBody, kBody.substr(0, 2990)},
        TDeltaCase{"length fields and an insertion",
                   "\x10" + kBody.substr(0, 700) + "\x20" + kBody.substr(700),
                   "\x11" + kBody.substr(0, 700) + "\x21" + kBody.substr(700, 900) + "new" +
                       kBody.substr(1600)},
        TDeltaCase{"differences close together and far apart", kBody,
                   [] {
                     std::string s = kBody;
                     for (size_t at : {5, 9, 30, 31, 900, 2999}) s[at] = '#';
                     return s;
                   }()},
        TDeltaCase{"nothing in common", Filler(500, 3), std::string(80, '\0')},
        TDeltaCase{"repeated bytes shifted", std::string(200, 'a'), std::string(201, 'a')}));

TEST(ImageDelta, HoldsWhatTheEditChangedNotTheImage) {
  const std::string from = "\x10" + kBody.substr(0, 700) + "\x20" + kBody.substr(700);
  const std::string to =
      "\x11" + kBody.substr(0, 700) + "\x21" + kBody.substr(700, 900) + "new" + kBody.substr(1600);
  EXPECT_LT(TImageDelta::Between(from, to).HeldBytes(), 200u);
}

TEST(ImageDelta, RandomEditsOfRandomBytesRoundTrip) {
  std::mt19937 rng(7);
  auto pick = [&](size_t lo, size_t hi) {
    return std::uniform_int_distribution<size_t>(lo, hi)(rng);
  };
  for (int round = 0; round < 300; ++round) {
    std::string from;
    const size_t n = pick(0, 400);
    for (size_t i = 0; i < n; ++i) from += static_cast<char>(pick(0, 3));  // few values: matches
    std::string to = from;
    for (size_t edits = pick(0, 4); edits > 0; --edits) {
      const size_t at = pick(0, to.size());
      switch (pick(0, 2)) {
        case 0:
          to.insert(at, std::string(pick(1, 20), static_cast<char>(pick(0, 3))));
          break;
        case 1:
          to.erase(at, pick(0, 20));
          break;
        default:
          if (at < to.size()) to[at] = static_cast<char>(pick(0, 255));
      }
    }
    SCOPED_TRACE(round);
    TImageDelta delta = TImageDelta::Between(from, to);
    std::string image = from;
    delta.Swap(image);
    ASSERT_EQ(image, to);
    delta.Swap(image);
    ASSERT_EQ(image, from);
  }
}

// Ten edits of one text in a long program: the two newest states are kept whole, the eight
// others as deltas.
TEST(UndoHistory, TenStatesOfALargeDocumentCostAboutTwoImages) {
  auto root = std::make_unique<TBlock>("Programm");
  TBlock* loop = nullptr;
  for (int i = 0; i < 2000; ++i) {
    if (i % 100 == 0) {
      auto block = std::make_unique<TBlock>("Teil " + std::to_string(i));
      loop = block.get();
      root->Append(std::move(block));
    }
    loop->Append(std::make_unique<TAnweisung>("y := " + std::to_string(i)));
  }
  TUndoHistory history;
  size_t image = 0;
  for (int i = 0; i < TUndoHistory::kSlots; ++i) {
    history.Save(*root);
    image = std::max(image, TreeImageOf(*root).size());
    root->First->Text = "x := " + std::to_string(i);
  }
  size_t held = 0;
  for (int i = 1; i <= TUndoHistory::kSlots; ++i) {
    const TUndoStep* step = history.Slot(i);
    held += step->Tree.size() + (step->Delta ? step->Delta->HeldBytes() : 0);
  }
  EXPECT_LT(held, 2 * image + image / 4);
}

}  // namespace
}  // namespace velmora
