// The whole editor by keyboard: access keys on every menu and item, the insertion shortcuts,
// the counting loop in the pop-up menu, and items disabled where they cannot act.
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include "editor_fixture.h"
#include "export/pascal_export.h"
#include "language/language.h"
#include "model/encoding.h"
#include "ui/element_clipboard.h"
#include "ui/menu_access_keys.h"
#include "ui/recent_files.h"

namespace velmora::testing {
namespace {

// The access key of a caption, lower case; a null character when it has none.
QChar KeyOf(const QString& caption) {
  const qsizetype at = caption.indexOf(QLatin1Char('&'));
  return at >= 0 && at + 1 < caption.size() ? caption[at + 1].toLower() : QChar();
}

// Every item of a menu (and of its submenus) has an access key of its own within its menu.
void ExpectOwnAccessKeys(const QList<QAction*>& actions, const QString& where) {
  QSet<QChar> seen;
  for (QAction* a : actions) {
    if (a->isSeparator() || !a->isVisible()) continue;
    const QChar key = KeyOf(a->text());
    EXPECT_FALSE(key.isNull()) << (where + " / " + a->text()).toStdString();
    EXPECT_FALSE(seen.contains(key)) << (where + " / " + a->text()).toStdString();
    seen.insert(key);
    if (a->menu()) ExpectOwnAccessKeys(a->menu()->actions(), where + " / " + a->text());
  }
}

class Keyboard : public TEditorTest {
 protected:
  void SetUp() override {
    TEditorTest::SetUp();
    Load(kInputTree);
    Editor().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Editor()));
  }

  // A key as the user presses it: to the open menu, which takes the keyboard, else to the widget
  // with the focus.
  void Press(int key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* target = QApplication::activePopupWidget();
    if (!target) target = QApplication::focusWidget() ? QApplication::focusWidget() : &Editor();
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
  }
  static int KeyCode(QChar c) {
    if (c.isDigit()) return Qt::Key_0 + (c.unicode() - '0');
    return QKeySequence::mnemonic(QStringLiteral("&") + c)[0].key();
  }
};

// The English captions keep an access key of their own in every menu as well.
TEST_F(Keyboard, InEnglishEveryMenuAndItemHasAnAccessKeyOfItsOwn) {
  ASSERT_TRUE(UseEnglish(qApp));
  Start({});
  ExpectOwnAccessKeys(Editor().menuBar()->actions(), QStringLiteral("Menu bar"));
  ExpectOwnAccessKeys(Whole().PopupMenu()->actions(), QStringLiteral("Context menu"));
  EXPECT_EQ(Action("Neu1")->text(), QStringLiteral("&New"));
  UseGerman(qApp);
  Start({});
}

TEST_F(Keyboard, EveryMenuAndItemHasAnAccessKeyOfItsOwn) {
  ExpectOwnAccessKeys(Editor().menuBar()->actions(), QStringLiteral("Menüleiste"));
  ExpectOwnAccessKeys(Whole().PopupMenu()->actions(), QStringLiteral("Kontextmenü"));
  // The usual German ones where there is a usual one.
  const std::pair<const char*, QChar> usual[] = {
      {"Neu1", 'n'},      {"Drucken2", 'd'},        {"Programmbeenden1", 'b'},
      {"Rckgngig1", 'r'}, {"Ausschneiden1", 's'},   {"Einfgen1", 'e'},
      {"Loeschen1", 'l'}, {"Textbearbeiten1", 't'},
  };
  for (auto [name, key] : usual) {
    QAction* a = Action(name);
    if (!a) {
      for (QAction* x : Editor().findChildren<QAction*>(QString::fromLatin1(name))) a = x;
    }
    ASSERT_NE(a, nullptr) << name;
    EXPECT_EQ(KeyOf(a->text()), key) << name;
  }
  QStringList titles;
  for (QAction* a : Editor().menuBar()->actions()) titles << a->text();
  EXPECT_TRUE(titles.contains(QStringLiteral("&Datei")));
  EXPECT_TRUE(titles.contains(QStringLiteral("&Bearbeiten")));
  EXPECT_TRUE(titles.contains(QStringLiteral("&Ansicht")));
}

