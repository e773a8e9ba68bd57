#include "document/editor_kinds.h"

#include <array>

namespace velmora {
namespace {

// The flowchart set shows flowchart symbols, the Struktogramm set Struktogramm symbols; its
// repeat-until button has the flowchart picture, and no set has a button for the do-while loop.
// The two loops with the test after the body are named by what they repeat while or until
// (kDoWhileName, kRepeatName), the same everywhere.
constexpr std::array<TEditorKind, 7> kKinds{{
    {.Kind = TInsertKind::Anweisung,
     .ShortcutDigit = 1,
     .Menu = {.Caption = "&Anweisung einfügen", .Name = "Anweisungeinfgen1"},
     .Popup = {.Caption = "&Anweisung", .Name = "Anweisung"},
     .FlowchartButton = {"BAnweisung", "Anweisung", "flow_statement.svg"},
     .StruktogrammButton = {"BAnweisung2", "Anweisung", "strukt_statement.svg"},
     .ButtonWidth = 66},
    {.Kind = TInsertKind::If,
     .ShortcutDigit = 2,
     .Menu = {.Caption = "E&ntscheidung einfügen", .Name = "Entscheidungeinfgen1"},
     .Popup = {.Caption = "&Entscheidung", .Name = "IfAnweisung", .SeparatorBefore = true},
     .FlowchartButton = {"BIfAnweisung", "Entscheidung", "flow_decision.svg"},
     .StruktogrammButton = {"BIfAnweisung2", "Entscheidung", "strukt_decision.svg"}},
    {.Kind = TInsertKind::While,
     .ShortcutDigit = 3,
     .Menu = {.Caption = "Schleife (Test &vorher)",
              .Name = "SchleifeTestvorher1",
              .SeparatorBefore = true},
     .Popup = {.Caption = "Schleife (Test &vorher)",
               .Name = "WhileSchleife",
               .SeparatorBefore = true},
     .FlowchartButton = {"BWhileSchleife", "Schleife (Test vorher)", "flow_while.svg"},
     .StruktogrammButton = {"BWhileSchleife2", "Schleife (Test vorher)", "strukt_while.svg"}},
    {.Kind = TInsertKind::For,
     .ShortcutDigit = 4,
     .Menu = {.Caption = "&Zählschleife einfügen", .Name = "Zhlschleifeeinfgen1"},
     .Popup = {.Caption = "&Zählschleife", .Name = "ForSchleife"},
     .FlowchartButton = {"BForSchleife", "Zählschleife", "flow_for.svg"},
     .StruktogrammButton = {"BForSchleife2", "Zählschleife", "strukt_for.svg"}},
    {.Kind = TInsertKind::DoWhile,
     .ShortcutDigit = 5,
     .Menu = {.Caption = "Wiederholen so&lange (Test danach)", .Name = "SchleifemitBlock1"},
     .Popup = {.Caption = "Wiederholen so&lange (Test danach)", .Name = "DoWhileSchleife"},
     .FlowchartButton = {},
     .StruktogrammButton = {}},
    {.Kind = TInsertKind::Repeat,
     .ShortcutDigit = 6,
     .Menu = {.Caption = "Wiederholen b&is (Test danach)", .Name = "SchleifeTestdanach1"},
     .Popup = {.Caption = "Wiederholen b&is (Test danach)", .Name = "RepeatSchleife"},
     .FlowchartButton = {"BRepeatUntilSchleife", "Wiederholen bis (Test danach)",
                         "flow_repeat.svg"},
     .StruktogrammButton = {"BRepeatUntilSchleife2", "Wiederholen bis (Test danach)",
                            "flow_repeat.svg"}},
    {.Kind = TInsertKind::Case,
     .ShortcutDigit = 7,
     .Menu = {.Caption = "&Mehrfachauswahl einfügen",
              .Name = "Mehrfachauswahleinfgen1",
              .SeparatorBefore = true},
     .Popup = {.Caption = "&Mehrfachauswahl", .Name = "CaseAnweisung", .SeparatorBefore = true},
     .FlowchartButton = {"BMehrfachauswahl", "Mehrfachauswahl", "flow_case.svg"},
     .StruktogrammButton = {"BMehrfachauswahl2", "Mehrfachauswahl", "strukt_case.svg"}},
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
