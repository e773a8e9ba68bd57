#pragma once

#include <vector>

#include "export/code_writer.h"

namespace velmora::code {

// The helpers of C++ programs (cpp_prelude.cpp); their texts hold the messages as @NAME@, which
// the writer fills in.
const std::vector<THelper>& CppHelpers();

}  // namespace velmora::code
