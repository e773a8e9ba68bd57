#include "random_programs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <random>

#include "model/elements.h"

namespace velmora::testing {

std::string FreePascalType(const TRandomVariable& variable) {
  const char* base = "int64";
  switch (variable.Type) {
    case TValueType::Whole:
      break;
    case TValueType::Real:
      base = "double";
      break;
    case TValueType::Text:
      base = "ansistring";
      break;
    case TValueType::Character:
      base = "char";
      break;
    case TValueType::Truth:
      base = "boolean";
      break;
  }
  if (!variable.IsArray) return base;
  return "array[0.." + std::to_string(kRandomArraySize - 1) + "] of " + base;
}

std::string FreePascalPrelude() {
  // Not inlined, so that its argument and result are doubles in memory.
  return "function D(x: double): double;\nbegin\n  D := x;\nend;\n";
}

namespace {

std::unique_ptr<TBlock> NewRoot() {
  auto root = std::make_unique<TBlock>("gesamtes Programm");
  root->Titled = false;
  root->BeginEnd = false;
  return root;
}

// ---- Programs of whole numbers ------------------------------------------------------------------

constexpr int kMaxWholeDepth = 3;

class TWholeNumberMaker {
 public:
  explicit TWholeNumberMaker(uint32_t seed) : rng_(seed) {}

  TRandomProgram Make() {
    TRandomProgram p;
    p.Root = NewRoot();
    std::string init;
    for (int k = 1; k <= 4; ++k) {
      init += (k > 1 ? "; v" : "v") + std::to_string(k) + " := " + std::to_string(Pick(-9, 20));
    }
    p.Root->Append(std::make_unique<TAnweisung>(init));
    AppendSequence(*p.Root, 1, Pick(4, 9));
    for (const char* prefix : {"v", "c", "f"}) {
      for (int k = 1; k <= 4; ++k) p.Variables.push_back({prefix + std::to_string(k)});
    }
    for (int i = 0; i < 400; ++i) {
      // Now and then a number near the ends of the range, for the overflows.
      const int64_t big = Pick(0, 60) != 0 ? 0
                          : Chance(50)     ? 4000000000000000000LL
                                           : -4000000000000000000LL;
      p.Input.push_back(std::to_string(big + Pick(-30, 60)));
    }
    // The texts are Pascal already.
    p.FreePascal.reset(static_cast<TBlock*>(p.Root->CreateCopy().release()));
    return p;
  }

 private:
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool Chance(int percent) { return Pick(1, 100) <= percent; }

  static void Append(TBlock& block, std::unique_ptr<TElement> e) { block.Append(std::move(e)); }

  void AppendSequence(TBlock& block, int depth, int count) {
    for (int i = 0; i < count && budget_ > 0; ++i) {
      --budget_;
      AppendElement(block, depth);
    }
  }

  void AppendElement(TBlock& block, int depth) {
    const int kind = depth > kMaxWholeDepth ? 0 : Pick(0, 11);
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
    } else if (Chance(40)) {
      AppendCase(block, depth);
    } else {
      auto b = std::make_unique<TBlock>("Teil " + std::to_string(Pick(1, 9)));
      AppendSequence(*b, depth + 1, Pick(1, 3));
      Append(block, std::move(b));
    }
  }

  // A multiple selection over a small whole number: one to four labelled cases in any order,
  // their values and ranges disjoint (Free Pascal refuses a value labelled twice), some of them
  // negative; "sonst" now and then (always when one case alone would leave no choice).
  void AppendCase(TBlock& block, int depth) {
    std::vector<std::string> labels;
    int next = Pick(-4, 1);
    for (int k = Pick(1, 4); k > 0; --k) {
      std::string label;
      for (int items = Pick(1, 2); items > 0; --items) {
        if (!label.empty()) label += ", ";
        if (Chance(35)) {
          const int high = next + Pick(1, 3);
          label += std::to_string(next) + ".." + std::to_string(high);
          next = high;
        } else {
          label += std::to_string(next);
        }
        next += Pick(1, 2);
      }
      labels.push_back(label);
    }
    std::shuffle(labels.begin(), labels.end(), rng_);
    const bool otherwise = labels.size() < 2 || Chance(50);
    if (otherwise) labels.push_back(kOtherwiseLabel);
    std::vector<std::unique_ptr<TBlock>> cases;
    for (const std::string& label : labels) {
      cases.push_back(NewCaseBlock(label));
      AppendSequence(*cases.back(), depth + 1, Pick(0, 2));
    }
    const std::string selector =
        Chance(50) ? Variable(true)
                   : "(" + Expression(2).text + ") mod " + std::to_string(Pick(3, 9));
    Append(block, std::make_unique<TCase>(selector, std::move(cases), otherwise));
  }

