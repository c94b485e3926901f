/*
 * Keeps the register of the player's buildings: it rebuilds them from the saved rows, places,
 * raises and removes them, and answers searches by id, kind or distance. Each building lives
 * twice, as a BuildingStats in bStatsList and as a row in buildingData, and both must change
 * together. A purchase runs from PurchaseNewBuilding through the preview to
 * FinishLoadingBuildingPrefab, and the price is taken a frame after the building stands. Templates
 * may arrive late, so placementToken and BuildingInPlacement tell whether an answer still belongs
 * to the current placement.
 */
#include "game/kingdom/BuildingController.h"

#include "engine/core/ComponentCall.h"
#include "engine/core/ComponentRegistry.h"
#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/NextFrame.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenSequence.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/data/DatabaseConnection.h"
#include "engine/data/Transaction.h"
#include "game/assets/ParticleManager.h"
#include "game/assets/PoolingSystem.h"
#include "game/citizens/CitizenController.h"
#include "game/data/AccessDb.h"
#include "game/data/DataManager.h"
#include "game/data/GameDataReader.h"
#include "game/data/tables/Buildings.h"
#include "game/citizens/CitizenStats.h"
#include "game/foundation/DelayController.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/VisibleHelpFor3DUILink.h"
#include "game/kingdom/BuildingKind.h"
#include "game/kingdom/KingdomController.h"
#include "game/kingdom/PlinthFirstPersonPlacement.h"
#include "game/kingdom/PlinthManager.h"
#include "game/kingdom/PlinthPrefab.h"
#include "game/localisation/TextManager.h"
#include "game/services/PlayServicesManager.h"

namespace {

// The one rate rule, base + step x level, at load and at level-up.
void RatesAtLevel(BuildingLedger& l, const SQL::Tablas::Buildings& base) {
  // The rates are overwritten, not added to. A farm's food loses its bonus for nearby fields here,
  // so CheckFarmFieldProximityBonuses has to run after this for a farm.
  l.food = BuildingLedger::RateAt(base.Food, l.level);
  l.wood = BuildingLedger::RateAt(base.Wood, l.level);
  l.stone = BuildingLedger::RateAt(base.Stone, l.level);
  l.iron = BuildingLedger::RateAt(base.Iron, l.level);
  l.gold = BuildingLedger::RateAt(base.Gold, l.level);
  l.faith = BuildingLedger::RateAt(base.Faith, l.level);
}

}  // namespace

void BuildingController::Awake() {
  if (const GameController* hub = GameController::OfScene()) TakeHub(*hub);
}

void BuildingController::TakeHub(const GameController& hub) {
  // LoadBuildings reads dBAccess, uIC and citizControl, which are set further down, so these steps
  // count on running after TakeHub has finished. They keep the raw `data` pointer, which must
  // still be valid by then.
  if (DataManager* data = hub.dM.get()) {
    data->loading.Register("building kinds", this, [this, data] { StartMaxBuildingList(data->buildingKinds); });
    data->loading.Register("buildings' rows", this, [this, data] { buildingData = *data->blist; });
    data->loading.Register("buildings", this, [this, data] { LoadBuildings(*data->blist); });
  }
  dM = hub.dM;
  dBAccess = hub.dBAccess;
  kingdomControl = hub.kingdomControl;
  uIC = hub.hudScreens();
  citizControl = hub.citizControl;
  textManager = hub.textManager;
  inputControl = hub.inputScreens();
  plinthPlacement = hub.plinthPlacement;
  plinthManager = hub.plinthManager;
  particles = hub.particleManager ? hub.particleManager->gameObject() : nullptr;
}

void BuildingController::Start() {
  // SpawningArray's children serve as the exits for citizens sent out of a removed building, one
  // child for each slot; without one set, the first child of this object takes the part.
  if (!SpawningArray && transform()->childCount() > 0) SpawningArray = transform()->GetChild(0)->gameObject();
  StartCoroutine(InitialDeactivatePlinthAreas());
}

engine::Routine BuildingController::InitialDeactivatePlinthAreas() {
  co_await DelayController::WaitTwoSeconds;
  if (BuildingAreas) BuildingAreas->SetActive(false);
}

void BuildingController::StartMaxBuildingList(const std::vector<SQL::Tablas::Buildings>& rows) {
  maxBuildings.clear();
  // The first two rows are left out, which is why MaxBuildingsOf subtracts 2 from the kind.
  for (std::size_t i = 2; i < rows.size(); ++i) maxBuildings.push_back(rows[i].MaxBuildingKind);
}

std::optional<int> BuildingController::MaxBuildingsOf(int kind) const {
  // Kind 5 reads maxBuildings[3], which came from the table's row at index 5. This holds only
  // while the rows are ordered by kind without gaps. Kinds below 2 or past the end have no limit
  // entry, and PurchaseNewBuilding refuses to sell those.
  const int at = kind - 2;
  if (at < 0 || at >= static_cast<int>(maxBuildings.size())) return std::nullopt;
  return maxBuildings[at];
}

