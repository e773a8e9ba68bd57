#include "pascal/pascal_normalise.h"

#include <algorithm>

#include "pascal/pascal_text.h"

namespace velmora {

std::string DropControlBytes(std::string_view text) {
  std::string out(text);
  std::erase_if(out, [](char c) { return c == '\0' || c == '\x01'; });
  return out;
}

// The scan works on a moving window: `out` holds the text in front of the scan position (which
// no later step changes), `c` the character at the scan position (a blank after a replacement)
// and text[i..] the untouched rest behind it. The scan position may advance while at least
// pattern.size() characters follow it, which is "p < L" of the literal in-place algorithm.
std::string ReplaceOutsideQuotes(std::string_view text, std::string_view pattern) {
  const size_t n = text.size();
  const size_t m = pattern.size();
  if (m == 0 || n <= m) return std::string(text);

  std::string out;
  out.reserve(n);
  char c = text[0];
  size_t i = 1;
  bool scanning = true;  // c is still the character at the scan position
  while (scanning && n - i >= m) {
    if (IsQuote(c)) {
      const char quote = c;
      do {
        out += c;
        c = text[i++];
      } while (c != quote && n - i >= m);
    }
    const bool found = c == pattern[0] && (m == 1 || text[i] == pattern[1]);
    if (found) {
      c = ' ';
      i += m - 1;
    } else if (i < n) {
      out += c;
      c = text[i++];
    } else {
      out += c;
      scanning = false;
    }
  }
  if (scanning) out += c;
  out.append(text.substr(i));
  return out;
}

std::string NormalisePascalText(std::string_view text) {
  std::string t = DropControlBytes(text);
  t = ReplaceOutsideQuotes(t, "\r\n");
  t = ReplaceOutsideQuotes(t, "\t");
  t = ReplaceOutsideQuotes(t, "  ");
  t = ReplaceOutsideQuotes(t, " ;");
  return t;
}

}  // namespace velmora