  // A while or repeat-until loop bounded by the counter of its depth, which only the counter
  // statements change.
  void AppendCountedLoop(TBlock& block, int depth, bool repeat) {
    const std::string c = "c" + std::to_string(depth);
    const std::string passes = std::to_string(Pick(1, 3));
    Append(block, std::make_unique<TAnweisung>(c + " := 0"));
    std::unique_ptr<TWhile> loop;
    if (repeat) {
      loop = std::make_unique<TRepeat>("(" + c + " >= " + passes + ") or (" + Condition(1) + ")");
    } else {
      loop = std::make_unique<TWhile>("(" + c + " < " + passes + ") and (" + Condition(1) + ")");
    }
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

  static std::string AtLeast(const TText& t, int precedence) {
    return t.precedence >= precedence ? t.text : "(" + t.text + ")";
  }

  TText Leaf() {
    if (Chance(60)) return {Variable(true), 4, true};
    // No 0 or 1: Free Pascal folds x * 0 and x mod 1 to a constant 0 and refuses to divide by it.
    int64_t value = Pick(2, 30);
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
    if (Chance(20)) return {"(-" + std::to_string(value) + ")", 4, false};
    return {std::to_string(value), 4, false};
  }

  TText Expression(int depth) {
    if (depth <= 0 || Chance(30)) return Leaf();
    if (Chance(8)) {
      const TText inner = Expression(depth - 1);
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
    if (!left.variable && !right.variable) right = {Variable(true), 4, true};
    TText result{AtLeast(left, precedence) + " " + kOps[op] + " " + AtLeast(right, precedence + 1),
                 precedence};
    if (Chance(15)) result = {"(" + result.text + ")", 4};
    return result;
  }

  std::string Comparison() {
    static const char* const kRelations[] = {"=", "<>", "<", "<=", ">", ">="};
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
        return "not (" + Condition(depth - 1) + ")";
    }
  }

  std::mt19937 rng_;
  int budget_ = 28;
  std::vector<std::string> readable_;
};

// ---- Programs of every kind of value ------------------------------------------------------------

using T = TValueType;

// A piece of text in both forms: as the diagram holds it (V) and as Free Pascal takes it (P).
struct TText {
  std::string V, P;
  // 4 a factor, 3 a term (* / div mod and), 2 a sum (+ - or xor), 1 a relation.
  int Precedence = 4;
  // Holds a variable or a value only known when running. Free Pascal computes constant parts
  // while compiling (in extended precision, refusing overflows), so every operator gets one.
  bool Runtime = true;
  // Text: never the empty string.
  bool NonEmpty = true;
};

TText Same(std::string text, int precedence = 4, bool runtime = true) {
  return {text, text, precedence, runtime, true};
}

TText Parenthesized(const TText& t) {
  return {"(" + t.V + ")", "(" + t.P + ")", 4, t.Runtime, t.NonEmpty};
}

TText AtLeast(const TText& t, int precedence) {
  return t.Precedence >= precedence ? t : Parenthesized(t);
}

// left op right at the operator's precedence, grouped from the left.
TText Operation(const TText& left, const std::string& op, const TText& right, int precedence) {
  const TText l = AtLeast(left, precedence);
  const TText r = AtLeast(right, precedence + 1);
  return {l.V + op + r.V, l.P + op + r.P, precedence, left.Runtime || right.Runtime, true};
}

// A comparison or in: its operands are sums at least (two comparisons in a row would need
// parentheses).
TText Relation(const TText& left, const std::string& op, const TText& right) {
  const TText l = AtLeast(left, 2);
  const TText r = AtLeast(right, 2);
  return {l.V + op + r.V, l.P + op + r.P, 1, left.Runtime || right.Runtime, true};
}

TText Call(const std::string& name, std::initializer_list<TText> args) {
  TText t{name + "(", name + "(", 4, false, true};
  bool first = true;
  for (const TText& a : args) {
    if (!first) {
      t.V += ", ";
      t.P += ", ";
    }
    first = false;
    t.V += a.V;
    t.P += a.P;
    t.Runtime = t.Runtime || a.Runtime;
  }
  t.V += ")";
  t.P += ")";
  return t;
}

// A value Free Pascal computes in extended precision, passed through a double on its side.
TText ThroughDouble(TText t) {
  t.P = "D(" + t.P + ")";
  t.Precedence = 4;
  t.Runtime = true;
  return t;
}

// A function whose argument and result Free Pascal takes as extended: both pass through doubles
// there, so that the argument is computed on doubles too.
TText ExtendedCall(const std::string& name, const TText& arg) {
  return {name + "(" + arg.V + ")", "D(" + name + "(D(" + arg.P + ")))", 4, true, true};
}

// Whether a decimal reads as the same double directly and by way of an 80-bit extended, as
// Free Pascal's compiler reads a literal: only such literals are used.
bool ReadsTheSameThroughExtended(const std::string& decimal) {
  const double direct = std::strtod(decimal.c_str(), nullptr);
  const long double extended = std::strtold(decimal.c_str(), nullptr);
  return static_cast<double>(extended) == direct;
}

class TTwinBlock {
 public:
  TTwinBlock(TBlock* v, TBlock* p) : v_(v), p_(p) {}
  TBlock* V() const { return v_; }
  TBlock* P() const { return p_; }
  void Statement(const TText& text) const {
    v_->Append(std::make_unique<TAnweisung>(text.V));
    p_->Append(std::make_unique<TAnweisung>(text.P));
  }

 private:
  TBlock* v_;
  TBlock* p_;
};

constexpr int kMaxDepth = 3;

class TProgramMaker {
 public:
  explicit TProgramMaker(uint32_t seed) : rng_(seed) {}

  TRandomProgram Make() {
    TRandomProgram p;
    p.Root = NewRoot();
    p.FreePascal = NewRoot();
    const TTwinBlock root(p.Root.get(), p.FreePascal.get());
    DeclareVariables(p);
    Initialise(root);
    Prologue(root, p.Input);
    AppendSequence(root, 1, Pick(5, 10));
    FinalWrites(root);
    for (int i = 0; i < 3000; ++i) p.Input.push_back(WholeLine());
    return p;
  }

 private:
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool Chance(int percent) { return Pick(1, 100) <= percent; }
  template <size_t N>
  const char* OneOf(const char* const (&items)[N]) {
    return items[Pick(0, static_cast<int>(N) - 1)];
  }

  // ---- Variables --------------------------------------------------------------------------------

  static const char* Prefix(T type) {
    switch (type) {
      case T::Whole:
        return "i";
      case T::Real:
        return "x";
      case T::Text:
        return "s";
      case T::Character:
        return "c";
      case T::Truth:
        return "b";
    }
    return "";
  }
  static std::string Scalar(T type, int k) { return Prefix(type) + std::to_string(k); }
  static std::string ArrayName(T type) { return std::string(Prefix(type)) + "a"; }
  static constexpr T kTypes[] = {T::Whole, T::Real, T::Text, T::Character, T::Truth};

