#pragma once
// The "screen" member of the state dump while the session screen exists: which view is
// up, the presented wall tool, the tool list as listed, the filter and eye states, the
// details panel with its stock line, the hint reveal and which wall tools hang shown.

namespace ScreenDebug {
void Register();
}
