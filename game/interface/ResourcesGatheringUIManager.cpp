#include "game/interface/ResourcesGatheringUIManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

engine::Transform* ResourcesGatheringUIManager::AddGatheringButton(engine::Transform* location, int idBuilding,
                                                                   const std::string& resource, int amount) {
  asked.push_back({idBuilding, resource, amount});
  engine::GameObject* button = engine::GameObject::Create(resource, transform());
  if (location) button->transform()->SetPosition(location->position());
  return button->transform();
}

THORNVALE_COMPONENT(ResourcesGatheringUIManager);
