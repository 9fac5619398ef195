#pragma once
// The currency shop's look "ShopPanel" (the day's free and video rewards, the gem
// exchange, the web page) and the level rewards: the row "Profile/LevelRewardRow" the
// profile panel lists, and "LevelRewardList", every level's row in a panel of its own.

namespace rw {
class World;
}

namespace content {
inline constexpr const char* LevelRewardRowTemplate = "Profile/LevelRewardRow";
inline constexpr const char* LevelRewardListTemplate = "LevelRewardList";
// The game's web page, opened from the currency shop.
inline constexpr const char* ShopPanelWebsite = "https://rugwright.example/";
void RegisterCurrencyTemplates(rw::World& world);
}  // namespace content
