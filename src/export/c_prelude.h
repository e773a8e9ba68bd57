#pragma once

#include <vector>

#include "export/code_writer.h"

namespace velmora::code {

// The helpers of C programs (c_prelude.cpp); their texts hold the messages as @NAME@, which the
// writer fills in.
const std::vector<THelper>& CHelpers();

}  // namespace velmora::code
