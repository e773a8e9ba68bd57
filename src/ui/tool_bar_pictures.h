#pragma once

#include <QIcon>

namespace velmora {

// The pictures of the tool-bar buttons: flowchart symbols for the flowchart set, Struktogramm
// symbols for the other. Drawn as SVG, so they stay sharp at any screen scale.
enum class TToolPicture {
  FlowStatement,
  FlowDecision,
  FlowWhile,
  FlowFor,
  FlowRepeat,
  StruktStatement,
  StruktDecision,
  StruktWhile,
  StruktFor,
};

QIcon ToolBarPicture(TToolPicture picture);

}  // namespace velmora
