// The high-contrast drawing of the screen: black on white without shading, lines two pixels wide,
// and each mark with a shape of its own besides its colour. Printing is never touched by it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/element_path.h"
#include "model/elements.h"
#include "model/run_marks.h"
#include "render/fixed_metrics_canvas.h"
#include "render_documents.h"

namespace velmora::testing {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool StartsWith(const std::string& line, const char* call) {
  return line.rfind(call, 0) == 0;
}

bool Has(const std::string& line, const char* part) {
  return line.find(part) != std::string::npos;
}

// A window on a rendering document, traced with or without high contrast.
class TContrastWindow {
 public:
  TContrastWindow(const std::string& document, const std::vector<std::string>& args) {
    OpenTestWindow(document, args, window_);
    window_.Options.RunMarks = &marks_;
  }
  TElement* At(const char* path) { return cli::ResolveElementPath(*window_.Root, path); }
  TRunMarks& Marks() { return marks_; }
  TDisplayOptions& Options() { return window_.Options; }

  std::string Trace(bool highContrast, bool print = false) {
    window_.Options.HighContrast = highContrast;
    TFixedMetricsCanvas surface = TFixedMetricsCanvas::Window();
    TFixedMetricsCanvas printer = TFixedMetricsCanvas::Printer();
    return cli::TraceWindowPainting(window_, {.Window = surface, .Printer = printer}, print);
  }

