#pragma once

#include "run/code.h"

namespace velmora::run {

struct TProgram;

// Lays the program's nodes out as instructions (run/code.h) and drops their parsed texts. A
// block entered and the element it leads to, when nothing else leads there, are one group of
// steps on that element's first instruction; a loop with the test before the body has its test
// after the body (one jump a pass); sequences fall through.
TCode GenerateCode(TProgram& program);

}  // namespace velmora::run