  void DeclareVariables(TRandomProgram& p) {
    for (T type : kTypes) {
      for (int k = 1; k <= 3; ++k) p.Variables.push_back({Scalar(type, k), type, false});
      p.Variables.push_back({ArrayName(type), type, true});
    }
    p.Variables.push_back({"ib", T::Whole, true});  // copied from and to ia
    for (int d = 0; d <= kMaxDepth + 1; ++d) {
      // The counters of the loops with a test (n), the counting loops (k) and those over
      // characters (h), one of each for every depth.
      p.Variables.push_back({"n" + std::to_string(d), T::Whole, false});
      p.Variables.push_back({"k" + std::to_string(d), T::Whole, false});
      p.Variables.push_back({"h" + std::to_string(d), T::Character, false});
    }
  }

  // Every variable and element gets a value before anything reads it.
  void Initialise(const TTwinBlock& root) {
    for (T type : kTypes) {
      TText text = Same("");
      for (int k = 1; k <= 3; ++k) {
        const TText value = Literal(type);
        text.V += (k > 1 ? "; " : "") + Scalar(type, k) + " := " + value.V;
        text.P += (k > 1 ? "; " : "") + Scalar(type, k) + " := " + value.P;
      }
      root.Statement(text);
    }
    auto loop = std::make_unique<TFor>("k0 von 0 bis " + std::to_string(kRandomArraySize - 1));
    auto loopP = std::make_unique<TFor>(loop->Text);
    const TTwinBlock body(loop->Body(), loopP->Body());
    readable_[T::Whole].push_back("k0");
    TText text = Same("");
    for (T type : kTypes) {
      const TText value = ValueFor(type, 1);
      text.V += ArrayName(type) + "[k0] := " + value.V + "; ";
      text.P += ArrayName(type) + "[k0] := " + value.P + "; ";
    }
    text.V += "ib[k0] := k0";
    text.P += "ib[k0] := k0";
    body.Statement(text);
    arraysHaveValues_ = true;
    readable_[T::Whole].pop_back();
    root.V()->Append(std::move(loop));
    root.P()->Append(std::move(loopP));
  }

  // Straight at the start, reads of every kind, with lines made for them.
  void Prologue(const TTwinBlock& root, std::vector<std::string>& input) {
    static const T kReadable[] = {T::Whole, T::Real, T::Text, T::Character};
    const int reads = Pick(0, 4);
    for (int r = 0; r < reads; ++r) {
      const int count = Chance(30) ? 2 : 1;
      std::vector<std::string> targets;
      for (int k = 0; k < count; ++k) {
        const T type = kReadable[Pick(0, 3)];
        targets.push_back(Scalar(type, Pick(1, 3)));
        input.push_back(LineFor(type));
      }
      root.Statement(ReadStatement(targets));
    }
  }

  // A read of the targets in one of the diagram's ways, and as one readln each for Pascal.
  TText ReadStatement(const std::vector<std::string>& targets) {
    TText t;
    std::string list;
    for (const std::string& target : targets) {
      list += (list.empty() ? "" : ", ") + target;
      t.P += (t.P.empty() ? "" : "; ") + std::string("readln(") + target + ")";
    }
    switch (Pick(0, 3)) {
      case 0:
        t.V = "Eingabe " + list;
        break;
      case 1:
        t.V = "eingabe(" + list + ")";
        break;
      case 2:
        t.V = (targets.size() == 1 ? "read(" : "readln(") + list + ")";
        break;
      default:
        t.V = "readln(" + list + ")";
        break;
    }
    return t;
  }

  std::string LineFor(T type) {
    switch (type) {
      case T::Whole:
        return WholeLine();
      case T::Real: {
        // Dyadic fractions: Free Pascal's reading and ours give the same double.
        static const char* const kLines[] = {"2.5",     "-0.125",  " 3.75 ", "1e3",
                                             "12.0625", "-7.5",    "0.0",    "1024.5",
                                             "-0.5",    "6.25e-2", "100.0",  "3.0"};
        return OneOf(kLines);
      }
      case T::Text: {
        // Nothing that reads as a number.
        static const char* const kLines[] = {"Hallo Welt", "abc", "x",    "  zwei Worte ", "12abc",
                                             "a+b",        "Q",   "it's", "ZZ top",        "e5"};
        return OneOf(kLines);
      }
      default: {
        static const char* const kLines[] = {"x", "a", "Z", "q", "m", "!", "~", "A"};
        return OneOf(kLines);
      }
    }
  }

  std::string WholeLine() {
    const int64_t big = Pick(0, 80) != 0 ? 0
                        : Chance(50)     ? 4000000000000000000LL
                                         : -4000000000000000000LL;
    const std::string n = std::to_string(big + Pick(-30, 60));
    return Chance(10) ? " " + n + " " : n;
  }

  // ---- Literals and leaves ----------------------------------------------------------------------

  TText Literal(T type) {
    switch (type) {
      case T::Whole: {
        int64_t value = Pick(-20, 30);
        if (Pick(0, 80) == 0) value = Chance(50) ? 3037000500LL : 4611686018427387904LL;
        const std::string text = std::to_string(value);
        return Same(value < 0 ? "(" + text + ")" : text, 4, false);
      }
      case T::Real:
        return RealLiteral();
      case T::Text: {
        static const char* const kTexts[] = {"'ab'",    "'Hallo'",    "'x y'", "'it''s'",
                                             "#72#105", "'z'",        "'007'", "'A-B-C'",
                                             "'q'#33",  "'  mitte  '"};
        return Same(OneOf(kTexts), 4, false);
      }
      case T::Character: {
        static const char* const kChars[] = {"'a'",  "'Z'", "#65", "'m'", "''''",
                                             "#$7A", "' '", "'7'", "#126"};
        return Same(OneOf(kChars), 4, false);
      }
      case T::Truth:
        return Same(Chance(50) ? "true" : "false", 4, false);
    }
    return Same("0");
  }