std::optional<SQL::Tablas::Buildings> BuildingController::BaseRowOf(int kind) const {
  if (!dBAccess) return std::nullopt;
  // Read from the game data at each call. Callers must handle the empty result, which stands both
  // for no database and for a kind without a row.
  const auto rows = dBAccess->GameData().Rows<SQL::Tablas::Buildings>("Buildings", "Id=?", kind);
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

void BuildingController::FillFromRow(BuildingStats& stats, const SQL::Tablas::Playerbuildings& row,
                                     const SQL::Tablas::Buildings& base) {
  // The component may come from the pool with an earlier building's values, so it is reset before
  // anything is written.
  stats.ResetForReuse();
  BuildingLedger& l = stats.ledger;
  stats.id = row.Id;
  l.name = base.Name;
  stats.rotation = row.Rotation;
  stats.xPosition = row.Xposition;
  stats.zPosition = row.Zposition;
  const int workerColumns[] = {row.Worker1, row.Worker2, row.Worker3, row.Worker4, row.Worker5,
                               row.Worker6, row.Worker7, row.Worker8, row.Worker9, row.Worker10};
  // kSlots must not exceed the ten worker columns listed above; PrepareDataBuilding writes them
  // back in the same order.
  for (int s = 0; s < BuildingLedger::kSlots; ++s) l.workers[s] = workerColumns[s];
  stats.buldingKind = row.Buildingkind;
  stats.underConstruction = row.UnderConstruction;
  stats.buildTimeLeft = row.BuildTimeLeft;
  // A saved level below 1 is read as 1, so the gains below and the rates start from a valid level.
  l.level = std::max(1, row.Level);
  // Housing and storage as the level-ups gave them, so a removal takes back what the building gave.
  l.housing = base.Housing;
  l.storage = base.Storage;
  // One gain for each level above the first, each worked out from the amount already raised. A
  // building at level 3 passes twice, the second time from the level 2 amount, just as two calls
  // of LevelUpBuilding would have done.
  for (int level = 1; level < l.level; ++level) {
    l.housing += LevelUpGain(l.housing);
    l.storage += LevelUpGain(l.storage);
  }
  RatesAtLevel(l, base);
  stats.constructionTime = base.ConstructionTime;
  stats.woodRequired = base.WoodRequired;
  stats.stoneRequired = base.StoneRequired;
  stats.ironRequired = base.IronRequired;
  stats.maxusers = base.Users;
  stats.AddWorkers_Users();
  stats.NameForResourceGatheringButton();
}

void BuildingController::LoadBuildings(const std::vector<SQL::Tablas::Playerbuildings>& rows) {
  buildingData = rows;
  loadFinished = false;
  // The total is fixed before the first request. Were it counted up row by row, an object
  // delivered on the spot would bring it to zero and finish the loading after the first building.
  // Rows with an id of 1 or less are left out here and in the loop, and the two tests must agree:
  // ids 1, 2 and 3 give 2 pending loads.
  pendingLoads = static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const auto& r) { return r.Id > 1; }));
  if (pendingLoads == 0) {
    FinishLoading();
    return;
  }
  const int count = static_cast<int>(rows.size());
  for (int i = 0; i < count; ++i) {
    const SQL::Tablas::Playerbuildings row = rows[i];
    if (uIC)
      uIC->UpdateLoadingCategory("CLEANING_BUILDINGS", static_cast<float>(i + 1) / static_cast<float>(count));
    if (row.Id <= 1) continue;
    const auto type = BuildingKind::TryGetBuildingType(row.Buildingkind, "saved building");
    const auto base = type ? BaseRowOf(row.Buildingkind) : std::nullopt;
    if (!type || !base || !BuildingPrefabs) {
      engine::Log::Error("Building {} (kind {}) is not rebuilt: {}", row.Id, row.Buildingkind,
                         !type ? "unknown kind" : !base ? "no game-data row" : "no building pool");
      // A row that cannot be rebuilt still counts as answered, otherwise pendingLoads would never
      // reach zero and the loading would not finish.
      LoadedOne();
      continue;
    }
    const engine::Vector3 at{row.Xposition, 0.0f, row.Zposition};
    const engine::Quaternion turn = engine::Quaternion::Euler(0.0f, static_cast<float>(row.Rotation), 0.0f);
    engine::Ref<BuildingController> self(this);
    const SQL::Tablas::Buildings kind = *base;
    // The answer may come after this loop has ended, so it holds its own copies of the row and the
    // kind's data, and a reference to the registry that it tests before use.
    BuildingPrefabs->InstantiateAPS(BuildingTypeName(*type), at, turn, [self, row, kind](engine::GameObject* object) {
      BuildingController* registry = self.get();
      if (!registry) return;
      BuildingStats* stats = object ? object->GetComponent<BuildingStats>() : nullptr;
      if (!stats) {
        engine::Log::Error("Building {} is not rebuilt: {}", row.Id,
                           object ? "its object has no building component" : "its template did not load");
        registry->LoadedOne();
        return;
      }
      // The stats are filled before the building is listed or given bonuses, because the checks
      // below read its kind and add to the food rate set here. A farm counts the fields already
      // there and a field raises the farms already there, so each pair counts once whichever of
      // the two loads first.
      FillFromRow(*stats, row, kind);
      registry->bStatsList.emplace_back(stats);
      if (!stats->isDecoration) registry->TakeMarker(*stats);
      if (BuildingKind::IsFarm(stats->buldingKind)) registry->CheckFarmFieldProximityBonuses(*stats);
      if (BuildingKind::IsField(stats->buldingKind)) registry->FieldPlaced(*stats);
      registry->LoadedOne();
    });
    // With neither a pooled item nor a spawner there is no source for the object, so the row is
    // counted as answered here.
    if (!BuildingPrefabs->FindPoolingItem(BuildingTypeName(*type)) && !BuildingPrefabs->GetAssetSpawner()) {
      engine::Log::Error("Building {} is not rebuilt: no template {}", row.Id, BuildingTypeName(*type));
      LoadedOne();
    }
  }
}

void BuildingController::LoadedOne() {
  if (--pendingLoads <= 0) FinishLoading();
}

void BuildingController::FinishLoading() {
  // Makes a further call harmless, so the events below are sent once for each load.
  if (loadFinished) return;
  loadFinished = true;
  // The citizens' check gets the full list, so it has to wait until the last building has been
  // answered.
  if (citizControl) citizControl->InitialSpareDestinationCheck(bStatsList);
  EventManager::TriggerEvent("FinishLoadingBuildings");
  EventManager::TriggerEvent("CheckBuildingObjectives");
}

BuildingStats* BuildingController::TryGetBuildingById(int id) const {
  for (const auto& b : bStatsList)
    if (b && b->id == id) return b.get();
  return nullptr;
}

BuildingStats* BuildingController::GetBuildingById(int id) const {
  if (BuildingStats* found = TryGetBuildingById(id)) return found;
  // An unknown id gives the first building of the list instead of nothing. Callers that must know
  // whether the id exists need TryGetBuildingById.
  return bStatsList.empty() ? nullptr : bStatsList.front().get();
}

BuildingStats* BuildingController::GetBuildingByKind(int kind) const {
  for (const auto& b : bStatsList)
    if (b && b->buldingKind == kind) return b.get();
  return nullptr;
}

int BuildingController::GetBuildingCountByKind(int kind) const {
  return static_cast<int>(
      std::count_if(bStatsList.begin(), bStatsList.end(), [kind](const auto& b) { return b && b->buldingKind == kind; }));
}

