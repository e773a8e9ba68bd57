// Taking a counting loop's text apart and joining it again.
#include <gtest/gtest.h>

#include "model/counting_loop_text.h"

namespace velmora {
namespace {

TEST(SplitCountingLoopText, SplitsByPosition) {
  struct TCase {
    const char* text;
    TCountingLoopParts parts;
  };
  const TCase cases[] = {
      {"i von 1 bis 10", {"i", "1", "10"}},
      {"???", {"?", "?", "?"}},
      {"i von 1 bis n - 1", {"i", "1", "n - 1"}},
      // A start value with a blank is cut there; the five characters from the blank are skipped.
      {"i von a b bis c", {"i", "a", "s c"}},
      {"zaehler", {"zaehler", "", ""}},
      {" von  bis ", {"", "", ""}},
      {"", {"", "", ""}},
      {"i xyz", {"i", "", ""}},
  };
  for (const TCase& c : cases) EXPECT_EQ(SplitCountingLoopText(c.text), c.parts) << c.text;
}

TEST(JoinCountingLoopText, JoinsThePartsAsTheyStand) {
  EXPECT_EQ(JoinCountingLoopText({"i", "1", "10"}), "i von 1 bis 10");
  EXPECT_EQ(JoinCountingLoopText({"", "", ""}), " von  bis ");
  EXPECT_EQ(JoinCountingLoopText({"zaehler", "", ""}), "zaehler von  bis ");
}

}  // namespace
}  // namespace velmora
