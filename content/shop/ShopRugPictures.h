#pragma once
// Paints, for every rug of the player's list, a small dirty picture (the woven pattern
// under all its dirt layers) and a cleaned one (the pattern alone), and hands them to the
// shop's picture shelf under the rug's DirtyRugImage name. Same seeds as the cleaning
// room, so the rug a customer carries is the rug that lands in the session.

namespace content {
void PaintShopRugPictures();
}