BuildingStats* BuildingController::GetNearestBuilding(const engine::Vector3& position, float minimum) const {
  BuildingStats* nearest = nullptr;
  // Also the limit of the search: an entrance 1000 or more away is not found. The distance must be
  // strictly above `minimum`, so a caller can leave out the building it stands at by passing a
  // small distance. Decorations and buildings without an entrance are passed over.
  float best = 1000.0f;
  for (const auto& b : bStatsList) {
    if (!b || b->isDecoration || !b->entrance) continue;
    const float d = engine::Vector3::Distance(position, b->entrance->position());
    if (d < best && d > minimum) {
      best = d;
      nearest = b.get();
    }
  }
  return nearest;
}

bool BuildingController::InFarmRange(const engine::Transform& a, const engine::Transform& b) const {
  const engine::Vector3 d = a.position() - b.position();
  const float range = static_cast<float>(FieldFarmBonusDistance);
  // Squares are compared, which saves the root. The edge is outside: with a range of 10, a
  // distance of 9.9 counts and exactly 10 does not.
  return d.x * d.x + d.y * d.y + d.z * d.z < range * range;
}

void BuildingController::CheckFarmFieldProximityBonuses(BuildingStats& farm) {
  // Adds 1 food for each field in range on top of the present rate. It does not know what was
  // added before, so it must follow a fresh rate from RatesAtLevel; called twice in a row it would
  // count the fields double.
  for (const auto& field : vegetableFields)
    if (field && InFarmRange(*field, *farm.transform())) farm.ledger.food += 1;
}

void BuildingController::FieldPlaced(BuildingStats& field) {
  // The field is remembered for farms that come later, then the farms already standing get their 1
  // food. DeletePlayerBuilding undoes both steps with the same range test.
  vegetableFields.emplace_back(field.transform());
  for (const auto& b : bStatsList)
    if (b && BuildingKind::IsFarm(b->buldingKind) && InFarmRange(*b->transform(), *field.transform()))
      b->ledger.food += 1;
}

void BuildingController::AddBuildingInfo(const BuildingStats& stats) {
  const SQL::Tablas::Playerbuildings row = PrepareDataBuilding(stats);
  // PrepareDataBuilding already adds the row unless buildingData is empty, so this covers the
  // first building of an empty list without listing any other one twice.
  if (std::none_of(buildingData.begin(), buildingData.end(), [&](const auto& r) { return r.Id == row.Id; }))
    buildingData.push_back(row);
  if (dM) dM->InsertBuilding(row);
}

int BuildingController::GetResourceRequiredToLevelUp(int resource, const BuildingStats& stats) const {
  int base = 0;
  switch (resource) {
    case 1: base = stats.woodRequired; break;
    case 2: base = stats.stoneRequired; break;
    case 3: base = stats.ironRequired; break;
    // Only 1 for wood, 2 for stone and 3 for iron have a price; any other number costs 0.
    default: return 0;
  }
  if (dBAccess) {
    // The game data's price takes precedence over the copy kept in the building, which serves when
    // the row or the database is not there.
    if (const auto row = dBAccess->GameData().BuildingBaseRow(stats.Name()))
      base = resource == 1 ? row->WoodRequired : resource == 2 ? row->StoneRequired : row->IronRequired;
  }
  return BuildingLedger::LevelUpPrice(base, stats.Level());
}

void BuildingController::LevelUpBuilding() {
  BuildingStats* b = selectedBuilding.get();
  KingdomController* kingdom = kingdomControl.get();
  if (!b || !kingdom) return;
  if (b->Level() >= BuildingsLevelCap) {
    if (uIC) uIC->BuildingLevelCap();
    return;
  }
  // The three prices are worked out while the building is still at its old level. After the level
  // is raised the same calls would use the new level, so the amounts spent below come from this
  // array.
  const int price[3] = {GetResourceRequiredToLevelUp(1, *b), GetResourceRequiredToLevelUp(2, *b),
                        GetResourceRequiredToLevelUp(3, *b)};
  const int stock[3] = {kingdom->Wood(), kingdom->Stone(), kingdom->Iron()};
  const char* names[3] = {"WOOD", "STONE", "IRON"};
  for (int i = 0; i < 3; ++i) {
    // All three stocks are tested before anything is spent, and the first one that falls short
    // ends the attempt with its advice. With wood and iron both short, only wood is named.
    if (stock[i] >= price[i]) continue;
    if (uIC && dM) {
      std::string text = dM->GetText("USER_ADVISE_NO_RES_INCOME").English;
      const std::string what = dM->GetText(names[i]).English;
      // 7 is the length of the placeholder word; a text without it is shown unchanged.
      if (const auto at = text.find("REPLACE"); at != std::string::npos) text.replace(at, 7, what);
      uIC->AdviseToUser(text);
    }
    return;
  }
  // Fetched before the first change, so a kind without its row leaves level, ledger and stock as
  // they were.
  const auto base = BaseRowOf(b->buldingKind);
  if (!base) {
    engine::Log::Error("Building {} of kind {} is not raised: no game-data row", b->id, b->buldingKind);
    return;
  }
  BuildingLedger& l = b->ledger;
  l.level += 1;
  // Both gains are taken before they are added, because the kingdom must receive exactly what the
  // building got. Asking for the gain again afterwards would start from the raised amount.
  const int housing = LevelUpGain(l.housing), storage = LevelUpGain(l.storage);
  l.housing += housing;
  l.storage += storage;
  if (housing) kingdom->AddKingdomFieldResource(KingdomField::Housing, housing);
  if (storage) kingdom->AddKingdomFieldResource(KingdomField::Storage, storage);
  RatesAtLevel(l, *base);
  // The line above has just reset the food rate to its value without fields, so the bonus is added
  // afresh.
  if (BuildingKind::IsFarm(b->buldingKind)) CheckFarmFieldProximityBonuses(*b);
  kingdom->SpendResource(KingdomField::Wood, price[0]);
  kingdom->SpendResource(KingdomField::Stone, price[1]);
  kingdom->SpendResource(KingdomField::Iron, price[2]);
  // The new level and its price land together: the building's row with the kingdom's.
  if (dBAccess && dBAccess->dbManagerUser) {
    engine::Transaction together(dBAccess->dbManagerUser->Connection());
    UpdateBuildingInfo(*b);
    kingdom->UpdateKingdomStorage();
    together.Commit();
  }
  if (uIC) {
    uIC->LoadBuildingStats(*b);
    // Tells the player as soon as the last possible level is reached: with a cap of 5, going from
    // 4 to 5 shows the new numbers and then the notice.
    if (l.level >= BuildingsLevelCap) uIC->BuildingLevelCap();
  }
}

