#pragma once

#include <string>
#include <string_view>

// Element texts are Windows-1252 bytes inside the program. These convert at the edges: the
// terminal, Qt's strings, the clipboard.

namespace velmora {

// Every byte becomes its Unicode character; the five bytes that Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the code points of the same number.
std::string Cp1252ToUtf8(std::string_view text);

// The Windows-1252 byte of a code point, or -1 when Windows-1252 cannot store it.
int Cp1252ByteOf(char32_t codePoint);

// Converts UTF-8 to Windows-1252. Characters Windows-1252 cannot store, and malformed UTF-8,
// become `replacement`; when `unstorable` is given, each such character is appended to it (as
// UTF-8, malformed bytes as U+FFFD).
std::string Utf8ToCp1252(std::string_view text, char replacement = '?',
                         std::string* unstorable = nullptr);

}  // namespace velmora
