#include "engine/render/ModelBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

using glm::vec3;

struct Part {
  std::string shape;
  vec3 place{0.0f};
  vec3 size{1.0f};
  float slot = 0.0f;
  int sides = 8;
  float inner = 0.8f;  // a ring's hole, as a share of its width
};

class Mesher {
 public:
  Mesher(Model& model, const Part& part) : model_(model), part_(part) {}

  // A triangle of unit-box corners (-0.5..0.5), turned to face away from the part's centre.
  void Triangle(vec3 a, vec3 b, vec3 c) {
    a = part_.place + a * part_.size;
    b = part_.place + b * part_.size;
    c = part_.place + c * part_.size;
    vec3 normal = glm::cross(b - a, c - a);
    const float length = glm::length(normal);
    if (length < 1e-9f) return;
    normal /= length;
    if (glm::dot(normal, (a + b + c) / 3.0f - part_.place) < 0.0f) {
      std::swap(b, c);
      normal = -normal;
    }
    for (const vec3& p : {a, b, c}) {
      model_.vertices.push_back({{p.x, p.y, p.z}, {normal.x, normal.y, normal.z}, part_.slot});
    }
  }
  void Quad(vec3 a, vec3 b, vec3 c, vec3 d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

 private:
  Model& model_;
  const Part& part_;
};

// A point of the unit circle (radius 0.5) at step i of n, at height y.
vec3 Around(int i, int n, float y, float radius = 0.5f) {
  const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
  return {std::cos(a) * radius, y, std::sin(a) * radius};
}

void Box(Mesher& m) {
  const float h = 0.5f;
  const vec3 c[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                     {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
  m.Quad(c[0], c[1], c[2], c[3]);
  m.Quad(c[4], c[5], c[6], c[7]);
  m.Quad(c[0], c[4], c[7], c[3]);
  m.Quad(c[1], c[5], c[6], c[2]);
  m.Quad(c[0], c[1], c[5], c[4]);
  m.Quad(c[3], c[2], c[6], c[7]);
}

void Wedge(Mesher& m) {
  const float h = 0.5f;
  const vec3 lf{-h, -h, -h}, rf{h, -h, -h}, rb{h, -h, h}, lb{-h, -h, h}, tf{0, h, -h}, tb{0, h, h};
  m.Quad(lf, rf, rb, lb);
  m.Quad(lf, tf, tb, lb);
  m.Quad(rf, tf, tb, rb);
  m.Triangle(lf, rf, tf);
  m.Triangle(lb, rb, tb);
}

void Cap(Mesher& m, int n, float y) {
  for (int i = 1; i + 1 < n; ++i) m.Triangle(Around(0, n, y), Around(i, n, y), Around(i + 1, n, y));
}

void Cylinder(Mesher& m, int n) {
  for (int i = 0; i < n; ++i)
    m.Quad(Around(i, n, -0.5f), Around(i + 1, n, -0.5f), Around(i + 1, n, 0.5f), Around(i, n, 0.5f));
  Cap(m, n, -0.5f);
  Cap(m, n, 0.5f);
}

void Cone(Mesher& m, int n) {
  for (int i = 0; i < n; ++i)
    m.Triangle(Around(i, n, -0.5f), Around(i + 1, n, -0.5f), vec3{0.0f, 0.5f, 0.0f});
  Cap(m, n, -0.5f);
}

// A flat ring: the top and bottom between the hole and the rim, and the rim's wall. The hole's own wall
// is left out (a ring is a marker on the ground, a few centimetres high), so every face looks away from
// the part's centre like the other shapes'.
void Ring(Mesher& m, int n, float inner) {
  for (int i = 0; i < n; ++i) {
    for (float y : {-0.5f, 0.5f})
      m.Quad(Around(i, n, y, 0.5f * inner), Around(i + 1, n, y, 0.5f * inner), Around(i + 1, n, y),
             Around(i, n, y));
    m.Quad(Around(i, n, -0.5f), Around(i + 1, n, -0.5f), Around(i + 1, n, 0.5f), Around(i, n, 0.5f));
  }
}

// Rings of a round surface from latitude `from` to `to` (radians, -pi/2 bottom .. pi/2 top), in `rows`
// rows, squeezed into heights yLow..yHigh of the unit box; the poles close with triangles.
void Band(Mesher& m, int n, int rows, float from, float to, float yLow, float yHigh) {
  auto point = [&](int i, float latitude) {
    const float t = (std::sin(latitude) - std::sin(from)) / (std::sin(to) - std::sin(from));
    return Around(i, n, yLow + (yHigh - yLow) * t, 0.5f * std::cos(latitude));
  };
  for (int r = 0; r < rows; ++r) {
    const float a = from + (to - from) * static_cast<float>(r) / static_cast<float>(rows);
    const float b = from + (to - from) * static_cast<float>(r + 1) / static_cast<float>(rows);
    for (int i = 0; i < n; ++i) {
      const bool bottomPole = std::abs(a + std::numbers::pi_v<float> / 2) < 1e-4f;
      const bool topPole = std::abs(b - std::numbers::pi_v<float> / 2) < 1e-4f;
      if (bottomPole)
        m.Triangle(point(i, a), point(i + 1, b), point(i, b));
      else if (topPole)
        m.Triangle(point(i, a), point(i + 1, a), point(i, b));
      else
        m.Quad(point(i, a), point(i + 1, a), point(i + 1, b), point(i, b));
    }
  }
}

void Sphere(Mesher& m, int n) {
  const float half = std::numbers::pi_v<float> / 2;
  Band(m, n, std::max(2, n / 2), -half, half, -0.5f, 0.5f);
}

void Capsule(Mesher& m, int n, const Part& part) {
  // The ends are half spheres as wide as the capsule; what is left between them is a straight side.
  const float radius = std::min(part.size.x, part.size.z) * 0.5f;
  const float capShare = std::min(0.5f, radius / std::max(part.size.y, 1e-6f));
  const float half = std::numbers::pi_v<float> / 2;
  const int rows = std::max(1, n / 4);
  Band(m, n, rows, -half, 0.0f, -0.5f, -0.5f + capShare);
  if (capShare < 0.5f)
    for (int i = 0; i < n; ++i)
      m.Quad(Around(i, n, -0.5f + capShare), Around(i + 1, n, -0.5f + capShare),
             Around(i + 1, n, 0.5f - capShare), Around(i, n, 0.5f - capShare));
  Band(m, n, rows, 0.0f, half, 0.5f - capShare, 0.5f);
}

// A model of that name with nothing to draw.
Model Unnamed(const std::string& name) {
  Model model;
  model.name = name;
  return model;
}

void Shape(Model& model, const Part& part) {
  Mesher mesher(model, part);
  if (part.shape == "box")
    Box(mesher);
  else if (part.shape == "wedge")
    Wedge(mesher);
  else if (part.shape == "cylinder")
    Cylinder(mesher, part.sides);
  else if (part.shape == "cone")
    Cone(mesher, part.sides);
  else if (part.shape == "sphere")
    Sphere(mesher, part.sides);
  else if (part.shape == "ring")
    Ring(mesher, part.sides, part.inner);
  else
    Capsule(mesher, part.sides, part);
}

void Bound(Model& model) {
  model.boundsMin = vec3(1e9f);
  model.boundsMax = vec3(-1e9f);
  for (const ModelVertex& v : model.vertices) {
    const vec3 p(v.position[0], v.position[1], v.position[2]);
    model.boundsMin = glm::min(model.boundsMin, p);
    model.boundsMax = glm::max(model.boundsMax, p);
  }
}

// The model as a copy far away shows it: round parts with at most `sides` faces around, and none of
// the parts that fill under `share` of the model's box. Its box is the whole model's, so a copy is culled
// the same whichever version it draws. None when that would not leave out a tenth of the corners.
std::shared_ptr<Model> FarVersion(const Model& model, const std::vector<Part>& parts, float share, int sides,
                                  const std::string& name) {
  auto far = std::make_shared<Model>();
  far->name = name;
  far->slots = model.slots;
  const vec3 box = model.boundsMax - model.boundsMin;
  const float volume = box.x * box.y * box.z;
  for (Part part : parts) {
    if (part.size.x * part.size.y * part.size.z < share * volume) continue;
    part.sides = std::min(part.sides, sides);
    // At three faces around, a capsule's round ends no longer show: a prism draws it.
    if (part.sides <= 3 && part.shape == "capsule") part.shape = "cylinder";
    Shape(*far, part);
  }
  if (far->vertices.empty() || far->vertices.size() * 10 > model.vertices.size() * 9) return nullptr;
  far->boundsMin = model.boundsMin;
  far->boundsMax = model.boundsMax;
  return far;
}

bool ReadVec3(const nlohmann::json& value, vec3& out) {
  if (!value.is_array() || value.size() != 3) return false;
  for (int i = 0; i < 3; ++i) {
    if (!value[i].is_number()) return false;
    out[i] = value[i].get<float>();
  }
  return true;
}

}  // namespace

Model ModelBuilder::Build(const std::string& name, const nlohmann::json& description,
                          const std::string& where, std::vector<std::string>& errors) {
  Model model;
  model.name = name;
  const std::size_t errorsBefore = errors.size();
  if (!description.is_object() || !description.contains("parts") || !description["parts"].is_array() ||
      description["parts"].empty()) {
    errors.push_back(fmt::format("{}: a model needs a non-empty \"parts\" list", where));
    return Unnamed(name);
  }
  std::vector<Part> parts;
  int index = 0;
  for (const nlohmann::json& entry : description["parts"]) {
    ++index;
    auto fail = [&](const std::string& what) {
      errors.push_back(fmt::format("{}: part {}: {}", where, index, what));
    };
    if (!entry.is_object()) {
      fail("a part is an object {\"shape\", \"place\", \"size\", \"colour\"}");
      continue;
    }
    Part part;
    part.shape = entry.value("shape", std::string());
    static const char* const shapes[] = {"box", "wedge", "cylinder", "cone", "sphere", "capsule", "ring"};
    if (std::find(std::begin(shapes), std::end(shapes), part.shape) == std::end(shapes)) {
      fail(fmt::format("unknown primitive '{}' (box, wedge, cylinder, cone, sphere, capsule, ring)", part.shape));
      continue;
    }
    if (!entry.contains("place") || !ReadVec3(entry["place"], part.place)) {
      fail("\"place\" must be [x, y, z] in metres");
      continue;
    }
    if (!entry.contains("size") || !ReadVec3(entry["size"], part.size) || part.size.x <= 0.0f ||
        part.size.y <= 0.0f || part.size.z <= 0.0f || part.size.x > 200.0f || part.size.y > 200.0f ||
        part.size.z > 200.0f) {
      fail("bad size: \"size\" must be [x, y, z], each above 0 and at most 200 metres");
      continue;
    }
    if (!entry.contains("colour") || !entry["colour"].is_string() ||
        entry["colour"].get<std::string>().empty()) {
      fail("bad colour: \"colour\" names one of the palette's colour slots (\"wall\", \"roof\", ...)");
      continue;
    }
    if (entry.contains("sides")) {
      if (!entry["sides"].is_number_integer() || entry["sides"].get<int>() < 3 ||
          entry["sides"].get<int>() > 32) {
        fail("\"sides\" must be a whole number from 3 to 32");
        continue;
      }
      part.sides = entry["sides"].get<int>();
    }
    if (entry.contains("inner")) {
      if (part.shape != "ring" || !entry["inner"].is_number() || !(entry["inner"].get<float>() > 0.0f) ||
          !(entry["inner"].get<float>() < 1.0f)) {
        fail("\"inner\" is a ring's hole, a share of its width above 0 and below 1");
        continue;
      }
      part.inner = entry["inner"].get<float>();
    }
    const std::string slot = entry["colour"].get<std::string>();
    int slotIndex = model.SlotIndex(slot);
    if (slotIndex < 0) {
      model.slots.push_back(slot);
      slotIndex = static_cast<int>(model.slots.size()) - 1;
    }
    part.slot = static_cast<float>(slotIndex);

    Shape(model, part);
    parts.push_back(part);
  }
  if (model.slots.size() > 16)
    errors.push_back(fmt::format("{}: {} colour slots; a model has at most 16", where, model.slots.size()));
  if (errors.size() != errorsBefore) return Unnamed(name);
  Bound(model);
  // The far version, and for copies a few pixels high a coarser one still (three faces around round
  // parts, only the parts that fill a tenth of the box).
  std::shared_ptr<Model> far = FarVersion(model, parts, 0.02f, 4, name + " (far)");
  if (far) far->far = FarVersion(*far, parts, 0.1f, 3, name + " (tiny)");
  model.far = std::move(far);
  return model;
}

}  // namespace engine
