#pragma once
// Draws every particle system as the renderer's soft camera-facing billboards. Installed
// at start-up; while no renderer runs (headless without GL) nothing is submitted.

namespace content {

void InstallParticleDrawing();

}  // namespace content
