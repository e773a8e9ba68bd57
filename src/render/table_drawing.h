#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/geometry.h"
#include "render/canvas.h"

// A table of texts drawn as a grid: the desk-check table of a run ("Schreibtischtest") printed or
// saved as a picture for a worksheet. A heading row on a grey ground, then the rows; the cells a
// step stored into on a light yellow ground. A cell's text too wide for kMaxCellWidth is cut with
// an ellipsis.

namespace velmora {

inline constexpr TColor kTableHeadingFill = 0x00E6E6E6;  // RGB (230, 230, 230)
inline constexpr TColor kTableChangedFill = 0x0096F0FF;  // RGB (255, 240, 150)
inline constexpr TColor kTableLine = 0x00A0A0A0;         // RGB (160, 160, 160)
inline constexpr int kMaxCellWidth = 320;

struct TTableSheet {
  std::vector<std::string> Headings;           // Windows-1252
  std::vector<std::vector<std::string>> Rows;  // each with a cell per heading
  std::vector<std::vector<bool>> Changed;      // per row and cell: shaded
  // A worksheet: the cells after the first `KeptColumns` are left empty (and unshaded), for the
  // pupil to fill in.
  bool Blank = false;
  size_t KeptColumns = 2;
};

struct TTableLayout {
  std::vector<int> Lefts;  // each column's left edge, then the right edge of the last
  int RowHeight = 0;
  // The whole table: the heading and every row.
  TSize Size;
};

// The columns as wide as their widest text (up to kMaxCellWidth), the rows as high as a line.
TTableLayout MeasureTable(TCanvas& canvas, const TTableSheet& sheet);

// The heading, then rows [first, last), with the table's top-left corner at `at`.
void DrawTable(TCanvas& canvas, const TTableSheet& sheet, const TTableLayout& layout, size_t first,
               size_t last, TPoint at);

}  // namespace velmora
