#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/geometry.h"

namespace velmora::cli {

// The command line of velmora-cli, checked for form only (files are not opened here).
struct TCliOptions {
  std::string Command;                 // the name of one of the Commands() (commands.h)
  std::string File;                    // the one positional argument
  std::optional<std::string> Output;   // -o
  bool Flowchart = true;               // --view (flussdiagramm is the default)
  bool FixedMetrics = false;           // --metrics fixed
  std::optional<std::string> Block;    // --block PATH
  std::optional<std::string> Select;   // --select PATH
  std::vector<std::string> Minimize;   // --minimize PATH, in order
  std::optional<std::string> Drop;     // --drop PATH
  bool DropInside = false;             // --drop-inside
  bool Print = false;                  // --print
  std::optional<TPoint> At;            // --at X,Y
  double Scale = 1;                    // --scale F (render)
  bool Transparent = false;            // --transparent (render)
  std::optional<long long> Tiles;      // --tiles ROWS (render, PNG)
  std::optional<uint64_t> MaxSteps;    // --max-steps N
  bool Trace = false;                  // --trace (run)
};

// Parses argv[1..]; on wrong usage returns nothing and sets error to a short reason.
std::optional<TCliOptions> ParseCliOptions(const std::vector<std::string>& args,
                                           std::string& error);

// The usage text printed on wrong usage: every command's lines, then what VIEW and PATH stand
// for.
const std::string& UsageText();

}  // namespace velmora::cli