int BuildingController::GetWorkersTrainingCost() {
  return selectedBuilding ? selectedBuilding->GetSkillImprovementCost() : 0;
}

void BuildingController::TrainWorkers() {
  BuildingStats* b = selectedBuilding.get();
  KingdomController* kingdom = kingdomControl.get();
  if (!b || !kingdom) return;
  // The gold is compared before the building's own TrainWorkers runs; having exactly the cost is
  // enough.
  if (kingdom->Gold() < b->GetSkillImprovementCost()) {
    if (uIC && dM) uIC->AdviseToUser(dM->GetText("USER_ADVISE_NO_GOLD").English);
    return;
  }
  // The trained citizens' rows and the gold spent on them land together.
  if (dBAccess && dBAccess->dbManagerUser) {
    engine::Transaction together(dBAccess->dbManagerUser->Connection());
    b->TrainWorkers();
    kingdom->UpdateKingdomStorage();
    together.Commit();
  } else {
    b->TrainWorkers();
  }
  if (uIC) {
    // The trained workers' ids are joined into one recorded call: ids 4 and 9 give
    // "TrainingMiniIconsUp(4, 9)".
    std::string call = "TrainingMiniIconsUp(";
    for (std::size_t i = 0; i < b->workersTraining.size(); ++i)
      call += (i ? ", " : "") + std::to_string(b->workersTraining[i]);
    uIC->RecordHudCall(call + ")");
  }
}

SQL::Tablas::Playerbuildings BuildingController::PrepareDataBuilding(const BuildingStats& stats) {
  SQL::Tablas::Playerbuildings row;
  row.Id = stats.id;
  row.Rotation = stats.rotation;
  row.Xposition = stats.xPosition;
  row.Zposition = stats.zPosition;
  // The same order as in FillFromRow, so a worker comes back to the slot it was saved from.
  int* const workerColumns[] = {&row.Worker1, &row.Worker2, &row.Worker3, &row.Worker4, &row.Worker5,
                                &row.Worker6, &row.Worker7, &row.Worker8, &row.Worker9, &row.Worker10};
  for (int s = 0; s < BuildingLedger::kSlots; ++s) *workerColumns[s] = stats.ledger.workers[s];
  row.Buildingkind = stats.buldingKind;
  row.UnderConstruction = stats.underConstruction;
  row.BuildTimeLeft = stats.buildTimeLeft;
  row.Level = stats.ledger.level;
  bool replaced = false;
  // Besides returning the row, this refreshes the copy in buildingData with the same id, so a call
  // changes the register even when the caller only wants the row. An unknown id is added, except
  // when the list is empty: then AddBuildingInfo has to add it.
  for (auto& kept : buildingData) {
    if (kept.Id != row.Id) continue;
    kept = row;
    replaced = true;
    break;
  }
  if (!replaced && !buildingData.empty()) buildingData.push_back(row);
  return row;
}

void BuildingController::UpdateBuildingInfo(const BuildingStats& stats) {
  const SQL::Tablas::Playerbuildings row = PrepareDataBuilding(stats);
  for (auto& kept : buildingData)
    if (kept.Id == row.Id) kept = row;
  if (dM) dM->UpdateRecord(row);
}

// ---------------------------------------------------------------------------------------------
// Purchase and placement

void BuildingController::Record(const std::string& call) {
  if (uIC) uIC->RecordHudCall(call);
}

void BuildingController::Advise(const std::string& text) {
  if (uIC) uIC->AdviseToUser(text);
}

std::string BuildingController::TextOf(const std::string& key) {
  try {
    // The text manager goes first and the data manager's English text is the second choice. With
    // neither, or when reading fails, the key itself comes back, so the caller still has something
    // to show.
    if (textManager) return textManager->GetTextFromString(key);
    if (dM) return dM->GetText(key).English;
  } catch (const std::exception& error) {
    engine::Log::Error("The text {} could not be read: {}", key, error.what());
  }
  return key;
}

void BuildingController::PurchaseNewBuilding(int t) {
  const auto type = BuildingKind::TryGetBuildingType(t, "bought building");
  const auto limit = type ? MaxBuildingsOf(t) : std::nullopt;
  if (!type || !limit) {
    engine::Log::Error("Building kind {} cannot be bought: {}", t, !type ? "unknown kind" : "no count limit");
    return;
  }
  // The limit counts the buildings standing now, so with a limit of 3 the fourth is refused, and
  // removing one makes room again.
  if (GetBuildingCountByKind(t) >= *limit) {
    Advise(TextOf("USER_ADVISE_MAX_BUILDING_REACHED") + TextOf(BuildingNameKey(*type)));
    return;
  }
  if (!kingdomControl || !kingdomControl->PurchaseBuilding(*type)) return;
  Record("BuildingSelectedOpenPlacementMenu()");
  if (constructionConfirmationPanel) constructionConfirmationPanel->SetActive(true);
  if (ButtonCloseSelection) ButtonCloseSelection->onClick.Invoke();
  // Set before the template is asked for, since SelectBuildingToPlace can be answered on the spot
  // and PreviewLoaded drops any answer while this is false.
  BuildingInPlacement = true;
  SelectBuildingToPlace(t, *type);
  // Remembers the kind for PlaceBuildingPrefab and FinishLoadingBuildingPrefab, which do not get
  // it passed.
  ind = t;
}

void BuildingController::ShowMainButtons(bool shown) {
  if (MainButtonSection) MainButtonSection->SetActive(shown);
  if (uIC) uIC->ShowMainButtonSection(shown);
}

void BuildingController::SelectBuildingToPlace(int kind, BuildingType type) {
  ShowMainButtons(false);
  currentPreviewAsset = {};
  // Each request gets its own number. If the player picks one building under token 4 and then
  // another under token 5, the first template arrives with 4, no longer matches and is ignored.
  const int token = ++placementToken;
  const std::string name(BuildingTypeName(type));
  engine::Ref<BuildingController> self(this);
  auto answered = [self, token, kind, type](engine::GameObject* templ) {
    if (self) self->PreviewLoaded(token, kind, type, templ);
  };
  AssetSpawner* spawner = BuildingPrefabs ? BuildingPrefabs->GetAssetSpawner() : nullptr;
  if (!spawner) {
    // A pool without a spawner has only the templates the scene gave it.
    answered(BuildingPrefabs ? BuildingPrefabs->KeptTemplate(name) : nullptr);
    return;
  }
  // The buildings' asset entries are numbered by kind; a spawner whose list does not reach the kind
  // loads the template by its address, the type's name.
  if (kind >= 0 && static_cast<std::size_t>(kind) < spawner->_assetReferences.size())
    currentPreviewAsset = spawner->JustLoadAssetGameObject(kind, name, answered);
  else
    currentPreviewAsset = spawner->JustLoadAssetGameObject(name, answered);
}

