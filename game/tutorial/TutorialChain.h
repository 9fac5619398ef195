#pragma once
// How far a new player's tutorial chain has come, kept in the preference store so a run
// that ends half-way (quit, a killed process) picks it up again. `GameHandler::Tutorial`
// itself lives only for the run; this mark is what the next run reads:
//   0  no chain (never started, or finished by the last objective's buttons)
//   1  the intro was opened and not finished: the hub opens it again at its first panel
//   2  the intro was read: the hub opens its last panel (the way to the city), and the
//      city, the tutorial house and a fresh tutorial session follow as the first time
// A session left half-way is never resumed in the middle (the session itself is not kept):
// the player starts the tutorial rug again from objective 1, with what the shop step bought
// already in the workshop. Every change is written at once.

#include <cstdint>

namespace TutorialChain {

enum Stage : int32_t { None = 0, Intro = 1, City = 2 };

inline constexpr const char* Key = "TutorialChain";

Stage Read();
// The developer message page closed after the first sign-up.
void Begin();
// The intro's last panel is up.
void IntroRead();
// The last objective's buttons.
void Finish();

}  // namespace TutorialChain
