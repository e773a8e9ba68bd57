// Texts on their way to the user: a front end's translation, else the German text; the pieces put
// into a pattern stay as they are.
#include <gtest/gtest.h>

#include <cstring>

#include "model/translation.h"

namespace velmora {
namespace {

std::string English(const char* context, const char* german) {
  if (std::strcmp(context, "run") == 0 && std::strcmp(german, "Division durch 0") == 0) {
    return "Division by zero";
  }
  return {};  // no translation
}

TEST(Translation, AnInstalledTranslatorSpeaksAndGermanFillsItsGaps) {
  EXPECT_EQ(Tr("run", "Division durch 0"), "Division durch 0");
  SetTranslator(English);
  EXPECT_EQ(Tr("run", "Division durch 0"), "Division by zero");
  EXPECT_EQ(Tr("document", "Division durch 0"), "Division durch 0");  // another context
  EXPECT_EQ(Tr("run", "Überlauf"), "Überlauf");
  SetTranslator(nullptr);
  EXPECT_EQ(Tr("run", "Division durch 0"), "Division durch 0");
}

TEST(Translation, PatternsTakeTheirPiecesInOnePass) {
  const struct {
    const char* pattern;
    std::initializer_list<std::string_view> args;
    const char* out;
  } cases[] = {
      {"%1: %2", {"Entscheidung", "x > 0"}, "Entscheidung: x > 0"},
      {"%2 vor %1", {"a", "b"}, "b vor a"},
      {"%1", {"%2"}, "%2"},                    // what a piece brings is not replaced again
      {"100 % von %1", {"n"}, "100 % von n"},  // a percent sign without a digit stays
      {"%3 fehlt", {"a"}, "%3 fehlt"},         // a number without a piece stays
      {"am Ende %", {}, "am Ende %"},
  };
  for (const auto& c : cases) EXPECT_EQ(Substituted(c.pattern, c.args), c.out) << c.pattern;
}

}  // namespace
}  // namespace velmora