// Walks the menus as a user does: Alt and a menu's key open it, the key of an item chooses it
// (a submenu opens). Each item is chosen once, from a state where every item can act (a named
// block selected, elements on the clipboard, a zoom, a recent file); the scripted user cancels
// every dialog.
TEST_F(Keyboard, WalkingTheMenusByAccessKeysReachesEveryItem) {
  auto prepare = [&] {
    Editor().show();
    Editor().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Editor()));
    Load(kInputTree);
    Whole().setFocus();
    Whole().SetZoom(110, {0, 0});
    // Two edits, one of them undone: "Rückgängig" and "Wiederholen" can both act.
    for (const char* text : {"eins a", "eins b"}) {
      Select(Whole(), Path("/1"));
      dialogs_.InputAnswers = {std::string(text)};
      Whole().Commands().Textbearbeiten();
    }
    Doc().Undo();
    // A block window is active, which "Fenster schließen" closes; its own block is selected.
    Select(Whole(), Path("/3"));
    Whole().Commands().InneuemFensteranzeigen();
    TForm1& part = *Editor().DiagramWindows().back();
    Select(part, part.ShownBlock());
    part.SetZoom(110, {0, 0});
    part.setFocus();
    CopyElementToClipboard(*Path("/1"));
    RememberRecentFile(QStringLiteral("/tmp/zuletzt.str"));
  };
  int reached = 0;
  int items = 0;
  for (QAction* title : Editor().menuBar()->actions()) {
    for (QAction* item : title->menu()->actions())
      items += !item->isSeparator() && item->isVisible();
  }
  for (QAction* title : Editor().menuBar()->actions()) {
    QMenu* menu = title->menu();
    ASSERT_NE(menu, nullptr);
    for (QAction* item : menu->actions()) {
      if (item->isSeparator() || !item->isVisible()) continue;
      prepare();
      Press(KeyCode(KeyOf(title->text())), Qt::AltModifier);
      ASSERT_TRUE(menu->isVisible()) << title->text().toStdString();
      if (QMenu* sub = item->menu()) {
        Press(KeyCode(KeyOf(item->text())));
        EXPECT_TRUE(sub->isVisible()) << item->text().toStdString();
        ++reached;
        menu->hide();
        continue;
      }
      if (WithoutAccessKey(title->text()) == QStringLiteral("Ausführen")) {
        // The run's items act on a run under way (its own tests drive them); here each has its key.
        EXPECT_FALSE(KeyOf(item->text()).isNull()) << item->text().toStdString();
        ++reached;
        menu->hide();
        continue;
      }
      if (!item->isEnabled() && item->objectName().endsWith(QStringLiteral("verschieben1"))) {
        // The moves by keyboard: no one selection can go all four ways (their own tests move).
        EXPECT_FALSE(KeyOf(item->text()).isNull()) << item->text().toStdString();
        ++reached;
        menu->hide();
        continue;
      }
      ASSERT_TRUE(item->isEnabled()) << item->text().toStdString();
      QSignalSpy chosen(item, &QAction::triggered);
      Press(KeyCode(KeyOf(item->text())));
      EXPECT_EQ(chosen.count(), 1) << item->text().toStdString();
      EXPECT_FALSE(menu->isVisible()) << item->text().toStdString();
      ++reached;
    }
  }
  EXPECT_EQ(reached, items);
}

// Strg+1 to Strg+6 insert the six kinds after the selection, from the diagram window; the prompt
// follows as for every insertion.
TEST_F(Keyboard, EachInsertionShortcutInsertsItsKind) {
  const std::pair<int, TElementKind> shortcuts[] = {
      {Qt::Key_1, TElementKind::Anweisung}, {Qt::Key_2, TElementKind::If},
      {Qt::Key_3, TElementKind::While},     {Qt::Key_4, TElementKind::For},
      {Qt::Key_5, TElementKind::DoWhile},   {Qt::Key_6, TElementKind::Repeat},
  };
  for (auto [key, kind] : shortcuts) {
    Load(kInputTree);
    Whole().setFocus();
    Select(Whole(), Path("/1"));
    Press(key, Qt::ControlModifier);
    ASSERT_NE(Path("/2"), nullptr);
    EXPECT_EQ(Path("/2")->Kind(), kind) << key;
    EXPECT_EQ(Whole().Options().CurrentSelection(), Path("/2"));
    EXPECT_EQ(Doc().UndoCount(), 1);
  }
  // Without a selection nothing happens.
  Load(kInputTree);
  Select(Whole(), nullptr);
  Press(Qt::Key_1, Qt::ControlModifier);
  EXPECT_EQ(Dump(), DumpOf(*TreeFromDump(kInputTree)));
}

