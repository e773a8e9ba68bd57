// The editor in English, end to end: every text of its menus, tool bars and panels changes with
// the language, the libraries' messages too; "Ansicht → Sprache" remembers the choice; and the
// language the environment asks for is found.
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <map>
#include <set>

#include "document/document_messages.h"
#include "editor_fixture.h"
#include "language/language.h"
#include "render/render_messages.h"
#include "run/run_messages.h"
#include "ui/help_window.h"
#include "ui/interface_language.h"

namespace velmora::testing {
namespace {

// Every text of the editor that a user reads, by the object it belongs to.
std::map<QString, QString> TextsOf(TForm2& editor) {
  std::map<QString, QString> texts;
  for (const QAction* a : editor.findChildren<QAction*>()) {
    if (a->isSeparator() || a->objectName().isEmpty()) continue;
    texts[QStringLiteral("action ") + a->objectName()] = a->text();
  }
  for (const QMenu* m : editor.findChildren<QMenu*>()) {
    if (!m->title().isEmpty()) texts[QStringLiteral("menu ") + m->title()] = m->title();
  }
  for (const QToolButton* b : editor.findChildren<QToolButton*>()) {
    if (b->objectName().isEmpty()) continue;
    texts[QStringLiteral("button ") + b->objectName()] = b->accessibleName();
    if (!b->toolTip().isEmpty()) texts[QStringLiteral("hint ") + b->objectName()] = b->toolTip();
  }
  for (const QDockWidget* d : editor.findChildren<QDockWidget*>()) {
    texts[QStringLiteral("panel ") + d->objectName()] = d->windowTitle();
  }
  return texts;
}

// The menus' titles in order, the one list kept by position (a title is its own key above).
QStringList MenuBarTitles(TForm2& editor) {
  QStringList titles;
  for (const QAction* a : editor.menuBar()->actions()) titles << a->text().remove(QLatin1Char('&'));
  return titles;
}

// While it lives, the interface speaks English.
class TInEnglish {
 public:
  TInEnglish() { ok_ = UseEnglish(qApp); }
  ~TInEnglish() { UseGerman(qApp); }
  TInEnglish(const TInEnglish&) = delete;
  TInEnglish& operator=(const TInEnglish&) = delete;
  bool Ok() const { return ok_; }