  TText RealLiteral() {
    static const char* const kReals[] = {"2.5",   "0.125", "1.005",  "0.1",  "3.14",  "0.5",
                                         "2.675", "1e3",   "1.5e-3", "7.25", "0.045", "99.995",
                                         "1e-5",  "12.5",  "0.3",    "6.0",  "1.1",   "1e15"};
    std::string text;
    do {
      text = OneOf(kReals);
    } while (!ReadsTheSameThroughExtended(text));
    if (Chance(20)) text = "-" + text;
    TText t = Same(text);
    t.P = "D(" + text + ")";
    // A negative number is one factor in both.
    return t;
  }

  // A variable or array element of the type, or a loop counter that may be read here.
  TText Leaf(T type) {
    const std::vector<std::string>& loops = readable_[type];
    if (!loops.empty() && Chance(25))
      return Same(loops[Pick(0, static_cast<int>(loops.size()) - 1)]);
    if (arraysHaveValues_ && Chance(25)) {
      const TText index = Index();
      return {ArrayName(type) + "[" + index.V + "]", ArrayName(type) + "[" + index.P + "]", 4, true,
              true};
    }
    return Same(Scalar(type, Pick(1, 3)));
  }

  // An index from 0 to kRandomArraySize - 1.
  TText Index() {
    if (Chance(40)) return Same(std::to_string(Pick(0, kRandomArraySize - 1)), 4, false);
    const TText w = Expression(T::Whole, 1);
    return Operation(Call("abs", {w}), " mod ", Same(std::to_string(kRandomArraySize), 4, false),
                     3);
  }

  // A divisor that may be 0 when running but is no constant that Free Pascal's folding could
  // make 0 (x mod 1, x * 0), which it refuses to compile.
  TText Divisor(T type) { return type == T::Real && Chance(30) ? RealLiteral() : Leaf(type); }

  // A leaf that is a runtime value, for the operand that keeps an operation from being folded.
  TText RuntimeLeaf(T type) { return type == T::Real && Chance(30) ? RealLiteral() : Leaf(type); }

  // ---- Expressions ------------------------------------------------------------------------------

  TText Expression(T type, int depth) {
    if (depth <= 0 || Chance(25)) return Chance(75) ? Leaf(type) : Literal(type);
    switch (type) {
      case T::Whole:
        return Whole(depth);
      case T::Real:
        return Real(depth);
      case T::Text:
        return Text(depth);
      case T::Character:
        return Character(depth);
      case T::Truth:
        return Truth(depth);
    }
    return Leaf(type);
  }

  // left op right, one of them a runtime value. For * and, or: both, since Free Pascal drops
  // an operand that a constant decides (x * 0, x and false, x or true) without computing it, so
  // that an error in it would not show.
  TText Binary(T leftType, const std::string& op, T rightType, int precedence, int depth) {
    TText left = Expression(leftType, depth - 1);
    TText right = Expression(rightType, depth - 1);
    const bool absorbing = op == " * " || op == " and " || op == " or ";
    if (!left.Runtime && (absorbing || !right.Runtime)) left = RuntimeLeaf(leftType);
    if (!right.Runtime && absorbing) right = RuntimeLeaf(rightType);
    return Operation(left, op, right, precedence);
  }

  TText Whole(int depth) {
    switch (Pick(0, 15)) {
      case 0:
        return Binary(T::Whole, " + ", T::Whole, 2, depth);
      case 1:
        return Binary(T::Whole, " - ", T::Whole, 2, depth);
      case 2:
        return Binary(T::Whole, " * ", T::Whole, 3, depth);
      case 3:
      case 4: {
        // div and mod of operands of either sign; mostly by a constant other than 0 and 1
        // (Free Pascal folds x mod 1 to 0), now and then by a value that may be 0.
        const char* op = Chance(50) ? " div " : " mod ";
        if (Chance(80)) {
          static const char* const kDivisors[] = {"2", "3", "7", "(-3)", "(-2)", "10"};
          TText left = Expression(T::Whole, depth - 1);
          if (!left.Runtime) left = Leaf(T::Whole);
          return Operation(left, op, Same(OneOf(kDivisors), 4, false), 3);
        }
        TText left = Expression(T::Whole, depth - 1);
        if (!left.Runtime) left = Leaf(T::Whole);
        return Operation(left, op, Divisor(T::Whole), 3);
      }
      case 5: {
        const TText inner = Expression(T::Whole, depth - 1);
        if (!inner.Runtime) return Leaf(T::Whole);
        return {"-" + AtLeast(inner, 4).V, "-" + AtLeast(inner, 4).P, 4, true, true};
      }
      case 6:
        return Chance(50)
                   ? Call("abs", {Expression(T::Whole, depth - 1)})
                   : Call("sqr", {Parenthesized(Operation(Expression(T::Whole, depth - 1), " mod ",
                                                          Same("1000", 4, false), 3))});
      case 7:
        return Call(Chance(50) ? "round" : "trunc", {Expression(T::Real, depth - 1)});
      case 8: {
        // Free Pascal's ord of a character or truth value is a byte, on which pred and not
        // compute otherwise: it is taken as a whole number there, as here.
        TText t = Call("ord", {Expression(Chance(50) ? T::Character : T::Truth, depth - 1)});
        t.P = "int64(" + t.P + ")";
        return t;
      }
      case 9:
        return Chance(50) ? Call("length", {Expression(T::Text, depth - 1)})
                          : Call("pos", {Expression(Chance(50) ? T::Text : T::Character, depth - 1),
                                         Leaf(T::Text)});
      case 10:
        return Call(Chance(50) ? "min" : "max",
                    {Expression(T::Whole, depth - 1), Expression(T::Whole, depth - 1)});
      case 11:
        return Call(Chance(50) ? "succ" : "pred", {Expression(T::Whole, depth - 1)});
      case 12: {
        // Free Pascal's strtoint reads 32 bits; strtoint64 is ours.
        TText t = Call("strtoint", {Call("inttostr", {Expression(T::Whole, depth - 1)})});
        t.P = "strtoint64" + t.P.substr(8);
        return t;
      }
      case 13: {
        static const char* const kBitwise[] = {" and ", " or ", " xor "};
        const char* op = OneOf(kBitwise);
        return Binary(T::Whole, op, T::Whole, op[1] == 'a' ? 3 : 2, depth);
      }
      case 14: {
        const TText inner = AtLeast(Expression(T::Whole, depth - 1), 4);
        return {"not " + inner.V, "not " + inner.P, 4, inner.Runtime, true};
      }
      default:
        return Leaf(T::Whole);
    }
  }