// Alt and the arrows reach the moves from the diagram window, through the menu's keys; one step
// back undoes each.
TEST_F(Keyboard, AltAndTheArrowsMoveTheSelectedElement) {
  Load(kInputTree);
  Whole().setFocus();
  Select(Whole(), Path("/1"));
  TElement* eins = Path("/1");
  const std::pair<Qt::Key, const char*> steps[] = {
      {Qt::Key_Down, "/2"}, {Qt::Key_Right, "/1/b1/2"}, {Qt::Key_Left, "/2"}, {Qt::Key_Up, "/1"}};
  int undo = 0;
  for (auto [key, path] : steps) {
    Press(key, Qt::AltModifier);
    EXPECT_EQ(Path(path), eins) << path;
    EXPECT_EQ(Whole().Options().CurrentSelection(), eins);
    EXPECT_EQ(Doc().UndoCount(), ++undo);
  }
  Doc().Undo();
  EXPECT_EQ(Path("/2")->Text, "eins");
}

// The pop-up menu's insert items include the counting loop, with the shortcuts shown.
// Strg+C copies the selection, as in every other program: a cut element copied over by another
// is replaced on the clipboard, not lost to the whole program's text. The whole-program block
// copies the whole program; Strg+Umschalt+C copies the document as Pascal text.
TEST_F(Keyboard, StrgCCopiesTheSelectedElement) {
  Whole().setFocus();
  Select(Whole(), Path("/1"));  // "eins"
  Press(Qt::Key_X, Qt::ControlModifier);
  ASSERT_EQ(Path("/1")->Kind(), TElementKind::If);
  Select(Whole(), Path("/4"));  // "zwei"
  Press(Qt::Key_C, Qt::ControlModifier);
  Select(Whole(), Path("/1"));
  Press(Qt::Key_V, Qt::ControlModifier);
  ASSERT_NE(Path("/2"), nullptr);
  EXPECT_EQ(Path("/2")->Text, "zwei");
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "zwei;\r\n");

  const std::string program = Cp1252ToUtf8(ExportDocument(Doc().Root()));
  Select(Whole(), &Root());
  QGuiApplication::clipboard()->clear();
  Press(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), program);
  EXPECT_TRUE(ClipboardHoldsElements());
  Select(Whole(), Path("/1"));
  Press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), program);
  EXPECT_FALSE(ClipboardHoldsElements());
}

TEST_F(Keyboard, ThePopUpMenuInsertsACountingLoop) {
  QAction* counting = Whole().PopupMenu()->findChild<QAction*>(QStringLiteral("ForSchleife"));
  if (!counting) {
    for (QAction* a : Whole().findChildren<QAction*>(QStringLiteral("ForSchleife"))) counting = a;
  }
  ASSERT_NE(counting, nullptr);
  EXPECT_EQ(WithoutAccessKey(counting->text()), QStringLiteral("Zählschleife"));
  EXPECT_EQ(counting->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_4));
  Select(Whole(), Path("/1"));
  counting->trigger();
  ASSERT_NE(Path("/2"), nullptr);
  EXPECT_EQ(Path("/2")->Kind(), TElementKind::For);
}

