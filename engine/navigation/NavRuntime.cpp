/*
 * Load builds a world and its crowd, makes both current and hooks their step into the frame; the
 * destructor undoes this.
 */
#include "engine/navigation/NavRuntime.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavWorld.h"

namespace engine {

NavRuntime::NavRuntime() = default;

NavRuntime::~NavRuntime() {
  // The hook goes first, since its lambda uses both objects through this.
  if (hooked_) {
    if (Engine* engine = Engine::CurrentOrNull()) engine->RemoveFrameHook(hook_);
  }
  // Cleared only if still ours, so another runtime's current crowd stays.
  if (crowd_ && NavCrowd::current() == crowd_.get()) NavCrowd::SetCurrent(nullptr);
  if (world_ && NavMesh::current() == world_.get()) NavMesh::SetCurrent(nullptr);
  // The crowd was built on a reference to the world, so it is destroyed before it.
  crowd_.reset();
  world_.reset();
}

bool NavRuntime::Load(const NavTileData& tiles, std::string& error) {
  auto world = std::make_unique<NavWorld>();
  if (!world->Load(tiles, error)) return false;
  world_ = std::move(world);
  crowd_ = std::make_unique<NavCrowd>(*world_);
  NavMesh::SetCurrent(world_.get());
  NavCrowd::SetCurrent(crowd_.get());
  hook_ = Engine::Current().AddFrameHook(FramePhase::PostUpdate, [this] {
    world_->UpdateObstacles();
    crowd_->Update(Time::deltaTime());
  });
  hooked_ = true;
  return true;
}

}  // namespace engine
