/*
 * Maps each tool-bar picture to an SVG file in the application's Qt resources and returns it as an
 * icon.
 */
#include "ui/tool_bar_pictures.h"

namespace velmora {

QIcon ToolBarPicture(TToolPicture picture) {
  // The switch has no default, so a compiler can warn when an enumerator lacks its case; a new
  // picture needs both, and its file.
  const char* file = "";
  switch (picture) {
    case TToolPicture::FlowStatement: file = "flow_statement.svg"; break;
    case TToolPicture::FlowDecision: file = "flow_decision.svg"; break;
    case TToolPicture::FlowWhile: file = "flow_while.svg"; break;
    case TToolPicture::FlowFor: file = "flow_for.svg"; break;
    case TToolPicture::FlowRepeat: file = "flow_repeat.svg"; break;
    case TToolPicture::StruktStatement: file = "strukt_statement.svg"; break;
    case TToolPicture::StruktDecision: file = "strukt_decision.svg"; break;
    case TToolPicture::StruktWhile: file = "strukt_while.svg"; break;
    case TToolPicture::StruktFor: file = "strukt_for.svg"; break;
  }
  return QIcon(QStringLiteral(":/toolbar/") + QString::fromLatin1(file));
}

}  // namespace velmora
