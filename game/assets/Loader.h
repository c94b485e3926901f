#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <boost/describe/enum_to_string.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The older loading of templates shipped with the game by path, with its folders and the fixed
// building and mount templates set in the scene. It sits on the hub's object.
class Loader : public engine::Component {
 public:
  std::string CitizenFolder = "Prefabs/Characters/";
  std::string SkillsFolder = "Prefabs/Skills/";
  std::string BuildingFolder = "Prefabs/Buildings/";
  std::string MountsFolder = "Prefabs/Mounts/";
  std::vector<engine::Ref<engine::GameObject>> citizens;

  engine::Ref<engine::GameObject> Castle;
  engine::Ref<engine::GameObject> Wall;
  engine::Ref<engine::GameObject> House;
  engine::Ref<engine::GameObject> Farm;
  engine::Ref<engine::GameObject> Mill;
  engine::Ref<engine::GameObject> Sawmill;
  engine::Ref<engine::GameObject> Mine;
  engine::Ref<engine::GameObject> Dock;
  engine::Ref<engine::GameObject> Barracks;
  engine::Ref<engine::GameObject> TrainingField;
  engine::Ref<engine::GameObject> Tower;
  engine::Ref<engine::GameObject> Fence;
  engine::Ref<engine::GameObject> StoneFence;
  engine::Ref<engine::GameObject> Crop;
  engine::Ref<engine::GameObject> Market;
  engine::Ref<engine::GameObject> Graveyard;
  engine::Ref<engine::GameObject> Forge;
  engine::Ref<engine::GameObject> WizardTower;
  engine::Ref<engine::GameObject> Road;
  engine::Ref<engine::GameObject> Inn;
  engine::Ref<engine::GameObject> Prision;
  engine::Ref<engine::GameObject> Stable;
  engine::Ref<engine::GameObject> Tournament;
  engine::Ref<engine::GameObject> AirShipField;
  engine::Ref<engine::GameObject> Horse;
  engine::Ref<engine::GameObject> BlackHorse;
  engine::Ref<engine::GameObject> ArmoredHorse;
  engine::Ref<engine::GameObject> Stag;
  engine::Ref<engine::GameObject> Boar;
  engine::Ref<engine::GameObject> Chobobo;

  engine::Ref<engine::GameObject> tempo;
  // The last path LoadSkill built.
  std::string route;

  // The first of `citizens` named after the kind with "(Clone)" behind it, else the first of the
  // list; throws std::out_of_range when the list is empty.
  engine::GameObject* GetCitizenByKind(std::string_view kindName) const;
  // The same for a kind given as its enumeration member (its name is the figure's name).
  template <class Kind>
  requires std::is_enum_v<Kind> engine::GameObject* GetCitizenByKind(Kind k) const {
    return GetCitizenByKind(std::string_view(boost::describe::enum_to_string(k, "")));
  }
  // A copy of the skill template at SkillsFolder + name, or nothing when the path holds none.
  engine::GameObject* LoadSkill(const std::string& name);
};
