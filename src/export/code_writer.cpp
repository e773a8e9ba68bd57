#include "export/code_writer.h"

#include <algorithm>
#include <cstdio>

#include "export/export_messages.h"
#include "model/decimal_real.h"
#include "model/encoding.h"
#include "run/lexer.h"

namespace velmora::code {

std::string AtLeast(const TPiece& piece, int prec) {
  if (piece.Prec >= prec) return piece.Text;
  return "(" + piece.Text + ")";
}

std::string AtLeast(TPiece&& piece, int prec) {
  if (piece.Prec >= prec) return std::move(piece.Text);
  return "(" + piece.Text + ")";
}

TPiece Infix(TPiece&& left, std::string_view op, TPiece&& right, int prec) {
  TPiece r;
  r.Prec = prec;
  if (left.Prec >= prec) {
    r.Text = std::move(left.Text);
  } else {
    r.Text = "(" + left.Text + ")";
  }
  r.Text += ' ';
  r.Text += op;
  r.Text += ' ';
  if (right.Prec > prec) {
    r.Text += right.Text;
  } else {
    r.Text += '(';
    r.Text += right.Text;
    r.Text += ')';
  }
  return r;
}

namespace {

// Windows-1252 letters in ASCII, for languages whose names are ASCII.
std::string AsciiOf(unsigned char c) {
  switch (c) {
    case 0xC4:
      return "Ae";
    case 0xD6:
      return "Oe";
    case 0xDC:
      return "Ue";
    case 0xE4:
      return "ae";
    case 0xF6:
      return "oe";
    case 0xFC:
      return "ue";
    case 0xDF:
      return "ss";
    default:
      break;
  }
  static const char kBase[] =
      // 0xC0 .. 0xFF
      "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTs"
      "aaaaaaaceeeeiiiidnooooo/ouuuuyty";
  if (c >= 0xC0) return std::string(1, kBase[c - 0xC0]);
  switch (c) {
    case 0x8A:
      return "S";
    case 0x9A:
      return "s";
    case 0x8C:
      return "OE";
    case 0x9C:
      return "oe";
    case 0x8E:
      return "Z";
    case 0x9E:
      return "z";
    case 0x9F:
      return "Y";
    default:
      return "_";
  }
}

}  // namespace

std::string LanguageName(std::string_view cp1252, const TNameRules& rules) {
  if (!rules.AsciiOnly) return Cp1252ToUtf8(cp1252);
  std::string out;
  for (const unsigned char c : cp1252) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += AsciiOf(c);
    }
  }
  return out;
}

std::string_view THelpers::Use(std::string_view name) {
  if (used_.insert(name).second) {
    for (const THelper& h : table_) {
      if (h.Name != name) continue;
      for (std::string_view need : h.Needs) Use(need);
    }
  }
  return name;
}

std::string THelpers::Code() const {
  std::string out;
  for (const THelper& h : table_) {
    if (used_.count(h.Name)) out += h.Code;
  }
  return out;
}

std::string EscapedText(std::string_view cp1252, char quote, TEscape escape, bool ascii) {
  std::string out;
  out.reserve(cp1252.size());
  for (const unsigned char c : cp1252) {
    if (c == '\\' || c == static_cast<unsigned char>(quote)) {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c < 0x20 || c == 0x7F) {
      char buf[8];
      switch (escape) {
        case TEscape::Hex2:
          std::snprintf(buf, sizeof buf, "\\x%02x", c);
          break;
        case TEscape::Octal:
          std::snprintf(buf, sizeof buf, "\\%03o", c);
          break;
        case TEscape::Unicode:
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          break;
      }
      out += buf;
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      if (ascii && escape == TEscape::Octal) {
        // C and C++ keep the program's own bytes: the string is Windows-1252 inside.
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\%03o", c);
        out += buf;
        continue;
      }
      const char one = static_cast<char>(c);
      const std::string utf8 = Cp1252ToUtf8(std::string_view(&one, 1));
      if (!ascii) {
        out += utf8;
        continue;
      }
      // Windows-1252 holds characters of the basic plane only: two or three bytes of UTF-8.
      const auto b = [&](size_t i) { return static_cast<unsigned char>(utf8[i]) & 0x3F; };
      const unsigned code = utf8.size() == 2 ? ((utf8[0] & 0x1F) << 6) | b(1)
                                             : ((utf8[0] & 0x0F) << 12) | (b(1) << 6) | b(2);
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", code);
      out += buf;
    }
  }
  return out;
}

std::string Windows1252Upper(TEscape escape, bool ascii) {
  std::string bytes;
  for (int c = 128; c < 160; ++c) bytes += static_cast<char>(c);
  return EscapedText(bytes, '"', escape, ascii);
}

