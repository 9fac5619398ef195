#pragma once
// The cleaning scene's assistant (AvatarConsole): a friendly figure with a speech bubble
// per message (0 the hint suggestion, 1 praise for a high score), under the scene's
// "MainCanvas". Build it after the session screen and the end panel: AssistantPlacement
// moves it between their free corners.

namespace content {
void BuildAssistantConsole();
}
