/*
 * Builds pseudo-random trees from a seed. Body chains elements until its share is used up; Element
 * may open a block, decision or loop, whose inside Body fills again with a smaller share. All
 * levels draw from one generator and one budget, so the order of the calls shapes the tree.
 */
#include "bench_fixtures.h"

#include <random>
#include <string>

namespace velmora::bench {
namespace {

class TMaker {
 public:
  TMaker(int elements, int maxDepth, uint32_t seed)
      : rng_(seed), budget_(elements), max_depth_(maxDepth) {}

  // Fills a body at `depth` until it has its share of the budget.
  std::unique_ptr<TElement> Body(int depth, int share) {
    std::unique_ptr<TElement> head;
    TElement* tail = nullptr;
    while (share > 0 && budget_ > 0) {
      const int before = budget_;
      auto e = Element(depth, share);
      // Counts the element with everything nested in it. With share 2 that is at most 1 + 1, so an
      // element never overruns its share.
      share -= before - budget_;
      TElement* raw = e.get();
      if (tail) {
        tail->Next = std::move(e);
      } else {
        head = std::move(e);
      }
      tail = raw;
    }
    return head;
  }

 private:
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  std::string Text() {
    static const char* kTexts[] = {"x := x + 1", "summe := summe + i", "writeln(summe)",
                                   "i < 10",     "a > b",              "i von 1 bis 10",
                                   "Eingabe",    "readln(n)",          "y := 2 * x - 1"};
    return kTexts[Pick(0, 8)];
  }

  std::unique_ptr<TBlock> Branch(const char* name, int depth, int share) {
    auto b = std::make_unique<TBlock>(name);
    b->Titled = false;
    // Callers have already raised depth by one, so the body of a loop at depth 1 lies at depth 3,
    // that of a plain block at 2.
    b->First = Body(depth + 1, share);
    return b;
  }

  std::unique_ptr<TElement> Element(int depth, int share) {
    --budget_;
    const int inner = share / Pick(2, 6);
    // At the depth limit, or when the share is too small (1 / 2 is 0), only a statement is
    // possible, which ends the recursion. Kinds 0, 7, 8 and 9 are statements too.
    const int kind = depth >= max_depth_ || inner < 1 ? 0 : Pick(0, 9);
    switch (kind) {
      case 1: {
        auto b = std::make_unique<TBlock>(Text());
        b->First = Body(depth + 1, inner);
        return b;
      }
      case 2: {
        // Halving rounds down: inner 5 gives each branch 2 elements, inner 1 leaves both empty.
        auto yes = Branch("Ja-Block", depth + 1, inner / 2);
        auto no = Branch("Nein-Block", depth + 1, inner / 2);
        return std::make_unique<TIf>(Text(), std::move(yes), std::move(no));
      }
      case 3: return std::make_unique<TWhile>(Text(), Branch("While-Block", depth + 1, inner));
      case 4: return std::make_unique<TFor>(Text(), Branch("For-Block", depth + 1, inner));
      case 5:
        return std::make_unique<TDoWhile>(Text(), Branch("DoWhile-Block", depth + 1, inner));
      case 6: {
        auto body = Branch("RepeatUntil-Block", depth + 1, inner);
        body->BeginEnd = false;
        return std::make_unique<TRepeat>(Text(), std::move(body));
      }
      default: return std::make_unique<TAnweisung>(Text());
    }
  }

  std::mt19937 rng_;
  int budget_;
  int max_depth_;
};

}  // namespace

std::unique_ptr<TBlock> MixedTree(int elements, int maxDepth, uint32_t seed) {
  TMaker maker(elements, maxDepth, seed);
  auto root = std::make_unique<TBlock>("gesamtes Programm");
  MakeDocumentRoot(*root);
  root->First = maker.Body(1, elements);
  return root;
}

}  // namespace velmora::bench