void BuildingController::PreviewLoaded(int token, int kind, BuildingType type, engine::GameObject* templ) {
  // Left or replaced meanwhile: nothing is shown. The template stays with the buildings' pool, which
  // keeps its load until the scene ends (giving it back here would leave the pool a dead template).
  if (token != placementToken || !BuildingInPlacement) return;
  // A placement needs the template, its PlinthPrefab and the placement component; without any one
  // of them the mode is left again, so the player is not stuck with hidden main buttons.
  PlinthPrefab* descriptor = templ ? templ->GetComponent<PlinthPrefab>() : nullptr;
  if (!descriptor || !plinthPlacement) {
    engine::Log::Error("The placement of {} cannot start: {}", BuildingTypeName(type),
                       !templ ? "its template did not load"
                       : !descriptor ? "its template has no placement descriptor"
                                     : "there is no placement component");
    ExitBuildingPlacementMode();
    EndPlacement();
    return;
  }
  plinthPlacement->SelectPrefab(descriptor);
  descriptor->ShowPreviewPrefab(templ->transform()->position(), templ->transform()->rotation());
  // Started before there is a preview to attach to, the routine waits for it by itself.
  // Decorations get no entrance effect.
  if (!IsBuildingDecoration(type)) StartCoroutine(AssignTargetToPreviewParticles());
  ActivateLandBuildAreas(kind);
  plinthPlacement->ChangeMode(PlinthModeEnum::Placement);
}

engine::Routine BuildingController::AssignTargetToPreviewParticles() {
  const int token = placementToken;
  // Waits until the preview exists and gives up if the placement ends or another takes its place
  // meanwhile. The loop also ends when the placement component goes away, hence the test for it
  // below before CurrentPreview is used.
  while (plinthPlacement && !plinthPlacement->CurrentPreview) {
    co_await DelayController::WaitPoint1s;
    if (token != placementToken || !BuildingInPlacement) co_return;
  }
  PlinthFirstPersonPlacement* placement = plinthPlacement.get();
  PoolingSystem* pool = particles ? particles->GetComponent<PoolingSystem>() : nullptr;
  if (!placement || !pool) co_return;
  engine::Transform* preview = placement->CurrentPreview->transform();
  if (preview->childCount() == 0) co_return;
  // The entrance marker is taken to be the preview's last child, so a template whose children are
  // reordered would carry the effect in the wrong spot.
  engine::Transform* marker = preview->GetChild(preview->childCount() - 1);
  // The effect rides on the entrance marker, so it follows the preview wherever it goes.
  if (engine::GameObject* effect = pool->InstantiateAPS("BuildingEntranceParticles", marker->position(),
                                                        engine::Quaternion::identity(), marker)) {
    effect->transform()->SetLocalPosition(engine::Vector3::zero());
    placement->previewEntranceMarker = effect;
  }
}

void BuildingController::ActivateLandBuildAreas(int i) {
  if (BuildingAreas) BuildingAreas->SetActive(true);
  const bool dock = BuildingKind::IsDock(i);
  if (LandBuildAreas) LandBuildAreas->SetActive(dock);
  for (const auto& area : CoastAreas)
    if (area) area->SetActive(!dock);
}

void BuildingController::DisableBuildingAreas() {
  if (BuildingAreas) BuildingAreas->SetActive(false);
}

void BuildingController::RotatePlacementPrefab(float f) {
  // `f` is a share of a full turn: 0.25 gives 90 degrees and 1 gives 360.
  if (plinthPlacement) plinthPlacement->RotatePreview({0.0f, f * 360.0f, 0.0f});
}

void BuildingController::PlaceBuildingPrefab() {
  if (!BuildingInPlacement || !plinthPlacement || !kingdomControl) return;
  // The stock may have fallen since the purchase: the kingdom refuses with its advice, the preview stays.
  if (!kingdomControl->PurchaseBuilding(GetBuildingTypeByNumber(ind))) return;
  // The copy this puts down is taken up in FinishLoadingBuildingPrefab, through the plinth
  // manager's lastPlacedPrefab.
  plinthPlacement->PlacePrefab();
}

void BuildingController::FinishLoadingBuildingPrefab(int token) {
  engine::GameObject* placed = plinthManager ? plinthManager->lastPlacedPrefab.get() : nullptr;
  if (token != placementToken || !BuildingInPlacement) {
    // A copy for a placement that was left or replaced goes back to the pool; a copy placed with no
    // purchase at all (token 0) is none of the registry's business.
    if (token != 0 && placed) {
      engine::Log::Warning("A placed {} came after its placement ended: it goes back to the pool", placed->name());
      PoolingSystem::DestroyAPS(placed);
    }
    return;
  }
  if (constructionConfirmationPanel) constructionConfirmationPanel->SetActive(false);
  if (!placed) return;
  // Lifts the building to a height of 3 and lets it down to 0, 0.4 s in all. Only the height
  // moves, and the row stores just x and z, so the position read right after this is not disturbed
  // by it.
  engine::Tweener::Of(placed)->Play(engine::TweenSequence::LocalHeight(placed->transform())
                                        .To(3.0f, 0.2f, engine::Ease::OutCircular)
                                        .To(0.0f, 0.2f));
  BuildingPlacedOnScene(GetBuildingTypeByNumber(ind), placed);
}

