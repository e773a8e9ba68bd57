// The panel "Quelltext": the program in the language chosen, following every edit, with the
// lines of the selected element and of the element the run runs next marked.
#include <QDockWidget>
#include <QTest>

#include "editor_fixture.h"
#include "export/code_export.h"
#include "ui/run_control.h"
#include "ui/source_panel.h"

namespace velmora {
namespace {

class SourcePanel : public testing::TEditorTest {
 protected:
  TSourcePanel& Panel() { return Editor().SourcePanel(); }
  void Show() {
    QAction* shown = Action("Quelltext1");
    ASSERT_NE(shown, nullptr);
    if (!Editor().SourceDock()->isVisible()) shown->trigger();
    ASSERT_TRUE(Editor().SourceDock()->isVisible());
  }
  // The panel has written the program as it is now.
  static std::string WithoutLastLineEnd(std::string text) {
    while (text.ends_with('\n')) text.pop_back();
    return text;
  }
  void WaitForText(const std::string& text) {
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return WithoutLastLineEnd(Panel().Text()) == WithoutLastLineEnd(text); }, 5000))
        << "shown:\n"
        << Panel().Text() << "\nexpected:\n"
        << text;
  }
  std::string Exported(code::TLanguage language) {
    const code::TCodeExport e = code::ExportProgram(Root(), language);
    return e.Ok ? e.Text : "";
  }
  std::pair<int, int> LinesOf(code::TLanguage language, const TElement* element) {
    for (const code::TElementLines& l : code::ExportProgram(Root(), language).Lines) {
      if (l.Element == element) return {l.First, l.Last};
    }
    return {0, 0};
  }
};

TEST_F(SourcePanel, ShowsTheProgramUnderAnsichtAndFollowsEveryEdit) {
  Load("B p\n  A x := 1\n  I x > 0\n    B j\n      A writeln(x)\n    B n\n");
  EXPECT_FALSE(Editor().SourceDock()->isVisible()) << "hidden until asked for";
  Show();
  Panel().SetLanguage(code::TLanguage::Java);
  Panel().ProgramChanged(true);
  WaitForText(Exported(code::TLanguage::Java));
  // An edit: the panel writes the program again a moment later.
  Select(Whole(), Path("/1"));
  dialogs_.InputAnswers = {std::string("x := 42")};
  Whole().Commands().Textbearbeiten();
  WaitForText(Exported(code::TLanguage::Java));
  EXPECT_NE(Panel().Text().find("x = 42;"), std::string::npos) << Panel().Text();
}

TEST_F(SourcePanel, MarksTheLinesOfTheSelectedElement) {
  Load("B p\n  A x := 1\n  I x > 0\n    B j\n      A writeln(x)\n    B n\n  A writeln('ende')\n");
  Show();
  Panel().SetLanguage(code::TLanguage::Python);
  Panel().ProgramChanged(true);
  Select(Whole(), Path("/2"));
  const std::pair<int, int> decision = LinesOf(code::TLanguage::Python, Path("/2"));
  ASSERT_GT(decision.first, 0);
  EXPECT_EQ(Panel().SelectedLines(), decision);
  EXPECT_GT(decision.second, decision.first) << "a decision's lines hold its branches";
  Select(Whole(), Path("/3"));
  EXPECT_EQ(Panel().SelectedLines(), LinesOf(code::TLanguage::Python, Path("/3")));
}

TEST_F(SourcePanel, MarksTheLinesOfTheElementTheRunRunsNext) {
  Load("B p\n  A x := 1\n  A writeln(x)\n");
  Show();
  Panel().SetLanguage(code::TLanguage::Cpp);
  Panel().ProgramChanged(true);
  const std::pair<int, int> first = LinesOf(code::TLanguage::Cpp, Path("/1"));
  const std::pair<int, int> second = LinesOf(code::TLanguage::Cpp, Path("/2"));
  ASSERT_GT(first.first, 0);
  ASSERT_EQ(second.first, first.first + 1);
  // The run marks the program's block first, then its first element.
  for (int step = 0; step < 3 && Panel().RunningLines() != first; ++step) {
    Action("Einzelschritt1")->trigger();
    QTest::qWait(1);
  }
  EXPECT_EQ(Panel().RunningLines(), first);
  Action("Einzelschritt1")->trigger();
  EXPECT_TRUE(QTest::qWaitFor([&] { return Panel().RunningLines() == second; }, 5000));
  Action("Beenden1")->trigger();
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return Panel().RunningLines() == std::make_pair(0, 0); }, 5000));
}

TEST_F(SourcePanel, AProgramTheLanguageCannotExpressShowsWhy) {
  Load("B p\n  A x := 1\n  A x := 'eins'\n");
  Show();
  Panel().SetLanguage(code::TLanguage::CSharp);
  Panel().ProgramChanged(true);
  EXPECT_NE(Panel().Text().find("nicht nach C# übersetzt"), std::string::npos) << Panel().Text();
  EXPECT_NE(Panel().Text().find("„x := 'eins'“"), std::string::npos) << Panel().Text();
  // Made expressible, the program is shown.
  Select(Whole(), Path("/2"));
  dialogs_.InputAnswers = {std::string("y := 'eins'")};
  Whole().Commands().Textbearbeiten();
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return Panel().Text().find("y = \"eins\";") != std::string::npos; }, 5000))
      << Panel().Text();
}

}  // namespace
}  // namespace velmora
