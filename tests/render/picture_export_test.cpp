// Pictures of any size: a PNG painted in strips decodes to what one painting of the same rows
// shows, SVG keeps exact coordinates at any height, a PDF goes on pages of at most 200 inches.
#include <gtest/gtest.h>

#include <png.h>

#include <QImage>
#include <cstring>
#include <regex>

#include "model/display_options.h"
#include "model/elements.h"
#include "render/diagram_painter.h"
#include "render/qt/picture_export.h"
#include "render/qt/qt_canvas.h"
#include "render_documents.h"
#include "tree_fixtures.h"

namespace velmora::testing {
namespace {

// Reads a PNG from memory row by row with libpng, as 8-bit RGB or RGBA.
class TPngReader {
 public:
  explicit TPngReader(const std::string& bytes) : bytes_(bytes) {
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    info_ = png_create_info_struct(png_);
    if (setjmp(png_jmpbuf(png_))) {
      ok_ = false;
      return;
    }
    png_set_read_fn(png_, this, [](png_structp png, png_bytep out, size_t length) {
      auto* self = static_cast<TPngReader*>(png_get_io_ptr(png));
      if (self->at_ + length > self->bytes_.size()) png_error(png, "end of data");
      std::memcpy(out, self->bytes_.data() + self->at_, length);
      self->at_ += length;
    });
    png_set_user_limits(png_, 0x7FFFFFFF, 0x7FFFFFFF);
    png_read_info(png_, info_);
    width_ = png_get_image_width(png_, info_);
    height_ = png_get_image_height(png_, info_);
    alpha_ = png_get_color_type(png_, info_) == PNG_COLOR_TYPE_RGB_ALPHA;
    ok_ = png_get_bit_depth(png_, info_) == 8 &&
          (alpha_ || png_get_color_type(png_, info_) == PNG_COLOR_TYPE_RGB);
  }
  ~TPngReader() { png_destroy_read_struct(&png_, &info_, nullptr); }

  bool Ok() const { return ok_; }
  uint32_t Width() const { return width_; }
  uint32_t Height() const { return height_; }
  bool Alpha() const { return alpha_; }

  // The next row as packed colours (0xAARRGGBB; 0xFF alpha without an alpha channel).
  bool NextRow(std::vector<QRgb>& row) {
    std::vector<png_byte> bytes(width_ * (alpha_ ? 4 : 3));
    if (setjmp(png_jmpbuf(png_))) return false;
    png_read_row(png_, bytes.data(), nullptr);
    row.resize(width_);
    for (uint32_t x = 0; x < width_; ++x) {
      const png_byte* p = bytes.data() + x * (alpha_ ? 4 : 3);
      row[x] = qRgba(p[0], p[1], p[2], alpha_ ? p[3] : 255);
    }
    return true;
  }
  // Reads the rest of the rows and the end of the file.
  bool Finish() {
    std::vector<QRgb> row;
    while (read_ < height_) {
      if (!NextRow(row)) return false;
      ++read_;
    }
    if (setjmp(png_jmpbuf(png_))) return false;
    png_read_end(png_, nullptr);
    return true;
  }
  uint32_t read_ = 0;