std::optional<SQL::Tablas::Buildings> BuildingController::NewPlayerBuilding(BuildingStats& stats, BuildingType type,
                                                                            const engine::Vector3& position,
                                                                            int rotation) {
  const auto base = dBAccess ? dBAccess->GameData().BuildingBaseRow(BuildingNameKey(type)) : std::nullopt;
  // Both this failure and the missing id below return before the component is touched; the caller
  // then sends the object back to the pool.
  if (!base || !dM) {
    engine::Log::Error("A new {} is not registered: {}", BuildingTypeName(type),
                       !base ? "its kind has no game-data row" : "there is no data manager");
    return std::nullopt;
  }
  int id = 0;
  try {
    // One above the highest saved id: if that is 41, the new building is 42. The row that takes
    // this id is written in SpendResources, a frame later.
    id = dM->GetMaxIDBuilding("Playerbuildings") + 1;
  } catch (const std::exception& error) {
    engine::Log::Error("A new {} is not registered: no id from the slot: {}", BuildingTypeName(type), error.what());
    return std::nullopt;
  }
  stats.ResetForReuse();
  BuildingLedger& l = stats.ledger;
  stats.id = id;
  stats.buldingKind = base->Id;
  l.name = base->Name;
  stats.rotation = rotation;
  stats.xPosition = position.x;
  stats.zPosition = position.z;
  stats.constructionTime = base->ConstructionTime;
  l.housing = base->Housing;
  l.storage = base->Storage;
  l.level = 1;
  // The one rate rule at level 1, as the building's next load will give it.
  RatesAtLevel(l, *base);
  stats.woodRequired = base->WoodRequired;
  stats.stoneRequired = base->StoneRequired;
  stats.ironRequired = base->IronRequired;
  // A new building starts with empty slots, 0 standing for nobody. They are cleared before
  // AddWorkers_Users, as FillFromRow also fills its worker slots ahead of that call.
  l.workers.fill(0);
  l.users.fill(0);
  stats.maxusers = base->Users;
  stats.underConstruction = false;
  stats.buildTimeLeft = base->ConstructionTime;
  stats.AddWorkers_Users();
  stats.NameForResourceGatheringButton();
  return base;
}

void BuildingController::BuildingPlacedOnScene(BuildingType type, engine::GameObject* placed) {
  BuildingStats* stats = placed ? placed->GetComponent<BuildingStats>() : nullptr;
  // Whole degrees about the vertical axis, truncated (359.9 is 359).
  float degrees = placed ? std::fmod(placed->transform()->eulerAngles().y, 360.0f) : 0.0f;
  // fmod keeps the sign, so a turn of -90 is brought to 270 before it is stored.
  if (degrees < 0.0f) degrees += 360.0f;
  const auto base = stats ? NewPlayerBuilding(*stats, type, placed->transform()->position(), static_cast<int>(degrees))
                          : std::nullopt;
  // Nothing has been spent or listed yet, so a failure only has to return the object and end the
  // placement.
  if (!base) {
    if (placed && !stats) engine::Log::Error("The placed {} has no building component", placed->name());
    if (placed) PoolingSystem::DestroyAPS(placed);
    EndPlacement();
    return;
  }
  bStatsList.emplace_back(stats);
  StartCoroutine(SpendResources(*base, stats));
  if (citizControl) citizControl->CheckNewSpareDestination(*stats);
  // The icon is taken only while the minimap shows buildings; ChangeBuildingMinimapMarkers adds it
  // when they are switched on later. Without a HUD they count as shown.
  if (!stats->isDecoration && (!uIC || uIC->MinimapBuildingsShown())) TakeMarker(*stats);
  EndPlacement();
  EventManager::TriggerEvent("CheckBuildingObjectives");
  if (const GameController* hub = GameController::OfScene())
    if (PlayServicesManager* services = hub->playServices.get()) services->CheckAchivement(Achivements::Buildings);
  // The bonus comes after NewPlayerBuilding has set the level 1 rates, which would otherwise
  // overwrite it.
  if (BuildingKind::IsFarm(stats->buldingKind)) CheckFarmFieldProximityBonuses(*stats);
  if (BuildingKind::IsField(stats->buldingKind)) FieldPlaced(*stats);
}

void BuildingController::EndPlacement() {
  DisableBuildingAreas();
  // With this off, a template or copy that still arrives under the current token is turned away.
  // ExitBuildingPlacementMode goes further: it also drops the preview and raises the token.
  BuildingInPlacement = false;
  ShowMainButtons(true);
}

engine::Routine BuildingController::SpendResources(SQL::Tablas::Buildings base, engine::Ref<BuildingStats> placed) {
  // The routine outlives the caller's local variables across this wait, which is why it takes the
  // kind's row by value and the building as a reference that can be tested afterwards. Taking the
  // row by reference would leave it pointing at a variable already gone.
  co_await engine::NextFrame{};
  KingdomController* kingdom = kingdomControl.get();
  // A building that disappeared during that frame is neither paid for nor saved.
  if (!kingdom || !placed) co_return;
  const auto spend = [&] {
    kingdom->SpendResource(KingdomField::Wood, base.WoodRequired);
    kingdom->SpendResource(KingdomField::Stone, base.StoneRequired);
    kingdom->SpendResource(KingdomField::Iron, base.IronRequired);
    kingdom->AddKingdomFieldResource(KingdomField::Housing, base.Housing);
    kingdom->AddKingdomFieldResource(KingdomField::Storage, base.Storage, true);
    // Some kinds also use up one siege weapon from the kingdom's stock, in addition to the
    // materials.
    if (const auto weapon = BuildingKind::SiegeWeaponFor(GetBuildingTypeByNumber(base.Id)))
      kingdom->SpendResource(weapon->field, 1);
  };
  if (!dM) {
    spend();
  } else {
    // The building and its price land together: after a crash there is either both or neither.
    dM->SaveTogether("the new building " + std::to_string(placed->id) + " and its price", [&] {
      // The stock is changed first, so that the kingdom's row written two steps later already
      // holds the reduced amounts.
      spend();
      AddBuildingInfo(*placed);
      kingdom->UpdateKingdomStorage();
    });
  }
  if (uIC) uIC->SetResourcesTexts();
}

void BuildingController::ExitBuildingPlacementMode() {
  if (plinthPlacement) plinthPlacement->ChangeMode(PlinthModeEnum::None);
  PreviewCanceled();
  DisableBuildingAreas();
  if (inputControl) inputControl->ActivateMenu(false);
  BuildingInPlacement = false;
  // Whatever is still on its way belongs to the placement just left.
  ++placementToken;
  // Until the closing of the menus does it, leaving placement gives the main buttons back.
  if (constructionConfirmationPanel) constructionConfirmationPanel->SetActive(false);
  ShowMainButtons(true);
}

