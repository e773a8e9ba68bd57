#pragma once

#include <vector>

#include "export/code_writer.h"

namespace velmora::code {

// The helpers of JavaScript programs (javascript_prelude.cpp); their texts hold the messages as
// @NAME@, which the writer fills in.
const std::vector<THelper>& JavaScriptHelpers();

}  // namespace velmora::code
