#pragma once

namespace engine {

// The one set of navigation settings every map is built and loaded with. The agent values are the
// ground's: the mesh is eroded by the radius, so agents of any radius walk the same mesh.
struct NavSettings {
  static constexpr float cellSize = 0.3f;
  static constexpr float cellHeight = 0.2f;
  static constexpr float agentRadius = 0.4f;
  static constexpr float agentHeight = 2.0f;
  static constexpr float agentClimb = 0.45f;
  static constexpr float maxSlopeDegrees = 40.0f;
  static constexpr int tileCells = 64;
  static constexpr float tileSize = tileCells * cellSize;
  static constexpr int maxLayersPerTile = 4;
  static constexpr int maxObstacles = 4096;
  static constexpr int maxAgents = 1536;
  // The one area: walkable ground, area 0, which an area mask selects with bit 0 (mask 1).
  static constexpr int walkableArea = 0;
  static constexpr unsigned short walkableFlag = 1;
};

}  // namespace engine
