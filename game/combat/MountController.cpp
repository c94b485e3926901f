#include "game/combat/MountController.h"

#include "engine/core/ComponentRegistry.h"
#include "game/foundation/GameController.h"
#include "game/interface/UIController.h"
#include "game/kingdom/KingdomController.h"

THORNVALE_COMPONENT(MountController);

void MountController::Awake() {
  if (const GameController* hub = GameController::OfScene()) TakeHub(*hub);
}

void MountController::TakeHub(const GameController& hub) {
  kingdomControl = hub.kingdomControl;
  uIC = hub.uIC;
}

void MountController::LoadMounts(const std::shared_ptr<std::vector<SQL::Tablas::PlayerMounts>>& listMounts) {
  db_mounts = listMounts;
  if (uIC) uIC->UpdateLoadingCategory("FEEDING_MOUNTS", 1.0f);
}

void MountController::EventMounts(const std::string& kind) {
  eventMounts.push_back(kind);
  if (kingdomControl) kingdomControl->AddKingdomFieldResource(KingdomField::Mounts, 1);
}

engine::GameObject* MountController::AssignMount(int mountIndex) {
  (void)mountIndex;
  return nullptr;
}

int MountController::MountIndex(int mountType) const {
  (void)mountType;
  return 0;
}
