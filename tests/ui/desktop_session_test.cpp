// Once on a real X server (Xvfb, ctest's velmora_ui_xvfb): the editor with the real dialogs as a
// user meets them. A change, Strg+N, the question answered with Escape ("Abbrechen"), Strg+S
// writes the change into the file it came from. Elsewhere (offscreen) it is skipped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "cli_runner.h"
#include "model/structure_file.h"
#include "tree_fixtures.h"
#include "ui/diagram_renderer.h"
#include "ui/diagram_window.h"
#include "ui/input_prompt.h"
#include "ui/main_window.h"
#include "ui/qt_dialogs.h"
#include "ui_fakes.h"

namespace velmora::testing {
namespace {

TEST(OnAnXServer, AChangeSurvivesNewCancelledAndIsSavedInPlace) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) {
    GTEST_SKIP() << "runs on an X server (ctest -R velmora_ui_xvfb)";
  }
  TTempDir dir;
  const std::string path =
      dir.Write("beispiel.str", WriteStructure(*TreeFromDump("B r\n  A eins\n  A zwei\n")));
  TQtDialogs dialogs;
  TScriptedPrinter printer;
  TRenderRoutines renderer;
  TForm2 editor(dialogs, printer, renderer, {path});
  dialogs.SetParentWindow(&editor);
  editor.show();
  editor.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
  QApplication::setActiveWindow(&editor);
  TForm1& whole = *editor.WholeProgramWindow();
  // Keys go to the whole-program window once the editor is the active window again (a closed
  // dialog gives the focus back through the X server, a moment later).
  auto backInTheEditor = [&] {
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 10000));
    editor.activateWindow();
    QApplication::setActiveWindow(&editor);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&editor, 10000));
    whole.setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return whole.hasFocus(); }, 10000));
  };
  backInTheEditor();
  EXPECT_EQ(editor.windowHandle()->title(), "beispiel.str – Velmora");

  // Down selects the first element, Enter opens the prompt, the new text is typed.
  QTest::keyClick(&whole, Qt::Key_Down);
  OnModal([](QWidget* modal) {
    auto* field = modal->findChild<QLineEdit*>(QStringLiteral("Field"));
    ASSERT_NE(field, nullptr);
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("geaendert"));
    QTest::keyClick(field, Qt::Key_Return);
  });
  QTest::keyClick(&whole, Qt::Key_Return);
  ASSERT_EQ(editor.Document().Root().First->Text, "geaendert");
  const std::string changed = WriteStructure(editor.Document().Root());
  EXPECT_EQ(editor.windowHandle()->title(), "beispiel.str* – Velmora");
  backInTheEditor();

  // Strg+N asks; Escape is "Abbrechen" and leaves everything as it was.
  QString question;
  OnModal([&](QWidget* modal) {
    question = qobject_cast<QMessageBox*>(modal)->text();
    QTest::keyClick(modal, Qt::Key_Escape);
  });
  QTest::keyClick(&whole, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(question, "Änderungen am Dokument „beispiel.str“ speichern?");
  EXPECT_EQ(WriteStructure(editor.Document().Root()), changed);
  EXPECT_TRUE(editor.Document().Modified());
  EXPECT_EQ(editor.windowHandle()->title(), "beispiel.str* – Velmora");
  backInTheEditor();

  // Strg+S writes into the file, no dialog.
  QTest::keyClick(&whole, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(ReadFileBytes(path), changed);
  EXPECT_EQ(editor.windowHandle()->title(), "beispiel.str – Velmora");
  EXPECT_FALSE(editor.Document().Modified());
}

}  // namespace
}  // namespace velmora::testing
