/*
 * Splits a counting loop's text at blanks and fixed offsets, without checking the words skipped,
 * and builds such a text from a loop header by replacing first the assignment, then the upper
 * bound's keyword.
 */
#include "pascal/counting_loop_text.h"

#include "pascal/pascal_text.h"

namespace velmora {
namespace {

// The characters from `start` up to `end`; empty when start lies beyond the text.
std::string Part(std::string_view text, size_t start, size_t end) {
  // Tested before substr, which throws when start is beyond the text; end - start would wrap if
  // end were smaller.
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
  // For "i von 1 bis n" variableEnd is 1, start 6, startEnd 7 and end 12.
  const size_t end = startEnd + kSeparator;
  return {Part(text, 0, variableEnd), Part(text, start, startEnd), Part(text, end, text.size())};
}

std::string CountingLoopTextFromHeader(std::string_view header) {
  std::string text;
  if (const size_t assign = header.find(":="); assign != std::string_view::npos) {
    const std::string_view after = header.substr(assign + 2);
    text.append(header.substr(0, assign));
    // Testing assign == 0 first keeps the index in range.
    if (assign == 0 || header[assign - 1] != ' ') text += ' ';
    text += "von";
    if (after.empty() || after[0] != ' ') text += ' ';
    text.append(after);
  } else {
    text = header;
  }
  if (const size_t to = FindUpperCased(text, " TO"); to != std::string::npos) {
    // Skips three characters, so the blank after the keyword stays: "1 to n" becomes "1 bis n".
    text = text.substr(0, to) + " bis" + text.substr(to + 3);
  }
  return text;
}

}  // namespace velmora
