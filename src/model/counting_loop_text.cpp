#include "model/counting_loop_text.h"

namespace velmora {
namespace {

// The characters from `start` up to `end`; empty when start lies beyond the text.
std::string Part(std::string_view text, size_t start, size_t end) {
  if (start >= text.size() || end <= start) return {};
  return std::string(text.substr(start, end - start));
}

}  // namespace

TCountingLoopParts SplitCountingLoopText(std::string_view text) {
  if (text == "???") return {"?", "?", "?"};
  constexpr size_t kSeparator = 5;  // the length of " von " and of " bis "
  size_t variableEnd = text.find(' ');
  if (variableEnd == std::string_view::npos) variableEnd = text.size();
  const size_t start = variableEnd + kSeparator;
  size_t startEnd = start;
  if (start < text.size()) {
    startEnd = text.find(' ', start);
    if (startEnd == std::string_view::npos) startEnd = text.size();
  }
  const size_t end = startEnd + kSeparator;
  return {Part(text, 0, variableEnd), Part(text, start, startEnd), Part(text, end, text.size())};
}

std::string JoinCountingLoopText(const TCountingLoopParts& parts) {
  return parts.Variable + " von " + parts.Start + " bis " + parts.End;
}

}  // namespace velmora
