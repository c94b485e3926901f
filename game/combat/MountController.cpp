#include "game/combat/MountController.h"

#include "engine/core/ComponentRegistry.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/KingdomController.h"

THORNVALE_COMPONENT(MountController);

void MountController::EventMounts(const std::string& kind) {
  eventMounts.push_back(kind);
  GameController* hub = Singleton<GameController>::Instance();
  if (hub && hub->kingdomControl) hub->kingdomControl->AddKingdomFieldResource(KingdomField::Mounts, 1);
}
