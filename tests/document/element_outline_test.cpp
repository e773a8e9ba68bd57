// The outline a screen reader reads: every element an item, in order, nested as the tree, named
// by kind and text; minimized blocks show nothing below them.
#include <gtest/gtest.h>

#include <string>

#include "cli/element_path.h"
#include "document/element_outline.h"
#include "model/display_options.h"
#include "model/elements.h"
#include "tree_fixtures.h"

namespace velmora::testing {
namespace {

constexpr const char* kTree =
    "B gesamtes Programm\n"
    "  A x := 1\n"
    "  I x > 0\n"
    "    B Ja-Block\n"
    "      A ja\n"
    "    B Nein-Block\n"
    "  F i von 1 bis n\n"
    "    B For-Block\n"
    "      A s := s + i\n"
    "  W x < 9\n"
    "    B While-Block\n"
    "  D x < 8\n"
    "    B DoWhile-Block\n"
    "  R x > 7\n"
    "    B RepeatUntil-Block\n"
    "  B Teil\n"
    "    A \xE4nderung\n"
    "  A \n";

// The outline as lines: two blanks a level, the name of each item.
std::string Lines(const TElementOutline& outline, const TElement& e, int level = 0) {
  std::string out = std::string(2 * level, ' ') + SpokenName(e, outline.Parent(e)) + "\n";
  EXPECT_EQ(outline.Level(e), level + 1);
  const auto below = outline.Children(e);
  for (size_t i = 0; i < below.size(); ++i) {
    EXPECT_EQ(outline.Parent(*below[i]), &e);
    EXPECT_EQ(outline.Index(*below[i]), static_cast<int>(i));
    out += Lines(outline, *below[i], level + 1);
  }
  return out;
}

TEST(ElementOutline, NamesEveryElementByKindAndTextNestedAsTheTree) {
  auto root = TreeFromDump(kTree);
  TDisplayOptions options;
  const TElementOutline outline(*root, options);
  EXPECT_EQ(Lines(outline, *root),
            "Block: gesamtes Programm\n"
            "  Anweisung: x := 1\n"
            "  Entscheidung: x > 0\n"
            "    Ja-Zweig\n"
            "      Anweisung: ja\n"
            "    Nein-Zweig\n"
            "  Zählschleife: i von 1 bis n\n"
            "    Rumpf\n"
            "      Anweisung: s := s + i\n"
            "  Schleife (Test vorher): x < 9\n"
            "    Rumpf\n"
            "  Wiederholen solange (Test danach): x < 8\n"
            "    Rumpf\n"
            "  Wiederholen bis (Test danach): x > 7\n"
            "    Rumpf\n"
            "  Block: Teil\n"
            "    Anweisung: \xC3\xA4nderung\n"  // the program's bytes, spoken in UTF-8
            "  Anweisung\n");                   // an empty text: the kind alone
  EXPECT_EQ(outline.Parent(*root), nullptr);
  EXPECT_EQ(outline.Index(*root), -1);
}

TEST(ElementOutline, AMinimizedBlockHoldsNoItemsAndABlockWindowShowsOnlyItsBlock) {
  auto root = TreeFromDump(kTree);
  TDisplayOptions options;
  TElement* part = cli::ResolveElementPath(*root, "/7");
  options.ToggleMinimized(part);
  const TElementOutline minimized(*root, options);
  EXPECT_TRUE(minimized.Children(*part).empty());
  EXPECT_FALSE(minimized.Contains(cli::ResolveElementPath(*root, "/7/1")));
  EXPECT_TRUE(minimized.Contains(part));

  TDisplayOptions own;
  const TElementOutline window(*AsBlock(part), own);
  EXPECT_EQ(Lines(window, *part), "Block: Teil\n  Anweisung: \xC3\xA4nderung\n");
  // The block's successors are not the window's.
  EXPECT_FALSE(window.Contains(part->Next.get()));
  EXPECT_FALSE(window.Contains(root.get()));
}

}  // namespace
}  // namespace velmora::testing
