#include "cli/display_text.h"

#include "model/encoding.h"

namespace velmora::cli {

std::string EscapedForDisplay(std::string_view text, bool quotes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string plain;
  std::string out;
  auto flush = [&] {
    out += Cp1252ToUtf8(plain);
    plain.clear();
  };
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    const char* escape = c == '\\'              ? "\\\\"
                         : c == '\r'            ? "\\r"
                         : c == '\n'            ? "\\n"
                         : c == '\t'            ? "\\t"
                         : (c == '"' && quotes) ? "\\\""
                                                : nullptr;
    if (escape) {
      flush();
      out += escape;
    } else if (b < 0x20) {
      flush();
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 15];
    } else {
      plain += c;
    }
  }
  flush();
  return out;
}

}  // namespace velmora::cli