  TText Real(int depth) {
    static const char* const kAdding[] = {" + ", " - ", " * "};
    switch (Pick(0, 12)) {
      case 0:
      case 1: {
        // At least one real operand keeps the result real.
        const char* op = OneOf(kAdding);
        const int precedence = op[1] == '*' ? 3 : 2;
        if (Chance(50)) return Binary(T::Real, op, T::Real, precedence, depth);
        return Chance(50) ? Binary(T::Real, op, T::Whole, precedence, depth)
                          : Binary(T::Whole, op, T::Real, precedence, depth);
      }
      case 2: {
        // A quotient is real, of whole numbers too.
        return Operation(Expression(Chance(50) ? T::Real : T::Whole, depth - 1), " / ",
                         Divisor(Chance(50) ? T::Real : T::Whole), 3);
      }
      case 3: {
        const TText inner = Expression(T::Real, depth - 1);
        return {"-" + AtLeast(inner, 4).V, "-" + AtLeast(inner, 4).P, 4, inner.Runtime, true};
      }
      case 4:
        return Call(Chance(50) ? "abs" : "sqr", {Expression(T::Real, depth - 1)});
      case 5:
        return Call("sqrt", {Call("abs", {Expression(T::Real, depth - 1)})});
      case 6:
        return ExtendedCall(Chance(50) ? "int" : "frac", Expression(T::Real, depth - 1));
      case 7:
        return ThroughDouble(Same("pi"));
      case 8:
        return Call(Chance(50) ? "min" : "max",
                    {Expression(T::Real, depth - 1), Expression(T::Real, depth - 1)});
      default:
        return Leaf(T::Real);
    }
  }

  TText Text(int depth) {
    switch (Pick(0, 9)) {
      case 0:
      case 1: {
        // A join is a string as long as one side is one (a character and a character too).
        const T left = Chance(70) ? T::Text : T::Character;
        const T right = Chance(70) ? T::Text : T::Character;
        TText t = Operation(Expression(left, depth - 1), " + ", Expression(right, depth - 1), 2);
        t.Runtime = true;
        return t;
      }
      case 2: {
        // From a place inside the string, at least one character.
        const TText s = Leaf(T::Text);
        const TText from = Operation(Same("1"), " + ",
                                     Operation(Call("abs", {Expression(T::Whole, depth - 1)}),
                                               " mod ", Call("length", {s}), 3),
                                     2);
        const TText count = Operation(Same("1"), " + ",
                                      Operation(Call("abs", {Expression(T::Whole, depth - 1)}),
                                                " mod ", Same("4", 4, false), 3),
                                      2);
        return Call("copy", {s, from, count});
      }
      case 3: {
        // copy as Free Pascal does it, also before the start and past the end: may be empty.
        static const char* const kPlaces[] = {"0", "(-2)", "1", "2", "5", "9"};
        // Of a string variable: Free Pascal copies from a character (a literal 'z', upcase of
        // one) otherwise.
        TText t = Call("copy", {Leaf(T::Text), Same(OneOf(kPlaces), 4, false),
                                Same(OneOf(kPlaces), 4, false)});
        t.NonEmpty = false;
        return t;
      }
      case 4:
        return Call(Chance(50) ? "upcase" : "lowercase", {Expression(T::Text, depth - 1)});
      case 5: {
        TText t = Call("trim", {Expression(T::Text, depth - 1)});
        t.NonEmpty = false;
        return t;
      }
      case 6:
        return Call("inttostr", {Expression(T::Whole, depth - 1)});
      case 7: {
        const TText x = Expression(T::Real, depth - 1);
        return {"floattostr(" + x.V + ")", "floattostr(D(" + x.P + "))", 4, true, true};
      }
      default:
        return Leaf(T::Text);
    }
  }

  TText Character(int depth) {
    switch (Pick(0, 6)) {
      case 0: {
        // An element of a string variable, which is never empty.
        const std::string s = Scalar(T::Text, Pick(1, 3));
        const TText w = Call("abs", {Expression(T::Whole, depth - 1)});
        const TText at = Operation(Same("1", 4, false), " + ",
                                   Operation(w, " mod ", Same("length(" + s + ")"), 3), 2);
        return {s + "[" + at.V + "]", s + "[" + at.P + "]", 4, true, true};
      }
      case 1: {
        const TText code = Operation(Same("32", 4, false), " + ",
                                     Operation(Call("abs", {Expression(T::Whole, depth - 1)}),
                                               " mod ", Same("95", 4, false), 3),
                                     2);
        return Call("chr", {code});
      }
      case 2:
        return Call("upcase", {Expression(T::Character, depth - 1)});
      case 3:
        return Call(Chance(50) ? "succ" : "pred", {Expression(T::Character, depth - 1)});
      default:
        return Leaf(T::Character);
    }
  }

