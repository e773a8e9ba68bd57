/*
 * Turns the header into loop text by two separate replacements, the assignment first and then the
 * keyword, so that either pattern may be missing without stopping the other.
 */
#include "pascal/for_header.h"

#include "pascal/pascal_text.h"

namespace velmora {
std::string CountingLoopTextFromHeader(std::string_view header) {
  std::string text;
  if (const size_t assign = header.find(":="); assign != std::string_view::npos) {
    const std::string_view after = header.substr(assign + 2);
    text.append(header.substr(0, assign));
    if (assign == 0 || header[assign - 1] != ' ') text += ' ';
    text += "von";
    if (after.empty() || after[0] != ' ') text += ' ';
    text.append(after);
  } else {
    text = header;
  }
  if (const size_t to = FindUpperCased(text, " TO"); to != std::string::npos) {
    // The three skipped characters are the blank and both letters; the blank behind them stays, so
    // "1 to n" gives "1 bis n".
    text = text.substr(0, to) + " bis" + text.substr(to + 3);
  }
  return text;
}

}  // namespace velmora
