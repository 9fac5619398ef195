/*
 * Keeps a mesh's bounds and GPU buffers in step with its CPU arrays, each rebuilt only on demand.
 * MarkChanged just sets two flags: BoundsMin and BoundsMax clear one through Refresh, and Bind
 * clears the other by uploading. Bind also makes new GL names when the context's epoch has
 * changed.
 */
#include "engine/render/Mesh.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <glm/common.hpp>

#include "engine/render/GpuEpoch.h"

namespace rw {

Mesh::~Mesh() {
  // Under another epoch the same numbers may name some other object's buffers, so they are left
  // alone.
  if (Vao_ && Epoch_ == gl::Epoch()) {
    glDeleteVertexArrays(1, &Vao_);
    glDeleteBuffers(1, &Vbo_);
    glDeleteBuffers(1, &Ebo_);
  }
}

void Mesh::MarkChanged() {
  GpuDirty_ = true;
  BoundsDirty_ = true;
}

void Mesh::Refresh() const {
  if (!BoundsDirty_) return;
  BoundsDirty_ = false;
  if (Vertices.empty()) {
    // An empty mesh gets a zero-sized box at the origin.
    Min_ = Max_ = glm::vec3(0);
    return;
  }
  Min_ = Max_ = Vertices[0].Position;
  for (auto& v : Vertices) {
    Min_ = glm::min(Min_, v.Position);
    Max_ = glm::max(Max_, v.Position);
  }
}

glm::vec3 Mesh::BoundsMin() const {
  Refresh();
  return Min_;
}
glm::vec3 Mesh::BoundsMax() const {
  Refresh();
  return Max_;
}

unsigned Mesh::Bind() {
  int epoch = gl::Epoch();
  if (!epoch) return 0;
  if (!Vao_ || Epoch_ != epoch) {
    glGenVertexArrays(1, &Vao_);
    glGenBuffers(1, &Vbo_);
    glGenBuffers(1, &Ebo_);
    Epoch_ = epoch;
    glBindVertexArray(Vao_);
    glBindBuffer(GL_ARRAY_BUFFER, Vbo_);
    auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, Normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, Uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, Color)));
    // The vertex array records this binding, so binding the array again brings the index buffer
    // back for the upload below and for drawing.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, Ebo_);
    // New buffers hold nothing, so even unchanged data must be uploaded.
    GpuDirty_ = true;
  }
  glBindVertexArray(Vao_);
  if (GpuDirty_) {
    GpuDirty_ = false;
    glBindBuffer(GL_ARRAY_BUFFER, Vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(Vertices.size() * sizeof(MeshVertex)), Vertices.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(Indices.size() * sizeof(uint32_t)), Indices.data(),
                 GL_STATIC_DRAW);
  }
  return Vao_;
}

}  // namespace rw