// While a menu is open, the items that cannot act on the selection are disabled: "Genauer
// bestimmen" on anything but a statement or a block, "Löschen" and "Ausschneiden" on an empty
// block that stays in place. A closed menu leaves every shortcut free to work with the selection
// of the moment.
TEST_F(Keyboard, ItemsThatCannotActOnTheSelectionAreDisabled) {
  struct TCase {
    const char* selection;  // a path; empty: nothing selected
    bool any, block, deletable, refinable;
  };
  const TCase cases[] = {{"", false, false, false, false},  {"/1", true, false, true, true},
                         {"/2", true, false, true, false},  {"/2/b1", true, true, true, true},
                         {"/3", true, true, true, true},    {"/4", true, false, true, false},
                         {"/4/b1", true, true, false, true}};
  const char* needSelection[] = {
      "Anweisungeinfgen1", "Entscheidungeinfgen1", "SchleifeTestvorher1", "Zhlschleifeeinfgen1",
      "SchleifemitBlock1", "SchleifeTestdanach1",  "Elementkopieren1"};
  const char* needBlock[] = {"Blockvergrern1", "BlockinneuemFensteranzeigen1"};
  QMenu* bearbeiten = Action("Einfgen1")->associatedObjects().isEmpty()
                          ? nullptr
                          : qobject_cast<QMenu*>(Action("Einfgen1")->associatedObjects().front());
  QMenu* ansicht = qobject_cast<QMenu*>(Action("Blockvergrern1")->associatedObjects().front());
  ASSERT_NE(bearbeiten, nullptr);
  QMenu* popup = Whole().PopupMenu();
  auto popupItem = [&](const char* name) {
    QAction* a = nullptr;
    for (QAction* x : Whole().findChildren<QAction*>(QString::fromLatin1(name))) a = x;
    return a;
  };
  for (const TCase& c : cases) {
    Select(Whole(), *c.selection ? Path(c.selection) : nullptr);
    for (bool clipboard : {false, true}) {
      if (clipboard) {
        CopyElementToClipboard(*Path("/1"));
      } else {
        QGuiApplication::clipboard()->setText(QStringLiteral("nur Text"));
      }
      bearbeiten->popup(QPoint(0, 0));
      for (const char* name : needSelection) {
        EXPECT_EQ(Action(name)->isEnabled(), c.any) << name << " " << c.selection;
      }
      EXPECT_EQ(Action("Einfgen1")->isEnabled(), c.any && clipboard) << c.selection;
      EXPECT_EQ(Action("Ausschneiden1")->isEnabled(), c.deletable) << c.selection;
      // A document just loaded has nothing to undo or redo.
      EXPECT_FALSE(Action("Rckgngig1")->isEnabled());
      EXPECT_FALSE(Action("Wiederholen1")->isEnabled());
      bearbeiten->hide();
      ansicht->popup(QPoint(0, 0));
      for (const char* name : needBlock) {
        EXPECT_EQ(Action(name)->isEnabled(), c.block) << name << " " << c.selection;
      }
      EXPECT_TRUE(Action("Originalgre1")->isEnabled() == false);  // at 100 %
      EXPECT_TRUE(Action("Vergrern1")->isEnabled());
      ansicht->hide();
      popup->popup(QPoint(0, 0));
      EXPECT_EQ(popupItem("Textbearbeiten1")->isEnabled(), c.any) << c.selection;
      EXPECT_EQ(popupItem("Loeschen1")->isEnabled(), c.deletable) << c.selection;
      EXPECT_EQ(popupItem("Ausschneiden2")->isEnabled(), c.deletable) << c.selection;
      EXPECT_EQ(popupItem("ForSchleife")->isEnabled(), c.any) << c.selection;
      EXPECT_EQ(popupItem("Elementeinfgen2")->isEnabled(), c.any && clipboard) << c.selection;
      EXPECT_EQ(popupItem("Genauerbestimmen1")->isEnabled(), c.refinable) << c.selection;
      EXPECT_EQ(popupItem("Anzeigeverkleinern1")->isEnabled(), c.block) << c.selection;
      EXPECT_EQ(popupItem("InneuemFensteranzeigen1")->isEnabled(), c.block) << c.selection;
      popup->hide();
      EXPECT_TRUE(popupItem("Loeschen1")->isEnabled());
      EXPECT_TRUE(Action("Anweisungeinfgen1")->isEnabled());
    }
  }
  // Opened with nothing selected, then closed: a selection made since is served at once.
  Select(Whole(), nullptr);
  bearbeiten->popup(QPoint(0, 0));
  bearbeiten->hide();
  Whole().setFocus();
  Select(Whole(), Path("/1"));
  Press(Qt::Key_1, Qt::ControlModifier);
  EXPECT_EQ(Path("/2")->Kind(), TElementKind::Anweisung);
}

}  // namespace
}  // namespace velmora::testing
