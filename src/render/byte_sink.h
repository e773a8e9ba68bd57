#pragma once

#include <functional>
#include <string_view>

namespace velmora {

// Where the bytes of a file being made go, in order, as they are made; false when they could not
// be taken (writing failed). A picture of any size is then written without being held whole.
using TByteSink = std::function<bool(std::string_view bytes)>;

}  // namespace velmora
