#include "pascal/pascal_normalise.h"

#include <algorithm>
#include <cstring>

#include "pascal/pascal_text.h"

namespace velmora {

std::string DropControlBytes(std::string_view text) {
  std::string out(text);
  std::erase_if(out, [](char c) { return c == '\0' || c == '\x01'; });
  return out;
}

// The scan works in place on a moving window: t[0..w) holds the text in front of the scan
// position (which no later step changes), `c` the character at the scan position (a blank after a
// replacement) and t[i..n) the untouched rest behind it; w < i always, so writing never overtakes
// reading. The scan position may advance while at least pattern.size() characters follow it,
// which is "p < L" of the literal algorithm. Advancing over a character that is neither a quote
// nor the pattern's first character changes nothing but the window, so such runs are moved in
// one piece; once the scan stops, the text is t[0..w) + c + t[i..n) in any case.
void ReplaceOutsideQuotesInPlace(std::string& text, std::string_view pattern) {
  const size_t n = text.size();
  const size_t m = pattern.size();
  if (m == 0 || m > 2 || n <= m || text.find(pattern) == std::string::npos) return;

  char* t = text.data();
  const char first = pattern[0];
  const char second = m == 2 ? pattern[1] : '\0';
  auto plain = [first](char x) { return x != first && !IsQuote(x); };
  // Copies c and t[i..i + count) to the front and makes t[i + count] the new c.
  size_t w = 0;
  size_t i = 1;
  char c = t[0];
  bool scanning = true;  // c is still the character at the scan position
  auto advance = [&](size_t count) {
    t[w] = c;
    if (t + w + 1 != t + i) std::memmove(t + w + 1, t + i, count);
    w += 1 + count;
    i += count;
    if (i < n) {
      c = t[i++];
    } else {
      scanning = false;
    }
  };

  while (scanning && n - i >= m) {
    if (IsQuote(c)) {
      // Up to the partner quote, or to the last place the pattern fits.
      const size_t span = n - m - i + 1;
      const void* partner = std::memchr(t + i, c, span);
      advance(partner ? static_cast<size_t>(static_cast<const char*>(partner) - (t + i))
                      : span - 1);
    }
    if (!scanning) break;
    if (c == first && (m == 1 || t[i] == second)) {
      c = ' ';
      i += m - 1;
    } else {
      size_t j = i;
      while (j < n && plain(t[j])) ++j;
      advance(j - i);
    }
  }
  if (scanning) t[w++] = c;
  if (t + w != t + i) std::memmove(t + w, t + i, n - i);
  text.resize(w + (n - i));
}

std::string ReplaceOutsideQuotes(std::string_view text, std::string_view pattern) {
  std::string out(text);
  ReplaceOutsideQuotesInPlace(out, pattern);
  return out;
}

std::string NormalisePascalText(std::string_view text) {
  std::string t = DropControlBytes(text);
  for (std::string_view pattern : {"\r\n", "\t", "  ", " ;"})
    ReplaceOutsideQuotesInPlace(t, pattern);
  return t;
}

}  // namespace velmora
