#include "pascal/program_body.h"

#include <cctype>
#include <string>

namespace velmora {
namespace {

bool IsWordByte(unsigned char c) {
  return std::isalnum(c) || c == '_' || c >= 0x80;
}

// The words and the places of a Pascal text, past blanks, comments ({ }, (* *), //) and quoted
// strings, in one pass.
class TWords {
 public:
  explicit TWords(std::string_view text) : text_(text) {}

  // The next word in upper case (empty at the end, or for a character that starts none: then
  // Char holds it); Start and End are its place.
  bool Next() {
    word_.clear();
    ch_ = 0;
    while (pos_ < text_.size()) {
      const unsigned char c = static_cast<unsigned char>(text_[pos_]);
      if (c == '{') {
        Skip(text_.find('}', pos_ + 1), 1);
      } else if (c == '(' && At(pos_ + 1) == '*') {
        Skip(text_.find("*)", pos_ + 2), 2);
      } else if (c == '/' && At(pos_ + 1) == '/') {
        Skip(text_.find('\n', pos_ + 2), 1);
      } else if (c == '\'') {
        Skip(text_.find('\'', pos_ + 1), 1);
      } else if (IsWordByte(c)) {
        start_ = pos_;
        while (pos_ < text_.size() && IsWordByte(static_cast<unsigned char>(text_[pos_]))) {
          word_ += static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_])));
          ++pos_;
        }
        return true;
      } else if (c > ' ') {
        start_ = pos_;
        ch_ = static_cast<char>(c);
        ++pos_;
        return true;
      } else {
        ++pos_;
      }
    }
    return false;
  }

  const std::string& Word() const { return word_; }
  char Char() const { return ch_; }
  size_t Start() const { return start_; }
  size_t End() const { return pos_; }

 private:
  char At(size_t i) const { return i < text_.size() ? text_[i] : '\0'; }
  void Skip(size_t closing, size_t length) {
    pos_ = closing == std::string_view::npos ? text_.size() : closing + length;
  }

  std::string_view text_;
  size_t pos_ = 0;
  size_t start_ = 0;
  std::string word_;
  char ch_ = 0;
};

bool Opens(const std::string& w) {
  return w == "BEGIN" || w == "CASE" || w == "RECORD" || w == "TRY" || w == "ASM" ||
         w == "OBJECT" || w == "CLASS";
}

}  // namespace

std::optional<std::string_view> ProgramBody(std::string_view text) {
  TWords words(text);
  if (!words.Next()) return std::nullopt;
  static const char* const kHeads[] = {"PROGRAM", "USES",  "CONST",     "TYPE",
                                       "VAR",     "LABEL", "PROCEDURE", "FUNCTION"};
  bool whole = false;
  for (const char* h : kHeads) whole = whole || words.Word() == h;
  if (!whole) return std::nullopt;
  // Depth counts what END closes; a routine's own begin ... end is read past.
  int depth = 0;
  bool inRoutine = false;
  size_t bodyStart = std::string_view::npos;
  do {
    const std::string& w = words.Word();
    if (w.empty()) continue;
    if (bodyStart == std::string_view::npos) {
      if (depth == 0 && (w == "PROCEDURE" || w == "FUNCTION")) inRoutine = true;
      if (w == "BEGIN" && depth == 0 && !inRoutine) {
        bodyStart = words.End();
        depth = 1;
        continue;
      }
      if (Opens(w)) ++depth;
      if (w == "END" && depth > 0 && --depth == 0) inRoutine = false;
      continue;
    }
    if (Opens(w)) ++depth;
    if (w == "END" && --depth == 0) {
      const size_t end = words.Start();
      // The program's end: "end.", or the text's end after the last end.
      if (!words.Next() || words.Char() == '.') return text.substr(bodyStart, end - bodyStart);
      return std::nullopt;
    }
  } while (words.Next());
  return std::nullopt;
}

}  // namespace velmora
