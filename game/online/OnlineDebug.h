#pragma once
// The "online" member of the headless dump: the backend client's state (address, whether
// this run has the server's balance, the outbox), the sign-up message, and the leaderboard
// as shown (own row and every row's place, medal, name and score). Never the token.

namespace OnlineDebug {
void Register();
}
