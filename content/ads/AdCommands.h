#pragma once
// The ad service for scripts: the "ads" dump member, its setter for the house provider's
// test switches and the pretended platform, and the ads.* calls (docs/headless.md).

namespace content {
void InstallAdCommands();
}
