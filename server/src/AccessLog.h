#pragma once
// Text from a request written into the access log: quotes, backslashes, control bytes and
// anything outside printable ASCII become \xHH, so a path can neither end its quoted field
// early, forge a line, nor leave invalid UTF-8 in the log.

#include <string>
#include <string_view>

namespace rws {

std::string EscapeForLog(std::string_view text);

}  // namespace rws
