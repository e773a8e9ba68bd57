#pragma once

#include <optional>
#include <string_view>

namespace velmora {

// A whole Pascal program (a text that starts with "program", or with "uses", "const", "type",
// "var", "label", "procedure" or "function"): the main body between its begin and its "end.",
// with the header, the uses clause, the declaration sections and the procedures and functions
// read past. Nothing for a text that is no whole program (a program's body alone, as
// "Exportieren" writes it) or whose main body cannot be found.
std::optional<std::string_view> ProgramBody(std::string_view text);

}  // namespace velmora
