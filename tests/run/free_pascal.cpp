/*
 * Looks for the fpc compiler on PATH, runs it on a source text, and builds random programs as
 * element trees for comparing it with the interpreter. A program grows by recursion: a sequence
 * appends elements, compound elements fill their bodies with deeper sequences, and the texts of
 * statements and conditions come from expression builders that track precedence. One random
 * generator and one element budget are shared by the whole recursion, so an early draw shifts
 * everything after it. Loops stay finite because body statements can read a loop's variable but
 * never choose it as a target.
 */
#include "free_pascal.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "cli_runner.h"
#include "model/elements.h"

namespace velmora::testing {

// An empty entry between two colons means the current directory, so it is tried as "./fpc".
std::optional<std::string> FindFreePascal() {
  const char* path = std::getenv("PATH");
  if (!path) return std::nullopt;
  std::string_view rest(path);
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    const std::string dir(rest.substr(0, colon));
    // The last entry needs its own case: npos + 1 wraps to 0, which would leave the rest unchanged
    // and loop forever.
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    const std::string candidate = (dir.empty() ? "." : dir) + "/fpc";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

// Returns nothing on success and the compiler's output on failure. That text may be empty, so
// callers must test the optional and not the string.
std::optional<std::string> CompileFreePascal(const std::string& fpc, const std::string& workdir,
                                             const std::string& name, const std::string& source) {
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // compiler starts.
  std::ofstream(workdir + "/" + name + ".pas", std::ios::binary) << source;
  const TCliRun r = RunProgram({fpc, "-O2", "-o" + name, name + ".pas"}, "", workdir);
  if (r.ExitCode == 0 && std::filesystem::exists(workdir + "/" + name)) return std::nullopt;
  return r.Out + r.Err;
}

namespace {

// Compound elements occur at depths 1 to 3, and their bodies reach depth 4, where only statements
// are made. Loop variables are named by depth and declared up to 4, so a limit above 4 would use
// undeclared names.
constexpr int kMaxDepth = 3;

class TProgramMaker {
 public:
  explicit TProgramMaker(uint32_t seed) : rng_(seed) {}

  TRandomProgram Make() {
    TRandomProgram p;
    p.Root = std::make_unique<TBlock>("gesamtes Programm");
    p.Root->Titled = false;
    p.Root->BeginEnd = false;
    std::string init;
    // Every v gets a value first, because any later expression may read it. The c and f variables
    // need none here: they are read only inside the loop that sets them.
    for (int k = 1; k <= 4; ++k) {
      init += (k > 1 ? "; v" : "v") + std::to_string(k) + " := " + std::to_string(Pick(-9, 20));
    }
    Append(*p.Root, std::make_unique<TAnweisung>(init));
    AppendSequence(*p.Root, 1, Pick(4, 9));
    for (int k = 1; k <= 4; ++k) {
      p.Variables.push_back("v" + std::to_string(k));
      p.Variables.push_back("c" + std::to_string(k));
      p.Variables.push_back("f" + std::to_string(k));
    }
    for (int i = 0; i < 400; ++i) {
      // Now and then a number near the ends of the range, for the overflows.
      const int64_t big = Pick(0, 60) != 0 ? 0
                          : Chance(50)     ? 4000000000000000000LL
                                           : -4000000000000000000LL;
      p.Input.push_back(std::to_string(big + Pick(-30, 60)));
    }
    return p;
  }

 private:
  // Both ends are included. The standard library decides how the distribution maps the generator's
  // numbers, so a seed may give another program with another library.
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool Chance(int percent) { return Pick(1, 100) <= percent; }

  static void Append(TBlock& block, std::unique_ptr<TElement> e) { block.Append(std::move(e)); }

  // The budget is charged before the element is built, so nested sequences already see it reduced.
  // Once it is used up, sequences still open end early and new ones stay empty.
  void AppendSequence(TBlock& block, int depth, int count) {
    for (int i = 0; i < count && budget_ > 0; ++i) {
      --budget_;
      AppendElement(block, depth);
    }
  }

  void AppendElement(TBlock& block, int depth) {
    // Out of twelve draws, six give a statement, two a decision and one each of the other four
    // kinds.
    const int kind = depth > kMaxDepth ? 0 : Pick(0, 11);
    if (kind <= 5) {
      Append(block, std::make_unique<TAnweisung>(Statement()));
    } else if (kind <= 7) {
      auto d = std::make_unique<TIf>(Condition(2));
      AppendSequence(*d->Branch(1), depth + 1, Pick(0, 3));
      if (Chance(60)) AppendSequence(*d->Branch(2), depth + 1, Pick(1, 3));
      Append(block, std::move(d));
    } else if (kind == 8) {
      AppendCountedLoop(block, depth, false);
    } else if (kind == 9) {
      AppendCountedLoop(block, depth, true);
    } else if (kind == 10) {
      AppendCountingLoop(block, depth);
    } else {
      auto b = std::make_unique<TBlock>("Teil " + std::to_string(Pick(1, 9)));
      AppendSequence(*b, depth + 1, Pick(1, 3));
      Append(block, std::move(b));
    }
  }

  // A while or repeat-until loop bounded by the counter of its depth, which only the counter
  // statements change.
  void AppendCountedLoop(TBlock& block, int depth, bool repeat) {
    // Nested loops have different depths and so different counters; loops side by side share one,
    // which is why it is reset to 0 first. With 2 passes, the while form runs for counter values 0
    // and 1, and the repeat form stops at the latest when the counter reaches 2.
    const std::string c = "c" + std::to_string(depth);
    const std::string passes = std::to_string(Pick(1, 3));
    Append(block, std::make_unique<TAnweisung>(c + " := 0"));
    std::unique_ptr<TWhile> loop;
    if (repeat) {
      loop = std::make_unique<TRepeat>("(" + c + " >= " + passes + ") or (" + Condition(1) + ")");
    } else {
      // Pascal binds "and" and "or" tighter than comparisons, so both sides need their
      // parentheses.
      loop = std::make_unique<TWhile>("(" + c + " < " + passes + ") and (" + Condition(1) + ")");
    }
    // The counter is readable only while the body is filled. The condition was built earlier and
    // reads it only in its bounding part.
    readable_.push_back(c);
    AppendSequence(*loop->Body(), depth + 1, Pick(0, 3));
    readable_.pop_back();
    Append(*loop->Body(), std::make_unique<TAnweisung>(c + " := " + c + " + 1"));
    Append(block, std::move(loop));
  }

  // A counting loop of a few passes: the start value holds no blank (the text is split at
  // blanks), the end value may.
  void AppendCountingLoop(TBlock& block, int depth) {
    const std::string f = "f" + std::to_string(depth);
    std::string start = std::to_string(Pick(-2, 2));
    std::string end;
    switch (Pick(0, 2)) {
      case 0:
        end = std::to_string(Pick(-1, 3));
        break;
      case 1:
        // The remainder lies between -2 and 2, so the end value is 0 to 4. From a start of -2 that
        // is at most 7 passes; a start above the end gives none.
        end = "(" + Variable(true) + " mod 3) + 2";
        break;
      default:
        end = std::to_string(Pick(0, 2)) + " + " + std::to_string(Pick(0, 2));
        break;
    }
    auto loop = std::make_unique<TFor>(f + " von " + start + " bis " + end);
    readable_.push_back(f);
    AppendSequence(*loop->Body(), depth + 1, Pick(0, 3));
    readable_.pop_back();
    Append(block, std::move(loop));
  }

  // Pass false for anything that is written to: only then is a loop variable ruled out.
  std::string Variable(bool readable) {
    if (readable && !readable_.empty() && Chance(30)) {
      return readable_[Pick(0, static_cast<int>(readable_.size()) - 1)];
    }
    return "v" + std::to_string(Pick(1, 4));
  }

  std::string Statement() {
    std::string s = SimpleStatement();
    if (Chance(20)) s += "; " + SimpleStatement();
    return s;
  }

  std::string SimpleStatement() {
    switch (Pick(0, 9)) {
      case 0:
      case 1:
      case 2:
        return Variable(false) + " := " + Expression(3).text;
      case 3:
        return "readln(" + Variable(false) + ")";
      case 4:
        return "writeln(" + Expression(3).text + ")";
      case 5:
        // The blank keeps numbers on one line apart; without it, 1 then 23 would print like 12
        // then 3.
        return "write(" + Expression(2).text + ", ' ')";
      case 6:
        return "writeln('=', " + Expression(2).text + ":" + std::to_string(Pick(0, 8)) + ")";
      case 7:
        return "inc(" + Variable(false) + ")";
      case 8:
        return "dec(" + Variable(false) + ", " + std::to_string(Pick(1, 5)) + ")";
      default:
        return "writeln(" + Expression(2).text + ", ' ', " + Expression(2).text + ")";
    }
  }

  // An expression and its precedence: 4 a factor, 3 a term (* div mod), 2 a sum (+ -); and
  // whether it holds a variable (Free Pascal computes constant parts while compiling and refuses
  // a division by zero or an overflow there, so every operation gets a variable).
  struct TText {
    std::string text;
    int precedence;
    bool variable = true;
  };

  // Parenthesizes a text that binds more weakly than its place needs: "v1 + v2" has 2, so as a
  // factor of a product it becomes "(v1 + v2)".
  static std::string AtLeast(const TText& t, int precedence) {
    return t.precedence >= precedence ? t.text : "(" + t.text + ")";
  }

  TText Leaf() {
    if (Chance(60)) return {Variable(true), 4, true};
    // No 0 or 1: Free Pascal folds x * 0 and x mod 1 to a constant 0 and refuses to divide by it.
    int64_t value = Pick(2, 30);
    // About one constant in forty is huge, so that ordinary arithmetic can overflow: 3037000500
    // squared just exceeds the largest int64, and 4611686018427387904 does so when doubled.
    switch (Pick(0, 120)) {
      case 0:
        value = 3037000500LL;
        break;
      case 1:
        value = 9223372036854775807LL;
        break;
      case 2:
        value = 4611686018427387904LL;
        break;
      default:
        break;
    }
    // The parentheses make a negative number a factor, so it can follow an operator, as in "v1 *
    // (-5)".
    if (Chance(20)) return {"(-" + std::to_string(value) + ")", 4, false};
    return {std::to_string(value), 4, false};
  }

  TText Expression(int depth) {
    if (depth <= 0 || Chance(30)) return Leaf();
    if (Chance(8)) {
      const TText inner = Expression(depth - 1);
      // A constant inner text is dropped, and an operation is drawn instead.
      if (inner.variable) return {"(-" + AtLeast(inner, 4) + ")", 4, true};
    }
    static const char* const kOps[] = {"+", "-", "*", "div", "mod"};
    const int op = Pick(0, 4);
    const int precedence = op <= 1 ? 2 : 3;
    const TText left = Expression(depth - 1);
    // div and mod by a constant 0 would make most programs stop at once; a variable may be 0.
    // Mostly a constant divisor, so that most programs run to their end.
    TText right =
        op >= 3 && Chance(70) ? TText{std::to_string(Pick(2, 9)), 4, false} : Expression(depth - 1);
    // Keeps a variable in every operation: "7 div 3" becomes, say, "7 div v2". The result below
    // can therefore leave its variable flag at the default true.
    if (!left.variable && !right.variable) right = {Variable(true), 4, true};
    // The right side must bind tighter than the operator, since equal operators group from the
    // left: "v1 - (v2 - v3)" keeps its parentheses, while "(v1 - v2) - v3" loses them.
    TText result{AtLeast(left, precedence) + " " + kOps[op] + " " + AtLeast(right, precedence + 1),
                 precedence};
    if (Chance(15)) result = {"(" + result.text + ")", 4};
    return result;
  }

  std::string Comparison() {
    static const char* const kRelations[] = {"=", "<>", "<", "<=", ">", ">="};
    // Comparisons bind weakest in Pascal, so neither side needs parentheses.
    return Expression(2).text + " " + kRelations[Pick(0, 5)] + " " + Expression(2).text;
  }

  std::string Condition(int depth) {
    if (depth <= 0 || Chance(50)) return Comparison();
    switch (Pick(0, 2)) {
      case 0:
        return "(" + Condition(depth - 1) + ") and (" + Condition(depth - 1) + ")";
      case 1:
        return "(" + Condition(depth - 1) + ") or (" + Condition(depth - 1) + ")";
      default:
        // Without the parentheses, "not v1 < 2" would apply "not" to v1 alone.
        return "not (" + Condition(depth - 1) + ")";
    }
  }

  std::mt19937 rng_;
  // Never refilled, so a maker serves for one program. Loop counter statements and the opening
  // assignments are not charged to it.
  int budget_ = 28;
  std::vector<std::string> readable_;
};

}  // namespace

TRandomProgram RandomWholeNumberProgram(uint32_t seed) {
  return TProgramMaker(seed).Make();
}

}  // namespace velmora::testing
