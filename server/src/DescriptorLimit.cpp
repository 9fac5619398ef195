#include "server/src/DescriptorLimit.h"

#include <sys/resource.h>

#include <algorithm>

namespace rws {

std::size_t RaiseDescriptorLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
  if (limit.rlim_cur < limit.rlim_max) {
    rlimit raised = limit;
    // An unlimited hard limit is not a number select-free code needs; a million is plenty.
    raised.rlim_cur = limit.rlim_max == RLIM_INFINITY ? std::max<rlim_t>(limit.rlim_cur, 1 << 20) : limit.rlim_max;
    if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
  }
  return limit.rlim_cur == RLIM_INFINITY ? (1u << 20) : static_cast<std::size_t>(limit.rlim_cur);
}

std::size_t ConnectionsAllowed(std::size_t wanted, std::size_t descriptorLimit, std::size_t reserved) {
  std::size_t room = descriptorLimit > reserved ? descriptorLimit - reserved : 1;
  return std::max<std::size_t>(1, std::min(wanted, room));
}

}  // namespace rws
