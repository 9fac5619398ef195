#pragma once
// The values the fluid solver hands to its surface material and to the shaders'
// globals, by name: buffers, floats, integers, colours, matrices and render-target
// names. The renderer's fluid passes read them from here; until those exist this is
// where tests look at what the solver sends.

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <string>

#include "engine/fluid/Compute.h"

namespace rw {

class FluidMaterial {
 public:
  void SetBuffer(const std::string& name, const ComputeBuffer& b) { Buffers[name] = b; }
  void SetFloat(const std::string& name, float v) { Floats[name] = v; }
  void SetInt(const std::string& name, int v) { Ints[name] = v; }
  void SetColor(const std::string& name, const glm::vec4& c) { Colors[name] = c; }
  void SetMatrix(const std::string& name, const glm::mat4& m) { Matrices[name] = m; }
  void SetTexture(const std::string& name, const std::string& target) { Textures[name] = target; }

  float GetFloat(const std::string& name) const { return Get(Floats, name, 0.0f); }
  int GetInt(const std::string& name) const { return Get(Ints, name, 0); }
  glm::vec4 GetColor(const std::string& name) const { return Get(Colors, name, glm::vec4(0)); }
  bool HasBuffer(const std::string& name) const { return Buffers.count(name) > 0; }

  std::map<std::string, ComputeBuffer> Buffers;
  std::map<std::string, float> Floats;
  std::map<std::string, int> Ints;
  std::map<std::string, glm::vec4> Colors;
  std::map<std::string, glm::mat4> Matrices;
  std::map<std::string, std::string> Textures;

 private:
  template <typename M, typename V>
  static V Get(const M& m, const std::string& name, V fallback) {
    auto it = m.find(name);
    return it == m.end() ? fallback : it->second;
  }
};

}  // namespace rw
