#pragma once

#include <span>

#include "document/insert_kind.h"

namespace velmora {

// The kinds of element the editor inserts, one row each, in the order in which the menu, the
// pop-up menu and each set of tool-bar buttons list them: everything the editor shows of a kind.
// Captions are the German originals with their access keys (&), marked for translation
// (context "velmora::EditorKinds").
struct TEditorKind {
  struct TMenuItem {
    const char* Caption = "";  // none when empty
    const char* Name = "";     // its object name
    bool SeparatorBefore = false;
  };
  struct TButton {
    const char* Name = "";     // its object name; none when empty
    const char* Hint = "";     // none when empty
    const char* Picture = "";  // a file of resources/toolbar
  };

  TInsertKind Kind;   // what the insertion makes (CreateInsertedElement)
  int ShortcutDigit;  // Strg+digit inserts it, from the menu and the pop-up menu alike
  TMenuItem Menu;     // in "Bearbeiten"
  TMenuItem Popup;    // in the pop-up menu's "Einfügen"
  TButton FlowchartButton;
  TButton StruktogrammButton;
  // Narrow enough that six kinds, the run's buttons and its speed slider fit in one row of the
  // window at its first size.
  int ButtonWidth = 60;
};

std::span<const TEditorKind> EditorKinds();

// The row of a kind.
const TEditorKind& EditorKind(TInsertKind kind);

}  // namespace velmora
