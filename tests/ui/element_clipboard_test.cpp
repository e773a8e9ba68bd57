// Cut, copy and paste of elements: inside a document and between two editors, as Pascal text for
// other programs and as structure bytes for Velmora, each paste one undo step.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "editor_fixture.h"
#include "export/pascal_export.h"
#include "model/encoding.h"
#include "model/limits.h"
#include "ui/element_clipboard.h"

namespace velmora::testing {
namespace {

constexpr const char* kEveryKind =
    "B gesamtes Programm\n"
    "  A eins\n"
    "  I bedingung\n"
    "    B Ja-Block\n"
    "      A ja\n"
    "    B Nein-Block\n"
    "      A nein\n"
    "  W solange\n"
    "    B While-Block\n"
    "      A innen\n"
    "  F i von 1 bis 3\n"
    "    B For-Block\n"
    "      A z\n"
    "  D danach\n"
    "    B Do-Block\n"
    "      A d\n"
    "  R bis\n"
    "    B Repeat-Block\n"
    "      A r\n"
    "  B Teil\n"
    "    A im Teil\n"
    "  A zwei\n";

using ElementClipboard = TEditorTest;

// Each kind copied with what it owns (not what follows it) and pasted after the last element:
// an equal copy, one undo step, which undoes the paste alone. The clipboard's text is the
// element's Pascal text.
TEST_F(ElementClipboard, CopyAndPasteOfEachKind) {
  for (const char* path : {"/1", "/2", "/3", "/4", "/5", "/6", "/7"}) {
    Load(kEveryKind);
    const std::string before = Dump();
    const TElement* source = Path(path);
    Select(Whole(), Path(path));
    Action("Elementkopieren1")->trigger();
    std::string text;
    ExportPascalAlone(*source, text, std::string());
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), Cp1252ToUtf8(text)) << path;
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(kElementsMimeType));
    Select(Whole(), Path("/8"));
    Action("Einfgen1")->trigger();
    ASSERT_NE(Path("/9"), nullptr) << path;
    EXPECT_EQ(Difference(*Path(path)->CopyAlone(), *Path("/9")->CopyAlone()), "") << path;
    EXPECT_EQ(Path("/10"), nullptr) << path;  // the source's successors did not come along
    EXPECT_EQ(Whole().Options().CurrentSelection(), Path("/9"));
    EXPECT_EQ(Doc().UndoCount(), 1) << path;
    Action("Rckgngig1")->trigger();
    EXPECT_EQ(Dump(), before) << path;
  }
}

// Cut takes the element out (one undo step) and a paste puts it where the selection is: into a
// selected block as its first element, after any other element.
TEST_F(ElementClipboard, CutAndPasteMovesAnElement) {
  Load(kEveryKind);
  Select(Whole(), Path("/2"));
  Action("Ausschneiden1")->trigger();
  EXPECT_EQ(Path("/2")->Text, "solange");
  EXPECT_EQ(Doc().UndoCount(), 1);
  Select(Whole(), Path("/6"));  // the named block "Teil"
  Action("Einfgen1")->trigger();
  EXPECT_EQ(Path("/6/1")->Text, "bedingung");
  EXPECT_EQ(Path("/6/1/b2/1")->Text, "nein");
  EXPECT_EQ(Path("/6/2")->Text, "im Teil");
  EXPECT_EQ(Doc().UndoCount(), 2);
  // The clipboard keeps it: a second paste makes a second copy.
  Select(Whole(), Path("/1"));
  Action("Einfgen1")->trigger();
  EXPECT_EQ(Path("/2")->Text, "bedingung");
}

// A branch block (untitled) is copied as the elements of its body, in order; pasting them into
// another branch block puts them first there. Nothing selected: nothing is pasted.
TEST_F(ElementClipboard, ABranchBlockCopiesItsBodyInOrder) {
  Load("B r\n  I d\n    B Ja-Block\n      A a1\n      A a2\n      A a3\n    B Nein-Block\n"
       "      A n\n");
  Select(Whole(), Path("/1/b1"));
  Action("Elementkopieren1")->trigger();
  Select(Whole(), Path("/1/b2"));
  Action("Einfgen1")->trigger();
  EXPECT_EQ(Dump(),
            "B r\n  I d\n    B Ja-Block\n      A a1\n      A a2\n      A a3\n    B Nein-Block\n"
            "      A a1\n      A a2\n      A a3\n      A n\n");
  EXPECT_EQ(Whole().Options().CurrentSelection(), Path("/1/b2/3"));
  const std::string before = Dump();
  Select(Whole(), nullptr);
  Action("Einfgen1")->trigger();
  EXPECT_EQ(Dump(), before);
}

// Another editor (its own document and windows) pastes what the first one copied.
TEST_F(ElementClipboard, PastesBetweenTwoEditors) {
  Load(kEveryKind);
  Select(Whole(), Path("/4"));
  Action("Elementkopieren1")->trigger();
  TScriptedDialogs otherDialogs;
  TForm2 other(otherDialogs, printer_, renderer_, {});
  other.show();
  QApplication::processEvents();
  TForm1& otherWhole = *other.WholeProgramWindow();
  otherWhole.Commands().SelectOnly(otherWhole.ShownBlock());
  other.findChild<QAction*>(QStringLiteral("Einfgen1"))->trigger();
  ASSERT_NE(otherWhole.ShownBlock()->First, nullptr);
  EXPECT_EQ(Difference(*Path("/4")->CopyAlone(), *otherWhole.ShownBlock()->First->CopyAlone()), "");
  EXPECT_EQ(other.Document().UndoCount(), 1);
}

// What is on the clipboard but no elements of Velmora (text of another program, damaged bytes)
// pastes nothing; a paste that would nest too deep is refused with a message.
TEST_F(ElementClipboard, StrangeClipboardsAndTooDeepPastesChangeNothing) {
  Load(kEveryKind);
  const std::string before = Dump();
  Select(Whole(), Path("/1"));
  QGuiApplication::clipboard()->setText(QStringLiteral("x := 1;"));
  Action("Einfgen1")->trigger();
  for (const QByteArray& bytes : {QByteArray("B:kaputt"), QByteArray(), QByteArray("\x01\x02\x02")}) {
    auto* data = new QMimeData;
    data->setData(kElementsMimeType, bytes);
    QGuiApplication::clipboard()->setMimeData(data);
    Action("Einfgen1")->trigger();
  }
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(Doc().UndoCount(), 0);

  Load(DumpOf(*NestedBlocks(kMaxNesting)).c_str());
  TElement* deepest = &Root();
  while (AsBlock(deepest) && AsBlock(deepest)->First) deepest = AsBlock(deepest)->First.get();
  Select(Whole(), Path("/1/1"));
  Action("Elementkopieren1")->trigger();
  ASSERT_TRUE(ClipboardHoldsElements());
  Select(Whole(), deepest);
  const std::string deep = Dump();
  Action("Einfgen1")->trigger();
  EXPECT_EQ(Dump(), deep);
  ASSERT_EQ(dialogs_.Fehler.size(), 1u);
  EXPECT_NE(dialogs_.Fehler[0].find("verschachtelt"), std::string::npos);
}

}  // namespace
}  // namespace velmora::testing