  TText Comparison(int depth) {
    static const char* const kRelations[] = {" = ", " <> ", " < ", " <= ", " > ", " >= "};
    static const T kPairs[][2] = {{T::Whole, T::Whole},    {T::Real, T::Real},
                                  {T::Whole, T::Real},     {T::Real, T::Whole},
                                  {T::Text, T::Text},      {T::Character, T::Character},
                                  {T::Text, T::Character}, {T::Truth, T::Truth}};
    const auto& pair = kPairs[Pick(0, 7)];
    TText left = Expression(pair[0], depth - 1);
    const TText right = Expression(pair[1], depth - 1);
    if (!left.Runtime && !right.Runtime) left = RuntimeLeaf(pair[0]);
    return Relation(left, OneOf(kRelations), right);
  }

  TText SetMembership(int depth) {
    if (Chance(50)) {
      // Whole numbers from 0 to 255 in a set; the left side of either sign, within 32 bits
      // (Free Pascal stops at a range error beyond).
      static const char* const kSets[] = {"[1, 3..5]", "[0..9]", "[2, 4, 8, 16]", "[]",
                                          "[10..20, 25]"};
      TText left = Expression(T::Whole, depth - 1);
      if (!left.Runtime) left = Leaf(T::Whole);
      return Relation(Parenthesized(Operation(left, " mod ", Same("1000", 4, false), 3)), " in ",
                      Same(OneOf(kSets), 4, false));
    }
    static const char* const kSets[] = {"['a'..'m']", "['a', 'e', 'i', 'o', 'u']",
                                        "['A'..'Z', '0'..'9']", "[#65, 'q'..'z']"};
    TText left = Expression(T::Character, depth - 1);
    if (!left.Runtime) left = Leaf(T::Character);
    return Relation(left, " in ", Same(OneOf(kSets), 4, false));
  }

  TText Truth(int depth) {
    switch (Pick(0, 9)) {
      case 0:
      case 1:
        return Comparison(depth);
      case 2: {
        const TText inner = AtLeast(Expression(T::Truth, depth - 1), 4);
        return {"not " + inner.V, "not " + inner.P, 4, inner.Runtime, true};
      }
      case 3:
        return Binary(T::Truth, " and ", T::Truth, 3, depth);
      case 4:
        return Binary(T::Truth, Chance(50) ? " or " : " xor ", T::Truth, 2, depth);
      case 5:
        return Call("odd", {Expression(T::Whole, depth - 1)});
      case 6:
        return SetMembership(depth);
      case 7: {
        // not binds closer than a comparison: not a = b is (not a) = b.
        const TText a = Expression(T::Truth, depth - 1);
        const TText negated = {"not " + AtLeast(a, 4).V, "not " + AtLeast(a, 4).P, 4, true, true};
        return Relation(negated, " = ", Leaf(T::Truth));
      }
      default:
        return Leaf(T::Truth);
    }
  }

  // ---- Statements -------------------------------------------------------------------------------

  // A text value that a string variable may take: never empty.
  TText TextValue(int depth) {
    for (int tries = 0; tries < 10; ++tries) {
      const TText t = Chance(20) ? Expression(T::Character, depth) : Expression(T::Text, depth);
      if (t.NonEmpty) return t;
    }
    return Leaf(T::Text);
  }

  TText ValueFor(T type, int depth) {
    return type == T::Text ? TextValue(depth) : Expression(type, depth);
  }

  TText Assignment() {
    const T type = kTypes[Pick(0, 4)];
    TText target = Same(Scalar(type, Pick(1, 3)));
    if (Chance(25)) {
      const TText index = Index();
      target = {ArrayName(type) + "[" + index.V + "]", ArrayName(type) + "[" + index.P + "]"};
    }
    const TText value = ValueFor(type, Pick(1, 3));
    return {target.V + " := " + value.V, target.P + " := " + value.P};
  }

  // A character into a string variable, at a place inside it.
  TText ElementAssignment() {
    const std::string s = Scalar(T::Text, Pick(1, 3));
    const TText at = Operation(
        Same("1", 4, false), " + ",
        Operation(Call("abs", {Expression(T::Whole, 1)}), " mod ", Same("length(" + s + ")"), 3),
        2);
    const TText c = Expression(T::Character, 2);
    return {s + "[" + at.V + "] := " + c.V, s + "[" + at.P + "] := " + c.P};
  }

  TText IncDec() {
    const char* word = Chance(50) ? "inc" : "dec";
    TText target;
    switch (Pick(0, 3)) {
      case 0:
        target = Same(Scalar(T::Whole, Pick(1, 3)));
        break;
      case 1: {
        const TText index = Index();
        target = {"ia[" + index.V + "]", "ia[" + index.P + "]"};
        break;
      }
      case 2:
        target = Same(Scalar(T::Character, Pick(1, 3)));
        break;
      default: {
        const std::string s = Scalar(T::Text, Pick(1, 3));
        target = Same(s + "[1]");
        break;
      }
    }
    if (Chance(50)) return Call(word, {target});
    return Call(word, {target, Same(std::to_string(Pick(1, 3)), 4, false)});
  }

