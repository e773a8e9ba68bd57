#pragma once

#include <string>
#include <string_view>

#include "cli/cli_options.h"

namespace velmora::cli {

// An option of the command line: its name, the word that stands for its value in the usage text
// (empty: a switch, which takes no value), what it does (a line of the help), and what it sets.
// Set takes the value (empty for a switch) and returns why it is wrong, or nothing.
struct TOption {
  std::string_view Name;
  std::string_view Value;
  std::string_view Does;
  std::string (*Set)(const std::string& value, TCliOptions& options);
  // Each use adds to the ones before (shown as "..." in the usage text) instead of replacing.
  bool AddsUp = false;
};

// Every option, each once; the command table (commands.cpp) names the ones each command takes.
// A new option is a row in option_table.cpp, its name here, a field of TCliOptions, and its
// place in the rows of the commands that take it.
namespace opt {
extern const TOption Output, View, Metrics, Block, Select, Minimize, Drop, DropInside, Print, Din,
    At, Scale, Transparent, Tiles, MaxSteps, Trace, Table, Language;
}  // namespace opt

}  // namespace velmora::cli
