#pragma once

#include "cli/element_path.h"
#include "model/path_index.h"

namespace velmora::cli {

using velmora::TPathIndex;

}  // namespace velmora::cli
