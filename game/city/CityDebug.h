#pragma once
// The "city" member of the state dump while the city is up: every house (name, number,
// required level, state, which marks show, the close-up camera), the houses with a waiting
// job in order, the screen (inspecting, selected house, information panel and its story,
// the overview camera's position and zoom), the job panel (name, tab, rows, red rows,
// warning) and the tutorial (panel shown, highlight frame). And the calls `city.Select N`
// (selects house N as its tap would), `city.Next`, `city.Prev`, `city.Back`, `city.Go`
// (the information panel's "Let's go") and `city.Tutorial N` (panel N's button).

namespace CityDebug {
void Register();
}
