#include "game/data/DataManager.h"
#include "game/combat/MountController.h"

#include <array>

#include "engine/core/ComponentRegistry.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/KingdomController.h"

THORNVALE_COMPONENT(MountController);

namespace {
// The kinds in their `Mounts` numbering; 6 is `None`.
constexpr std::array<std::string_view, 21> MountKinds{
    "Horse",  "BlackHorse", "ArmoredHorse", "Stag",       "Boar",          "Chobobo", "None",
    "Spider", "Griffin",    "Elephant",     "Dragon",     "Squid",         "BoneDragon", "SkeletonHorse",
    "Slime",  "Lizard",     "MountainGoat", "BlackDragon", "Wasp",         "Crab",    "Bull"};
constexpr int NoMount = 6;
}  // namespace

float MountController::MountCombatDistance(int kind) {
  switch (kind) {
    case 8: case 9: case 10: case 12: case 17: case 18: return 3.0f;
    case NoMount: return 2.0f;
    default: return kind >= 0 && kind <= 20 ? 1.0f : 2.0f;
  }
}

int MountController::MountKindOf(std::string_view objectName) {
  if (const auto copy = objectName.find("(Clone)"); copy != std::string_view::npos) objectName = objectName.substr(0, copy);
  for (std::size_t kind = 0; kind < MountKinds.size(); ++kind)
    if (MountKinds[kind] == objectName) return static_cast<int>(kind);
  return NoMount;
}

void MountController::Awake() {
  if (const GameController* hub = GameController::OfScene()) TakeHub(*hub);
}

void MountController::TakeHub(const GameController& hub) {
  if (DataManager* data = hub.dM.get()) {
    data->loading.Register("mounts' rows", this, [this, data] { db_mounts = data->mlist; });
    data->loading.Register("mounts", this, [this, data] { LoadMounts(data->mlist); });
  }
  kingdomControl = hub.kingdomControl;
  uIC = hub.hudScreens();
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
