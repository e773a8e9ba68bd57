#include "render/din_symbols.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "model/loops.h"
#include "render/canvas.h"

namespace velmora {
namespace {

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Whether text begins with the word (lower case) as a word of its own, any letter case.
bool StartsWithWord(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    if (Lower(text[i]) != word[i]) return false;
  }
  return text.size() == word.size() || !IsWordChar(text[word.size()]);
}

std::string_view Trimmed(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

TInputOutput StatementKind(std::string_view statement) {
  for (const char* word : {"readln", "read", "eingabe"}) {
    if (StartsWithWord(statement, word)) return TInputOutput::Reads;
  }
  for (const char* word : {"writeln", "write", "ausgabe"}) {
    if (StartsWithWord(statement, word)) return TInputOutput::Writes;
  }
  return TInputOutput::Neither;
}

}  // namespace

TInputOutput InputOutputOf(const std::string& text) {
  std::optional<TInputOutput> all;
  size_t start = 0;
  char quote = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : ';';
    if (quote) {
      if (c == quote) quote = 0;
      if (i < text.size()) continue;
    } else if (c == '\'' || c == '"') {
      quote = c;
      continue;
    }
    if (c != ';') continue;
    const std::string_view statement = Trimmed(std::string_view(text).substr(start, i - start));
    start = i + 1;
    if (statement.empty()) continue;
    const TInputOutput kind = StatementKind(statement);
    if (kind == TInputOutput::Neither || (all && *all != kind)) return TInputOutput::Neither;
    all = kind;
  }
  return all.value_or(TInputOutput::Neither);
}

std::string ShownPostTestText(const TDoWhile& loop, const TDisplayOptions& options) {
  if (!options.Din || options.Flowchart) return loop.Text;
  const std::string_view text = Trimmed(loop.Text);
  for (const char* word : {"wiederhole", "solange", "bis"}) {
    if (StartsWithWord(text, word)) return loop.Text;
  }
  return (loop.LoopOnYes ? "wiederhole solange " : "wiederhole bis ") + loop.Text;
}

TSize TerminalSize(TCanvas& canvas, const char* word) {
  const TSize t = canvas.TextExtent(word);
  return {t.W + 24, t.H + 8};
}

int TerminalRoom(TCanvas& canvas, const TDisplayOptions& options) {
  if (!DrawsDinFlowchart(options)) return 0;
  return std::max(TerminalSize(canvas, kStartWord).H, TerminalSize(canvas, kEndWord).H) + 6;
}

void DrawTerminal(TCanvas& canvas, int x, int top, const char* word) {
  const TSize s = TerminalSize(canvas, word);
  const TSize t = canvas.TextExtent(word);
  canvas.Ellipse(x - s.W / 2, top, x + s.W / 2 + 1, top + s.H + 1);
  canvas.TextOut(x - t.W / 2, top + 4, word);
}

}  // namespace velmora
