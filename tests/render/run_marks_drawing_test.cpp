// The marks of a running program and of the text check: they show on the screen only, inside the
// element they mark, change no size, and leave the painting as it was when there are none.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "cli/element_path.h"
#include "model/elements.h"
#include "model/run_marks.h"
#include "model/tree_walk.h"
#include "render/diagram_painter.h"
#include "render/fixed_metrics_canvas.h"
#include "render/run_mark_drawing.h"
#include "render_documents.h"

namespace velmora::testing {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A window on one of the rendering documents, painted with or without marks.
class TMarkedWindow {
 public:
  TMarkedWindow(const std::string& document, std::vector<std::string> args) {
    OpenTestWindow(document, args, window_);
  }

  TElement* At(const char* path) { return cli::ResolveElementPath(*window_.Root, path); }
  TRunMarks& Marks() { return marks_; }

  std::string Trace(bool marked, bool print = false) {
    window_.Options.RunMarks = marked ? &marks_ : nullptr;
    TFixedMetricsCanvas printer = TFixedMetricsCanvas::Printer();
    return cli::TraceWindowPainting(window_, {.Window = surface_, .Printer = printer}, print);
  }

  // Everything the window measures: its scroll ranges and where it paints each element.
  std::string Geometry(bool marked) {
    window_.Options.RunMarks = marked ? &marks_ : nullptr;
    std::ostringstream out;
    const TSize ranges =
        GetScrollRanges(*window_.Block, surface_, window_.Options, window_.Flowchart);
    out << ranges.W << "x" << ranges.H << "\n";
    for (const TElement* e : Elements()) {
      const std::optional<TRect> r =
          ElementRect(surface_, *window_.Block, window_.Options, window_.Flowchart, *e);
      out << cli::PathOfElement(*window_.Root, e) << " ";
      if (r) out << r->Left << "," << r->Top << "," << r->Right << "," << r->Bottom;
      out << "\n";
    }
    return out.str();
  }

  std::optional<TRect> RectOf(const TElement& e) {
    return ElementRect(surface_, *window_.Block, window_.Options, window_.Flowchart, e);
  }

  std::vector<const TElement*> Elements() {
    std::unordered_set<const TElement*> owned;
    CollectOwned(*window_.Root, owned);
    return {owned.begin(), owned.end()};
  }

