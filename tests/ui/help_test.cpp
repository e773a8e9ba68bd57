// "Hilfe": the manual in a window of its own, built into the program, naming every key the
// editor has; "Über Velmora".
#include <QMenuBar>
#include <QMessageBox>
#include <QTextBrowser>

#include "editor_fixture.h"
#include "ui/help_window.h"
#include "ui/menu_access_keys.h"

namespace velmora::testing {
namespace {

using Help = TEditorTest;

TEST_F(Help, TheManualOpensInAWindowOfItsOwn) {
  const QList<QAction*> bar = Editor().menuBar()->actions();
  ASSERT_FALSE(bar.isEmpty());
  EXPECT_EQ(WithoutAccessKey(bar.back()->text()), QStringLiteral("Hilfe"));
  QAction* manual = Action("Anleitung1");
  ASSERT_NE(manual, nullptr);
  EXPECT_EQ(manual->shortcut(), QKeySequence(Qt::Key_F1));
  manual->trigger();
  auto* window = Editor().findChild<THelpWindow*>(QStringLiteral("Anleitung"));
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isWindow());
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->isModal());
  const QString text = window->Browser()->toPlainText();
  for (const char* heading : {"Ein Programm bauen", "Bearbeiten", "Ausführen",
                              "Speichern und Wiederherstellen", "Bilder und Drucken",
                              "Alle Tasten"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(heading))) << heading;
  }
  // Read as Markdown: a table, not its bars.
  EXPECT_FALSE(text.contains(QStringLiteral("| ---")));
  manual->trigger();
  EXPECT_EQ(Editor().findChildren<THelpWindow*>().size(), 1) << "the same window again";
}

// The manual describes the editor as it is: every key of every menu (and of the pop-up menu)
// stands in it, as the menus write it.
TEST_F(Help, TheManualNamesEveryKeyOfTheMenus) {
  const QString manual = ManualText();
  std::vector<QAction*> actions;
  for (QAction* title : Editor().menuBar()->actions()) {
    for (QAction* a : title->menu()->actions()) {
      actions.push_back(a);
      if (a->menu()) {
        for (QAction* sub : a->menu()->actions()) actions.push_back(sub);
      }
    }
  }
  for (QAction* a : Whole().PopupMenu()->actions()) {
    actions.push_back(a);
    if (a->menu()) {
      for (QAction* sub : a->menu()->actions()) actions.push_back(sub);
    }
  }
  int keys = 0;
  for (QAction* a : actions) {
    for (const QKeySequence& key : a->shortcuts()) {
      const QString name = key.toString(QKeySequence::NativeText);
      EXPECT_TRUE(manual.contains(name)) << name.toStdString() << " ("
                                         << WithoutAccessKey(a->text()).toStdString() << ")";
      ++keys;
    }
  }
  EXPECT_GT(keys, 0);
  // And the diagram window's own keys.
  for (const char* key : {"Einfg", "Entf", "Eingabetaste", "Pfeiltasten", "Bild auf", "Bild ab",
                          "Strg+Pos1", "Strg+Ende"}) {
    EXPECT_TRUE(manual.contains(QString::fromUtf8(key))) << key;
  }
}

TEST_F(Help, AboutNamesTheProgramAndItsVersion) {
  Action("UeberVelmora1")->trigger();
  auto* box = Editor().findChild<QMessageBox*>(QStringLiteral("UeberVelmora"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->windowTitle(), QStringLiteral("Über Velmora"));
  EXPECT_TRUE(box->text().contains(QStringLiteral("Velmora " VELMORA_VERSION)));
  EXPECT_FALSE(box->isModal());
  box->close();
}

}  // namespace
}  // namespace velmora::testing
