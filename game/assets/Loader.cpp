/*
 * Answers two independent requests: a citizen figure searched by name in a list filled beforehand,
 * and a fresh copy of a skill template loaded by path.
 */
#include "game/assets/Loader.h"

#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(Loader, CitizenFolder, SkillsFolder, BuildingFolder, MountsFolder, citizens, Castle, Wall,
                    House, Farm, Mill, Sawmill, Mine, Dock, Barracks, TrainingField, Tower, Fence, StoneFence,
                    Crop, Market, Graveyard, Forge, WizardTower, Road, Inn, Prision, Stable, Tournament,
                    AirShipField, Horse, BlackHorse, ArmoredHorse, Stag, Boar, Chobobo, tempo, route);

engine::GameObject* Loader::GetCitizenByKind(std::string_view kindName) const {
  // Kind "Stag" matches only an object named "Stag(Clone)"; one named plain "Stag" is passed over.
  const std::string wanted = std::string(kindName) + "(Clone)";
  for (const auto& citizen : citizens)
    if (citizen && citizen->name() == wanted) return citizen.get();
  // The fallback needs an element, since front() on an empty vector is undefined.
  if (citizens.empty()) throw std::out_of_range("Loader: the citizens list is empty");
  return citizens.front().get();
}

engine::GameObject* Loader::LoadSkill(const std::string& name) {
  route = SkillsFolder + name;
  engine::GameObject* skill = engine::Resources::Load<engine::GameObject>(route);
  return skill ? engine::Instantiate(skill) : nullptr;
}
