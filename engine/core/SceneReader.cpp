/*
 * Turns JSON scene, layout and template files into live objects. ReadScene gathers the nodes of a
 * map, of listed layouts and of the scene itself into one list; ReadObject then builds each tree,
 * and ReadComponents creates, fills and attaches the components. References found in fields are
 * collected in the Reading's context and bound by Resolve once all the trees stand, since a path
 * may name an object that is read later. Waking is suspended meanwhile, so nothing wakes with its
 * references still unset. Problems with a node are logged with its place, and reading goes on
 * where it can.
 */
#include "engine/core/SceneReader.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldBinding.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneRecord.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {

using nlohmann::json;

// One read of a file: where errors point, and the references to resolve at the end.
struct Reading {
  explicit Reading(std::string_view from) : source(from) {}
  std::string source;
  FieldReadContext context;
  bool ok = true;

  template <class... Args>
  void Error(fmt::format_string<Args...> format, Args&&... args) {
    ok = false;
    Log::Error("{}: {}", source, fmt::format(format, std::forward<Args>(args)...));
  }
};

// Climbs to the root and puts each parent's name in front: Button under Panel under Menu gives
// "Menu/Panel/Button", the same form FindByPath takes.
std::string ObjectPath(const GameObject& object) {
  std::string path = object.name();
  for (const Transform* t = object.transform()->parent(); t; t = t->parent())
    path = t->gameObject()->name() + "/" + path;
  return path;
}

void ReadComponents(const json& list, GameObject& object, Reading& reading) {
  World& world = Engine::Current().world();
  if (!list.is_array()) {
    reading.Error("'{}': \"components\" must be a list", ObjectPath(object));
    return;
  }
  for (const json& node : list) {
    if (!node.is_object() || !node.contains("type") || !node["type"].is_string()) {
      reading.Error("'{}': a component needs a \"type\"", ObjectPath(object));
      continue;
    }
    const std::string typeName = node["type"].get<std::string>();
    const ComponentType* type = ComponentType::Find(typeName);
    if (!type) {
      reading.Error(
          "'{}': no component type named '{}' is registered (is its THORNVALE_COMPONENT line linked in?)",
          ObjectPath(object), typeName);
      continue;
    }
    // The object already has its Transform, which ReadObject fills from the node, so a listed one
    // is passed over together with any fields it has.
    if (type == &ComponentType::Of<Transform>()) continue;  // position, rotation and scale sit on the object
    std::unique_ptr<Component> component = type->Create();
    if (!component) {
      reading.Error("'{}': the component type '{}' cannot be created", ObjectPath(object), typeName);
      continue;
    }
    // A value that is not a boolean counts as enabled. This and the fields are set before
    // AttachComponent, so the component joins the object with its values in place.
    if (node.contains("enabled"))
      component->SetEnabled(node["enabled"].is_boolean() ? node["enabled"].get<bool>() : true);
    if (node.contains("fields")) {
      const json& fields = node["fields"];
      for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string where = "'" + ObjectPath(object) + "' " + typeName + "." + it.key();
        const FieldBinding* field = type->FindField(it.key());
        if (!field) {
          reading.Error("{}: the type has no field of that name", where);
          continue;
        }
        // Handed over before the read, so a reference that fails in Resolve can still be reported
        // against the field it came from.
        reading.context.where = where;
        // A value that does not fit costs only this field: the others are still read and the
        // component is still attached.
        try {
          field->Read(*component, it.value(), reading.context);
        } catch (const std::exception& e) {
          reading.Error("{}: {}", where, e.what());
        }
      }
    }
    world.AttachComponent(object, std::move(component), *type);
  }
}

// A layer by number, or by its name in the layer table.
int ReadLayer(const json& value) {
  if (!value.is_string()) return value.get<int>();
  const int layer = LayerMask::NameToLayer(value.get<std::string>());
  // Thrown, not logged, so that ReadObject's handler can put the object's path in front.
  if (layer < 0) throw std::runtime_error("no layer is named '" + value.get<std::string>() + "'");
  return layer;
}