 private:
  bool ok_ = false;
};

using English = TEditorTest;

TEST_F(English, EveryTextOfTheEditorChangesWithTheLanguage) {
  const std::map<QString, QString> german = TextsOf(Editor());
  const QStringList germanMenus = MenuBarTitles(Editor());
  std::map<QString, QString> english;
  QStringList englishMenus;
  {
    const TInEnglish inEnglish;
    ASSERT_TRUE(inEnglish.Ok()) << "the English texts are not built in";
    Start({});
    english = TextsOf(Editor());
    englishMenus = MenuBarTitles(Editor());
    // The libraries speak English as well: the run, the document and the file messages.
    EXPECT_EQ(run::msg::DivisionByZero(), "Division by 0");
    EXPECT_EQ(msg::KindName(TElementKind::If), "Decision");
    EXPECT_EQ(render_msg::YesLabel() + "/" + render_msg::NoLabel(), "yes/no");  // the drawing's
    // What the document holds stays as it is: the root block's title is the window's caption.
    EXPECT_EQ(Whole().windowTitle(), QStringLiteral("gesamtes Programm"));
    EXPECT_TRUE(ManualText().startsWith(QStringLiteral("# Velmora – Manual")))
        << ManualText().left(80).toStdString();
    EXPECT_TRUE(ManualText().contains(QStringLiteral("High Contrast")));
  }
  Start({});
  EXPECT_EQ(run::msg::DivisionByZero(), "Division durch 0");
  EXPECT_EQ(render_msg::YesLabel() + "/" + render_msg::NoLabel(), "ja/nein");
  EXPECT_EQ(germanMenus, (QStringList{QStringLiteral("Datei"), QStringLiteral("Bearbeiten"),
                                      QStringLiteral("Ansicht"), QStringLiteral("Ausführen"),
                                      QStringLiteral("Fenster"), QStringLiteral("Hilfe")}));
  EXPECT_EQ(englishMenus,
            (QStringList{QStringLiteral("File"), QStringLiteral("Edit"), QStringLiteral("View"),
                         QStringLiteral("Run"), QStringLiteral("Window"), QStringLiteral("Help")}));
  // Texts alike in both languages; the languages' own names are the same in every language.
  const std::set<QString> same = {QStringLiteral("&Deutsch"), QStringLiteral("&English"),
                                  QStringLiteral("Velmora"), QStringLiteral("Block"),
                                  QStringLiteral("&Block")};
  size_t compared = 0;
  for (const auto& [object, text] : german) {
    if (object.startsWith(QStringLiteral("menu "))) continue;  // keyed by the title itself
    const auto it = english.find(object);
    ASSERT_NE(it, english.end()) << object.toStdString();
    if (text.isEmpty() || same.contains(text) || text.startsWith(QStringLiteral("&1 ")) ||
        text.contains(QStringLiteral("%"))) {
      continue;
    }
    ++compared;
    EXPECT_NE(it->second, text) << object.toStdString() << ": still German, \""
                                << text.toStdString() << "\"";
  }
  EXPECT_GT(compared, 40u);  // the menus, the tool bars and the panels were all there
}

TEST_F(English, TheLanguageMenuRemembersTheChoiceForTheNextStart) {
  QSettings().remove(QLatin1String(setting::kLanguage));
  ASSERT_NE(Action("English1"), nullptr);
  Action("English1")->trigger();
  EXPECT_EQ(QSettings().value(QLatin1String(setting::kLanguage)).toString(), QStringLiteral("en"));
  EXPECT_EQ(ChosenLanguage(), TLanguage::English);
  ASSERT_EQ(dialogs_.Informations.size(), 1u);
  EXPECT_NE(dialogs_.Informations[0].find("The language changes"), std::string::npos);
  EXPECT_NE(dialogs_.Informations[0].find("Die Sprache wechselt"), std::string::npos);
  Start({});
  EXPECT_TRUE(Action("English1")->isChecked());
  EXPECT_FALSE(Action("Deutsch1")->isChecked());
  // Back to the language the interface speaks: nothing to tell.
  dialogs_.Informations.clear();
  Action("Deutsch1")->trigger();
  EXPECT_EQ(ChosenLanguage(), TLanguage::German);
  EXPECT_TRUE(dialogs_.Informations.empty());
  QSettings().remove(QLatin1String(setting::kLanguage));
}

TEST(InterfaceLanguage, TheEnvironmentsLocaleOfMessagesDecides) {
  struct TCase {
    const char* LcAll;
    const char* LcMessages;
    const char* Lang;
    TLanguage Language;
  } const cases[] = {
      {nullptr, nullptr, nullptr, TLanguage::German},
      {nullptr, nullptr, "en_US.UTF-8", TLanguage::English},
      {nullptr, nullptr, "en", TLanguage::English},
      {nullptr, nullptr, "en_GB", TLanguage::English},
      {nullptr, nullptr, "de_DE.UTF-8", TLanguage::German},
      {nullptr, nullptr, "C.UTF-8", TLanguage::German},
      {nullptr, nullptr, "C", TLanguage::German},
      {nullptr, nullptr, "fr_FR.UTF-8", TLanguage::German},
      {nullptr, nullptr, "eng", TLanguage::German},  // not a locale of English
      {"", "", "en_US.UTF-8", TLanguage::English},   // empty counts as unset
      {"de_DE.UTF-8", nullptr, "en_US.UTF-8", TLanguage::German},
      {"en_US.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8", TLanguage::English},
      {nullptr, "en_US.UTF-8", "de_DE.UTF-8", TLanguage::English},
      {nullptr, "de_AT.UTF-8", "en_US.UTF-8", TLanguage::German},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(LanguageOfEnvironment(c.LcAll, c.LcMessages, c.Lang), c.Language)
        << (c.LcAll ? c.LcAll : "-") << " " << (c.LcMessages ? c.LcMessages : "-") << " "
        << (c.Lang ? c.Lang : "-");
  }
  EXPECT_EQ(LanguageOfCode("en"), TLanguage::English);
  EXPECT_EQ(LanguageOfCode("de"), TLanguage::German);
  EXPECT_EQ(LanguageOfCode("xx"), TLanguage::German);
  EXPECT_STREQ(LanguageCode(LanguageOfCode("en")), "en");
}

}  // namespace
}  // namespace velmora::testing
