// A block: a frame around its body (dotted and shaded in the flowchart view), or, minimized, a
// box with its title.
#include <algorithm>
#include <array>
#include <vector>

#include "model/block.h"
#include "render/drawing_primitives.h"
#include "render/element_drawing.h"
#include "render/kind_drawing.h"
#include "render/paint_memo.h"
#include "render/run_mark_drawing.h"

namespace velmora {
namespace {

// From this many elements on a body's order is recorded while it is measured.
constexpr int kLongBody = 16;

TSize MeasureSize(const TBlock& block, TCanvas& canvas, TDisplayOptions& options) {
  const bool flowchart = options.Flowchart;
  const int sp = options.Spacing;
  TSize s;
  if (options.IsMinimized(&block)) {
    // As a statement carrying the title, without a statement's printing widening.
    const TSize t = canvas.TextExtent(block.Text);
    s = {t.W + 12, flowchart ? t.H + 11 + sp : t.H + 10};
  } else {
    // Under a memo each body element records where it lies, for the painting and the hit test
    // to find their way without walking the body.
    const TPaintMemo* memo = TPaintMemo::For(canvas, options);
    if (memo) memo->ForgetBody(block);  // what was kept of the body may be of another one
    // A long body's order is recorded on the way, which spares walking it again to find a
    // place in it by halving.
    std::vector<const TElement*>* order = nullptr;
    int index = 0;
    for (const TElement* e = block.First.get(); e; e = e->Next.get(), ++index) {
      // The next element's kept entries are asked for while this one is measured: a long body
      // is then walked at the pace of two memory reads at once, not one after the other.
      if (const TElement* next = e->Next.get()) __builtin_prefetch(next->Layout.get());
      const TSize es =
          memo ? memo->SizeAndPlace(*e, block, index, s.H) : GetSize(*e, canvas, options);
      if (memo) {
        if (index == kLongBody) {
          order = memo->BodyToFill(block);
          for (const TElement* f = block.First.get(); order && f != e; f = f->Next.get()) {
            order->push_back(f);
          }
        }
        if (order) order->push_back(e);
      }
      s.W = std::max(s.W, es.W);
      s.H += es.H;
    }
    s.W = std::max(s.W, 40);
    if (options.Printing) s.W = std::max(s.W, 100);
    // An empty block is as high as its title.
    s.H = std::max(s.H, canvas.TextHeight(block.Text) + 10);
    if (flowchart) {
      s.W += 6;           // the frame
      s.H += 2 * sp + 3;  // entry connector, frame margin and exit connector
    }
  }
  if (flowchart && options.Printing) s.W += sp;
  return s;
}

// The place where an empty window's first element goes: a dotted box set this far into the
// block's frame, the hint in its middle with this much room around it, and at least this large
// (the frame included), a target that nobody misses.
constexpr int kPlaceInset = 10;
constexpr int kHintRoomX = 24;
constexpr int kHintRoomY = 14;
constexpr TSize kLeastPlace{200, 80};

// Paints the dotted box with the hint inside the frame (right and bottom exclusive). Leaves the
// canvas as it found it.
void DrawEmptyPlace(TCanvas& canvas, TRect frame, const TDisplayOptions& options) {
  const TRect place{frame.Left + kPlaceInset, frame.Top + kPlaceInset, frame.Right - kPlaceInset,
                    frame.Bottom - kPlaceInset};
  const TColor pen = canvas.PenColor;
  const int penWidth = canvas.PenWidth;
  const TPenStyle penStyle = canvas.PenStyle;
  const TColor brush = canvas.BrushColor;
  const TBrushStyle brushStyle = canvas.BrushStyle;
  const TColor font = canvas.FontColor;
  // Grey says it is not part of the program; high contrast keeps it black, the dots say it.
  const TColor grey = DrawsHighContrast(options) ? clBlack : clGray;
  canvas.PenColor = grey;
  canvas.PenWidth = DrawsHighContrast(options) ? 2 : 1;
  canvas.PenStyle = TPenStyle::Dot;
  canvas.BrushColor = clWhite;
  canvas.BrushStyle = TBrushStyle::Solid;
  canvas.Rectangle(place.Left, place.Top, place.Right, place.Bottom);
  const TSize hint = canvas.TextExtent(options.EmptyPlaceHint);
  canvas.FontColor = grey;
  canvas.TextOut(place.Left + (place.Right - place.Left - hint.W) / 2,
                 place.Top + (place.Bottom - place.Top - hint.H) / 2, options.EmptyPlaceHint);
  canvas.PenColor = pen;
  canvas.PenWidth = penWidth;
  canvas.PenStyle = penStyle;
  canvas.BrushColor = brush;
  canvas.BrushStyle = brushStyle;
  canvas.FontColor = font;
}

// The fill of an empty block's box: the selection's tint when it is selected (on the screen,
// where a thin red frame round a small box was all that showed it), else its own box fill.
TColor EmptyBlockFill(const TBlock& block, const TDisplayOptions& options, bool selected,
                      TColor fill) {
  const TColor own = OwnBoxFill(block, options, fill);
  if (!selected || !options.ShowSelection || block.First || own != fill) return own;
  return kSelectedEmptyFill;
}

TPoint DrawAlone(const TBlock& block, TCanvas& canvas, TPoint pos, int width,
                 TDisplayOptions& options) {
  const int x = pos.X;
  const int y = pos.Y;
  const int sp = options.Spacing;
  const bool minimized = options.IsMinimized(&block);
  const bool selected = ShowsSelected(block, options);
  TSize size = GetSize(block, canvas, options);
  const int h = size.H;
  if (options.Flowchart && options.Printing) size.W -= sp;
  const int w = size.W;

  const TColor entryBrush = canvas.BrushColor;
  const bool aids = options.EditingAids || !options.Flowchart;
  // High contrast keeps every block white: the shading would only dim what has to stand out.
  if (options.ShowSelection && aids && !DrawsHighContrast(options)) {
    canvas.BrushColor = canvas.BrushColor - kShadingStep;
  }

  if (options.Flowchart) {
    canvas.PenStyle = TPenStyle::Dot;
    if (selected) {
      SetRed(canvas);
      // Twice the frame's width, centred on x: the window uses only its centre and height.
      options.Scratch.SelectionRect = {x - w, y, x + w, y + h};
    }
    if (canvas.PenColor != clRed && options.ShowSelection) {
      canvas.PenColor = DrawsHighContrast(options) ? clBlack : clGray;
    }
    canvas.PenWidth = DrawsHighContrast(options) ? 2 : 1;
    const int half = w / 2;
    const std::array<TPoint, 4> frame = {
        {{x - half, y}, {x + half, y}, {x + half, y + h - sp - 1}, {x - half, y + h - sp - 1}}};
    const TColor shaded = canvas.BrushColor;
    canvas.BrushColor =
        minimized ? OwnBoxFill(block, options, shaded)
                  : EmptyBlockFill(block, options, selected, shaded);
    if (aids || minimized || !block.First || selected) canvas.Polygon(frame);
    canvas.PenWidth = LinePenWidth(options);
    if (canvas.PenColor != clRed) canvas.PenColor = clBlack;
    canvas.PenStyle = TPenStyle::Solid;
    if (minimized) canvas.TextOut(x - half + 5, y + 5, block.Text);
    canvas.BrushColor = shaded;  // the body's blocks shade on from it
    DrawRunMarks(canvas, block,
                 {.Shape = block.First && !minimized ? TMarkPlace::TShape::BlockWithBody
                                                     : TMarkPlace::TShape::Box,
                  .Box = {x - half, y, x + half + 1, y + h - sp},
                  .Text = {x - half + 5, y + 5},
                  .ShowsText = minimized},
                 options);
    if (ShowsEmptyPlace(block, options)) {
      DrawEmptyPlace(canvas, {x - half, y, x + half + 1, y + h - sp}, options);
    }
    // Named blocks end in an arrow head; the root block and branch and body blocks in a line.
    DrawArrow(canvas, block.Titled ? TArrowMode::ArrowDown : TArrowMode::ArrowNone, x,
              y + h - sp - 1, x, y + h - 1, options.DropTarget == &block && options.DropInside,
              options);
  } else {
    // The pen stays as it is.
    if (selected) options.Scratch.SelectionRect = {x, y, x + width, y + h + 1};
    // A body covers the block: its mark is a frame over the body (below).
    canvas.BrushColor = block.First && !minimized ? clWhite
                        : minimized                ? OwnBoxFill(block, options)
                                                   : EmptyBlockFill(block, options, selected, clWhite);
    canvas.PenWidth = DrawsHighContrast(options) ? 2 : 1;
    canvas.Rectangle(x, y, x + width, y + h + 1);
    canvas.PenWidth = LinePenWidth(options);
    if (canvas.PenColor != clRed) canvas.PenColor = clBlack;
    if (minimized) canvas.TextOut(x + 5, y + 5, block.Text);
    canvas.BrushColor = clWhite;
  }

  const bool entryRed = options.DropTarget == &block && !options.DropInside;
  if (minimized) {
    // The body is neither measured nor drawn; in the flowchart a connector runs through the box.
    if (options.Flowchart) {
      DrawArrow(canvas, TArrowMode::ArrowDown, x, y, x, y + h - sp - 1, entryRed, options);
    }
  } else if (block.First) {
    if (options.Flowchart) {
      DrawArrow(canvas, TArrowMode::ArrowDown, x, y, x, y + sp, entryRed, options);
    }
    SetBlack(canvas);
    Draw(*block.First, canvas, GetBodyOrigin(block, pos, options), width, options);
  }
  if (!options.Flowchart) {
    // In the Struktogramm the body covers the block: its marks lie over the body.
    const TRect box{x, y, x + width, y + h + 1};
    const bool covered = block.First && !minimized;
    if (covered && ShowsRunNext(block, options)) DrawRunNextFrame(canvas, box);
    DrawRunMarks(canvas, block,
                 {.Shape = covered ? TMarkPlace::TShape::BlockWithBody : TMarkPlace::TShape::Box,
                  .Box = box,
                  .Text = {x + 5, y + 5},
                  .ShowsText = minimized},
                 options);
    if (ShowsEmptyPlace(block, options)) DrawEmptyPlace(canvas, box, options);
  }

  canvas.BrushColor = entryBrush;
  SetBlack(canvas);
  return {x, y + h};
}

bool HasMarks(const TBlock& block, const TDisplayOptions& options) {
  return !options.Flowchart && (ShowsSelected(block, options) || options.DropTarget == &block);
}

void DrawMarks(const TBlock& block, TCanvas& canvas, TPoint pos, TPoint /*next*/, int width,
               TDisplayOptions& options) {
  if (options.Flowchart) return;
  if (ShowsSelected(block, options)) {
    // A band over the block's top edge; a block gets no red frame, and the brush is left in the
    // window colour.
    const TRect r = options.Scratch.SelectionRect;
    SetRed(canvas);
    canvas.BrushColor = clWindow;
    canvas.PenColor = clWindow;
    canvas.Rectangle(r.Left, r.Top, r.Right, r.Top + 3);
    canvas.PenColor = clRed;
    Line(canvas, r.Left, r.Top, r.Right, r.Top);
    SetBlack(canvas);
    Line(canvas, r.Left, r.Top + 3, r.Right, r.Top + 3);
  }
  // Just above the block, whatever DropInside says.
  if (options.DropTarget == &block) DrawDropLine(canvas, pos.X, pos.Y - 1, width, options);
}

// A minimized or empty block is hit as a whole. In the Struktogramm the body covers a block and
// its elements are hit across the column, so every block with a body keeps a band of its own
// along its left edge (kBlockBand columns, where the frame is drawn and no text): there the
// innermost block is hit; for a named block the upper half of its first element's rows takes a
// drop into it as its first element, the rest a drop after it. Elsewhere the block is hit where
// none of its elements is (below its body, right of a narrower column).
TElement* ElementAtInside(TBlock& block, TCanvas& canvas, TPoint pos, int width,
                          TDisplayOptions& options, int px, int py) {
  if (!block.First || options.IsMinimized(&block)) return &block;
  const TPoint body = GetBodyOrigin(block, pos, options);
  TElement* found = ElementAt(*block.First, canvas, body, width, options, px, py);
  const bool inBand = !options.Flowchart && px < pos.X + kBlockBand;
  // An inner block hit in its own band (or as a whole) is the innermost one there.
  if (found && (!inBand || AsBlock(found))) return found;
  if (inBand) {
    const int firstHalf = GetSize(*block.First, canvas, options).H / 2;
    options.DropInside = block.Titled && py > body.Y + firstHalf;
    return &block;
  }
  if (found) return found;
  // On the block itself, below its top, but on none of its elements.
  if (block.Titled && body.Y < py) options.DropInside = true;
  return &block;
}

}  // namespace

bool ShowsEmptyPlace(const TBlock& block, const TDisplayOptions& options) {
  return &block == options.Scratch.DisplayRoot && !block.First && options.ShowSelection &&
         !options.Printing && !options.EmptyPlaceHint.empty() && !options.IsMinimized(&block);
}

TSize WindowBlockSize(const TElement& shown, TSize measured, TCanvas& canvas,
                      TDisplayOptions& options) {
  const TBlock* block = AsBlock(&shown);
  if (!block || !ShowsEmptyPlace(*block, options)) return measured;
  const TSize hint = canvas.TextExtent(options.EmptyPlaceHint);
  TSize place{std::max(kLeastPlace.W, hint.W + 2 * (kHintRoomX + kPlaceInset)),
              std::max(kLeastPlace.H, hint.H + 2 * (kHintRoomY + kPlaceInset))};
  if (options.Flowchart) {
    // The frame and the connectors, as every block in the flowchart has them.
    place.W += 6;
    place.H += 2 * options.Spacing + 3;
  }
  return {std::max(measured.W, place.W), std::max(measured.H, place.H)};
}

TPoint GetBodyOrigin(const TBlock&, TPoint pos, const TDisplayOptions& options) {
  // The entry connector is Spacing long and its head touches the row above the first element.
  if (options.Flowchart) pos.Y += options.Spacing + 1;
  return pos;
}

const TKindDrawing kBlockDrawing =
    KindDrawing<TBlock, MeasureSize, DrawAlone, HasMarks, DrawMarks, ElementAtInside>();

}  // namespace velmora
