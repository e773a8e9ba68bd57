#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/geometry.h"

namespace velmora::cli {

// The command line of velmora-cli, checked for form only (files are not opened here). Each field
// is set by its option's row in option_table.cpp.
struct TCliOptions {
  std::string Command;                // the name of one of the Commands() (commands.h)
  std::string File;                   // the one argument besides the options (help: a command)
  bool Help = false;                  // --help: the command's help instead of running it
  std::optional<std::string> Output;  // -o
  bool Flowchart = true;              // --view (flussdiagramm is the default)
  bool Din = false;                   // --din: the symbols after DIN 66001 / DIN 66261
  bool FixedMetrics = false;          // --metrics fixed
  std::optional<std::string> Block;   // --block PATH
  std::optional<std::string> Select;  // --select PATH
  std::vector<std::string> Minimize;  // --minimize PATH, in order
  std::optional<std::string> Drop;    // --drop PATH
  bool DropInside = false;            // --drop-inside
  bool Print = false;                 // --print
  std::optional<TPoint> At;           // --at X,Y
  double Scale = 1;                   // --scale F (render)
  bool Transparent = false;           // --transparent (render)
  std::optional<long long> Tiles;     // --tiles ROWS (render, PNG)
  std::optional<uint64_t> MaxSteps;   // --max-steps N
  bool Trace = false;                 // --trace (run)
  std::optional<std::string> Table;   // --table OUT.csv (run)
  std::string Language = "pascal";    // --language L (export)
};

// Asks for help wherever it stands among the options (and, first, for the help of all commands).
inline constexpr std::string_view kHelpOption = "--help";
// Ends the options: every argument after it is a file, whatever it starts with.
inline constexpr std::string_view kEndOfOptions = "--";

// Parses argv[1..]: the command, then its file and options in any order; an option's value
// follows it as the next argument or, for a long option, after "=" (--view=struktogramm). On
// wrong usage returns nothing and sets error to a short reason. --help wins over every fault of
// form.
std::optional<TCliOptions> ParseCliOptions(const std::vector<std::string>& args,
                                           std::string& error);

}  // namespace velmora::cli
