#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/foundation/ScreensRef.h"
#include "game/kingdom/BuildingLedger.h"

class BuildingController;
class Character;
class CitizenController;
class KingdomController;
class VisibleHelpFor3DUILink;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The component on every placed building: its identity and game-data values, its worker and shelter
// slots and its production. The slots, rates, level and totals live in `ledger` with their rules; this
// component runs the production loop on real time, hands the totals to the kingdom or shows the collect
// icon, and saves the building's row through the registry.
class BuildingStats : public engine::Component {
 public:
  BuildingLedger ledger;

  // The slots as lists (worker s + 1 at index s), kept in step with the ledger's slots.
  std::vector<int> workers;
  std::vector<int> Users;

  engine::Ref<engine::Transform> entrance;
  engine::Ref<engine::GameObject> Marker;
  // Set for buildings without an entrance: nobody works or lives there.
  bool isDecoration = false;
  int id = 0;
  // Kind id, 2 to 152.
  int buldingKind = 0;
  int constructionTime = 0;
  int woodRequired = 0, stoneRequired = 0, ironRequired = 0;
  int maxusers = 0;
  int rotation = 0;
  float xPosition = 0.0f, zPosition = 0.0f;
  bool underConstruction = false;
  int buildTimeLeft = 0;
  engine::Ref<engine::Transform> ResourceGatheringIconPosition;
  engine::Ref<VisibleHelpFor3DUILink> BuildingResourceGatheringLocationController;
  bool generatingResources = false;
  int skilltotrain = 0;
  engine::Coroutine Autocheck;
  int auxAmount = 0;
  float res_acumulation_Interval = 70.0f;
  std::string resourcegatheringName;
  int skillTrainingCost = 0;
  std::vector<int> workersTraining;
  int workerSkillAmount = 0;

  // Name key, "BUILDING_" followed by the type.
  const std::string& Name() const { return ledger.name; }
  void SetName(std::string name) { ledger.name = std::move(name); }
  int Level() const { return ledger.level; }
  int Housing() const { return ledger.housing; }
  int Storage() const { return ledger.storage; }
  int Worker(int slot) const { return ledger.workers[slot]; }

  void HireMe(int num);
  void FireMe(int num);
  void ShelterMe(int num);
  void NewSheltered(int num);
  void EmptyCitizenBed(int num);
  void NewWorker(Character& citizen);
  bool HasWorkingSpace() const { return ledger.HasWorkingSpace(); }
  void AddWorkers_Users();

  // One production tick and its hand-over.
  void AcumulateResources();
  // Hands the totals to the kingdom (gains added, upkeep spent, each truncated) and takes the icon down.
  void AddKingdomResources();

  // Adds this building's housing and its per-cycle output of food, wood, stone, iron, gold and faith
  // to entries 0 to 6 of `income` (seven entries the caller sums over all buildings) and returns it.
  std::vector<int>& TellMeIncome(std::vector<int>& income) const;

  // The expense figures: `waste` when the building's rate of that resource is 0 or more, else 0.
  int FoodWaste(int waste) const;
  int WoodWaste(int waste) const;
  int StoneWaste(int waste) const;
  int IronWaste(int waste) const;
  int GoldWaste(int waste) const;

  // Training: the cost of the workers that can still learn the building's skill, the skill of one worker
  // (citizen id), and the training itself (+10 to that skill of each such worker, then the gold spent).
  int GetSkillImprovementCost();
  int GetWorkerSkillRelatedtoBuilding(int worker);
  void TrainWorkers();
  void AddWorkerBuildingRelatedSkill(Character& ctz);

  void NameForResourceGatheringButton();
  void SetSkillRelatedToBuilding() { skilltotrain = ledger.SkillToTrain(skilltotrain); }

  // The production loop: after one second it sets the minimum flags and then ticks once every period of
  // the registry, on real time, while a worker is in.
  engine::Routine BuildingAutoCheck();
  engine::Routine StartBuilding();

  // A building object taken again from the pool: empty slots and totals, no link, no loop, before its
  // row fills it.
  void ResetForReuse();

  void Awake() override;
  void Start() override;
  // The row is saved at every pause notification and at quit.
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void SyncLists();
  void SaveRow();
  void LinkOff();
  BuildingLedger::Worker WorkerOf(const Character& c) const;
  // The roster's citizens in this building's worker slots (through the frame's index), and their views.
  std::vector<Character*> WorkersOnRoster() const;
  std::vector<BuildingLedger::Worker> WorkerViews(const std::vector<Character*>& citizens) const;
  Character* CitizenById(int citizen) const;
  static int* SkillOf(Character& c, int code);

  engine::Ref<CitizenController> citizControl;
  engine::Ref<BuildingController> buildingControl;
  engine::Ref<KingdomController> kingdomControl;
  ScreensRef resourceGatherer;
};