void BuildingController::PreviewCanceled() {
  // The preview's own load goes back; the building's template stays with the pool that keeps it.
  if (plinthPlacement && plinthPlacement->CurrentPrefab) plinthPlacement->CurrentPrefab->HidePreviewPrefab();
  currentPreviewAsset = {};
}

// ---------------------------------------------------------------------------------------------
// Selection and minimap markers

void BuildingController::SetSelectedBuilding(BuildingStats* building) {
  if (building) {
    // Selecting a building lets go of the selected citizen. Its playerControl is cleared first,
    // because the reference to it is lost with the reset.
    if (citizControl) {
      if (citizControl->selectedcitizen) citizControl->selectedcitizen->playerControl = false;
      citizControl->selectedcitizen.reset();
    }
    if (inputControl) inputControl->SetCitizenOrders(false);
    Record("Outliner.OutlineBuilding(" + std::to_string(building->id) + ")");
  } else if (selectedBuilding) {
    Record("Outliner.HideOutline()");
  }
  selectedBuilding = building;
}

void BuildingController::TakeMarker(BuildingStats& building) {
  if (!BuildingIcons || !dM) return;
  try {
    // The icon's pool name is the building's English text, so a changed translation row also
    // changes which icon is looked for. The icon may come after the building has gone, hence the
    // tested reference to its owner.
    const std::string english = dM->GetText(building.Name()).English;
    engine::Ref<BuildingStats> owner(&building);
    BuildingIcons->InstantiateAPS(english, building.transform()->position(), engine::Quaternion::identity(),
                                  [owner](engine::GameObject* icon) {
                                    if (owner && icon) owner->Marker = icon;
                                  });
  } catch (const std::exception&) {
    // A building without its minimap icon is still a building.
  }
}

void BuildingController::DropMarker(BuildingStats& building) {
  if (!building.Marker) return;
  PoolingSystem::DestroyAPS(building.Marker.get());
  // Emptied so that a second drop does nothing instead of handing the same icon back twice.
  building.Marker.reset();
}

void BuildingController::ChangeBuildingMinimapMarkers(bool state) {
  for (const auto& b : bStatsList) {
    // Decorations have no icon on the minimap, neither here nor when they are loaded or placed.
    if (!b || b->isDecoration) continue;
    if (state)
      TakeMarker(*b);
    else
      DropMarker(*b);
  }
}

void BuildingController::AddWorker(BuildingStats& b) {
  if (citizControl && citizControl->selectedcitizen) b.NewWorker(*citizControl->selectedcitizen);
}

void BuildingController::AddSheltered(BuildingStats& b) {
  if (citizControl && citizControl->selectedcitizen) b.NewSheltered(citizControl->selectedcitizen->Id());
}

// ---------------------------------------------------------------------------------------------
// Removal

void BuildingController::SendOut(Character& citizen, engine::Transform* exit) {
  // Without an exit the citizen comes out where it stands.
  if (exit) citizen.transform()->SetPosition(exit->position());
  if (CitizenController* roster = citizControl.get()) {
    roster->SingleCitizenExitBuilding(&citizen);
    return;
  }
  // With no roster to do it, the citizen's parts are switched on here one by one: movement, child
  // objects, collider and animator. The mount comes last, when the body is active again.
  if (citizen.agent) citizen.agent->SetEnabled(true);
  engine::Transform* body = citizen.transform();
  for (int child = 0; child < body->childCount(); ++child) body->GetChild(child)->gameObject()->SetActive(true);
  if (auto* collider = citizen.GetComponent<engine::Collider>()) collider->SetEnabled(true);
  if (citizen.myanimator) citizen.myanimator->SetEnabled(true);
  if (citizen.ActualMount) citizen.Mount(citizen.ActualMount.get());
}

void BuildingController::ForgetBuilding(int id, std::vector<Character*>& touched) {
  CitizenController* roster = citizControl.get();
  // 0 means no building in these fields. Letting it through would match every citizen without
  // work, shelter or house and mark them all as changed.
  if (!roster || id == 0) return;
  const auto touch = [&touched](Character* c) {
    // A citizen can name the building in several roles or be there already from the caller's
    // slots; it is listed once, so its row is saved once.
    if (std::find(touched.begin(), touched.end(), c) == touched.end()) touched.push_back(c);
  };
  // The dead are searched too, since their rows can still name the building.
  for (const auto* list : {&roster->citizenList, &roster->deadCitizenList}) {
    for (const auto& c : *list) {
      if (!c) continue;
      bool named = false;
      if (c->WorkBuilding() == id) {
        c->SetWorkBuilding(0);
        c->GoingToWork = false;
        named = true;
      }
      if (c->ShelterBuilding() == id) {
        c->SetShelterBuilding(0);
        c->GoingToShelter = false;
        named = true;
      }
      if (c->HouseBuilding() == id) {
        c->SetHouseBuilding(0);
        named = true;
      }
      if (named) touch(c.get());
    }
  }
  // Rows of citizens without a unit (a kind that loads no figure) are written as they are.
  for (auto& row : *roster->citizenData) {
    if (row.Workbuilding != id && row.Housebuilding != id) continue;
    // Citizens with a unit were handled above and are saved by DeletePlayerBuilding through the
    // list of touched ones.
    if (roster->GetCitizenById(row.Id)) continue;
    if (row.Workbuilding == id) row.Workbuilding = 0;
    if (row.Housebuilding == id) row.Housebuilding = 0;
    if (dM) dM->UpdateRecord(row);
  }
}