 private:
  const std::string& bytes_;
  size_t at_ = 0;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
  uint32_t width_ = 0, height_ = 0;
  bool alpha_ = false;
  bool ok_ = false;
};

struct TWritten {
  TPictureResult Result;
  std::string Bytes;
};

TWritten Write(TBlock& root, bool flowchart, TPictureOptions picture,
               const TDisplayOptions& options = TDisplayOptions()) {
  TWritten w;
  w.Result = WriteDiagramPicture(root, options, flowchart, picture, [&](std::string_view b) {
    w.Bytes.append(b);
    return true;
  });
  return w;
}

struct TTallCase {
  const char* name;
  int statements;
  double scale;
  long long minimumHeight;
  // How far a colour may differ from one painting: at a scale that is no whole number, shapes
  // lie across pixels differently by a rounding in each painting (by a shade of 1/255 at most).
  int tolerance = 0;
};

class TallPng : public ::testing::TestWithParam<TTallCase> {};

// Decodes the whole PNG, and compares windows of rows at its top, middle and bottom (each
// spanning a few strips' seams) with the same rows painted in one go.
TEST_P(TallPng, DecodesWithInvisibleSeams) {
  const TTallCase& c = GetParam();
  auto root = LongSequence(c.statements);
  TPictureOptions picture;
  picture.Scale = c.scale;
  const TWritten png = Write(*root, true, picture);
  ASSERT_EQ(png.Result.Error, TPictureError::None);
  ASSERT_GT(png.Result.Height, c.minimumHeight);
  TQtCanvas window(nullptr, ScreenFont());
  TDisplayOptions options;
  const TSize ranges = GetScrollRanges(*root, window, options, true);
  EXPECT_EQ(png.Result.Width, static_cast<long long>(std::ceil(ranges.W * c.scale)));
  EXPECT_EQ(png.Result.Height, static_cast<long long>(std::ceil(ranges.H * c.scale)));

  TPngReader reader(png.Bytes);
  ASSERT_TRUE(reader.Ok());
  EXPECT_FALSE(reader.Alpha());
  ASSERT_EQ(reader.Width(), png.Result.Width);
  ASSERT_EQ(reader.Height(), png.Result.Height);
  // Around the first seam, one in the middle and the last.
  const int height = static_cast<int>(png.Result.Height);
  const int width = static_cast<int>(png.Result.Width);
  const int strip = static_cast<int>(PngStripRows(width));
  const int seams = (height - 1) / strip;
  ASSERT_GE(seams, 2);
  const int span = 200;
  const std::vector<int> windows = {strip - span / 2, seams / 2 * strip - span / 2,
                                    seams * strip - span / 2};
  std::vector<QRgb> row;
  for (const int top : windows) {
    const QImage whole =
        PaintPictureArea(*root, options, true, picture, QRect(0, top, width, span));
    while (reader.read_ < static_cast<uint32_t>(top)) {
      ASSERT_TRUE(reader.NextRow(row));
      ++reader.read_;
    }
    for (int y = 0; y < span; ++y) {
      ASSERT_TRUE(reader.NextRow(row));
      ++reader.read_;
      const QRgb* expected = reinterpret_cast<const QRgb*>(whole.constScanLine(y));
      const bool same = std::equal(row.begin(), row.end(), expected, [&](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= c.tolerance &&
               std::abs(qGreen(a) - qGreen(b)) <= c.tolerance &&
               std::abs(qBlue(a) - qBlue(b)) <= c.tolerance;
      });
      ASSERT_TRUE(same) << "row " << top + y << " differs from the painting in one go";
    }
    // Something was painted there, not only the background: the centre line of the flowchart.
    const QRgb* middle = reinterpret_cast<const QRgb*>(whole.constScanLine(span / 2));
    EXPECT_TRUE(std::any_of(middle, middle + width, [](QRgb p) { return qRed(p) < 128; })) << top;
  }
  EXPECT_TRUE(reader.Finish());
}

INSTANTIATE_TEST_SUITE_P(
    Heights, TallPng,
    ::testing::Values(TTallCase{"taller_than_32767", 1100, 1.0, 32767},
                      TTallCase{"taller_than_100000_at_scale_2", 1700, 2.0, 100000},
                      TTallCase{"at_scale_one_and_a_half", 300, 1.5, 10000, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PicturePng, TransparentLeavesTheMarginOpenAndTheDiagramOpaque) {
  auto root = TreeFromDump("B r\n  A x := 1\n  A y := 2\n");
  TPictureOptions picture;
  picture.Transparent = true;
  const TWritten png = Write(*root, false, picture);
  ASSERT_EQ(png.Result.Error, TPictureError::None);
  QImage image;
  ASSERT_TRUE(image.loadFromData(QByteArray::fromStdString(png.Bytes), "PNG"));
  EXPECT_TRUE(image.hasAlphaChannel());
  EXPECT_EQ(qAlpha(image.pixel(image.width() - 1, image.height() - 1)), 0);
  EXPECT_EQ(qAlpha(image.pixel(2, 2)), 0);
  EXPECT_EQ(image.pixel(15, 15), qRgba(0, 0, 0, 255));        // the root's top left corner
  EXPECT_EQ(image.pixel(17, 17), qRgba(255, 255, 255, 255));  // inside a statement
}

TEST(PicturePng, SelectionAndDropMarksAreLeftOutAndTheWindowKeepsThem) {
  auto root = TreeFromDump("B r\n  A x := 1\n  A y := 2\n");
  TDisplayOptions options;
  options.Select(root->First.get());
  options.DropTarget = root->First->Next.get();
  const TWritten marked = Write(*root, false, {}, options);
  const TWritten plain = Write(*root, false, {});
  EXPECT_EQ(marked.Bytes, plain.Bytes);
  EXPECT_EQ(options.CurrentSelection(), root->First.get());
  EXPECT_EQ(options.DropTarget, root->First->Next.get());
  EXPECT_EQ(options.Scratch.Memo, nullptr);
}

// The place where an empty window's first element goes helps editing: a picture of an empty
// program is the small box the window shows without it.
TEST(PicturePng, AnEmptyProgramIsPicturedWithoutThePlaceForItsFirstElement) {
  auto root = TreeFromDump("B gesamtes Programm\n");
  for (const bool flowchart : {false, true}) {
    TDisplayOptions window;
    TDisplayOptions without;
    without.EmptyPlaceHint.clear();
    const TPictureResult pictured = DiagramPictureSize(*root, window, flowchart, {});
    const TPictureResult small = DiagramPictureSize(*root, without, flowchart, {});
    EXPECT_EQ(pictured.Width, small.Width) << flowchart;
    EXPECT_EQ(pictured.Height, small.Height) << flowchart;
    TQtCanvas surface(nullptr, ScreenFont());
    EXPECT_GT(GetScrollRanges(*root, surface, window, flowchart).W, small.Width) << flowchart;
  }
}

TEST(PicturePng, AFailingSinkIsReported) {
  auto root = WorkedExample();
  int calls = 0;
  const TPictureResult r = WriteDiagramPicture(*root, TDisplayOptions(), true, {},
                                               [&](std::string_view) { return ++calls < 2; });
  EXPECT_EQ(r.Error, TPictureError::Write);
}

TEST(PicturePng, ASideBeyondTheLimitIsRefusedBeforeAnythingIsWritten) {
  // Wider than 16777216 pixels at scale 64.
  auto wide = WideDecisions(7);
  TPictureOptions picture;
  picture.Scale = kMaxPictureScale;
  bool wrote = false;
  const TPictureResult r =
      WriteDiagramPicture(*wide, TDisplayOptions(), false, picture, [&](std::string_view) {
        wrote = true;
        return true;
      });
  EXPECT_EQ(r.Error, TPictureError::TooLarge);
  EXPECT_GT(r.Width, kMaxPngWidth);
  EXPECT_FALSE(wrote);
  EXPECT_EQ(PictureTooLargeText(r),
            "Das Bild wäre zu groß (" + std::to_string(r.Width) + " × " + std::to_string(r.Height) +
                " Pixel, höchstens 16777216 Pixel breit und 2147483647 Pixel hoch)");
  // SVG and PDF have no such limit.
  picture.Format = TPictureFormat::Svg;
  EXPECT_EQ(Write(*wide, false, picture).Result.Error, TPictureError::None);
}

// ---- SVG and PDF ----

std::vector<std::string> All(const std::string& text, const std::string& pattern) {
  std::vector<std::string> found;
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
       ++it) {
    found.push_back((*it)[1].str());
  }
  return found;
}

TEST(PictureSvg, HasNoSizeLimitAndWritesTheScaledSize) {
  auto root = LongSequence(1100);  // taller than 32767 pixels
  TPictureOptions picture;
  picture.Format = TPictureFormat::Svg;
  picture.Scale = 2;
  const TWritten svg = Write(*root, true, picture);
  ASSERT_EQ(svg.Result.Error, TPictureError::None);
  TQtCanvas window(nullptr, ScreenFont());
  TDisplayOptions options;
  const TSize ranges = GetScrollRanges(*root, window, options, true);
  ASSERT_GT(ranges.H, 32767);
  EXPECT_NE(svg.Bytes.find("width=\"" + std::to_string(2 * ranges.W) + "\" height=\"" +
                           std::to_string(2 * ranges.H) + "\" viewBox=\"0 0 " +
                           std::to_string(ranges.W) + " " + std::to_string(ranges.H) + "\""),
            std::string::npos);
  EXPECT_EQ(All(svg.Bytes, "<text [^>]*>([^<]*)</text>").size(), 1100u);
  EXPECT_EQ(svg.Bytes.substr(svg.Bytes.size() - 7), "</svg>\n");
}

// A window in high contrast pictures its diagram as ever; asked for, the picture is drawn in high
// contrast: the same drawing as the screen's, larger text and thick lines without shading.
TEST(PictureSvg, HighContrastOnlyWhenAsked) {
  auto root = WorkedExample();
  for (const bool flowchart : {false, true}) {
    TPictureOptions svg;
    svg.Format = TPictureFormat::Svg;
    TDisplayOptions contrast;
    contrast.HighContrast = true;
    const TWritten plain = Write(*root, flowchart, svg);
    EXPECT_EQ(Write(*root, flowchart, svg, contrast).Bytes, plain.Bytes) << flowchart;
    TPictureOptions asked = svg;
    asked.HighContrast = true;
    const TWritten high = Write(*root, flowchart, asked);
    ASSERT_EQ(high.Result.Error, TPictureError::None);
    EXPECT_GT(high.Result.Width, plain.Result.Width) << flowchart;  // the larger text
    EXPECT_GT(All(high.Bytes, R"x(stroke-width="(2)")x").size(), 0u) << flowchart;
    EXPECT_EQ(All(plain.Bytes, R"x(stroke-width="(2)")x").size(), 0u) << flowchart;
    // Black on white: the screen's shading and grey are left out.
    EXPECT_EQ(All(high.Bytes, R"x(fill="#(?!ffffff|000000)([0-9a-f]{6})")x").size(), 0u)
        << flowchart;
    EXPECT_EQ(All(high.Bytes, R"x(stroke="#(?!ffffff|000000)([0-9a-f]{6})")x").size(), 0u)
        << flowchart;
  }
}

struct TPdfCase {
  const char* name;
  int statements;
  double scale;
  int textLength;  // of the first statement: makes the diagram wide
  int minimumPages;
};

class PicturePdf : public ::testing::TestWithParam<TPdfCase> {};

TEST_P(PicturePdf, GoesOnPagesOfAtMost200InchesInReadingOrder) {
  const TPdfCase& c = GetParam();
  auto root = LongSequence(c.statements);
  root->First->Text = std::string(c.textLength, 'x');
  TPictureOptions picture;
  picture.Format = TPictureFormat::Pdf;
  picture.Scale = c.scale;
  const TWritten pdf = Write(*root, true, picture);
  ASSERT_EQ(pdf.Result.Error, TPictureError::None);
  const long long columns = (pdf.Result.Width + kMaxPdfPageSide - 1) / kMaxPdfPageSide;
  const long long rows = (pdf.Result.Height + kMaxPdfPageSide - 1) / kMaxPdfPageSide;
  EXPECT_EQ(pdf.Result.Pages, columns * rows);
  EXPECT_GE(pdf.Result.Pages, c.minimumPages);
  EXPECT_EQ(All(pdf.Bytes, "/Type /Page(\\s)").size(), static_cast<size_t>(columns * rows));
  // Every page of the same size: the picture's side, or 200 inches (14400 points) at most, in
  // whole points as PDF writes them.
  const long long width = std::min<long long>(pdf.Result.Width, kMaxPdfPageSide);
  const long long height = std::min<long long>(pdf.Result.Height, kMaxPdfPageSide);
  for (const std::string& box : All(pdf.Bytes, "/MediaBox \\[([^\\]]*)\\]")) {
    double x0, y0, x1, y1;
    ASSERT_EQ(std::sscanf(box.c_str(), "%lf %lf %lf %lf", &x0, &y0, &x1, &y1), 4) << box;
    EXPECT_NEAR(x1 - x0, width * 0.75, 0.5);
    EXPECT_NEAR(y1 - y0, height * 0.75, 0.5);
    EXPECT_LE(y1 - y0, 14400.0);
  }
}

// A text far wider than a page runs over many pages side by side; each page holds the part of
// it that it shows, so that the file grows with the text alone. Laid out whole on every page,
// a text of 64 KB on its 24 pages made a file many times larger than the text.
TEST(PicturePdfText, EachPageHoldsThePartOfALongTextThatItShows) {
  for (const size_t size : {size_t{1} << 16, size_t{1} << 18}) {
    TBlock root("gesamtes Programm");
    std::string text;
    while (text.size() < size) text += "summe := summe + wert; ";
    root.Insert(std::make_unique<TAnweisung>(text));
    TPictureOptions picture;
    picture.Format = TPictureFormat::Pdf;
    const TWritten pdf = Write(root, true, picture);
    ASSERT_EQ(pdf.Result.Error, TPictureError::None);
    EXPECT_GE(pdf.Result.Pages, static_cast<int>(size / 3000));
    EXPECT_LT(pdf.Bytes.size(), text.size()) << pdf.Result.Pages << " pages";
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PicturePdf,
                         ::testing::Values(TPdfCase{"one_page", 20, 1.0, 5, 1},
                                           TPdfCase{"three_pages_down", 1300, 1.0, 5, 3},
                                           TPdfCase{"pages_across_and_down", 30, 64.0, 60, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::testing
