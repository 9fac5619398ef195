#pragma once
// A demonstration of the engine's senses (`rugwright --demo senses`): a lit workshop
// corner with a rug, props and soft shadows, two camera views of the camera rig, and a
// panel with every kind of interface widget. scripts/senses-demo.rws drives it headless.

namespace content {
void BuildSensesDemo();
}  // namespace content
