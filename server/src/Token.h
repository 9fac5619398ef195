#pragma once
// Player tokens: 32 random bytes from OpenSSL's generator, sent once in the register reply.
// Only their SHA-256 digest is stored, so a copy of the database cannot act as a player.

#include <string>
#include <string_view>

namespace rws {

std::string NewToken();                      // 64 lowercase hex characters
std::string HashToken(std::string_view token);  // SHA-256, lowercase hex
bool SameDigest(std::string_view a, std::string_view b);  // constant time for equal lengths

}  // namespace rws
