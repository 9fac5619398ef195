#pragma once
// The "end" member of the state dump while a cleaning scene runs: what the end of the
// session computed and shows (score, coins, experience, the panel's labels and buttons,
// the wipe), and the developer commands that reach it:
//   set /end/RemainingHints N      the hint deduction's starting value
//   call session.EndGameFunc       the end confirmation's yes (may warn first, as in play)
//   call session.TutorialEndButton ends at once, as the tutorial's last objective does
//   call session.RewardVideo | call session.EndGame   the end panel's two buttons

namespace SessionEndDebug {
void Register();
}
