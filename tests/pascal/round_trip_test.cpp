// Export then import: generated documents come back as the reading of the export predicts (the
// conditions in one more pair of parentheses, do-while loops as repeat-until loops, titled blocks
// dissolved into their statements with the comment lines joined to the statements after them).
#include <gtest/gtest.h>

#include <random>

#include "export/pascal_export.h"
#include "pascal/pascal_import.h"
#include "tree_fixtures.h"

namespace velmora {
namespace {

// Makes documents whose texts read back unchanged: single blanks, no keyword heading a
// statement, no ELSE, no " then" or " do" in conditions, ";" only inside quotes or at the end.
// Titled blocks hold statements and stand where their comment lines join a statement: before a
// statement in the same body, or last in the document.
class TSafeTreeMaker {
 public:
  // The seed alone drives all choices, so the number printed by a failing test is enough to build
  // the document again.
  explicit TSafeTreeMaker(uint32_t seed) : rng_(seed) {}

  std::unique_ptr<TBlock> Document() {
    auto root = std::make_unique<TBlock>("gesamtes Programm");
    MakeDocumentRoot(*root);
    root->First = Body(1, /*top=*/true);
    return root;
  }

 private:
  // Both bounds are included, which is why OneOf passes N - 1.
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  template <size_t N>
  const char* OneOf(const char* const (&list)[N]) {
    return list[Pick(0, N - 1)];
  }

  // Joins count words with single blanks. The first comes from its own list, which holds no
  // keyword and nothing with "then" or "do", so only the later words need the filter for
  // conditions.
  std::string Words(int count, bool condition) {
    static const char* const kFirst[] = {"x",
                                         "summe",
                                         "writeln(a)",
                                         "a[i]",
                                         ("Gr\xF6\xDF"
                                          "e"),
                                         "p^.next",
                                         "_t1",
                                         "n2",
                                         "'s  t'",
                                         "\"q;r\"",
                                         "{c}"};
    static const char* const kMore[] = {":=",       "+",   "-",
                                        "*",        "1",   "10",
                                        "x",        "(y)", ">",
                                        "<=",       "and", "'a  then  do; else'",
                                        "\"x\ty\"", "0.5", "\xE4\xF6\xFC",
                                        "//",       "$",   "dotted",
                                        "thence"};
    std::string s = OneOf(kFirst);
    for (int i = 1; i < count; ++i) {
      const char* word = OneOf(kMore);
      // A condition is cut at the first " then" or " do", quoted or not.
      if (condition && (std::string(word).find("then") != std::string::npos ||
                        std::string(word).find("do") != std::string::npos)) {
        // Also hits words that merely begin that way, such as "dotted" and "thence", since the
        // search does not check where a word ends. Statements keep them, which tests that they are
        // not taken for keywords there.
        word = "y";
      }
      s += ' ';
      s += word;
    }
    return s;
  }

  // One text in ten is empty, one is a lone semicolon and one ends in a semicolon; the rest carry
  // none at the end. TPredictor::Statement covers the same forms by removing one final semicolon.
  std::string StatementText() {
    switch (Pick(0, 9)) {
      case 0:
        return "";
      case 1:
        return ";";
      case 2:
        return Words(Pick(1, 5), false) + ";";
      default:
        return Words(Pick(1, 6), false);
    }
  }

  // One condition in ten is empty and is expected back as "()".
  std::string Condition() { return Pick(0, 9) == 0 ? "" : Words(Pick(1, 4), true); }

  std::string CountingText() {
    static const char* const kVariable[] = {"i", "j", "k1"};
    static const char* const kStart[] = {"1", "0", "n", "a+1"};
    static const char* const kEnd[] = {"10", "n - 1", "length(s)", "x * 2 + y"};
    // One loop in five carries this text, which the predictor expects back as "? von ? bis ?".
    if (Pick(0, 4) == 0) return "???";
    return std::string(OneOf(kVariable)) + " von " + OneOf(kStart) + " bis " + OneOf(kEnd);
  }

  // The body lies one level below the block, so together with the caller's depth + 1 each nested
  // structure adds two to the depth.
  std::unique_ptr<TBlock> Branch(const char* name, int depth, bool beginEnd = true) {
    auto b = std::make_unique<TBlock>(name);
    b->Titled = false;
    b->BeginEnd = beginEnd;
    b->First = Body(depth + 1, false);
    return b;
  }

