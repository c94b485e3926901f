#pragma once

#include <vector>

namespace engine {

// What a drawing back end made on the GPU for one model: its vertex array and vertex buffer. Owned by
// the model: a copy of the model starts without one, and a model that goes away hands its objects to
// the retired list, which the back end empties at its next frame, while its context is current.
class GpuMeshHandle {
 public:
  struct Objects {
    unsigned int vertexArray = 0;
    unsigned int vertexBuffer = 0;
    // Which back end made them (each has its own context; another's names mean nothing to it).
    unsigned int maker = 0;
  };

  GpuMeshHandle() = default;
  GpuMeshHandle(const GpuMeshHandle&) {}
  GpuMeshHandle& operator=(const GpuMeshHandle&) { return *this; }
  ~GpuMeshHandle();

  bool made() const { return objects_.vertexArray != 0; }
  unsigned int vertexArray() const { return objects_.vertexArray; }
  unsigned int maker() const { return objects_.maker; }
  void Set(Objects objects) { objects_ = objects; }

  // The objects of models gone since the last call; the caller deletes them.
  static std::vector<Objects> TakeRetired();

 private:
  Objects objects_;
};

}  // namespace engine
