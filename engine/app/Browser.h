#pragma once
// Opens a web address in the system's browser. Headless runs and runs without an app
// (tests) only log the address, so scripts can check what would have opened.

#include <string>

namespace rw {
// False when the address was only logged or the system refused it (logged as well).
bool OpenURL(const std::string& url);
}  // namespace rw
