#include "ui/loop_text.h"

namespace velmora {

TLoopParts SplitLoopText(const std::string& text) {
  if (text == "???") return {"?", "?", "?"};
  TLoopParts parts;
  size_t i = 0;
  while (i < text.size() && text[i] != ' ') parts.Variable += text[i++];
  // The blank that ended the variable and " von" are skipped unexamined.
  i += 5;
  while (i < text.size() && text[i] != ' ') parts.Start += text[i++];
  i += 5;
  if (i < text.size()) parts.End = text.substr(i);
  return parts;
}

std::string JoinLoopText(const TLoopParts& parts) {
  return parts.Variable + " von " + parts.Start + " bis " + parts.End;
}

}  // namespace velmora
