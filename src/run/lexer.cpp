#include "run/lexer.h"

#include <charconv>

#include "model/decimal_real.h"
#include "run/run_messages.h"
#include "run/syntax.h"

namespace velmora::run {
namespace {

bool IsDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}

bool IsHexDigit(unsigned char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Letters of names: ASCII letters, the underscore and the letters of Windows-1252 (umlauts and
// accents), which German teachers write into diagrams.
bool IsNameStart(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_') return true;
  // S and Z with caron, OE and Y with diaeresis, which Windows-1252 keeps below the block that
  // starts at 0xC0.
  if (c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9A || c == 0x9C || c == 0x9E || c == 0x9F) {
    return true;
  }
  // 0xD7 and 0xF7 are the multiplication and division signs, which sit among the accented letters.
  return c >= 0xC0 && c != 0xD7 && c != 0xF7;
}

bool IsNamePart(unsigned char c) {
  return IsNameStart(c) || IsDigit(c);
}

// Capital and small letters lie 0x20 apart in ASCII and from 0xC0 on, so 0xC4 becomes 0xE4. Below
// 0xC0 the distance is 0x10, and 0x9F has its small form at 0xFF. Other bytes, 0xDF among them,
// come back unchanged.
unsigned char Lower(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c + 0x20;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  if (c == 0x8A || c == 0x8C || c == 0x8E) return c + 0x10;
  if (c == 0x9F) return 0xFF;
  return c;
}

class TLexer {
 public:
  TLexer(std::string_view text, int offset) : s_(text), offset_(offset) {}

  std::vector<TToken> Run() {
    std::vector<TToken> tokens;
    tokens.reserve(s_.size() / 4 + 4);
    while (true) {
      SkipBlanksAndComments();
      TToken t;
      t.Column = Column(i_);
      if (i_ >= s_.size()) {
        tokens.push_back(std::move(t));
        return tokens;
      }
      const unsigned char c = s_[i_];
      if (IsNameStart(c)) {
        ReadName(t);
      } else if (IsDigit(c) || (c == '$' && i_ + 1 < s_.size() && IsHexDigit(s_[i_ + 1]))) {
        // A '$' without a hex digit behind it goes to ReadSymbol instead, which rejects it as an
        // unknown character.
        ReadNumber(t);
      } else if (c == '\'' || c == '#') {
        ReadText(t);
      } else {
        ReadSymbol(t);
      }
      tokens.push_back(std::move(t));
    }
  }

 private:
  int Column(size_t i) const { return static_cast<int>(i) + 1 + offset_; }

  void SkipBlanksAndComments() {
    while (i_ < s_.size()) {
      const unsigned char c = s_[i_];
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        ++i_;
      } else if (c == '{') {
        // The first '}' ends the comment, so comments do not nest.
        const size_t close = s_.find('}', i_);
        if (close == std::string_view::npos) throw TSyntaxError(Column(i_), msg::OpenComment());
        i_ = close + 1;
      } else if (c == '(' && i_ + 1 < s_.size() && s_[i_ + 1] == '*') {
        // Searching from behind the opening pair keeps the '*' of "(*)" from counting as part of
        // the closing pair.
        const size_t close = s_.find("*)", i_ + 2);
        if (close == std::string_view::npos) throw TSyntaxError(Column(i_), msg::OpenComment());
        i_ = close + 2;
      } else if (c == '/' && i_ + 1 < s_.size() && s_[i_ + 1] == '/') {
        i_ = s_.size();
      } else {
        return;
      }
    }
  }

  void ReadName(TToken& t) {
    const size_t start = i_;
    while (i_ < s_.size() && IsNamePart(s_[i_])) ++i_;
    t.Kind = TTokenKind::Name;
    t.Spelled = s_.substr(start, i_ - start);
    t.Folded = FoldCase(t.Spelled);
  }

  void ReadNumber(TToken& t) {
    const size_t start = i_;
    if (s_[i_] == '$') {
      ++i_;
      uint64_t v = 0;
      bool tooBig = false;
      while (i_ < s_.size() && IsHexDigit(s_[i_])) {
        const unsigned char c = s_[i_++];
        const int digit = IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
        if (v >> 60) tooBig = true;
        v = v * 16 + digit;
      }
      t.Spelled = s_.substr(start, i_ - start);
      if (tooBig) throw TSyntaxError(Column(start), msg::UnexpectedText(t.Spelled));
      t.Kind = TTokenKind::Int;
      t.Whole = v;
      return;
    }
    while (i_ < s_.size() && IsDigit(s_[i_])) ++i_;
    bool real = false;
    if (i_ + 1 < s_.size() && s_[i_] == '.' && IsDigit(s_[i_ + 1])) {
      real = true;
      ++i_;
      while (i_ < s_.size() && IsDigit(s_[i_])) ++i_;
    }
    if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
      size_t j = i_ + 1;
      if (j < s_.size() && (s_[j] == '+' || s_[j] == '-')) ++j;
      if (j < s_.size() && IsDigit(s_[j])) {
        real = true;
        i_ = j;
        while (i_ < s_.size() && IsDigit(s_[i_])) ++i_;
      }
    }
    t.Spelled = s_.substr(start, i_ - start);
    const char* first = s_.data() + start;
    const char* last = s_.data() + i_;
    if (!real) {
      auto [end, ec] = std::from_chars(first, last, t.Whole);
      if (ec == std::errc()) {
        t.Kind = TTokenKind::Int;
        return;
      }
    }
    // A real, or a whole number too large for 64 bits: a real as Free Pascal takes it.
    t.Kind = TTokenKind::Real;
    if (ReadDecimalReal(first, last, t.Real).Ec != std::errc())
      throw TSyntaxError(Column(start), msg::Overflow());
  }

  // 'abc', 'it''s', #65, #$41 and any run of them without blanks in between.
  void ReadText(TToken& t) {
    t.Kind = TTokenKind::Text;
    const size_t first = i_;
    while (i_ < s_.size() && (s_[i_] == '\'' || s_[i_] == '#')) {
      const size_t start = i_;
      if (s_[i_] == '#') {
        ++i_;
        unsigned code = 0;
        size_t digits = 0;
        const bool hex = i_ < s_.size() && s_[i_] == '$';
        if (hex) ++i_;
        while (i_ < s_.size() && (hex ? IsHexDigit(s_[i_]) : IsDigit(s_[i_]))) {
          const unsigned char c = s_[i_++];
          const unsigned digit = IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
          code = code * (hex ? 16 : 10) + digit;
          // Testing after each digit keeps code at 255 or less before the next multiplication, so
          // a long run of digits cannot overflow it. #$41 gives 4 * 16 + 1 = 65.
          if (code > 255) throw TSyntaxError(Column(start), msg::CharCodeTooLarge());
          ++digits;
        }
        if (digits == 0) throw TSyntaxError(Column(start), msg::UnknownCharacter('#'));
        t.Bytes += static_cast<char>(code);
        continue;
      }
      ++i_;
      while (true) {
        if (i_ >= s_.size()) throw TSyntaxError(Column(start), msg::OpenString());
        // Two quotes in a row stand for one quote in the value; a single one closes this piece,
        // and the outer loop goes on if a '#' follows directly.
        if (s_[i_] == '\'') {
          if (i_ + 1 < s_.size() && s_[i_ + 1] == '\'') {
            t.Bytes += '\'';
            i_ += 2;
            continue;
          }
          ++i_;
          break;
        }
        t.Bytes += s_[i_++];
      }
    }
    // 'a', '''' and #65 are characters; '' and 'ab' strings.
    t.IsChar = t.Bytes.size() == 1;
    t.Spelled = s_.substr(first, i_ - first);
  }

  void ReadSymbol(TToken& t) {
    static const char* const kTwo[] = {":=", "<>", "<=", ">=", ".."};
    t.Kind = TTokenKind::Symbol;
    // Pairs are tried before single characters, or ":=" would come out as ":" and "=". At the last
    // byte substr yields one character, which matches no pair.
    for (const char* two : kTwo) {
      if (s_.substr(i_, 2) == two) {
        t.Spelled = s_.substr(i_, 2);
        i_ += 2;
        return;
      }
    }
    const char c = s_[i_];
    static const std::string_view kOne = "+-*/=<>()[],;:.";
    if (kOne.find(c) == std::string_view::npos) {
      throw TSyntaxError(Column(i_), msg::UnknownCharacter(static_cast<unsigned char>(c)));
    }
    t.Spelled = s_.substr(i_, 1);
    ++i_;
  }

  std::string_view s_;
  int offset_;
  size_t i_ = 0;
};

}  // namespace

// Works byte for byte, so the result has the length of the name.
std::string FoldCase(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = static_cast<char>(Lower(static_cast<unsigned char>(c)));
  return out;
}

std::vector<TToken> Tokenize(std::string_view text, int offset) {
  return TLexer(text, offset).Run();
}

}  // namespace velmora::run
