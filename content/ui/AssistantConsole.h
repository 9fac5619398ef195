#pragma once
// The cleaning scene's assistant (AvatarConsole): a friendly figure at the left edge of
// the screen with a speech bubble per message (0 the hint suggestion, 1 praise for a
// high score), under the scene's "MainCanvas". Placed clear of the progress panel at the
// top and of the notices along the bottom edge.

namespace content {
void BuildAssistantConsole();
}
