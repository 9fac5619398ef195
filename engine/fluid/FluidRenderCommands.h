#pragma once
// A recorded list of render commands (the fluid surface's "Fluid Render" list): the
// solver records it once; the renderer replays it after the transparent objects.
// Plain data, so it can be recorded and checked without a graphics context.

#include <string>
#include <vector>

namespace rw {

enum class RenderTargetFormat { ColorFloat4, ColorHalf4, ColorHalf2, Depth32 };

struct RenderCommand {
  enum class Kind {
    GetTemporary,      // Target, Format, PointFilter
    SetTargets,        // Targets (colour, may be several, or "camera"), Depth
    Clear,             // ClearColor, ClearDepth
    SetGlobalTexture,  // Name := Target
    DrawIndirect,      // Mesh ("sphere"/"particle"), Pass, Args (the argument buffer's name)
    DrawScreenQuad     // Pass, identity transform
  };
  Kind Type = Kind::Clear;
  std::string Name;
  std::string Target;
  std::vector<std::string> Targets;
  std::string Depth;
  RenderTargetFormat Format = RenderTargetFormat::ColorFloat4;
  bool PointFilter = false;
  bool ClearColor = false;
  bool ClearDepth = false;
  std::string Mesh;
  std::string Args;
  int Pass = 0;
};

enum class CameraEvent { AfterForwardAlpha };

struct FluidRenderCommands {
  std::string Name;
  std::vector<RenderCommand> Commands;
  void Clear() { Commands.clear(); }
};

}  // namespace rw
