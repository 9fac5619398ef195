/*
 * Declares the program wrapper and the shader sources that are passed to its Build.
 */
#pragma once
// The renderer's GLSL programs and a small compile-and-link helper. Internal.

#include <string>
#include <unordered_map>

namespace rw::gl {

// Has no destructor that frees the GL program: the owner calls Destroy while the context is still
// current.
class Program {
 public:
  bool Build(const char* name, const char* vertex, const char* fragment);
  void Destroy();
  void Use() const;
  int Uniform(const char* name);
  unsigned Id() const { return Id_; }

 private:
  unsigned Id_ = 0;
  std::unordered_map<std::string, int> Uniforms_;
};

extern const char* const SceneVertex;
// Joined at start-up, so static initialisers in other files must not read it.
extern const std::string SceneFragment;
extern const std::string SceneFragmentGathered;  // needs GLSL 4.00
extern const char* const ShadowVertex;
extern const char* const ShadowFragment;
extern const char* const BillboardVertex;
extern const char* const BillboardFragment;
extern const char* const OverlayVertex;
extern const char* const OverlayFragment;

}  // namespace rw::gl
