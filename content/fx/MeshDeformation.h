#pragma once
// Connects DeformedMesh to the renderer: when an object's deformed vertices change, its
// MeshRenderer's mesh gets the new positions and smooth normals. A mesh shared with
// other objects (copies of a template share theirs) is copied first, so bending one rug
// never bends another.

namespace rw {
class DeformedMesh;
class SceneObject;
}  // namespace rw

namespace content {

void InstallMeshDeformation();
// Gives an object with a MeshRenderer a DeformedMesh whose rest shape is its mesh;
// nullptr (and one log line) when the object has no mesh to deform.
rw::DeformedMesh* MakeDeformable(rw::SceneObject& object);

}  // namespace content
