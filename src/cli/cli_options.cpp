#include "cli/cli_options.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "cli/commands.h"
#include "cli/element_path.h"

namespace velmora::cli {
namespace {

bool TakesValue(const std::string& option) {
  return option != "--drop-inside" && option != "--print" && option != "--trace" &&
         option != "--transparent";
}

std::optional<int> ParseInt(std::string_view s) {
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return value;
}

std::optional<uint64_t> ParseCount(std::string_view s) {
  uint64_t value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return value;
}

// The most rows a tile may have: a PNG's largest side.
constexpr uint64_t kMaxTileRows = 0x7FFFFFFF;

// The scales render takes: from a tenth to 64 times the window's size.
constexpr double kMinScale = 0.1;
constexpr double kMaxScale = 64;

// A scale: a positive decimal number (a dot before the fraction) up to the largest scale.
std::optional<double> ParseScale(const std::string& s) {
  double value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  if (!(value >= kMinScale && value <= kMaxScale)) return std::nullopt;
  return value;
}

std::optional<TPoint> ParsePoint(const std::string& s) {
  const size_t comma = s.find(',');
  if (comma == std::string::npos) return std::nullopt;
  auto x = ParseInt(std::string_view(s).substr(0, comma));
  auto y = ParseInt(std::string_view(s).substr(comma + 1));
  if (!x || !y) return std::nullopt;
  return TPoint{*x, *y};
}

}  // namespace

const std::string& UsageText() {
  static const std::string kText = [] {
    std::string text;
    for (const TCommand& command : Commands()) {
      std::string_view usage = command.Usage;
      while (!usage.empty()) {
        text += text.empty() ? "usage: " : "       ";
        const size_t end = usage.find('\n') + 1;
        text += usage.substr(0, end);
        usage.remove_prefix(end);
      }
    }
    return text +
           "VIEW: --view struktogramm | --view flussdiagramm (default)\n"
           "--scale F: the picture F times the window's size (0.1 to 64, e.g. 2 for dense "
           "screens)\n"
           "--transparent: no white background (PNG with an alpha channel, SVG)\n"
           "--tiles ROWS: a PNG taller than ROWS rows as OUT-1.png, OUT-2.png, ... of at most "
           "ROWS rows each\n"
           "PATH: / the root, /K the K-th element of a body, /b1 /b2 a branch block\n";
  }();
  return kText;
}

std::optional<TCliOptions> ParseCliOptions(const std::vector<std::string>& args,
                                           std::string& error) {
  if (args.empty()) {
    error = "no command";
    return std::nullopt;
  }
  TCliOptions o;
  o.Command = args[0];
  const TCommand* command = FindCommand(o.Command);
  if (!command) {
    error = "unknown command " + o.Command;
    return std::nullopt;
  }
  const std::vector<std::string>& allowed = command->Options;
  std::vector<std::string> positional;

  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.size() < 2 || a[0] != '-') {
      positional.push_back(a);
      continue;
    }
    if (std::find(allowed.begin(), allowed.end(), a) == allowed.end()) {
      error = "option " + a + " is not for " + o.Command;
      return std::nullopt;
    }
    std::string value;
    if (TakesValue(a)) {
      if (i + 1 >= args.size()) {
        error = "option " + a + " needs a value";
        return std::nullopt;
      }
      value = args[++i];
    }
    if (a == "-o") {
      o.Output = value;
    } else if (a == "--view") {
      if (value != "struktogramm" && value != "flussdiagramm") {
        error = "--view takes struktogramm or flussdiagramm";
        return std::nullopt;
      }
      o.Flowchart = value == "flussdiagramm";
    } else if (a == "--metrics") {
      if (value != "fixed") {
        error = "--metrics takes fixed";
        return std::nullopt;
      }
      o.FixedMetrics = true;
    } else if (a == "--at") {
      o.At = ParsePoint(value);
      if (!o.At) {
        error = "--at takes X,Y";
        return std::nullopt;
      }
    } else if (a == "--scale") {
      const std::optional<double> scale = ParseScale(value);
      if (!scale) {
        error = "--scale takes a number from 0.1 to 64";
        return std::nullopt;
      }
      o.Scale = *scale;
    } else if (a == "--tiles") {
      const std::optional<uint64_t> rows = ParseCount(value);
      if (!rows || *rows < 1 || *rows > kMaxTileRows) {
        error = "--tiles takes a number of rows from 1 to " + std::to_string(kMaxTileRows);
        return std::nullopt;
      }
      o.Tiles = static_cast<long long>(*rows);
    } else if (a == "--transparent") {
      o.Transparent = true;
    } else if (a == "--drop-inside") {
      o.DropInside = true;
    } else if (a == "--print") {
      o.Print = true;
    } else if (a == "--trace") {
      o.Trace = true;
    } else if (a == "--max-steps") {
      o.MaxSteps = ParseCount(value);
      if (!o.MaxSteps) {
        error = "--max-steps takes a whole number of 0 or more";
        return std::nullopt;
      }
    } else {
      if (!ParseElementPath(value)) {
        error = "not a path: " + value;
        return std::nullopt;
      }
      if (a == "--block") o.Block = value;
      if (a == "--select") o.Select = value;
      if (a == "--minimize") o.Minimize.push_back(value);
      if (a == "--drop") o.Drop = value;
    }
  }

  if (positional.size() != 1) {
    error = positional.empty() ? "no file given" : "more than one file given";
    return std::nullopt;
  }
  o.File = positional[0];
  if (command->Check) {
    error = command->Check(o);
    if (!error.empty()) return std::nullopt;
  }
  return o;
}

}  // namespace velmora::cli
