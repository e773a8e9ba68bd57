#pragma once

#include <vector>

#include "export/code_writer.h"

namespace velmora::code {

// The helpers of Java programs (java_prelude.cpp); their texts hold the messages as @NAME@,
// which the writer fills in.
const std::vector<THelper>& JavaHelpers();

}  // namespace velmora::code
