#pragma once
// The online screens' looks: the sign-up panel ("LogInPanel"), the leaderboard board
// ("LeaderBoard") and its row ("LeaderBoardRow"), the profile panel ("PlayerProfilePanel"),
// the medal sprites, and the hub's hooks into them (its leaderboard board, the top fans'
// pictures, the profile button).

namespace rw {
class World;
class SceneObject;
}  // namespace rw

namespace content {
void RegisterOnlineScreens(rw::World& world);
// The first scene's backend client and the second interface root the sign-up panel opens
// under. Called by the first scene's builder.
void AddBackendClient();
}  // namespace content
