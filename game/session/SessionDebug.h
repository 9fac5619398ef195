#pragma once
// The "session" member of the state dump while a cleaning session runs: the session
// driver's and the rug surface's numbers, flags and kind lists (kinds by name), the tool
// in use, the bars as shown, and how much of each dirt layer is left (alpha share).

namespace SessionDebug {
void Register();
}