  // A value to write with a format that suits its kind: widths of every size (below the text,
  // negative), decimals for reals only.
  TText WriteArgument() {
    const T type = kTypes[Pick(0, 4)];
    if (Chance(12)) {
      // The functions whose last bit may differ, with few decimals.
      TText arg;
      const TText x = Expression(T::Real, 1);
      const TText fraction = ExtendedCall("frac", x);
      switch (Pick(0, 4)) {
        case 0:
        case 1:
          arg = ExtendedCall(Chance(50) ? "sin" : "cos",
                             Operation(fraction, " * ", Same("6", 4, false), 3));
          break;
        case 2:
          arg = ExtendedCall("arctan", x);
          break;
        case 3:
          arg = ExtendedCall("exp", Operation(fraction, " * ", Same("5", 4, false), 3));
          break;
        default:
          arg = ExtendedCall("ln", Operation(Same("1", 4, false), " + ", Call("abs", {x}), 2));
          break;
      }
      const std::string format =
          ":" + std::to_string(Pick(0, 12)) + ":" + std::to_string(Pick(0, 5));
      return {arg.V + format, arg.P + format};
    }
    TText value = Expression(type, Pick(0, 2));
    std::string format;
    if (type == T::Real) {
      // write takes an extended: the value is computed on doubles first.
      value.P = "D(" + value.P + ")";
      switch (Pick(0, 3)) {
        case 0:
          break;  // 17 digits in the exponent form
        case 1:
          format = ":" + std::to_string(Pick(-3, 26));
          break;
        default:
          format = ":" + std::to_string(Pick(-3, 15)) + ":" + std::to_string(Pick(-2, 10));
          break;
      }
    } else if (Chance(40)) {
      format = ":" + std::to_string(Pick(-3, 12));
    }
    return {value.V + format, value.P + format};
  }

  TText Write() {
    const int count = Pick(0, 3);
    TText args;
    for (int i = 0; i < count; ++i) {
      const TText a = WriteArgument();
      args.V += (i > 0 ? ", " : "") + a.V;
      args.P += (i > 0 ? ", " : "") + a.P;
      if (Chance(40)) {
        args.V += ", ' '";
        args.P += ", ' '";
      }
    }
    const std::string pascal = count == 0 ? "" : "(" + args.P + ")";
    switch (Pick(0, 3)) {
      case 0:
        // Ausgabe takes its arguments without parentheses (and writes a line).
        return {count == 0 ? "Ausgabe" : "Ausgabe " + args.V, "writeln" + pascal};
      case 1:
        if (count == 0) return Write();
        return {"write(" + args.V + ")", "write" + pascal};
      default:
        return {count == 0 ? "writeln" : "writeln(" + args.V + ")", "writeln" + pascal};
    }
  }

  TText SimpleStatement() {
    switch (Pick(0, 11)) {
      case 0:
      case 1:
      case 2:
      case 3:
        return Assignment();
      case 4:
      case 5:
      case 6:
        return Write();
      case 7:
        return ElementAssignment();
      case 8:
        return IncDec();
      case 9:
        // Later reads take whole numbers only: which read comes when depends on the run.
        if (Chance(20)) return {"readln", "readln"};
        return ReadStatement({Scalar(T::Whole, Pick(1, 3))});
      case 10:
        return Chance(50) ? Same("ib := ia") : Same("ia := ib; ia[0] := ia[0] + 1");
      default: {
        const std::string target = Scalar(T::Truth, Pick(1, 3));
        const TText value = Expression(T::Truth, 2);
        return {target + " := " + value.V, target + " := " + value.P};
      }
    }
  }

  TText Statement() {
    TText s = SimpleStatement();
    if (Chance(20)) {
      const TText more = SimpleStatement();
      s.V += "; " + more.V;
      s.P += "; " + more.P;
    }
    return s;
  }

  // ---- Structure --------------------------------------------------------------------------------

  void AppendSequence(const TTwinBlock& block, int depth, int count) {
    for (int i = 0; i < count && budget_ > 0; ++i) {
      --budget_;
      AppendElement(block, depth);
    }
  }

  void AppendElement(const TTwinBlock& block, int depth) {
    const int kind = depth > kMaxDepth ? 0 : Pick(0, 13);
    if (kind <= 6) {
      block.Statement(Statement());
    } else if (kind <= 8) {
      const TText condition = Condition();
      auto v = std::make_unique<TIf>(condition.V);
      auto p = std::make_unique<TIf>(condition.P);
      AppendSequence({v->Branch(1), p->Branch(1)}, depth + 1, Pick(0, 3));
      if (Chance(60)) AppendSequence({v->Branch(2), p->Branch(2)}, depth + 1, Pick(1, 3));
      block.V()->Append(std::move(v));
      block.P()->Append(std::move(p));
    } else if (kind <= 11) {
      AppendLoopWithTest(block, depth, kind - 9);
    } else if (kind == 12) {
      AppendCountingLoop(block, depth);
    } else if (Chance(40)) {
      AppendCase(block, depth);
    } else {
      const std::string title = "Teil " + std::to_string(Pick(1, 9));
      auto v = std::make_unique<TBlock>(title);
      auto p = std::make_unique<TBlock>(title);
      AppendSequence({v.get(), p.get()}, depth + 1, Pick(1, 3));
      block.V()->Append(std::move(v));
      block.P()->Append(std::move(p));
    }
  }

  TText Condition() {
    TText c = Expression(T::Truth, Pick(1, 3));
    return c;
  }

