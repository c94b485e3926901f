#pragma once

#include <vector>

#include "engine/core/Vector3.h"

class dtCrowd;
struct dtCrowdAgent;

namespace engine {

class NavAgent;
class NavWorld;

// The one crowd every agent of a map belongs to (1,536 at most): one step per frame after Update,
// then arrivals are settled and the transforms written. Plain state; the map owns it.
class NavCrowd {
 public:
  explicit NavCrowd(NavWorld& world);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  static NavCrowd* current();
  static void SetCurrent(NavCrowd* crowd);

  // One step of `deltaTime` seconds of game time.
  void Update(float deltaTime);

  NavWorld& world() { return world_; }
  const NavWorld& world() const { return world_; }
  int agentCount() const;
  dtCrowd& crowd() { return *crowd_; }

 private:
  friend class NavAgent;
  int Add(NavAgent& agent, const Vector3& position);
  void Remove(int index);
  const dtCrowdAgent* Agent(int index) const;
  dtCrowdAgent* EditableAgent(int index);
  void Settle(NavAgent& agent, float deltaTime);

  NavWorld& world_;
  dtCrowd* crowd_ = nullptr;
  std::vector<NavAgent*> agents_;
};

}  // namespace engine