void BuildingController::DeletePlayerBuilding() {
  BuildingStats* b = selectedBuilding.get();
  if (!b) return;
  KingdomController* kingdom = kingdomControl.get();
  Record("ButtonOpenBuilding.SetActive(false)");
  Record("BuildingInfo.SetActive(false)");
  // Everyone the building sends out is saved with its row.
  std::vector<Character*> touched;
  const auto citizenOf = [this](int id) -> CitizenStats* {
    if (!citizControl || id == 0) return nullptr;
    for (const auto& c : citizControl->citizenList)
      if (c && c->Id() == id) return c.get();
    return nullptr;
  };
  const auto exitFor = [this](int s) -> engine::Transform* {
    // Slot s leaves by child s. With 4 exits the citizen in slot 5 gets none, and SendOut leaves
    // it in place.
    if (!SpawningArray || s >= SpawningArray->transform()->childCount()) return nullptr;
    return SpawningArray->transform()->GetChild(s);
  };
  const auto halt = [](Character& c) {
    if (c.agent) {
      c.agent->SetStopped(true);
      c.agent->ResetPath();
    }
    c.StopCoroutine("Stop");
  };
  if (!b->isDecoration) {
    if (inputControl) inputControl->ActivateMenu(false);
    // The exits are moved to this building's entrance before the loops below, which read their
    // positions when sending people out.
    if (SpawningArray && b->entrance) SpawningArray->transform()->SetPosition(b->entrance->position());
    // The collect icon goes with the building.
    if (b->ResourceGatheringIconPosition && b->BuildingResourceGatheringLocationController &&
        b->BuildingResourceGatheringLocationController->GatheringButton)
      b->BuildingResourceGatheringLocationController->GatheringButton->gameObject()->SetActive(false);
    for (int s = 0; s < BuildingLedger::kSlots; ++s) {
      CitizenStats* c = citizenOf(b->ledger.workers[s]);
      if (!c) continue;
      c->SetWorkBuilding(0);
      // A worker who is inside has to be brought out; one still on the way only has to be stopped,
      // as it is already visible outside.
      if (c->Working()) {
        c->SetWorking(false);
        SendOut(*c, exitFor(s));
      } else if (c->GoingToWork) {
        c->GoingToWork = false;
        halt(*c);
      }
      touched.push_back(c);
    }
    // The same for the sheltered. A citizen can hold a worker slot and a shelter slot, so the list
    // is searched before adding.
    for (int s = 0; s < BuildingLedger::kSlots; ++s) {
      CitizenStats* c = citizenOf(b->ledger.users[s]);
      if (!c) continue;
      c->SetShelterBuilding(0);
      if (c->GoingToShelter) {
        c->GoingToShelter = false;
        halt(*c);
      }
      if (c->Sheltering()) {
        c->SetSheltering(false);
        SendOut(*c, exitFor(s));
      }
      if (std::find(touched.begin(), touched.end(), c) == touched.end()) touched.push_back(c);
    }
    // Catches citizens who name the building without standing in one of its slots, such as its
    // residents. It must follow the two loops: it clears GoingToWork and GoingToShelter, and run
    // earlier it would leave those on their way walking, because the loops would no longer see
    // them as such.
    ForgetBuilding(b->id, touched);
    // Takes back the amounts in the building's ledger, which include the gains of its level-ups
    // and not just the kind's base values.
    if (kingdom && b->Housing() != 0) kingdom->SpendResource(KingdomField::Housing, b->Housing(), true);
    if (kingdom && b->Storage() != 0) kingdom->SpendResource(KingdomField::Storage, b->Storage(), true);
  }
  if (BuildingKind::IsField(b->buldingKind)) {
    // References that have become empty are cleared out along with the field.
    std::erase_if(vegetableFields, [b](const auto& t) { return !t || t.get() == b->transform(); });
    for (const auto& farm : bStatsList)
      if (farm && BuildingKind::IsFarm(farm->buldingKind) && InFarmRange(*farm->transform(), *b->transform()))
        farm->ledger.food -= 1;
  }
  DropMarker(*b);
  // Made while the building still exists. PrepareDataBuilding may also put this row back into
  // buildingData, so the erasing below has to come after it.
  const SQL::Tablas::Playerbuildings row = PrepareDataBuilding(*b);
  // The row, the kingdom's and the rows of the citizens sent out go together.
  if (dM) {
    dM->SaveTogether("the removal of building " + std::to_string(b->id), [&] {
      dM->DeleteBuilding(row);
      if (citizControl)
        for (Character* c : touched) citizControl->UpdateCitizenInfo(*c);
      if (kingdom) kingdom->UpdateKingdomStorage();
    });
  }
  std::erase_if(buildingData, [&](const auto& r) { return r.Id == row.Id; });
  if (!b->isDecoration) {
    if (DestroyParticles) {
      DestroyParticles->transform()->SetPosition(b->transform()->position());
      DestroyParticles->SetActive(true);
      StartCoroutine(ExplosionReusable());
    }
    b->StopAllCoroutines();
  }
  // Clearing the selection empties selectedBuilding, so the building is held here for the last
  // steps. It leaves bStatsList only after its object has gone to the pool, and empty entries are
  // swept out at the same time.
  engine::Ref<BuildingStats> removed(b);
  SetSelectedBuilding(nullptr);
  PoolingSystem::DestroyAPS(removed->gameObject());
  std::erase_if(bStatsList, [&](const auto& entry) { return !entry || entry.get() == removed.get(); });
  if (uIC) uIC->ActivateResourcesTexts();
}

engine::Routine BuildingController::ExplosionReusable() {
  // The effect is one object used again for each removal, so it is switched off after 4 seconds
  // rather than destroyed.
  co_await engine::WaitForSeconds{4.0};
  if (DestroyParticles) DestroyParticles->SetActive(false);
}


BuildingType BuildingController::GetBuildingTypeByNumber(int i) { return BuildingKind::GetBuildingType(i); }

bool BuildingController::IsBuildingDecoration(BuildingType i) { return BuildingKind::IsDecoration(i); }

bool BuildingController::IsCombatTrainingBuilding(const BuildingStats& b) {
  return BuildingKind::IsCombatTraining(b.buldingKind);
}

bool BuildingController::DoesBuildingProduceResource(const BuildingStats& b, KingdomField r) {
  switch (r) {
    case KingdomField::Food:
      return b.ledger.food > 0;
    case KingdomField::Wood:
      return b.ledger.wood > 0;
    case KingdomField::Stone:
      return b.ledger.stone > 0;
    case KingdomField::Gold:
      return b.ledger.gold > 0;
    case KingdomField::Faith:
      return b.ledger.faith > 0;
    default:
      return false;
  }
}

THORNVALE_COMPONENT(BuildingController, resourcesAcumulationInterval, BuildingPrefabs, BuildingsLevelCap,
                    BuildingAreas, LandBuildAreas, CoastAreas, DestroyParticles, SpawningArray, BuildingIcons,
                    ButtonCloseSelection, MainButtonSection, constructionConfirmationPanel);
THORNVALE_CALLS(BuildingController, PurchaseNewBuilding, PlaceBuildingPrefab, RotatePlacementPrefab,
                ExitBuildingPlacementMode, DeletePlayerBuilding, LevelUpBuilding, TrainWorkers,
                ChangeBuildingMinimapMarkers);
