/*
 * Draws the minimap and counts its icons. Centre first settles the zoom and the world square in
 * view; Draw then paints the ground from cached runs of cells and lets Icons draw over it. Measure
 * takes the same path through Centre and Icons without a renderer, so the counts DescribeState
 * writes follow the same rules as the drawn icons.
 */
#include "engine/ui/RadarView.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ray.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RadarElement.h"
#include "engine/ui/RadarSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/GameMap.h"
#include "engine/world/Terrain.h"

namespace engine {

THORNVALE_COMPONENT(RadarView, radar, waterColor, lowColor, midColor, highColor);

namespace {

constexpr float mapSide = 2.0f * Terrain::halfSize;

// Ground kinds: 0 water, 1 low, 2 middle, 3 high.
int KindAt(const Terrain& terrain, float x, float z) {
  // Water is tested first, so it wins whatever the height there.
  if (terrain.WaterAt(x, z)) return 0;
  const float h = terrain.GridHeight(x, z);
  if (h < 1.5f) return 1;
  if (h < 6.0f) return 2;
  return 3;
}

}  // namespace

float RadarView::Zoom() const {
  const RadarSystem* system = radar ? radar.get() : RadarSystem::Current();
  // A missing radar or a zoom of zero or less counts as 1, which keeps the division in Centre
  // valid.
  return system && system->radarZoom > 0.0f ? system->radarZoom : 1.0f;
}

void RadarView::Centre(Frame& frame) const {
  frame.zoom = Zoom();
  frame.side = mapSide / frame.zoom;
  frame.centreX = frame.centreZ = 0.0f;
  // At zoom 1 the whole map fits, so it stays centred on the origin wherever the camera looks.
  if (frame.zoom == 1.0f) return;
  const Camera* camera = Camera::main();
  if (!camera) return;
  const Ray ray = camera->ViewportPointToRay(Vector3(0.5f, 0.5f, 0.0f));
  // Only a ray that clearly points down meets the ground ahead of the camera; a level one would
  // divide by almost zero.
  if (ray.direction.y < -1e-4f) {
    // Distance along the ray to the plane y = 0: from a height of 20 with a direction y of -0.5, t
    // is 40. Terrain height plays no part.
    const float t = -ray.origin.y / ray.direction.y;
    frame.centreX = ray.origin.x + ray.direction.x * t;
    frame.centreZ = ray.origin.z + ray.direction.z * t;
  } else {
    // Looking level or up, the view centres on the point under the ray's origin.
    frame.centreX = ray.origin.x;
    frame.centreZ = ray.origin.z;
  }
}

const std::vector<RadarView::Run>& RadarView::Ground(const Terrain& terrain) const {
  // The runs are kept while the same Terrain object is passed and rebuilt for a different one.
  if (groundOf == &terrain) return ground;
  groundOf = &terrain;
  ground.clear();
  // One sample a 10 m cell, in its middle; a row's cells of one kind make one run.
  const int cells = Terrain::gridPoints - 1;
  for (int cz = 0; cz < cells; ++cz) {
    const float z0 = -Terrain::halfSize + cz * Terrain::spacing;
    // Matches no kind, so the first cell of a row opens a new run and no run spans two rows.
    int kind = -1;
    for (int cx = 0; cx < cells; ++cx) {
      const float x0 = -Terrain::halfSize + cx * Terrain::spacing;
      const int here = KindAt(terrain, x0 + Terrain::spacing / 2, z0 + Terrain::spacing / 2);
      if (here == kind) {
        ground.back().x1 = x0 + Terrain::spacing;
      } else {
        ground.push_back({x0, x0 + Terrain::spacing, z0, here});
        kind = here;
      }
    }
  }
  return ground;
}

void RadarView::Icons(Frame& frame, const Rect& rect, Renderer* renderer, float scale) const {
  frame.buildings = frame.citizens = frame.enemies = 0;
  const float left = frame.centreX - frame.side / 2, bottom = frame.centreZ - frame.side / 2;
  // Pixels per metre: 320 m across 160 pixels is 0.5, so with the left edge at -160 an element at
  // x = 40 lands at u = 100.
  const float perMetreX = rect.width / frame.side, perMetreZ = rect.height / frame.side;
  ImageStyle style;
  for (const Ref<RadarElement>& listed : RadarSystem::Elements()) {
    const RadarElement* element = listed.get();
    if (!element || !element->enabled()) continue;
    const Vector3 at = element->transform()->position();
    const float u = (at.x - left) * perMetreX, v = (at.z - bottom) * perMetreZ;
    // The icon's middle decides: one just inside the edge is drawn cut by the clip, one just
    // outside is neither drawn nor counted.
    if (u < 0.0f || v < 0.0f || u > rect.width || v > rect.height) continue;
    // Any kind other than these two counts as a citizen.
    if (element->kind == "building")
      ++frame.buildings;
    else if (element->kind == "enemy")
      ++frame.enemies;
    else
      ++frame.citizens;
    // Counting comes before this, so a call without a renderer still fills in the counts.
    if (!renderer) continue;
    auto look = looks.find(element->icon);
    // Each icon's look is searched for once and then kept by its address.
    if (look == looks.end()) look = looks.emplace(element->icon, SpriteLooks::Find(element->icon)).first;
    const float side = element->size * scale;
    style.sprite = element->icon;
    style.shape = look->second.shape;
    style.cornerRadius = look->second.cornerRadius * scale;
    style.color = element->color * look->second.color;
    renderer->DrawImage(Rect{rect.x + u - side / 2, rect.y + v - side / 2, side, side}, style);
  }
}

RadarView::Frame RadarView::Measure(const Rect& rect) const {
  Frame frame;
  Centre(frame);
  Icons(frame, rect, nullptr, 1.0f);
  return frame;
}

void RadarView::Draw(Renderer& renderer, const Rect& rect, float scale) const {
  // Leaves before the clip is pushed, so every push below has its pop.
  if (rect.width <= 0.0f || rect.height <= 0.0f) return;
  Frame frame;
  Centre(frame);
  renderer.PushClipRect(rect);
  const GameMap* map = GameMap::current();
  // A loaded map goes before the terrain given to SetTerrain; with neither, only the icons are
  // drawn.
  const Terrain* terrain = map && map->loaded() ? &map->terrain() : ownTerrain;
  if (terrain) {
    // In the order of KindAt's numbers, since a run's kind is the index.
    const Color colours[] = {waterColor, lowColor, midColor, highColor};
    const float left = frame.centreX - frame.side / 2, bottom = frame.centreZ - frame.side / 2;
    const float perMetreX = rect.width / frame.side, perMetreZ = rect.height / frame.side;
    const float cell = Terrain::spacing * perMetreZ;
    for (const Run& run : Ground(*terrain)) {
      // Whole pixels, so neighbouring runs meet without seams.
      const float x0 = std::max(rect.x, std::floor(rect.x + (run.x0 - left) * perMetreX));
      const float x1 = std::min(rect.xMax(), std::ceil(rect.x + (run.x1 - left) * perMetreX));
      const float y0 = std::max(rect.y, std::floor(rect.y + (run.z0 - bottom) * perMetreZ));
      const float y1 = std::min(rect.yMax(), std::ceil(rect.y + (run.z0 - bottom) * perMetreZ + cell));
      // The clamping above leaves a run outside the view with no width or height.
      if (x1 <= x0 || y1 <= y0) continue;
      renderer.DrawQuad(Rect{x0, y0, x1 - x0, y1 - y0}, colours[run.kind]);
    }
  }
  Icons(frame, rect, &renderer, scale);
  renderer.PopClipRect();
}

void RadarView::DescribeState(std::string& line) const {
  const Frame frame = Measure(RectTransform::ScreenRect(gameObject()));
  line += fmt::format("radar zoom={} buildings={} citizens={} enemies={}", Zoom(), frame.buildings, frame.citizens,
                      frame.enemies);
}

}  // namespace engine