 private:
  cli::TWindowSetup window_;
  TRunMarks marks_;
  TFixedMetricsCanvas surface_ = TFixedMetricsCanvas::Window();
};

// The lines of `marked` that are not in `plain`, when plain is what is left of marked without
// them (marks only add calls); fails otherwise.
std::vector<std::string> AddedLines(const std::string& plain, const std::string& marked) {
  const std::vector<std::string> p = Lines(plain);
  const std::vector<std::string> m = Lines(marked);
  std::vector<std::string> added;
  size_t i = 0;
  for (const std::string& line : m) {
    if (i < p.size() && line == p[i]) {
      ++i;
    } else {
      added.push_back(line);
    }
  }
  EXPECT_EQ(i, p.size()) << "the marks took calls away";
  return added;
}

std::string WithoutBrush(const std::string& line) {
  const size_t at = line.find(" brush=");
  return at == std::string::npos ? line : line.substr(0, at) + line.substr(at + 15);
}

struct TView {
  const char* Name;
  std::vector<std::string> Args;
};
const std::vector<TView>& Views() {
  static const std::vector<TView> kViews = {{"Struktogramm", {"--view", "struktogramm"}},
                                            {"Flussdiagramm", {}}};
  return kViews;
}

const char* const kDocuments[] = {"statements",  "blocks", "decision", "long_condition",
                                  "loops",       "rich",   "hits",     "branch_blocks",
                                  "loop_widths", "empty",  "cases",    "every_kind"};

TEST(RunMarksDrawing, MarksOfNothingHereLeaveThePaintingAsItWas) {
  // Marks of an element the window does not show: the drawing looks at them and paints nothing.
  const TAnweisung elsewhere("x");
  TRunMarks foreign;
  foreign.SetNext(&elsewhere, {});
  foreign.ToggleBreakpoint(&elsewhere);
  foreign.SetProblems({{&elsewhere, "Fehler"}});
  const std::vector<std::string> more[] = {{}, {"--select", "/1"}, {"--drop", "/1"}};
  for (const TView& view : Views()) {
    for (const char* document : kDocuments) {
      for (const std::vector<std::string>& extra : more) {
        if (!extra.empty() && std::string(document) == "empty") continue;
        std::vector<std::string> args = view.Args;
        args.insert(args.end(), extra.begin(), extra.end());
        TMarkedWindow window(document, args);
        const std::string plain = window.Trace(false);
        EXPECT_EQ(window.Trace(true), plain) << document << " " << view.Name << " (no marks)";
        window.Marks() = foreign;
        EXPECT_EQ(window.Trace(true), plain) << document << " " << view.Name;
      }
    }
  }
}

// Every element marked in every way at once: the sizes and places stay as they were.
TEST(RunMarksDrawing, MarksChangeNoSize) {
  for (const TView& view : Views()) {
    for (const char* document : kDocuments) {
      TMarkedWindow window(document, view.Args);
      const std::string plain = window.Geometry(false);
      std::unordered_set<const TElement*> all;
      std::unordered_map<const TElement*, std::string> problems;
      for (const TElement* e : window.Elements()) {
        all.insert(e);
        problems[e] = "Fehler";
      }
      window.Marks().SetBreakpoints(all);
      window.Marks().SetProblems(problems);
      for (const TElement* e : window.Elements()) {
        window.Marks().SetNext(e, {});
        EXPECT_EQ(window.Geometry(true), plain) << document << " " << view.Name;
        window.Trace(true);  // paints without failing the checks of the sanitizers
      }
    }
  }
}

// The element that runs next is filled in its own colour: only the brush of its own calls
// changes.
TEST(RunMarksDrawing, TheNextElementIsFilledAndNothingElseChanges) {
  struct TCase {
    const char* Document;
    const char* Path;
    size_t Fills;  // calls whose brush changes, in each view: Struktogramm, flowchart
    size_t FlowFills;
  };
  const TCase cases[] = {
      {"statements", "/1", 2, 2},  // the box and the text
      {"decision", "/1", 4, 2},    // header, text, "ja", "nein"; flowchart: diamond, text
      {"loops", "/1", 2, 2},       // while: header with bar, text; diamond, text
      {"loops", "/3", 2, 2},       // do-while: footer with bar, text; diamond, text
      {"blocks", "/3", 1, 1},      // an empty named block: its frame
      {"blocks", "/2", 1, 1},      // a named block with a body: its frame (Struktogramm:
                                   // covered, and an orange frame over the body)
  };
  for (const TCase& c : cases) {
    for (const TView& view : Views()) {
      TMarkedWindow window(c.Document, view.Args);
      window.Marks().SetNext(window.At(c.Path), {});
      const std::vector<std::string> plain = Lines(window.Trace(false));
      const std::vector<std::string> marked = Lines(window.Trace(true));
      const bool flowchart = view.Args.empty();
      const bool blockFrame =
          !flowchart && AsBlock(window.At(c.Path)) && AsBlock(window.At(c.Path))->First;
      if (blockFrame) {
        // Two rectangles of the orange frame over the body, with a clear brush.
        const std::vector<std::string> added = AddedLines(window.Trace(false), window.Trace(true));
        ASSERT_EQ(added.size(), 2u) << c.Document << c.Path;
        for (const std::string& line : added) {
          EXPECT_NE(line.find("pen=000096F0/1/solid brush=clear"), std::string::npos) << line;
        }
        continue;
      }
      ASSERT_EQ(marked.size(), plain.size()) << c.Document << c.Path << " " << view.Name;
      size_t fills = 0;
      for (size_t i = 0; i < plain.size(); ++i) {
        if (marked[i] == plain[i]) continue;
        EXPECT_EQ(WithoutBrush(marked[i]), WithoutBrush(plain[i]));
        EXPECT_NE(marked[i].find("brush=0080EAFF"), std::string::npos) << marked[i];
        ++fills;
      }
      EXPECT_EQ(fills, flowchart ? c.FlowFills : c.Fills)
          << c.Document << c.Path << " " << view.Name;
    }
  }
}

// A block minimized in the window is marked when the element that runs next lies in it; the
// same block expanded is not, and the element itself is.
TEST(RunMarksDrawing, AMinimizedBlockHoldingTheNextElementIsMarkedAsAWhole) {
  for (const TView& view : Views()) {
    std::vector<std::string> args = view.Args;
    args.insert(args.end(), {"--minimize", "/2"});
    TMarkedWindow minimized("blocks", args);
    TElement* inner = minimized.At("/2/2/1");  // "c" inside "Innen" inside "Teil"
    minimized.Marks().SetNext(inner, {minimized.At("/"), minimized.At("/2"), minimized.At("/2/2")});
    const std::vector<std::string> plain = Lines(minimized.Trace(false));
    const std::vector<std::string> marked = Lines(minimized.Trace(true));
    ASSERT_EQ(marked.size(), plain.size());
    size_t fills = 0;
    for (size_t i = 0; i < plain.size(); ++i) {
      if (marked[i] != plain[i]) {
        ++fills;
        // The box of "Teil" and its title.
        EXPECT_NE(marked[i].find("brush=0080EAFF"), std::string::npos) << marked[i];
      }
    }
    EXPECT_EQ(fills, 2u) << view.Name;

    TMarkedWindow expanded("blocks", view.Args);
    expanded.Marks().SetNext(expanded.At("/2/2/1"),
                             {expanded.At("/"), expanded.At("/2"), expanded.At("/2/2")});
    size_t expandedFills = 0;
    for (const std::string& line : Lines(expanded.Trace(true))) {
      if (line.find("brush=0080EAFF") == std::string::npos) continue;
      ++expandedFills;
      // The box of "c" and its text, nothing of the blocks around it.
      EXPECT_TRUE(line.rfind("Rectangle", 0) == 0 || line.find("\"c\"") != std::string::npos)
          << line;
    }
    EXPECT_EQ(expandedFills, 2u) << view.Name;
  }
}

// A breakpoint adds a bar in its colour inside the element; a text that cannot be run a red wavy
// line under its text. Both only add calls, and lie within the element's rectangle.
TEST(RunMarksDrawing, BreakpointsAndProblemsAddMarksInsideTheElement) {
  struct TCase {
    const char* Document;
    const char* Path;
  };
  const TCase cases[] = {{"statements", "/1"}, {"decision", "/1"}, {"loops", "/1"},
                         {"loops", "/2"},      {"loops", "/3"},    {"loops", "/4"},
                         {"blocks", "/2"},     {"blocks", "/3"},   {"decision", "/1/b1"},
                         {"cases", "/2"},      {"cases", "/2/b2"}};
  for (const TCase& c : cases) {
    for (const TView& view : Views()) {
      TMarkedWindow window(c.Document, view.Args);
      TElement* e = window.At(c.Path);
      const std::optional<TRect> rect = window.RectOf(*e);
      ASSERT_TRUE(rect);
      window.Marks().ToggleBreakpoint(e);
      const std::string plain = window.Trace(false);
      const std::vector<std::string> bar = AddedLines(plain, window.Trace(true));
      ASSERT_EQ(bar.size(), 1u) << c.Document << c.Path << " " << view.Name;
      EXPECT_NE(bar[0].find("pen=002000B0/1/solid brush=002000B0"), std::string::npos) << bar[0];
      // Its corners lie in the element's rows, right of its left edge (a Struktogramm column may
      // be wider than the element's own rectangle; a Rectangle's right and bottom are one past
      // what it covers).
      std::vector<int> numbers;
      std::istringstream in(bar[0]);
      for (std::string token; in >> token;) {
        if (token.find('=') == std::string::npos && token.find_first_of("0123456789") == 0) {
          numbers.push_back(std::stoi(token));
        }
      }
      ASSERT_GE(numbers.size(), 4u) << bar[0];
      for (size_t i = 0; i + 1 < numbers.size(); i += 2) {
        EXPECT_TRUE(rect->Left <= numbers[i] && rect->Top <= numbers[i + 1] &&
                    numbers[i + 1] <= rect->Bottom + 1)
            << c.Document << c.Path << " " << view.Name << ": " << bar[0];
      }

      window.Marks().ToggleBreakpoint(e);
      EXPECT_EQ(window.Trace(true), plain) << "the breakpoint is gone again";
      if (AsBlock(e)) continue;  // a block's title is no program text
      window.Marks().SetProblems({{e, "Diese Anweisung kann nicht ausgeführt werden"}});
      const std::vector<std::string> wave = AddedLines(plain, window.Trace(true));
      ASSERT_GE(wave.size(), 4u) << c.Document << c.Path;
      EXPECT_EQ(wave[0].rfind("MoveTo", 0), 0u);
      for (size_t i = 1; i < wave.size(); ++i) {
        EXPECT_NE(wave[i].find("pen=000000FF/1/solid"), std::string::npos) << wave[i];
      }
      window.Marks().SetProblems({});
    }
  }
}

// The area a breakpoint's mark covers, from its trace line: a Rectangle (right and bottom one
// past what it covers) or a Polygon (its vertices' pixels included).
double MarkArea(const std::string& line) {
  std::vector<int> n;
  std::istringstream in(line);
  for (std::string token; in >> token;) {
    if (token.find('=') == std::string::npos && token.find_first_of("-0123456789") == 0) {
      n.push_back(std::stoi(token));
    }
  }
  if (line.rfind("Rectangle", 0) == 0 && n.size() >= 4) {
    return static_cast<double>(n[2] - n[0]) * (n[3] - n[1]);
  }
  double twice = 0;
  for (size_t i = 0; i + 1 < n.size(); i += 2) {
    const size_t j = (i + 2) % n.size();
    twice += static_cast<double>(n[i]) * n[j + 1] - static_cast<double>(n[j]) * n[i + 1];
  }
  return std::abs(twice) / 2;
}

// A breakpoint on a decision or a loop is as easy to see as one on a statement: its mark covers
// at least as much.
TEST(RunMarksDrawing, EveryKindsBreakpointIsAsLargeAsAStatements) {
  const char* const kinds[][2] = {{"decision", "/1"}, {"loops", "/1"}, {"loops", "/2"},
                                  {"loops", "/3"},    {"loops", "/4"}, {"blocks", "/2"}};
  for (const TView& view : Views()) {
    auto area = [&](const char* document, const char* path) {
      TMarkedWindow window(document, view.Args);
      window.Marks().ToggleBreakpoint(window.At(path));
      const std::vector<std::string> bar = AddedLines(window.Trace(false), window.Trace(true));
      return bar.size() == 1 ? MarkArea(bar[0]) : 0.0;
    };
    const double statement = area("statements", "/1");
    ASSERT_GT(statement, 40) << view.Name;
    for (const auto& [document, path] : kinds) {
      EXPECT_GE(area(document, path), statement) << document << path << " " << view.Name;
    }
  }
}

// A case's label is program text that the multiple selection shows: a problem in it is marked
// under the label, in both views, and the case's own box shows nothing of it.
TEST(RunMarksDrawing, AProblemInACasesLabelIsMarkedUnderTheLabel) {
  for (const TView& view : Views()) {
    TMarkedWindow window("cases", view.Args);
    const std::string plain = window.Trace(false);
    TElement* label = window.At("/2/b2");  // "2, 3"
    window.Marks().SetProblems({{label, "Konstante erwartet"}});
    const std::vector<std::string> wave = AddedLines(plain, window.Trace(true));
    ASSERT_GE(wave.size(), 4u) << view.Name;
    // The label's text is written at its place in the trace; the wave runs 13 rows below it.
    size_t at = plain.find("\"2, 3\"");
    ASSERT_NE(at, std::string::npos);
    const size_t lineStart = plain.rfind('\n', at) + 1;
    std::istringstream text(plain.substr(lineStart, at - lineStart));
    std::string op;
    int x = 0, y = 0;
    text >> op >> x >> y;
    ASSERT_EQ(op, "TextOut");
    std::istringstream first(wave[0]);
    int wx = 0, wy = 0;
    first >> op >> wx >> wy;
    EXPECT_EQ(op, "MoveTo") << wave[0];
    EXPECT_EQ(wx, x) << view.Name;
    EXPECT_EQ(wy, y + 13 + 2) << view.Name;
  }
}

// Paper and pictures show the program, not the run: printing ignores every mark.
TEST(RunMarksDrawing, PrintingShowsNoMarks) {
  for (const TView& view : Views()) {
    TMarkedWindow window("rich", view.Args);
    for (const TElement* e : window.Elements()) window.Marks().ToggleBreakpoint(e);
    window.Marks().SetNext(window.At("/1"), {window.At("/")});
    window.Marks().SetProblems({{window.At("/1"), "Fehler"}});
    EXPECT_EQ(window.Trace(true, true), window.Trace(false, true)) << view.Name;
  }
}

}  // namespace
}  // namespace velmora::testing