  std::unique_ptr<TElement> Statement(bool nonEmpty) {
    std::string text = StatementText();
    // Both texts would be empty after the final semicolon is removed. The predictor appends the
    // later statements of a titled block without testing for that, so they must have some text.
    if (nonEmpty && (text.empty() || text == ";")) text = "x := 1";
    return std::make_unique<TAnweisung>(text);
  }

  std::unique_ptr<TBlock> TitledBlock() {
    auto b = std::make_unique<TBlock>(Words(Pick(1, 2), false));
    const int n = Pick(0, 3);
    for (int i = 0; i < n; ++i) b->Append(Statement(true));
    return b;
  }

  std::unique_ptr<TElement> Body(int depth, bool top) {
    std::unique_ptr<TElement> head;
    TElement* tail = nullptr;
    auto append = [&](std::unique_ptr<TElement> e) {
      TElement* raw = e.get();
      (tail ? tail->Next : head) = std::move(e);
      tail = raw;
    };
    const int length = depth > 6 ? 0 : Pick(0, top ? 8 : 3);
    for (int k = 0; k < length; ++k) {
      switch (depth > 5 ? 0 : Pick(0, 9)) {
        case 1: {
          auto yes = Branch("Ja-Block", depth + 1);
          auto no = Branch("Nein-Block", depth + 1);
          append(std::make_unique<TIf>(Condition(), std::move(yes), std::move(no)));
          break;
        }
        case 2:
          append(std::make_unique<TWhile>(Condition(), Branch("While-Block", depth + 1)));
          break;
        case 3:
          append(std::make_unique<TFor>(CountingText(), Branch("For-Block", depth + 1)));
          break;
        case 4:
          append(std::make_unique<TDoWhile>(Condition(), Branch("DoWhile-Block", depth + 1)));
          break;
        case 5:
          append(std::make_unique<TRepeat>(Condition(),
                                           Branch("RepeatUntil-Block", depth + 1, false)));
          break;
        case 6:
          append(TitledBlock());
          if (top && k == length - 1) break;
          append(Statement(true));
          break;
        case 7:
          append(Selection(depth));
          break;
        default:
          append(Statement(false));
          break;
      }
    }
    return head;
  }

  // Two to four cases, the last one "sonst" or not; labels of constants, ranges and lists.
  std::unique_ptr<TElement> Selection(int depth) {
    static const char* const kLabels[] = {"1", "2, 3", "'a'..'z'", "-1", "true", "'x:y'", "n", ""};
    const int count = Pick(2, 4);
    const bool otherwise = Pick(0, 1) == 1;
    std::vector<std::unique_ptr<TBlock>> cases;
    for (int k = 0; k < count; ++k) {
      const bool last = otherwise && k == count - 1;
      cases.push_back(Branch(last ? kOtherwiseLabel : OneOf(kLabels), depth + 1));
    }
    return std::make_unique<TCase>(Words(Pick(1, 3), true), std::move(cases), otherwise);
  }

  std::mt19937 rng_;
};

// What the import reads from the export of a document made by TSafeTreeMaker.
class TPredictor {
 public:
  // Both sides of the comparison pass their root through MakeDocumentRoot, so a difference can
  // only lie in the elements below it.
  std::unique_ptr<TBlock> Document(const TBlock& root) {
    auto out = std::make_unique<TBlock>("");
    MakeDocumentRoot(*out);
    out->First = Sequence(root.First.get(), /*top=*/true);
    return out;
  }

 private:
  // Removes one semicolon at most: "x;" gives "x" and ";" gives an empty text.
  static std::string Statement(std::string text) {
    if (!text.empty() && text.back() == ';') text.pop_back();
    return text;
  }

  void Branch(const TBlock* from, TBlock& to) {
    if (from) to.First = Sequence(from->First.get(), false);
  }

