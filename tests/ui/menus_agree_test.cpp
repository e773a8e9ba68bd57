// The browser editor's menus (web/editor_commands.h) and the Qt editor's hold the same items
// under the same captions and keys: an item added to, renamed in or moved in one front end fails
// here until the other follows or the item is named below as one the browser leaves out.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "document/editor_kinds.h"
#include "editor_fixture.h"
#include "ui/element_kinds.h"
#include "web/editor_commands.h"

namespace velmora::testing {
namespace {

// The pop-up menu of a diagram window, under the name the browser's table gives it.
constexpr const char* kPopup = "Popup";

// Items of the Qt editor the browser leaves out on purpose (menu, caption without '&'). A
// submenu named here is left out with all its items.
const std::set<std::pair<QString, QString>> kLeftOut = {
    // A page has no list of files of its own, and the browser's tab closes it.
    {"Datei", "Zuletzt geöffnet"},
    {"Datei", "Programm beenden"},
    // The browser's print dialog shows the pages itself.
    {"Datei", "Druckvorschau …"},
    // A page may put only text on the clipboard in every browser.
    {"Bearbeiten", "Als Bild kopieren"},
    // The page has no docked panels: no source text, no desk-check table.
    {"Ansicht", "Quelltext"},
    {"Ausführen", "Schreibtischtest"},
    // The page's run records every step, but offers no way back through the record yet.
    {"Ausführen", "Schritt zurück"},
    {"Ausführen", "Zurück bis zum Haltepunkt"},
    // The page shows one diagram window at a time: nothing to arrange.
    {"Fenster", "Überlappend"},
    {"Fenster", "Nebeneinander"},
    {"Fenster", "Untereinander"},
};

// Keys of a Qt item the browser leaves out (menu, caption, key in portable text): the browser
// keeps them for itself.
const std::set<std::tuple<QString, QString, QString>> kKeysLeftOut = {
    {"Fenster", "Nächstes Fenster", "Ctrl+Tab"},  // the browser's next tab
};

// Items of the browser the Qt editor lacks (menu, caption without '&'): a page's users without a
// right button (a touch screen, a keyboard alone) find the pop-up menu's commands on the selection
// in "Bearbeiten" too.
const std::set<std::pair<QString, QString>> kDesktopLacks = {
    {"Bearbeiten", "Text bearbeiten"},
    {"Bearbeiten", "Genauer bestimmen"},
    {"Bearbeiten", "Löschen"},
};

// A caption as the user reads it: without its access key and the keys after a tab.
QString Plain(QString caption) {
  caption = caption.section(QLatin1Char('\t'), 0, 0);
  QString plain;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
    plain += caption[i];
  }
  return plain;
}

// The browser's keys ("Ctrl+Shift+S", several split by blanks; named as the page's key events
// name them) in Qt's portable text.
QStringList BrowserKeys(const std::string& shortcut) {
  static const std::map<QString, QString> kQtNames = {
      {"Plus", "+"}, {"Minus", "-"}, {"Equal", "="}, {"Insert", "Ins"}, {"Delete", "Del"}};
  QStringList keys;
  for (const QString& key :
       QString::fromStdString(shortcut).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    QStringList parts = key.split(QLatin1Char('+'));
    for (QString& part : parts) {
      if (auto named = kQtNames.find(part); named != kQtNames.end()) part = named->second;
    }
    keys << parts.join(QLatin1Char('+'));
  }
  return keys;
}

struct TItem {
  QString Menu;
  QString Caption;
  QStringList Keys;
};

std::vector<TItem> BrowserItems() {
  std::vector<TItem> items;
  for (const web::TEditorCommand& c : web::EditorCommands()) {
    items.push_back(
        {QString::fromUtf8(c.Menu), Plain(QString::fromUtf8(c.Caption)), BrowserKeys(c.Shortcut)});
  }
  // The insert commands, as web/editor_commands.cpp adds them from the table of kinds.
  for (const TEditorKind& k : EditorKinds()) {
    const QStringList keys = BrowserKeys("Ctrl+" + std::to_string(k.ShortcutDigit));
    if (*k.Menu.Caption) items.push_back({"Bearbeiten", Plain(KindText(k.Menu.Caption)), keys});
    if (*k.Popup.Caption) items.push_back({kPopup, Plain(KindText(k.Popup.Caption)), keys});
  }
  return items;
}

// A Qt menu's items, those of its submenus among them (the browser has no submenus).
void AddItems(const QString& menu, const QMenu& from, std::vector<std::pair<TItem, QAction*>>& to) {
  for (QAction* a : from.actions()) {
    if (a->isSeparator() || kLeftOut.contains({menu, Plain(a->text())})) continue;
    if (a->menu()) {
      AddItems(menu, *a->menu(), to);
      continue;
    }
    QStringList keys;
    for (const QKeySequence& key : a->shortcuts()) {
      const QString text = key.toString(QKeySequence::PortableText);
      if (!kKeysLeftOut.contains({menu, Plain(a->text()), text})) keys << text;
    }
    to.push_back({{menu, Plain(a->text()), keys}, a});
  }
}

class MenusAgree : public TEditorTest {
 protected:
  std::vector<std::pair<TItem, QAction*>> QtItems() {
    std::vector<std::pair<TItem, QAction*>> items;
    for (QAction* a : Editor().menuBar()->actions()) {
      if (a->menu()) AddItems(Plain(a->text()), *a->menu(), items);
    }
    AddItems(kPopup, *Whole().PopupMenu(), items);
    return items;
  }
};

TEST_F(MenusAgree, EveryBrowserItemIsTheDesktopsWithItsKeys) {
  const auto qt = QtItems();
  for (const TItem& b : BrowserItems()) {
    SCOPED_TRACE((b.Menu + " / " + b.Caption).toStdString());
    const auto same = std::find_if(qt.begin(), qt.end(), [&](const auto& q) {
      return q.first.Menu == b.Menu && q.first.Caption == b.Caption;
    });
    if (kDesktopLacks.contains({b.Menu, b.Caption})) {
      EXPECT_EQ(same, qt.end()) << "the Qt editor has it now: it leaves the list it lacks";
      continue;
    }
    if (same == qt.end()) {
      ADD_FAILURE() << "the Qt editor has no such item";
      continue;
    }
    EXPECT_EQ(same->first.Keys.join(QLatin1Char(' ')).toStdString(),
              b.Keys.join(QLatin1Char(' ')).toStdString());
  }
}

TEST_F(MenusAgree, EveryDesktopItemIsTheBrowsersOrLeftOutOnPurpose) {
  const std::vector<TItem> browser = BrowserItems();
  for (const auto& [q, action] : QtItems()) {
    const bool offered = std::any_of(browser.begin(), browser.end(), [&](const TItem& b) {
      return b.Menu == q.Menu && b.Caption == q.Caption;
    });
    EXPECT_TRUE(offered) << (q.Menu + " / " + q.Caption).toStdString() << " ("
                         << action->objectName().toStdString()
                         << "): the browser offers it, or the list of items it leaves out says why";
  }
}

// Every entry of the lists above still names an item: a renamed desktop item fails here rather
// than slip out of the lists silently.
TEST_F(MenusAgree, EveryItemLeftOutIsTheDesktops) {
  std::set<std::pair<QString, QString>> found;
  std::set<std::tuple<QString, QString, QString>> keys;
  std::vector<std::pair<QString, const QMenu*>> menus;
  for (QAction* a : Editor().menuBar()->actions()) {
    if (a->menu()) menus.push_back({Plain(a->text()), a->menu()});
  }
  menus.push_back({kPopup, Whole().PopupMenu()});
  for (size_t i = 0; i < menus.size(); ++i) {
    for (QAction* a : menus[i].second->actions()) {
      found.insert({menus[i].first, Plain(a->text())});
      for (const QKeySequence& key : a->shortcuts()) {
        keys.insert({menus[i].first, Plain(a->text()), key.toString(QKeySequence::PortableText)});
      }
      if (a->menu()) menus.push_back({menus[i].first, a->menu()});
    }
  }
  for (const auto& item : kLeftOut) {
    EXPECT_TRUE(found.contains(item)) << (item.first + " / " + item.second).toStdString();
  }
  for (const auto& key : kKeysLeftOut) {
    EXPECT_TRUE(keys.contains(key)) << std::get<1>(key).toStdString();
  }
}

}  // namespace
}  // namespace velmora::testing
