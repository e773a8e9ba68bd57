#pragma once

#include <cstring>
#include <type_traits>

namespace velmora::run {

// The bits of a value as another type of the same size, as std::bit_cast gives them (which not
// every C++ library has yet: the browser build's lacks it). Compilers make it a plain move.
template <class To, class From>
To BitCopy(const From& from) {
  static_assert(sizeof(To) == sizeof(From));
  static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

}  // namespace velmora::run
