#pragma once

#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "export/code_export.h"
#include "export/program_analysis.h"

// What every language's writer shares: lines at an indent, the lines each element became, the
// names of the variables in the language, and the pieces of expressions with their precedence.

namespace velmora::code {

// How a language's names are made from the program's.
struct TNameRules {
  // Words the language reserves, and names its program or its helpers use: a variable of such a
  // name gets an "_" appended.
  std::unordered_set<std::string> Reserved;
  // The language ignores the case of names (Pascal): reserved words and names are compared in
  // lower case.
  bool IgnoreCase = false;
  // Letters beyond ASCII are written as ASCII (ä as ae): the language takes no others.
  bool AsciiOnly = false;
};

// A piece of an expression in the language: its text and the precedence of its outermost
// operator (higher binds closer; a name, a literal or a call is kPrimary), with its type.
struct TPiece {
  std::string Text;
  int Prec = 0;
  TValueType Type;
  const run::TExpr* Node = nullptr;
  // The outermost binary operator, where the writer keeps it (a string literal).
  std::string_view Operator;
  // A whole number whose text has the language's 32-bit type (Java's and C#'s int: a small
  // literal, a length), where whole numbers are otherwise 64 bits wide.
  bool Narrow = false;
};

inline constexpr int kPrimary = 100;

// The text of a piece where at least precedence `prec` is needed: in parentheses when it binds
// less closely.
std::string AtLeast(const TPiece& piece, int prec);
std::string AtLeast(TPiece&& piece, int prec);

// left op right for a left-associative operator of precedence prec: the left piece is moved into
// the result, so that a long chain of one operator is written in linear time.
TPiece Infix(TPiece&& left, std::string_view op, TPiece&& right, int prec);

class TCodeWriter {
 public:
  TCodeWriter(const TProgramAnalysis& analysis, const TNameRules& rules, std::string indentUnit);
  virtual ~TCodeWriter() = default;

 protected:
  // One line at the current indent (an empty text gives an empty line).
  void Line(std::string_view text);
  // Appends text to the last line written (Pascal's ";" after a statement's last "end").
  void AppendToLastLine(std::string_view text);
  void Indent() { ++indent_; }
  void Unindent() { --indent_; }
  // The number the next line will have in the body (1-based).
  int NextLine() const { return lines_ + 1; }
  // The body's text so far.
  const std::string& Body() const { return out_; }

  // The lines of an element: Begin before its first line, End after its last.
  size_t Begin(const TElement& e);
  void End(size_t entry);

  // The name of a variable in the language.
  const std::string& Name(int slot) const { return names_[static_cast<size_t>(slot)]; }
  // A name for a variable of the translation's own (a loop's end value): `wanted`, or with a
  // number appended, so that it is no variable's and no other such name.
  std::string Fresh(const std::string& wanted);

  // The finished program: `before` (the header, the prelude, the declarations) and the body
  // `indented` by the levels given, then `after`; the element lines counted in the whole text.
  TCodeExport Finish(const std::string& before, int bodyIndent, const std::string& after);

  const TProgramAnalysis& analysis_;

 private:
  bool Taken(const std::string& name) const;

  TNameRules rules_;
  std::string indentUnit_;
  std::vector<std::string> names_;
  std::unordered_set<std::string> taken_;
  std::string out_;
  int lines_ = 0;
  int indent_ = 0;
  std::vector<TElementLines> elementLines_;
};

// The helpers a program's prelude may hold: each with its code and the helpers it needs; the
// prelude holds those used, in the table's order (a helper before those that use it).
struct THelper {
  std::string_view Name;
  std::string_view Code;
  std::vector<std::string_view> Needs = {};
};

class THelpers {
 public:
  explicit THelpers(const std::vector<THelper>& table) : table_(table) {}
  // Marks the helper (and what it needs) as used; returns its name.
  std::string_view Use(std::string_view name);
  bool Used(std::string_view name) const { return used_.count(name) > 0; }
  bool Any() const { return !used_.empty(); }
  // The code of the used helpers, in the table's order.
  std::string Code() const;

 private:
  const std::vector<THelper>& table_;
  std::set<std::string_view> used_;
};

// A variable's or helper's name in the program's bytes (Windows-1252) as the language writes it
// (UTF-8), after the rules; not yet checked against other names.
std::string LanguageName(std::string_view cp1252, const TNameRules& rules);

// How a language writes a character it cannot put into a literal as it is.
enum class TEscape {
  Hex2,     // \x0a (Python, JavaScript)
  Octal,    // \012 (C, C++: \x would take the digits after it)
  Unicode,  // \u000a (Java, C#)
};

// The program's bytes (Windows-1252) as the inside of a string literal between `quote`s: the
// usual escapes, control characters escaped, everything else as UTF-8 (or, with `ascii`, as
// \uXXXX: a source that must be ASCII; for Octal, the byte itself as \ooo: C and C++ strings
// hold the program's Windows-1252 bytes).
std::string EscapedText(std::string_view cp1252, char quote, TEscape escape, bool ascii = false);

// The characters Windows-1252 has at the codes 128 to 159 (€, ‚, ƒ, ...; the five it leaves
// undefined as the code points of their number), as the inside of a literal.
std::string Windows1252Upper(TEscape escape, bool ascii);

// The helpers' texts with their @NAME@ places filled: the messages of export_messages.h (as the
// inside of string literals, `ascii` as for EscapedText) and @WINDOWS_1252@.
std::string FillPlaces(std::string code, TEscape escape, bool ascii);

// A block's name as the text of a one-line comment (UTF-8): line ends and other control
// characters become blanks.
std::string CommentText(std::string_view cp1252);

// A double as the shortest decimal that reads back as it ("0.1", "1e+16"), with a ".0" when it
// would look like a whole number.
std::string ShortestReal(double x);

// The number of lines of a text (its LF characters).
int CountLines(std::string_view text);

}  // namespace velmora::code
