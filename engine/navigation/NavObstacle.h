#pragma once

#include <boost/describe/enum.hpp>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {

class NavWorld;

enum class NavObstacleShape { Box = 0, Cylinder = 1 };
BOOST_DESCRIBE_ENUM(NavObstacleShape, Box, Cylinder)

// Ground closed to agents while it is enabled on an active object: a box (turned with the object
// about y) or an upright cylinder, in the object's space and scale. Switching it off (a cleared tree)
// opens the ground again; agents whose paths it cuts plan again.
class NavObstacle : public Component {
 public:
  NavObstacleShape shape = NavObstacleShape::Box;
  Vector3 center;                 // local
  Vector3 size = Vector3::one();  // box
  float radius = 0.5f;            // cylinder
  float height = 2.0f;            // cylinder
  bool carving = true;            // false: marks nothing (roads, fields)

  ~NavObstacle() override;
  void OnEnable() override;
  void OnDisable() override;
  // Carves again where the object now stands.
  void Refresh();
  bool carved() const { return handle_ != 0; }

  // The carving of an obstacle of these values standing at `centre` (world), scaled and turned by
  // `yawDegrees` about y; the content build checks maps with the same carving as the game.
  static int CarveInto(NavWorld& world, NavObstacleShape shape, const Vector3& centre, const Vector3& scale,
                       float yawDegrees, const Vector3& size, float radius, float height);

 private:
  void Carve();
  void Uncarve();

  int handle_ = 0;
  const void* world_ = nullptr;
};

}  // namespace engine
