#include "model/memory_budget.h"

#include <sys/resource.h>
#include <unistd.h>
#include <algorithm>

#include "model/translation.h"

namespace velmora {

std::string OutOfMemoryText() {
  return Tr("model", "Nicht genügend Arbeitsspeicher");
}

namespace {

// The soft limit of a resource, or no limit.
size_t Limit(int resource) {
  struct rlimit limit {};
  // SIZE_MAX, for no limit or a failed query, drops out of the minimum in ForReading.
  if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return SIZE_MAX;
  return static_cast<size_t>(limit.rlim_cur);
}

size_t PhysicalMemory() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return SIZE_MAX;
  return static_cast<size_t>(pages) * static_cast<size_t>(pageSize);
}

}  // namespace

TMemoryBudget TMemoryBudget::ForReading() {
  const size_t usable = std::min({PhysicalMemory(), Limit(RLIMIT_AS), Limit(RLIMIT_DATA)});
  // With 4 GiB of memory and a 2 GiB address-space limit this gives 256 MiB; from 8 GiB usable
  // upwards the cap holds.
  return TMemoryBudget(std::min(usable / 8, kMaxReading));
}

}  // namespace velmora
