#include "render/table_drawing.h"

#include <algorithm>

namespace velmora {
namespace {

constexpr int kPadding = 4;

// The text as it fits into `width`: cut with an ellipsis (Windows-1252) when it is wider.
std::string Fitted(TCanvas& canvas, const std::string& text, int width) {
  if (canvas.TextWidth(text) <= width) return text;
  size_t low = 0, high = text.size();
  while (low < high) {
    const size_t mid = (low + high + 1) / 2;
    if (canvas.TextWidth(text.substr(0, mid) + "\x85") <= width) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  return text.substr(0, low) + "\x85";
}

bool Shown(const TTableSheet& sheet, size_t column) {
  return !sheet.Blank || column < sheet.KeptColumns;
}

}  // namespace

TTableLayout MeasureTable(TCanvas& canvas, const TTableSheet& sheet) {
  TTableLayout layout;
  const size_t columns = sheet.Headings.size();
  std::vector<int> widths(columns, 0);
  int height = canvas.TextHeight("Ag");
  for (size_t c = 0; c < columns; ++c) {
    widths[c] = canvas.TextWidth(sheet.Headings[c]);
    for (const std::vector<std::string>& row : sheet.Rows) {
      if (c < row.size() && Shown(sheet, c))
        widths[c] = std::max(widths[c], canvas.TextWidth(row[c]));
      if (widths[c] >= kMaxCellWidth) break;
    }
    // A worksheet's empty cells leave room to write in.
    if (!Shown(sheet, c)) widths[c] = std::max(widths[c], 60);
    widths[c] = std::min(widths[c], kMaxCellWidth) + 2 * kPadding;
  }
  layout.RowHeight = height + 2 * kPadding;
  int x = 0;
  for (size_t c = 0; c < columns; ++c) {
    layout.Lefts.push_back(x);
    x += widths[c];
  }
  layout.Lefts.push_back(x);
  layout.Size = {x + 1, layout.RowHeight * static_cast<int>(sheet.Rows.size() + 1) + 1};
  return layout;
}

void DrawTable(TCanvas& canvas, const TTableSheet& sheet, const TTableLayout& layout, size_t first,
               size_t last, TPoint at) {
  const size_t columns = sheet.Headings.size();
  canvas.PenColor = kTableLine;
  canvas.PenWidth = 1;
  canvas.PenStyle = TPenStyle::Solid;
  canvas.BrushStyle = TBrushStyle::Solid;
  canvas.FontColor = clBlack;
  auto cell = [&](size_t c, int top, const std::string& text, TColor fill) {
    const int left = at.X + layout.Lefts[c];
    const int right = at.X + layout.Lefts[c + 1];
    canvas.BrushColor = fill;
    canvas.Rectangle(left, top, right + 1, top + layout.RowHeight + 1);
    canvas.TextOut(left + kPadding, top + kPadding,
                   Fitted(canvas, text, right - left - 2 * kPadding));
  };
  for (size_t c = 0; c < columns; ++c) cell(c, at.Y, sheet.Headings[c], kTableHeadingFill);
  int top = at.Y + layout.RowHeight;
  for (size_t r = first; r < last && r < sheet.Rows.size(); ++r, top += layout.RowHeight) {
    const std::vector<std::string>& row = sheet.Rows[r];
    for (size_t c = 0; c < columns; ++c) {
      const bool shown = Shown(sheet, c);
      const bool changed =
          shown && r < sheet.Changed.size() && c < sheet.Changed[r].size() && sheet.Changed[r][c];
      cell(c, top, shown && c < row.size() ? row[c] : std::string(),
           changed ? kTableChangedFill : clWhite);
    }
  }
}

}  // namespace velmora