  // A multiple selection over a small whole number (an expression mod 7) or over a character,
  // one to four labelled cases in any order with values and ranges that no two share (Free
  // Pascal refuses a value labelled twice), "sonst" now and then.
  void AppendCase(const TTwinBlock& block, int depth) {
    const bool characters = Chance(40);
    const TText e = Expression(characters ? T::Character : T::Whole, 2);
    const TText selector = characters ? e : TText{"(" + e.V + ") mod 7", "(" + e.P + ") mod 7"};
    auto constant = [&](int n) {
      return characters ? "'" + std::string(1, static_cast<char>('a' + n)) + "'"
                        : std::to_string(n - 6);
    };
    std::vector<std::string> labels;
    int next = Pick(0, 3);
    for (int k = Pick(1, 4); k > 0 && next < 13; --k) {
      std::string label;
      for (int items = Pick(1, 2); items > 0 && next < 13; --items) {
        if (!label.empty()) label += ", ";
        if (Chance(35)) {
          const int high = std::min(next + Pick(1, 3), 13);
          label += constant(next) + ".." + constant(high);
          next = high;
        } else {
          label += constant(next);
        }
        next += Pick(1, 2);
      }
      labels.push_back(label);
    }
    std::shuffle(labels.begin(), labels.end(), rng_);
    const bool otherwise = labels.size() < 2 || Chance(50);
    if (otherwise) labels.push_back(kOtherwiseLabel);
    std::vector<std::unique_ptr<TBlock>> vCases, pCases;
    for (const std::string& label : labels) {
      vCases.push_back(NewCaseBlock(label));
      pCases.push_back(NewCaseBlock(label));
      AppendSequence({vCases.back().get(), pCases.back().get()}, depth + 1, Pick(0, 2));
    }
    block.V()->Append(std::make_unique<TCase>(selector.V, std::move(vCases), otherwise));
    block.P()->Append(std::make_unique<TCase>(selector.P, std::move(pCases), otherwise));
  }

  // A while (0), repeat-until (1) or do-while (2) loop bounded by the counter of its depth.
  void AppendLoopWithTest(const TTwinBlock& block, int depth, int form) {
    const std::string n = "n" + std::to_string(depth);
    const std::string passes = std::to_string(Pick(1, 3));
    block.Statement(Same(n + " := 0"));
    const TText c = Condition();
    std::unique_ptr<TWhile> v, p;
    if (form == 0) {
      const TText test = {"(" + n + " < " + passes + ") and (" + c.V + ")",
                          "(" + n + " < " + passes + ") and (" + c.P + ")"};
      v = std::make_unique<TWhile>(test.V);
      p = std::make_unique<TWhile>(test.P);
    } else if (form == 1) {
      const TText test = {"(" + n + " >= " + passes + ") or (" + c.V + ")",
                          "(" + n + " >= " + passes + ") or (" + c.P + ")"};
      v = std::make_unique<TRepeat>(test.V);
      p = std::make_unique<TRepeat>(test.P);
    } else {
      // The Pascal export writes a do-while loop as repeat-until of its condition.
      const TText test = {"(" + n + " < " + passes + ") and (" + c.V + ")",
                          "(" + n + " < " + passes + ") and (" + c.P + ")"};
      v = std::make_unique<TDoWhile>(test.V);
      p = std::make_unique<TRepeat>("not (" + test.P + ")");
    }
    readable_[T::Whole].push_back(n);
    const TTwinBlock body(v->Body(), p->Body());
    AppendSequence(body, depth + 1, Pick(0, 3));
    readable_[T::Whole].pop_back();
    body.Statement(Same(n + " := " + n + " + 1"));
    block.V()->Append(std::move(v));
    block.P()->Append(std::move(p));
  }

  // A counting loop of a few passes, over whole numbers or characters. The start value holds no
  // blank (the text is split at blanks), the end value may.
  void AppendCountingLoop(const TTwinBlock& block, int depth) {
    const bool characters = Chance(30);
    const std::string counter = (characters ? "h" : "k") + std::to_string(depth);
    TText range;
    if (characters) {
      static const char* const kStarts[] = {"'a'", "'x'", "#65", "'0'"};
      static const char* const kEnds[] = {"'c'", "'z'", "'D'", "succ('1')", "'a'"};
      const std::string start = OneOf(kStarts);
      const std::string end = OneOf(kEnds);
      range = {start + " bis " + end, start + " bis " + end};
    } else {
      const std::string start = std::to_string(Pick(-2, 2));
      TText end;
      switch (Pick(0, 2)) {
        case 0:
          end = Same(std::to_string(Pick(-1, 3)), 4, false);
          break;
        case 1:
          end = Operation(Parenthesized(Operation(Leaf(T::Whole), " mod ", Same("3", 4, false), 3)),
                          " + ", Same("2", 4, false), 2);
          break;
        default:
          end = Operation(Same(std::to_string(Pick(0, 2))), " + ", Same(std::to_string(Pick(0, 2))),
                          2);
          break;
      }
      range = {start + " bis " + end.V, start + " bis " + end.P};
    }
    auto v = std::make_unique<TFor>(counter + " von " + range.V);
    auto p = std::make_unique<TFor>(counter + " von " + range.P);
    readable_[characters ? T::Character : T::Whole].push_back(counter);
    AppendSequence({v->Body(), p->Body()}, depth + 1, Pick(0, 3));
    readable_[characters ? T::Character : T::Whole].pop_back();
    block.V()->Append(std::move(v));
    block.P()->Append(std::move(p));
  }

  // Every variable at the end, so that a difference anywhere shows.
  void FinalWrites(const TTwinBlock& root) {
    for (T type : kTypes) {
      TText text = Same("writeln(");
      for (int k = 1; k <= 3; ++k) {
        text.V += (k > 1 ? ", '|', " : "") + Scalar(type, k);
        text.P += (k > 1 ? ", '|', " : "") + Scalar(type, k);
      }
      for (int i = 0; i < kRandomArraySize; ++i) {
        const std::string e = ArrayName(type) + "[" + std::to_string(i) + "]";
        text.V += ", '|', " + e;
        text.P += ", '|', " + e;
      }
      text.V += ")";
      text.P += ")";
      root.Statement(text);
    }
  }

  std::mt19937 rng_;
  int budget_ = 30;
  bool arraysHaveValues_ = false;
  std::map<T, std::vector<std::string>> readable_;
};

}  // namespace

TRandomProgram RandomWholeNumberProgram(uint32_t seed) {
  return TWholeNumberMaker(seed).Make();
}

TRandomProgram RandomProgram(uint32_t seed) {
  return TProgramMaker(seed).Make();
}

}  // namespace velmora::testing