 private:
  cli::TWindowSetup window_;
  TRunMarks marks_;
};

struct TView {
  const char* Name;
  std::vector<std::string> Args;
  bool Flowchart;
};
const TView kViews[] = {{"Struktogramm", {"--view", "struktogramm"}, false},
                        {"Flussdiagramm", {}, true},
                        {"DIN", {"--din"}, true}};

const char* const kDocuments[] = {"statements", "blocks",     "decision", "long_condition",
                                  "loops",      "rich",       "hits",     "branch_blocks",
                                  "loop_widths", "every_kind", "cases",    "empty"};

// What the screen's drawing may paint in high contrast without marks: the plain colours.
bool PlainColour(const std::string& line) {
  for (const char* part : {"pen=", "brush="}) {
    const size_t at = line.find(part);
    if (at == std::string::npos) continue;
    const std::string colour = line.substr(at + std::string(part).size(), 8);
    if (colour != "00000000" && colour != "00FFFFFF" && colour != "02FFFFFF" &&
        colour != "window" && colour.rfind("clear", 0) != 0) {
      return false;
    }
  }
  return true;
}

TEST(HighContrast, BlackOnWhiteWithoutShadingAndEveryLineTwoPixelsWide) {
  for (const TView& view : kViews) {
    for (const char* document : kDocuments) {
      TContrastWindow window(document, view.Args);
      const std::string plain = window.Trace(false);
      const std::string contrast = window.Trace(true);
      // The ordinary drawing shades blocks and dims the flowchart's frames: high contrast does not.
      for (const std::string& line : Lines(contrast)) {
        EXPECT_TRUE(PlainColour(line)) << document << " " << view.Name << ": " << line;
        if (StartsWith(line, "LineTo") || StartsWith(line, "Rectangle") ||
            StartsWith(line, "Polygon")) {
          EXPECT_TRUE(Has(line, "/2/solid") || Has(line, "/2/dot"))
              << document << " " << view.Name << ": " << line;
        }
      }
      EXPECT_NE(plain, contrast) << document << " " << view.Name;
    }
  }
}

TEST(HighContrast, PrintingIsTheSameWithOrWithoutIt) {
  for (const TView& view : kViews) {
    for (const char* document : kDocuments) {
      TContrastWindow window(document, view.Args);
      window.Marks().SetBreakpoints({window.At("/")});
      EXPECT_EQ(window.Trace(true, /*print=*/true), window.Trace(false, /*print=*/true))
          << document << " " << view.Name;
      // Nor is a painting without screen marks, as pictures are painted.
      window.Options().ShowSelection = false;
      EXPECT_EQ(window.Trace(true), window.Trace(false)) << document << " " << view.Name;
    }
  }
}

// Each mark, in high contrast, adds calls that draw its shape: only with the mark, only in high
// contrast, and the shape of no other mark.
TEST(HighContrast, EachMarkHasAShapeOfItsOwn) {
  struct TShape {
    const char* Name;
    const char* Call;    // the call that draws it
    const char* Colour;  // its fill, or a pen's colour and width
  };
  const TShape kHandle = {"selection handle", "Rectangle", "pen=00000000/1/solid brush=000000FF"};
  const TShape kDropHead = {"drop line head", "Polygon", "pen=00000000/1/solid brush=000000FF"};
  const TShape kDropConnector = {"drop connector", "LineTo", "pen=000000FF/4/solid"};
  const TShape kDot = {"breakpoint dot", "Ellipse", "pen=00000000/1/solid brush=002000B0"};
  const TShape kPointer = {"run pointer", "Polygon", "pen=00000000/1/solid brush=000096F0"};
  const TShape kShapes[] = {kHandle, kDropHead, kDropConnector, kDot, kPointer};
  const auto count = [](const std::string& trace, const TShape& shape) {
    size_t n = 0;
    for (const std::string& line : Lines(trace)) {
      if (StartsWith(line, shape.Call) && Has(line, shape.Colour)) ++n;
    }
    return n;
  };

  enum class TMark { Select, Drop, Breakpoint, Next };
  struct TCase {
    const char* Document;
    const char* Path;
    TMark Mark;
    size_t Struktogramm[5];  // how many of each shape, in the order of kShapes
    size_t Flowchart[5];
  };
  const TCase cases[] = {
      {"statements", "/1", TMark::Select, {4, 0, 0, 0, 0}, {4, 0, 0, 0, 0}},
      {"decision", "/1", TMark::Select, {4, 0, 0, 0, 0}, {4, 0, 0, 0, 0}},
      {"blocks", "/2", TMark::Select, {4, 0, 0, 0, 0}, {4, 0, 0, 0, 0}},
      {"statements", "/1", TMark::Drop, {0, 2, 0, 0, 0}, {0, 0, 1, 0, 0}},
      {"loops", "/1", TMark::Drop, {0, 2, 0, 0, 0}, {0, 0, 1, 0, 0}},
      {"statements", "/1", TMark::Breakpoint, {0, 0, 0, 1, 0}, {0, 0, 0, 1, 0}},
      {"decision", "/1", TMark::Breakpoint, {0, 0, 0, 1, 0}, {0, 0, 0, 1, 0}},
      {"statements", "/1", TMark::Next, {0, 0, 0, 0, 1}, {0, 0, 0, 0, 1}},
      {"loops", "/3", TMark::Next, {0, 0, 0, 0, 1}, {0, 0, 0, 0, 1}},
  };
  for (const TCase& c : cases) {
    for (const TView& view : kViews) {
      TContrastWindow window(c.Document, view.Args);
      const std::string unmarked = window.Trace(true);
      TElement* e = window.At(c.Path);
      ASSERT_NE(e, nullptr) << c.Path;
      switch (c.Mark) {
        case TMark::Select:
          window.Options().ClearSelection();
          window.Options().Select(e);
          break;
        case TMark::Drop:
          window.Options().DropTarget = e;
          break;
        case TMark::Breakpoint:
          window.Marks().ToggleBreakpoint(e);
          break;
        case TMark::Next:
          window.Marks().SetNext(e, {});
          break;
      }
      const std::string marked = window.Trace(true);
      const std::string ordinary = window.Trace(false);
      const bool flowchart = view.Flowchart;
      for (size_t i = 0; i < std::size(kShapes); ++i) {
        const std::string what =
            std::string(c.Document) + c.Path + " " + view.Name + ": " + kShapes[i].Name;
        EXPECT_EQ(count(marked, kShapes[i]), flowchart ? c.Flowchart[i] : c.Struktogramm[i])
            << what;
        EXPECT_EQ(count(unmarked, kShapes[i]), 0u) << what << " without the mark";
        EXPECT_EQ(count(ordinary, kShapes[i]), 0u) << what << " without high contrast";
      }
    }
  }
}

}  // namespace
}  // namespace velmora::testing
