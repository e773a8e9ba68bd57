#pragma once

#include <vector>

#include "export/code_writer.h"

namespace velmora::code {

// The helpers of Free Pascal programs (freepascal_prelude.cpp).
const std::vector<THelper>& FreePascalHelpers();

}  // namespace velmora::code
