#pragma once

#include <QIcon>
#include <QKeySequence>

#include "document/editor_kinds.h"

namespace velmora {

// What a screen reader calls the kind's tool-bar buttons: the kind's name.
// A caption or hint of the table in the language of the interface.
QString KindText(const char* text);
QString ButtonName(const TEditorKind& kind);

// Strg and the kind's digit.
QKeySequence InsertShortcut(TInsertKind kind);

// A picture of resources/toolbar, drawn as SVG so that it stays sharp at any screen scale.
QIcon ToolBarPicture(const char* file);

}  // namespace velmora