void ReadObject(const json& node, GameObject& object, Reading& reading) {
  World& world = Engine::Current().world();
  Transform& t = *object.transform();
  // One handler covers all of these, so the first bad value skips those after it: a wrong "layer"
  // leaves position, rotation, scale and active as they were. Components and children are still
  // read.
  try {
    if (node.contains("tag")) object.SetTag(node["tag"].get<std::string>());
    if (node.contains("layer")) object.SetLayer(ReadLayer(node["layer"]));
    if (node.contains("position")) t.SetLocalPosition(field_detail::ReadVector3(node["position"]));
    if (node.contains("rotation")) t.SetLocalRotation(field_detail::ReadQuaternion(node["rotation"]));
    if (node.contains("scale")) t.SetLocalScale(field_detail::ReadVector3(node["scale"]));
    if (node.contains("active")) world.SetActiveSelfQuietly(object, node["active"].get<bool>());
  } catch (const std::exception& e) {
    reading.Error("'{}': {}", ObjectPath(object), e.what());
  }
  if (node.contains("components")) ReadComponents(node["components"], object, reading);
  if (node.contains("children")) {
    const json& children = node["children"];
    if (!children.is_array()) {
      reading.Error("'{}': \"children\" must be a list", ObjectPath(object));
      return;
    }
    for (const json& listed : children) {
      if (!listed.is_object()) {
        reading.Error("'{}': a child must be an object node", ObjectPath(object));
        continue;
      }
      // {"layout": "Options.json"} in a child list places that file's root object there, read with the
      // scene, so its references reach the scene's objects.
      json placed;
      // A child with both keys is read as an ordinary object, and its "layout" is ignored.
      if (listed.contains("layout") && !listed.contains("name")) {
        const std::string file =
            (std::filesystem::path(SceneReader::LayoutFolder()) / listed["layout"].get<std::string>()).string();
        try {
          json layout = SceneReader::ReadFile(file);
          // Only the first entry of the file's list is placed, as the child stands for one object.
          // A file without a filled list is taken as the object node itself.
          if (layout.is_object() && layout.contains("objects") && layout["objects"].is_array() &&
              !layout["objects"].empty())
            placed = std::move(layout["objects"][0]);
          else
            placed = std::move(layout);
        } catch (const std::exception& e) {
          reading.Error("'{}': the layout {} could not be read: {}", ObjectPath(object), file, e.what());
          continue;
        }
      }
      // placed is still null for an ordinary child, which is then read from the list without a
      // copy.
      const json& child = placed.is_null() ? listed : placed;
      GameObject* made = world.CreateChild(child.value("name", std::string("GameObject")), t);
      // Goes depth first and also follows layouts inside layouts, so a layout must not place
      // itself, directly or through another file.
      ReadObject(child, *made, reading);
    }
  }
}

// "Root/Child/Grandchild": the first segment names one of the file's root objects.
GameObject* FindByPath(const std::vector<GameObject*>& roots, std::string_view path) {
  // For "Menu/Panel/Button" the slash is at 4, the root name is "Menu" and Find gets
  // "Panel/Button". Without a slash, substr up to npos yields the whole path and the root itself
  // is the answer.
  const auto slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (GameObject* root : roots) {
    if (root->name() != rootName) continue;
    if (slash == std::string_view::npos) return root;
    // Roots may share a name, so when the rest of the path is not under this one the search moves
    // on to the next.
    if (Transform* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
  }
  return nullptr;
}

// Needs the finished trees: a path can lead to any object under these roots, whatever order they
// were read in. A reference that fails is logged and the rest are still bound.
void Resolve(const std::vector<GameObject*>& roots, Reading& reading) {
  for (auto& reference : reading.context.references()) {
    GameObject* target = FindByPath(roots, reference.path);
    if (!target) {
      reading.Error("{}: no object at '{}'", reference.where, reference.path);
      continue;
    }
    // False means the object was found but has nothing that fits; the message names the wanted
    // type when the reference carries one.
    if (!reference.assign(target)) {
      if (reference.componentType.empty())
        reading.Error("{}: '{}' has no component of the field's type", reference.where, reference.path);
      else
        reading.Error("{}: '{}' has no {} that fits the field", reference.where, reference.path,
                      reference.componentType);
    }
  }
  reading.context.references().clear();
}

SceneReader::MapObjects& MapProvider() {
  // A function's own static is constructed on first use, so SetMapObjects works even from another
  // file's static initialiser.
  static SceneReader::MapObjects provider;
  return provider;
}

}  // namespace

void SceneReader::SetMapObjects(MapObjects provider) { MapProvider() = std::move(provider); }

json SceneReader::ReadFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open '" + path + "'");
  // Rethrown to put the path in the message. Read, LoadTemplate and the layout code catch what
  // this function throws and log it.
  try {
    return json::parse(in);
  } catch (const json::parse_error& e) {
    throw std::runtime_error("'" + path + "' is not valid JSON: " + e.what());
  }
}

