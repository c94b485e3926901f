#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {

class NavCrowd;
class NavRuntime;
class NavWorld;
class Terrain;

// The loaded map of a game scene, on the "Map" object the map's objects bring: it reads the compiled
// map (terrain, water, navigation tiles), builds the tiles, and is the ground NavMesh and every
// NavAgent use while the scene lives. The crowd steps once per frame after Update. It wakes before
// everything else, so the map's obstacles and agents find it when they are enabled.
class GameMap : public Component {
 public:
  static constexpr int executionOrder = -1000;

  std::string mapName;

  GameMap();
  ~GameMap() override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The map in play, or nullptr.
  static GameMap* current();

  bool loaded() const { return navigation_ != nullptr; }
  const Terrain& terrain() const { return *terrain_; }
  NavWorld& navigation();
  NavCrowd& crowd();
  // Milliseconds spent reading the map and building its tiles and obstacles.
  double loadMilliseconds() const { return loadMs_; }

 private:
  void Release();
  void AttachColliders();

  std::unique_ptr<Terrain> terrain_;
  std::unique_ptr<NavRuntime> navigation_;
  double loadMs_ = 0.0;
};

}  // namespace engine
