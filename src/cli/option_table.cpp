#include "cli/option_table.h"

#include <charconv>
#include <optional>

#include "cli/cli_messages.h"
#include "cli/element_path.h"
#include "export/code_export.h"

namespace velmora::cli {
namespace {

// A whole number written in full (no sign for a count, no blanks, nothing after it).
template <typename T>
std::optional<T> ParseNumber(std::string_view s) {
  T value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return value;
}

// The scales render takes: from a tenth to 64 times the window's size.
constexpr double kMinScale = 0.1;
constexpr double kMaxScale = 64;

// A scale: a positive decimal number (a dot before the fraction) up to the largest scale.
std::optional<double> ParseScale(std::string_view s) {
  const std::optional<double> value = ParseNumber<double>(s);
  if (!value || !(*value >= kMinScale && *value <= kMaxScale)) return std::nullopt;
  return value;
}

std::optional<TPoint> ParsePoint(std::string_view s) {
  const size_t comma = s.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  auto x = ParseNumber<int>(s.substr(0, comma));
  auto y = ParseNumber<int>(s.substr(comma + 1));
  if (!x || !y) return std::nullopt;
  return TPoint{*x, *y};
}

// A path's form is checked here; what it names, once the file is read.
std::string SetPath(const std::string& value, std::optional<std::string>& path) {
  if (!ParseElementPath(value)) return msg::NotAPath(value);
  path = value;
  return {};
}

}  // namespace

namespace opt {

const TOption Output = {"-o", msg::kTarget, msg::kOutputDoes,
                        [](const std::string& value, TCliOptions& o) {
                          o.Output = value;
                          return std::string();
                        }};

const TOption View = {"--view", msg::kView, msg::kViewDoes,
                      [](const std::string& value, TCliOptions& o) {
                        if (value != "struktogramm" && value != "flussdiagramm") {
                          return msg::ViewValues(View.Name);
                        }
                        o.Flowchart = value == "flussdiagramm";
                        return std::string();
                      }};

const TOption Metrics = {"--metrics", "fixed", msg::kMetricsDoes,
                         [](const std::string& value, TCliOptions& o) {
                           if (value != "fixed") return msg::MetricsValues(Metrics.Name);
                           o.FixedMetrics = true;
                           return std::string();
                         }};

const TOption Block = {
    "--block", msg::kPath, msg::kBlockDoes,
    [](const std::string& value, TCliOptions& o) { return SetPath(value, o.Block); }};

const TOption Select = {
    "--select", msg::kPath, msg::kSelectDoes,
    [](const std::string& value, TCliOptions& o) { return SetPath(value, o.Select); }};

const TOption Minimize = {"--minimize", msg::kPath, msg::kMinimizeDoes,
                          [](const std::string& value, TCliOptions& o) {
                            std::optional<std::string> path;
                            std::string error = SetPath(value, path);
                            if (path) o.Minimize.push_back(*path);
                            return error;
                          },
                          /*AddsUp=*/true};

const TOption Drop = {
    "--drop", msg::kPath, msg::kDropDoes,
    [](const std::string& value, TCliOptions& o) { return SetPath(value, o.Drop); }};

const TOption DropInside = {"--drop-inside", "", msg::kDropInsideDoes,
                            [](const std::string&, TCliOptions& o) {
                              o.DropInside = true;
                              return std::string();
                            }};

const TOption Din = {"--din", "", msg::kDinDoes, [](const std::string&, TCliOptions& o) {
                       o.Din = true;
                       return std::string();
                     }};

const TOption Print = {"--print", "", msg::kPrintDoes, [](const std::string&, TCliOptions& o) {
                         o.Print = true;
                         return std::string();
                       }};

const TOption At = {"--at", msg::kPoint, msg::kAtDoes,
                    [](const std::string& value, TCliOptions& o) {
                      o.At = ParsePoint(value);
                      return o.At ? std::string() : msg::PointValue(At.Name);
                    }};

const TOption Scale = {"--scale", msg::kFactor, msg::kScaleDoes,
                       [](const std::string& value, TCliOptions& o) {
                         const std::optional<double> scale = ParseScale(value);
                         if (!scale) return msg::ScaleValues(Scale.Name);
                         o.Scale = *scale;
                         return std::string();
                       }};

const TOption Transparent = {"--transparent", "", msg::kTransparentDoes,
                             [](const std::string&, TCliOptions& o) {
                               o.Transparent = true;
                               return std::string();
                             }};

// The most rows a tile may have: the largest side of a PNG.
constexpr long long kMaxTileRows = 0x7FFFFFFF;

const TOption Tiles = {"--tiles", msg::kRows, msg::kTilesDoes,
                       [](const std::string& value, TCliOptions& o) {
                         const std::optional<long long> rows = ParseNumber<long long>(value);
                         if (!rows || *rows < 1 || *rows > kMaxTileRows) {
                           return msg::TileRowsValues(Tiles.Name, kMaxTileRows);
                         }
                         o.Tiles = *rows;
                         return std::string();
                       }};

const TOption MaxSteps = {"--max-steps", msg::kCount, msg::kMaxStepsDoes,
                          [](const std::string& value, TCliOptions& o) {
                            o.MaxSteps = ParseNumber<uint64_t>(value);
                            return o.MaxSteps ? std::string() : msg::CountValue(MaxSteps.Name);
                          }};

const TOption Trace = {"--trace", "", msg::kTraceDoesForRun,
                       [](const std::string&, TCliOptions& o) {
                         o.Trace = true;
                         return std::string();
                       }};

const TOption Table = {"--table", msg::kCsvFile, msg::kTableDoes,
                       [](const std::string& value, TCliOptions& o) {
                         o.Table = value;
                         return std::string();
                       }};

const TOption Language = {"--language", msg::kLanguage, msg::kLanguageDoes,
                          [](const std::string& value, TCliOptions& o) {
                            if (value != "pascal" && !code::LanguageByKey(value)) {
                              return msg::LanguageValues(Language.Name);
                            }
                            o.Language = value;
                            return std::string();
                          }};

}  // namespace opt
}  // namespace velmora::cli
