#pragma once
// Address helpers: percent-encoding of query values (only the unreserved characters of
// RFC 3986 pass as they are, so '&', '=', '+', spaces and non-ASCII bytes cannot add or
// split parameters), the host part of an address, and whether a host is this machine.

#include <string>
#include <string_view>

namespace rw {
std::string PercentEncode(std::string_view text);
// "https://user@Host.example:8443/path?q" -> "Host.example"; "[::1]" -> "::1". Empty
// when the address has no host.
std::string UrlHost(std::string_view url);
bool IsLoopbackHost(std::string_view host);
}  // namespace rw