std::vector<GameObject*> SceneReader::ReadScene(const json& document, const Scene& scene,
                                                std::string_view source) {
  Reading reading(source);
  std::vector<GameObject*> roots;
  if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
    reading.Error("a scene file needs an \"objects\" list");
    return roots;
  }
  // Starts as the map's objects and then takes the scene's own, so one loop below builds them all.
  json mapObjects = json::array();
  if (document.contains("map")) {
    // Anything but a string becomes an empty name and shares its error. A map that is unnamed,
    // unavailable or unreadable is logged, and the scene's own objects still load.
    const std::string map = document["map"].is_string() ? document["map"].get<std::string>() : std::string();
    if (map.empty()) {
      reading.Error("\"map\" must name a map");
    } else if (!MapProvider()) {
      reading.Error("the scene names map '{}', but no maps are available", map);
    } else {
      try {
        json objects = MapProvider()(map, scene.name());
        if (objects.contains("objects") && objects["objects"].is_array())
          mapObjects = std::move(objects["objects"]);
      } catch (const std::exception& e) {
        reading.Error("map '{}' couldn't be read: {}", map, e.what());
      }
    }
  }
  World& world = Engine::Current().world();
  // Activate already holds waking off when it calls here, so the two pairs nest; this one covers a
  // direct call.
  world.SuspendWaking();
  // The map's objects are roots of the scene too, before its own. Layouts named in the list are read
  // in place, so references run both ways between them and the scene's own objects.
  for (const json& node : document["objects"]) {
    // Entries that are not objects pass through and are reported by the loop below, which checks
    // those from maps and layouts as well. Here a "layout" key counts even beside a "name", unlike
    // in a child list.
    if (!node.is_object() || !node.contains("layout")) {
      mapObjects.push_back(node);
      continue;
    }
    const std::string file =
        (std::filesystem::path(LayoutFolder()) / node["layout"].get<std::string>()).string();
    try {
      json layout = ReadFile(file);
      if (layout.is_object() && layout.contains("objects") && layout["objects"].is_array())
        for (json& root : layout["objects"]) mapObjects.push_back(std::move(root));
      else
        mapObjects.push_back(std::move(layout));
    } catch (const std::exception& e) {
      reading.Error("the layout {} could not be read: {}", file, e.what());
    }
  }
  for (const json& node : mapObjects) {
    if (!node.is_object()) {
      reading.Error("every entry of \"objects\" must be an object node");
      continue;
    }
    GameObject* object = world.CreateObject(node.value("name", std::string("GameObject")), scene.record());
    ReadObject(node, *object, reading);
    roots.push_back(object);
  }
  // Must come before ResumeWaking, so that no object wakes with an unset reference. Where roots
  // share a name, the map's are tried first.
  Resolve(roots, reading);
  world.ResumeWaking();
  return roots;
}

namespace {
std::string& LayoutFolderSetting() {
  static std::string folder;
  return folder;
}
}  // namespace

void SceneReader::SetLayoutFolder(std::string folder) { LayoutFolderSetting() = std::move(folder); }

std::string SceneReader::LayoutFolder() {
  // The folder set by code wins, then "ui" under the environment variable's folder (/opt/share
  // gives /opt/share/ui), then "ui" relative to the working directory.
  if (!LayoutFolderSetting().empty()) return LayoutFolderSetting();
  // An empty variable is treated like an unset one.
  if (const char* share = std::getenv("THORNVALE_SHARE_DIR"); share && *share)
    return (std::filesystem::path(share) / "ui").string();
  return "ui";
}

GameObject* SceneReader::ReadTemplate(const json& document, std::string_view source) {
  Reading reading(source);
  // The root is either the document itself or the single entry of its "objects" list. These checks
  // run before any object is made, so an early return leaves nothing behind.
  const json* node = &document;
  if (document.is_object() && document.contains("objects")) {
    if (!document["objects"].is_array() || document["objects"].size() != 1) {
      reading.Error("a template holds exactly one root object");
      return nullptr;
    }
    node = &document["objects"][0];
  }
  if (!node->is_object()) {
    reading.Error("a template must be an object node");
    return nullptr;
  }
  World& world = Engine::Current().world();
  world.SuspendWaking();
  // Created with no scene, and marked before its components and children are read, so they join an
  // object that already counts as a template.
  GameObject* root = world.CreateObject(node->value("name", std::string("GameObject")), nullptr);
  world.MarkTemplate(*root);
  ReadObject(*node, *root, reading);
  world.SettleActive(*root);
  // The only root passed is the template's own, so its references can reach nothing outside its
  // tree.
  Resolve({root}, reading);
  world.ResumeWaking();
  return root;
}

GameObject* SceneReader::LoadTemplate(const std::string& path) {
  // Objects die with their engine, so a cached template from an earlier engine reads as empty.
  static std::map<std::string, Ref<GameObject>> cache;
  auto it = cache.find(path);
  // Later calls get this same object, so a change made to it shows for everyone who loads the
  // path. The key is the path as written: two spellings of one file give two templates.
  if (it != cache.end() && it->second) return it->second.get();
  try {
    GameObject* root = ReadTemplate(ReadFile(path), path);
    // Failures are not cached, so the next call tries the file again.
    if (root) cache[path] = root;
    return root;
  } catch (const std::exception& e) {
    Log::Error("Template '{}' couldn't be loaded: {}", path, e.what());
    return nullptr;
  }
}

}  // namespace engine