std::string CommentText(std::string_view cp1252) {
  std::string text(cp1252);
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return Cp1252ToUtf8(text);
}

std::string ShortestReal(double x) {
  std::string s = ShortestRealText(x);
  if (s.find_first_of(".en") == std::string::npos) s += ".0";
  return s;
}

std::string FillPlaces(std::string code, TEscape escape, bool ascii) {
  const std::pair<const char*, std::string> fills[] = {
      {"@END_OF_INPUT@", msg::EndOfInput()},
      {"@NOT_WHOLE_1@", msg::NotAWholeNumber().Before},
      {"@NOT_WHOLE_2@", msg::NotAWholeNumber().After},
      {"@NOT_NUMBER_1@", msg::NotANumber().Before},
      {"@NOT_NUMBER_2@", msg::NotANumber().After},
      {"@NOT_CHAR_1@", msg::NotACharacter().Before},
      {"@NOT_CHAR_2@", msg::NotACharacter().After},
      {"@OVERFLOW@", msg::Overflow()},
      {"@CHAR_CODE_1@", msg::CharCodeOutOfRange().Before},
      {"@CHAR_CODE_2@", msg::CharCodeOutOfRange().After},
  };
  auto replace = [&code](std::string_view key, const std::string& text) {
    for (size_t at = code.find(key); at != std::string::npos; at = code.find(key, at)) {
      code.replace(at, key.size(), text);
      at += text.size();
    }
  };
  for (const auto& [key, utf8] : fills) {
    replace(key, EscapedText(Utf8ToCp1252(utf8), '"', escape, ascii));
  }
  replace("@WINDOWS_1252@", Windows1252Upper(escape, ascii));
  return code;
}

int CountLines(std::string_view text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TCodeWriter::TCodeWriter(const TProgramAnalysis& analysis, const TNameRules& rules,
                         std::string indentUnit)
    : analysis_(analysis), rules_(rules), indentUnit_(std::move(indentUnit)) {
  // Names in the order the program first writes them, so that a clash goes to the later one.
  for (const TVariable& v : analysis.Variables()) {
    std::string name = LanguageName(v.Name, rules_);
    std::string base = name;
    for (int n = 2; Taken(name); ++n) {
      name = base + (n == 2 ? "_" : "_" + std::to_string(n));
    }
    taken_.insert(rules_.IgnoreCase ? run::FoldCase(name) : name);
    names_.push_back(std::move(name));
  }
}

bool TCodeWriter::Taken(const std::string& name) const {
  const std::string key = rules_.IgnoreCase ? run::FoldCase(name) : name;
  return rules_.Reserved.count(key) > 0 || taken_.count(key) > 0;
}

std::string TCodeWriter::Fresh(const std::string& wanted) {
  std::string name = wanted;
  for (int n = 2; Taken(name); ++n) name = wanted + std::to_string(n);
  taken_.insert(rules_.IgnoreCase ? run::FoldCase(name) : name);
  return name;
}

void TCodeWriter::Line(std::string_view text) {
  if (!text.empty()) {
    for (int i = 0; i < indent_; ++i) out_ += indentUnit_;
    out_ += text;
  }
  out_ += '\n';
  ++lines_;
}

void TCodeWriter::AppendToLastLine(std::string_view text) {
  if (out_.empty()) return;
  out_.insert(out_.size() - 1, text);
}

size_t TCodeWriter::Begin(const TElement& e) {
  elementLines_.push_back({&e, NextLine(), NextLine()});
  return elementLines_.size() - 1;
}

void TCodeWriter::End(size_t entry) {
  elementLines_[entry].Last = std::max(elementLines_[entry].First, lines_);
}

TCodeExport TCodeWriter::Finish(const std::string& before, int bodyIndent,
                                const std::string& after) {
  TCodeExport result;
  result.Ok = true;
  const int shift = CountLines(before);
  result.Text.reserve(before.size() + out_.size() + after.size() +
                      static_cast<size_t>(lines_ * bodyIndent) * indentUnit_.size());
  result.Text += before;
  std::string prefix;
  for (int i = 0; i < bodyIndent; ++i) prefix += indentUnit_;
  if (prefix.empty()) {
    result.Text += out_;
  } else {
    size_t from = 0;
    while (from < out_.size()) {
      const size_t end = out_.find('\n', from);
      if (end != from) result.Text += prefix;
      result.Text.append(out_, from, end - from + 1);
      from = end + 1;
    }
  }
  result.Text += after;
  result.Lines = std::move(elementLines_);
  for (TElementLines& l : result.Lines) {
    l.First += shift;
    l.Last += shift;
  }
  out_.clear();
  return result;
}

}  // namespace velmora::code
