#pragma once
// The process's open-file limit: every connection holds one descriptor, so the server raises
// its soft limit to the hard one at start and keeps its connection cap below what it allows.

#include <cstddef>

namespace rws {

// Raises the soft RLIMIT_NOFILE to the hard limit; returns the soft limit now in force.
std::size_t RaiseDescriptorLimit();
// The connection cap that leaves `reserved` descriptors for the database, files and logs.
std::size_t ConnectionsAllowed(std::size_t wanted, std::size_t descriptorLimit, std::size_t reserved);

}  // namespace rws
