#include "ui/element_kinds.h"

#include <QCoreApplication>

#include "document/document_messages.h"

namespace velmora {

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
