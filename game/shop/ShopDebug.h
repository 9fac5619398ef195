#pragma once
// The "shop" member of the state dump while the hub is up: the open view, the top-fan
// close-up, the customer button, the queue (every customer with its place, state and
// rug), the intake panel (page, tab, rows, warning) and the catalogue's stands. And the
// calls `shop.Seed N` (fixes the queue's draws of figures and rugs) and `shop.Reject`,
// `shop.Accept`, `shop.Details` (the intake panel's buttons).

namespace ShopDebug {
void Register();
}
