// A document with one very long text opens, scrolls to the text's end and paints it there.
#include <QImage>
#include <QScrollBar>

#include "cli_runner.h"
#include "editor_fixture.h"
#include "model/structure_file.h"

namespace velmora::testing {
namespace {

using LongTextWindow = TEditorTest;

// How many pixels of the window's row band are text-dark.
int DarkPixels(const QImage& image, int top, int bottom) {
  int dark = 0;
  for (int y = std::max(0, top); y < std::min(image.height(), bottom); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) < 100) ++dark;
    }
  }
  return dark;
}

TEST_F(LongTextWindow, OpensScrollsToTheEndOfTheTextAndPaintsIt) {
  // 50 MB as the editor must take them; a fifth under the sanitizers, which run ten times slower.
#if defined(__SANITIZE_ADDRESS__)
  constexpr size_t kSize = 10'000'000;
#else
  constexpr size_t kSize = 50'000'000;
#endif
  std::string text;
  text.reserve(kSize);
  while (text.size() < kSize) text += "summe := summe + wert; ";
  TBlock root("gesamtes Programm");
  root.Insert(std::make_unique<TAnweisung>(text));
  TTempDir dir;
  const std::string path = dir.Path("lang.str");
  ASSERT_FALSE(SaveStructureFile(root, path));

  dialogs_.FileAnswers.push_back(path);
  Action("Struktogrammladen1")->trigger();
  ASSERT_TRUE(dialogs_.Errors.empty());
  ASSERT_EQ(Root().First->Text.size(), text.size());
  Action("Struktogramm1")->trigger();

  QScrollBar* across = Whole().horizontalScrollBar();
  EXPECT_GT(across->maximum(), static_cast<int>(kSize));  // several pixels a character
  for (int value : {0, across->maximum() / 2, across->maximum()}) {
    across->setValue(value);
    QApplication::processEvents();
    const QImage shown = Whole().viewport()->grab().toImage();
    // The statement's row: its text lies between its box's top and bottom lines.
    EXPECT_GT(DarkPixels(shown, 20, 35), 50) << "scrolled to " << value;
  }
}

}  // namespace
}  // namespace velmora::testing
