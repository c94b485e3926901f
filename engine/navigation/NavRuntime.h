#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace engine {

class NavCrowd;
class NavTileData;
class NavWorld;

// The ground in play: a loaded NavWorld and its crowd, made current for NavMesh and every NavAgent,
// stepped once per frame after Update on game time (obstacle changes first, then the crowd). The map
// component owns one; tests make one over a fixture ground.
class NavRuntime {
 public:
  NavRuntime();
  ~NavRuntime();
  NavRuntime(const NavRuntime&) = delete;
  NavRuntime& operator=(const NavRuntime&) = delete;

  // False, with the reason, when the tiles cannot be loaded (nothing is made current then).
  bool Load(const NavTileData& tiles, std::string& error);
  NavWorld& world() { return *world_; }
  NavCrowd& crowd() { return *crowd_; }

 private:
  std::unique_ptr<NavWorld> world_;
  std::unique_ptr<NavCrowd> crowd_;
  EventToken hook_{};
  bool hooked_ = false;
};

}  // namespace engine
