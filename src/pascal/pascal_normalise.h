#pragma once

#include <string>
#include <string_view>

// The rewriting the import applies to the whole text before reading it.

namespace velmora {

// The text without the bytes 0x00 and 0x01, which no element text may hold.
std::string DropControlBytes(std::string_view text);

// One pass: every occurrence of pattern (one or two characters) outside quotes becomes one
// blank. The scan goes from the front; where it replaces, it looks at the same place again, so
// runs cascade (three blanks become one). At a quote character it jumps to the partner quote,
// or to the last place the pattern fits. An occurrence that ends at the text's last character is
// left alone, unless such a jump lands on it. One linear scan.
std::string ReplaceOutsideQuotes(std::string_view text, std::string_view pattern);
// The same pass on text itself (the pattern has one or two characters).
void ReplaceOutsideQuotesInPlace(std::string& text, std::string_view pattern);

// The four passes in their order: CR LF, TAB, two blanks, a blank followed by ";".
std::string NormalisePascalText(std::string_view text);

}  // namespace velmora
