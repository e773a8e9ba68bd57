#pragma once

#include <string>
#include <string_view>

namespace velmora::cli {

// A text as the command line shows it (dump and trace lines): a backslash as \\, CR as \r, LF as
// \n, TAB as \t, any other byte below 0x20 as \xHH (upper-case hex), a double quote as \" when
// quotes is set, everything else converted from Windows-1252 to UTF-8.
std::string EscapedForDisplay(std::string_view text, bool quotes);

}  // namespace velmora::cli
