#include "ui/element_kinds.h"

#include <QCoreApplication>
#include <array>

#include "document/document_messages.h"

namespace velmora {
namespace {

// The flowchart set shows flowchart symbols, the Struktogramm set Struktogramm symbols; its
// repeat-until button has the flowchart picture, and no set has a button for the do-while loop.
// The two loops with the test after the body are named by what they repeat while or until
// (kDoWhileName, kRepeatName), the same everywhere.
constexpr std::array<TEditorKind, 7> kKinds{{
    {.Kind = TInsertKind::Anweisung,
     .ShortcutDigit = 1,
     .Menu = {.Caption = QT_TRANSLATE_NOOP("velmora::EditorKinds", "&Anweisung einfügen"),
              .Name = "Anweisungeinfgen1"},
     .Popup = {.Caption = QT_TRANSLATE_NOOP("velmora::EditorKinds", "&Anweisung"),
               .Name = "Anweisung"},
     .FlowchartButton = {"BAnweisung", QT_TRANSLATE_NOOP("velmora::EditorKinds", "Anweisung"),
                         "flow_statement.svg"},
     .StruktogrammButton = {"BAnweisung2", QT_TRANSLATE_NOOP("velmora::EditorKinds", "Anweisung"),
                            "strukt_statement.svg"},
     .ButtonWidth = 66},
    {.Kind = TInsertKind::If,
     .ShortcutDigit = 2,
     .Menu = {.Caption = QT_TRANSLATE_NOOP("velmora::EditorKinds", "E&ntscheidung einfügen"),
              .Name = "Entscheidungeinfgen1"},
     .Popup = {.Caption = QT_TRANSLATE_NOOP("velmora::EditorKinds", "&Entscheidung"),
               .Name = "IfAnweisung",
               .SeparatorBefore = true},
     .FlowchartButton = {"BIfAnweisung", QT_TRANSLATE_NOOP("velmora::EditorKinds", "Entscheidung"),
                         "flow_decision.svg"},
     .StruktogrammButton = {"BIfAnweisung2",
                            QT_TRANSLATE_NOOP("velmora::EditorKinds", "Entscheidung"),
                            "strukt_decision.svg"}},
    {.Kind = TInsertKind::While,
     .ShortcutDigit = 3,
     .Menu = {.Caption = QT_TRANSLATE_NOOP("velmora::EditorKinds", "Schleife (Test &vorher)"),
              .Name = "SchleifeTestvorher1",
              .SeparatorBefore = true},
     .Popup = {.Caption = QT_TRANSLATE_NOOP("velmora::EditorKinds", "Schleife (Test &vorher)"),
               .Name = "WhileSchleife",
               .SeparatorBefore = true},
     .FlowchartButton = {"BWhileSchleife",
                         QT_TRANSLATE_NOOP("velmora::EditorKinds", "Schleife (Test vorher)"),
                         "flow_while.svg"},
     .StruktogrammButton = {"BWhileSchleife2",
                            QT_TRANSLATE_NOOP("velmora::EditorKinds", "Schleife (Test vorher)"),
                            "strukt_while.svg"}},
    {.Kind = TInsertKind::For,
     .ShortcutDigit = 4,
     .Menu = {.Caption = QT_TRANSLATE_NOOP("velmora::EditorKinds", "&Zählschleife einfügen"),
              .Name = "Zhlschleifeeinfgen1"},
     .Popup = {.Caption = QT_TRANSLATE_NOOP("velmora::EditorKinds", "&Zählschleife"),
               .Name = "ForSchleife"},
     .FlowchartButton = {"BForSchleife", QT_TRANSLATE_NOOP("velmora::EditorKinds", "Zählschleife"),
                         "flow_for.svg"},
     .StruktogrammButton = {"BForSchleife2",
                            QT_TRANSLATE_NOOP("velmora::EditorKinds", "Zählschleife"),
                            "strukt_for.svg"}},
    {.Kind = TInsertKind::DoWhile,
     .ShortcutDigit = 5,
     .Menu = {.Caption =
                  QT_TRANSLATE_NOOP("velmora::EditorKinds", "Wiederholen so&lange (Test danach)"),
              .Name = "SchleifemitBlock1"},
     .Popup = {.Caption =
                   QT_TRANSLATE_NOOP("velmora::EditorKinds", "Wiederholen so&lange (Test danach)"),
               .Name = "DoWhileSchleife"},
     .FlowchartButton = {},
     .StruktogrammButton = {}},
    {.Kind = TInsertKind::Repeat,
     .ShortcutDigit = 6,
     .Menu = {.Caption =
                  QT_TRANSLATE_NOOP("velmora::EditorKinds", "Wiederholen b&is (Test danach)"),
              .Name = "SchleifeTestdanach1"},
     .Popup = {.Caption =
                   QT_TRANSLATE_NOOP("velmora::EditorKinds", "Wiederholen b&is (Test danach)"),
               .Name = "RepeatSchleife"},
     .FlowchartButton = {"BRepeatUntilSchleife",
                         QT_TRANSLATE_NOOP("velmora::EditorKinds", "Wiederholen bis (Test danach)"),
                         "flow_repeat.svg"},
     .StruktogrammButton = {"BRepeatUntilSchleife2",
                            QT_TRANSLATE_NOOP("velmora::EditorKinds",
                                              "Wiederholen bis (Test danach)"),
                            "flow_repeat.svg"}},
    {.Kind = TInsertKind::Case,
     .ShortcutDigit = 7,
     .Menu = {.Caption = QT_TRANSLATE_NOOP("velmora::EditorKinds", "&Mehrfachauswahl einfügen"),
              .Name = "Mehrfachauswahleinfgen1",
              .SeparatorBefore = true},
     .Popup = {.Caption = QT_TRANSLATE_NOOP("velmora::EditorKinds", "&Mehrfachauswahl"),
               .Name = "CaseAnweisung",
               .SeparatorBefore = true},
     .FlowchartButton = {"BMehrfachauswahl",
                         QT_TRANSLATE_NOOP("velmora::EditorKinds", "Mehrfachauswahl"),
                         "flow_case.svg"},
     .StruktogrammButton = {"BMehrfachauswahl2",
                            QT_TRANSLATE_NOOP("velmora::EditorKinds", "Mehrfachauswahl"),
                            "strukt_case.svg"}},
}};

}  // namespace

std::span<const TEditorKind> EditorKinds() {
  return kKinds;
}

const TEditorKind& EditorKind(TInsertKind kind) {
  for (const TEditorKind& row : kKinds) {
    if (row.Kind == kind) return row;
  }
  return kKinds[0];  // not reached: every kind has its row
}

QString KindText(const char* text) {
  return QCoreApplication::translate("velmora::EditorKinds", text);
}

QString ButtonName(const TEditorKind& kind) {
  return QString::fromStdString(msg::KindName(InsertedKind(kind.Kind)));
}

QKeySequence InsertShortcut(TInsertKind kind) {
  return QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_0 + EditorKind(kind).ShortcutDigit));
}

QIcon ToolBarPicture(const char* file) {
  return QIcon(QStringLiteral(":/toolbar/") + QString::fromLatin1(file));
}

}  // namespace velmora