  std::unique_ptr<TElement> Sequence(const TElement* first, bool top) {
    std::unique_ptr<TElement> head;
    TElement* tail = nullptr;
    auto append = [&](std::unique_ptr<TElement> e) {
      TElement* raw = e.get();
      (tail ? tail->Next : head) = std::move(e);
      tail = raw;
    };
    std::string pending;  // a closing comment line waiting for the next statement
    for (const TElement* e = first; e; e = e->Next.get()) {
      const std::string& t = e->Text;
      switch (e->Kind()) {
        case TElementKind::Anweisung: {
          std::string text = pending + Statement(t);
          pending.clear();
          if (!text.empty()) append(std::make_unique<TAnweisung>(text));
          break;
        }
        case TElementKind::Block: {
          std::string opening = "// " + t + " ";
          const TElement* s = AsBlock(e)->First.get();
          if (!s) {
            pending = opening + "// Ende " + t + " ";
            break;
          }
          append(std::make_unique<TAnweisung>(opening + Statement(s->Text)));
          for (s = s->Next.get(); s; s = s->Next.get()) {
            append(std::make_unique<TAnweisung>(Statement(s->Text)));
          }
          pending = "// Ende " + t + " ";
          break;
        }
        case TElementKind::If: {
          auto d = std::make_unique<TIf>("(" + t + ")");
          Branch(AsBedingung(e)->Branch(1), *d->Branch(1));
          Branch(AsBedingung(e)->Branch(2), *d->Branch(2));
          append(std::move(d));
          break;
        }
        case TElementKind::While: {
          auto w = std::make_unique<TWhile>("(" + t + ")");
          Branch(AsBedingung(e)->Branch(1), *w->Body());
          append(std::move(w));
          break;
        }
        case TElementKind::For: {
          auto f = std::make_unique<TFor>(t == "???" ? "? von ? bis ?" : t);
          Branch(AsBedingung(e)->Branch(1), *f->Body());
          append(std::move(f));
          break;
        }
        case TElementKind::DoWhile:
        case TElementKind::Repeat: {
          auto r = std::make_unique<TRepeat>("(" + t + ")");
          Branch(AsBedingung(e)->Branch(1), *r->Body());
          append(std::move(r));
          break;
        }
        case TElementKind::Case: {
          // The selector and the labels as they stand; every case comes back.
          const auto& from = static_cast<const TCase&>(*e);
          std::vector<std::unique_ptr<TBlock>> cases;
          for (int k = 1; k <= from.CaseCount(); ++k) {
            cases.push_back(NewCaseBlock(from.Branch(k)->Text));
            Branch(from.Branch(k), *cases.back());
          }
          append(std::make_unique<TCase>(t, std::move(cases), from.HasOtherwise));
          break;
        }
      }
    }
    if (!pending.empty() && top) append(std::make_unique<TAnweisung>(pending));
    return head;
  }
};

TEST(PascalRoundTrip, GeneratedDocumentsComeBackAsPredicted) {
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    auto document = TSafeTreeMaker(seed).Document();
    const std::string text = ExportDocument(*document);
    TImportResult r = ImportPascal(text);
    ASSERT_TRUE(r.Root) << r.Error;
    // The import leaves a plain root; this brings it to the same form as the predicted one before
    // they are compared.
    MakeDocumentRoot(*r.Root);
    auto expected = TPredictor().Document(*document);
    ASSERT_EQ(testing::Difference(*r.Root, *expected), "") << "seed " << seed << "\n"
                                                           << testing::DumpOf(*document) << text;
  }
}

TEST(PascalRoundTrip, ExportOfTheReadBackIsStable) {
  // A second export and import changes nothing but one more pair of parentheses per condition;
  // the texts of statements and counting loops are fixed points.
  for (uint32_t seed = 1; seed <= 100; ++seed) {
    auto document = TSafeTreeMaker(seed).Document();
    TImportResult once = ImportPascal(ExportDocument(*document));
    ASSERT_TRUE(once.Root);
    // Must come before the second export, which takes this root as a whole document.
    MakeDocumentRoot(*once.Root);
    TImportResult twice = ImportPascal(ExportDocument(*once.Root));
    ASSERT_TRUE(twice.Root);
    MakeDocumentRoot(*twice.Root);
    // The prediction starts from the first read-back, not from the generated document, so a
    // condition "(x)" is expected as "((x))".
    auto expected = TPredictor().Document(*once.Root);
    ASSERT_EQ(testing::Difference(*twice.Root, *expected), "") << "seed " << seed;
  }
}

}  // namespace
}  // namespace velmora
