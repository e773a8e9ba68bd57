#pragma once

#include <string>

namespace velmora::cli {

struct TCommand;

// The texts of usage and help, made from the command table: each command's usage line lists its
// options in the order of its row, in brackets unless the command needs them. Lines stay within
// 80 columns.

// What follows the reason of wrong usage: the usage line of the command (of every command when
// there is none) and where to find help.
std::string UsageErrorText(const TCommand* command);
// The help of one command (its usage line, what it does, its options) or, without one, of all
// commands (their usage lines, what each does, the forms of options and paths).
std::string HelpText(const TCommand* command);

}  // namespace velmora::cli
