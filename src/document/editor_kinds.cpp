#include "document/editor_kinds.h"

#include <array>

#include "model/translation.h"

namespace velmora {
namespace {

// The flowchart set shows flowchart symbols, the Struktogramm set Struktogramm symbols; its
// repeat-until button has the flowchart picture, and no set has a button for the do-while loop.
// The two loops with the test after the body are named by what they repeat while or until
// (kDoWhileName, kRepeatName), the same everywhere.
constexpr std::array<TEditorKind, 7> kKinds{{
    {.Kind = TInsertKind::Anweisung,
     .ShortcutDigit = 1,
     .Menu = {.Caption = TrNoop("velmora::EditorKinds", "&Anweisung einfügen"),
              .Name = "Anweisungeinfgen1"},
     .Popup = {.Caption = TrNoop("velmora::EditorKinds", "&Anweisung"), .Name = "Anweisung"},
     .FlowchartButton = {"BAnweisung", TrNoop("velmora::EditorKinds", "Anweisung"),
                         "flow_statement.svg"},
     .StruktogrammButton = {"BAnweisung2", TrNoop("velmora::EditorKinds", "Anweisung"),
                            "strukt_statement.svg"},
     .ButtonWidth = 66},
    {.Kind = TInsertKind::If,
     .ShortcutDigit = 2,
     .Menu = {.Caption = TrNoop("velmora::EditorKinds", "E&ntscheidung einfügen"),
              .Name = "Entscheidungeinfgen1"},
     .Popup = {.Caption = TrNoop("velmora::EditorKinds", "&Entscheidung"),
               .Name = "IfAnweisung",
               .SeparatorBefore = true},
     .FlowchartButton = {"BIfAnweisung", TrNoop("velmora::EditorKinds", "Entscheidung"),
                         "flow_decision.svg"},
     .StruktogrammButton = {"BIfAnweisung2", TrNoop("velmora::EditorKinds", "Entscheidung"),
                            "strukt_decision.svg"}},
    {.Kind = TInsertKind::While,
     .ShortcutDigit = 3,
     .Menu = {.Caption = TrNoop("velmora::EditorKinds", "Schleife (Test &vorher)"),
              .Name = "SchleifeTestvorher1",
              .SeparatorBefore = true},
     .Popup = {.Caption = TrNoop("velmora::EditorKinds", "Schleife (Test &vorher)"),
               .Name = "WhileSchleife",
               .SeparatorBefore = true},
     .FlowchartButton = {"BWhileSchleife", TrNoop("velmora::EditorKinds", "Schleife (Test vorher)"),
                         "flow_while.svg"},
     .StruktogrammButton = {"BWhileSchleife2",
                            TrNoop("velmora::EditorKinds", "Schleife (Test vorher)"),
                            "strukt_while.svg"}},
    {.Kind = TInsertKind::For,
     .ShortcutDigit = 4,
     .Menu = {.Caption = TrNoop("velmora::EditorKinds", "&Zählschleife einfügen"),
              .Name = "Zhlschleifeeinfgen1"},
     .Popup = {.Caption = TrNoop("velmora::EditorKinds", "&Zählschleife"), .Name = "ForSchleife"},
     .FlowchartButton = {"BForSchleife", TrNoop("velmora::EditorKinds", "Zählschleife"),
                         "flow_for.svg"},
     .StruktogrammButton = {"BForSchleife2", TrNoop("velmora::EditorKinds", "Zählschleife"),
                            "strukt_for.svg"}},
    {.Kind = TInsertKind::DoWhile,
     .ShortcutDigit = 5,
     .Menu = {.Caption = TrNoop("velmora::EditorKinds", "Wiederholen so&lange (Test danach)"),
              .Name = "SchleifemitBlock1"},
     .Popup = {.Caption = TrNoop("velmora::EditorKinds", "Wiederholen so&lange (Test danach)"),
               .Name = "DoWhileSchleife"},
     .FlowchartButton = {},
     .StruktogrammButton = {}},
    {.Kind = TInsertKind::Repeat,
     .ShortcutDigit = 6,
     .Menu = {.Caption = TrNoop("velmora::EditorKinds", "Wiederholen b&is (Test danach)"),
              .Name = "SchleifeTestdanach1"},
     .Popup = {.Caption = TrNoop("velmora::EditorKinds", "Wiederholen b&is (Test danach)"),
               .Name = "RepeatSchleife"},
     .FlowchartButton = {"BRepeatUntilSchleife",
                         TrNoop("velmora::EditorKinds", "Wiederholen bis (Test danach)"),
                         "flow_repeat.svg"},
     .StruktogrammButton = {"BRepeatUntilSchleife2",
                            TrNoop("velmora::EditorKinds", "Wiederholen bis (Test danach)"),
                            "flow_repeat.svg"}},
    {.Kind = TInsertKind::Case,
     .ShortcutDigit = 7,
     .Menu = {.Caption = TrNoop("velmora::EditorKinds", "&Mehrfachauswahl einfügen"),
              .Name = "Mehrfachauswahleinfgen1",
              .SeparatorBefore = true},
     .Popup = {.Caption = TrNoop("velmora::EditorKinds", "&Mehrfachauswahl"),
               .Name = "CaseAnweisung",
               .SeparatorBefore = true},
     .FlowchartButton = {"BMehrfachauswahl", TrNoop("velmora::EditorKinds", "Mehrfachauswahl"),
                         "flow_case.svg"},
     .StruktogrammButton = {"BMehrfachauswahl2", TrNoop("velmora::EditorKinds", "Mehrfachauswahl"),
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

}  // namespace velmora
