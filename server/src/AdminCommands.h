#pragma once
// Operator commands run against the same database as the server (also while it runs):
//   admin bonus  --name N --coins C   grant C bonus coins, handed to the player once
//   admin notify --name N --text T    set the message the game shows at its next start
//   admin show   --name N             print the player's record (never the token)
// Each prints one line and returns the process exit code.

#include <cstdint>
#include <string>

namespace rws {

struct ServerConfig;

int AdminGrantBonus(const ServerConfig& config, const std::string& name, std::int64_t coins);
int AdminNotify(const ServerConfig& config, const std::string& name, const std::string& text);
int AdminShow(const ServerConfig& config, const std::string& name);

}  // namespace rws
