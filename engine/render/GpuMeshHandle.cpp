#include "engine/render/GpuMeshHandle.h"

#include <mutex>
#include <utility>

namespace engine {

namespace {

// Never destroyed: models that live until the program ends (the shipped catalogue's) retire their
// objects after every other static is gone.
std::mutex& RetiredLock() {
  static auto* lock = new std::mutex;
  return *lock;
}

std::vector<GpuMeshHandle::Objects>& Retired() {
  static auto* retired = new std::vector<GpuMeshHandle::Objects>;
  return *retired;
}

}  // namespace

GpuMeshHandle::~GpuMeshHandle() {
  if (!made()) return;
  std::lock_guard<std::mutex> hold(RetiredLock());
  Retired().push_back(objects_);
}

std::vector<GpuMeshHandle::Objects> GpuMeshHandle::TakeRetired() {
  std::lock_guard<std::mutex> hold(RetiredLock());
  return std::exchange(Retired(), {});
}

}  // namespace engine
