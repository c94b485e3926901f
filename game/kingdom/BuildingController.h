#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/assets/AssetSpawner.h"
#include "game/assets/PoolingSystem.h"
#include "game/kingdom/BuildingStats.h"
#include "game/kingdom/BuildingType.h"
#include "game/data/tables/Playerbuildings.h"
#include "game/kingdom/KingdomField.h"
#include "game/foundation/ScreensRef.h"

class AccessDb;
class Character;
class CitizenController;
class PlinthFirstPersonPlacement;
class PlinthManager;
class TextManager;
class DataManager;
class GameController;
class KingdomController;
namespace SQL::Tablas {
struct Buildings;
}
namespace engine {
class Button;
class Transform;
}

// The registry of placed buildings.
// It holds the placed buildings and their rows, writes a building's row back, and answers the questions
// about building types and kinds.
class BuildingController : public engine::Component {
 public:
  // Every placed building of the open game, in the order of registration.
  std::vector<engine::Ref<BuildingStats>> bStatsList;
  // The slot's building rows, as loaded and kept in step with each write.
  std::vector<SQL::Tablas::Playerbuildings> buildingData;
  // Seconds of one production period of every building.
  float resourcesAcumulationInterval = 70.0f;
  // A building is being placed.
  bool BuildingInPlacement = false;
  // Count limit per kind: entry kind - 2.
  std::vector<int> maxBuildings;
  // The pool the placed buildings come from (one entry per building template, by type name).
  engine::Ref<PoolingSystem> BuildingPrefabs;
  // The highest level a building reaches.
  int BuildingsLevelCap = 10;
  // Range of the farm-field bonus, in world units.
  int FieldFarmBonusDistance = 60;
  // The placed fields, whose nearby farms produce one more food each.
  std::vector<engine::Ref<engine::Transform>> vegetableFields;
  // The building the player has selected on the map, if any.
  engine::Ref<BuildingStats> selectedBuilding;

  // Kind id of the building being bought and placed.
  int ind = 0;
  // The build areas shown while a building is placed: all under BuildingAreas; the land group for a
  // dock, the coast group for any other kind.
  engine::Ref<engine::GameObject> BuildingAreas;
  engine::Ref<engine::GameObject> LandBuildAreas;
  std::vector<engine::Ref<engine::GameObject>> CoastAreas;
  // The removal effect, shown 4 s where a building was removed.
  engine::Ref<engine::GameObject> DestroyParticles;
  // Its children are the exits of the citizens a removed building sends out, one per slot index.
  engine::Ref<engine::GameObject> SpawningArray;
  // Minimap icons, one entry per kind, named by the kind's English display name.
  engine::Ref<PoolingSystem> BuildingIcons;
  // The catalogue's close button: a successful purchase runs its clicks.
  engine::Ref<engine::Button> ButtonCloseSelection;
  // The interface's construction nodes the flow shows and hides: the main buttons (hidden while a
  // building is placed) and the placement panel with its confirm, rotation and cancel.
  engine::Ref<engine::GameObject> MainButtonSection;
  engine::Ref<engine::GameObject> constructionConfirmationPanel;
  // The template load of the placement preview.
  AssetSpawner::Handle currentPreviewAsset;
  // Names the present placement: every purchase takes a new one and leaving placement retires it, so
  // an answer of the template load or of the pool that comes later is known as stale and dropped.
  int placementToken = 0;

  // The build button of kind `t`: at the kind's limit the advice and the building's name and nothing
  // else; otherwise, when the kingdom has the price in stock, the placement opens on its preview.
  void PurchaseNewBuilding(int t);
  // Loads the kind's template (the buildings' asset entry numbered by the kind) and, when it comes
  // for the present placement, shows its preview and the build areas and enters placement.
  void SelectBuildingToPlace(int kind, BuildingType type);
  // The placement panel's confirm: asks the kingdom again (the stock may have fallen while placing:
  // then its advice, and the preview stays) and has the placement component place the preview.
  void PlaceBuildingPrefab();
  // The rotation control: f of a turn about the vertical axis.
  void RotatePlacementPrefab(float f);
  // The placement manager's word that the confirmed copy is there (PlinthManager::lastPlacedPrefab):
  // the panel goes, the copy bounces and is registered. A copy for a placement that was left or
  // replaced meanwhile goes back to the pool, registered and paid by nobody.
  void FinishLoadingBuildingPrefab() { FinishLoadingBuildingPrefab(placementToken); }
  void FinishLoadingBuildingPrefab(int token);
  // Registers the placed object as a new building of `type`; its row and its price follow next frame.
  void BuildingPlacedOnScene(BuildingType type, engine::GameObject* placed);
  // Fills the placed building with a new building's values: the next id of the slot, level 1, empty
  // slots, the kind's game-data values with the rates by the one rate rule. The game-data row, or
  // nothing (logged) when the kind has none or the slot gives no id.
  std::optional<SQL::Tablas::Buildings> NewPlayerBuilding(BuildingStats& stats, BuildingType type,
                                                         const engine::Vector3& position, int rotation);
  // One frame after the placement: the price (and a defence tower's siege weapon) spent, the housing
  // and storage added, and the new row inserted, with the kingdom's row, in one transaction.
  engine::Routine SpendResources(SQL::Tablas::Buildings base, engine::Ref<BuildingStats> placed);
  // Leaves placement: no preview, no areas, nothing bought.
  void ExitBuildingPlacementMode();
  void PreviewCanceled();
  void ActivateLandBuildAreas(int i);
  void DisableBuildingAreas();
  // Waits until the placement has its preview, then sets a "BuildingEntranceParticles" effect on the
  // preview's entrance marker (its last child).
  engine::Routine AssignTargetToPreviewParticles();

  // The selected building; selecting one takes the player's hand off the selected citizen and outlines
  // the building, selecting none takes the outline away.
  BuildingStats* SelectedBuilding() const { return selectedBuilding.get(); }
  void SetSelectedBuilding(BuildingStats* building);
  // Minimap icons on (every building that is not a decoration) or off (each icon back to its pool).
  void ChangeBuildingMinimapMarkers(bool state);
  // The selected citizen to the building's work or to its beds.
  void AddWorker(BuildingStats& b);
  void AddSheltered(BuildingStats& b);

  // Removes the selected building: its workers and sheltered citizens leave by the exits of their
  // slots, the kingdom loses its housing and storage, and its row goes with the kingdom's row and the
  // rows of the citizens it sent out, in one transaction; the removal effect shows for 4 s.
  void DeletePlayerBuilding();
  engine::Routine ExplosionReusable();

  // The limits from the game-data rows in table order: rows from the third on, the row at position k
  // giving kind k's limit.
  void StartMaxBuildingList(const std::vector<SQL::Tablas::Buildings>& rows);
  // The limit of a kind; nothing for a kind the list does not reach.
  std::optional<int> MaxBuildingsOf(int kind) const;

  // Rebuilds every saved building with an Id above 1 through the pool, at its place; the pool may
  // answer at once or later, in any order. "FinishLoadingBuildings" then "CheckBuildingObjectives" are
  // raised once, when each row has spawned or failed (an unknown kind, no template, no game-data row:
  // logged and skipped); at once when there is no such row.
  void LoadBuildings(const std::vector<SQL::Tablas::Playerbuildings>& rows);
  // Fills a building object from its saved row and its kind's game-data row: the rates by the one rate
  // rule, housing and storage as its level-ups left them.
  static void FillFromRow(BuildingStats& stats, const SQL::Tablas::Playerbuildings& row,
                          const SQL::Tablas::Buildings& base);
  // What one level-up adds to a housing or storage figure.
  static int LevelUpGain(int amount) { return BuildingLedger::LevelUpGain(amount); }

  // The first building with that id; for an unknown id the first building of the registry, as the
  // citizens' and the interface's callers expect; nullptr only when the registry is empty.
  BuildingStats* GetBuildingById(int id) const;
  // The building with that id, or nullptr.
  BuildingStats* TryGetBuildingById(int id) const;
  BuildingStats* GetBuildingByKind(int kind) const;
  int GetBuildingCountByKind(int kind) const;
  // Over the buildings that are not decorations, in registry order: the one whose entrance is nearest to
  // `position`, closer than 1000 and farther than `minimum`; of equal distances the earlier. nullptr: none.
  BuildingStats* GetNearestBuilding(const engine::Vector3& position, float minimum) const;

  // The farm-field bonus: a farm gains 1 food per field in range; a field gives 1 to each farm in range.
  void CheckFarmFieldProximityBonuses(BuildingStats& farm);
  void FieldPlaced(BuildingStats& field);
  bool InFarmRange(const engine::Transform& a, const engine::Transform& b) const;

  // Stores a new building's row in the list and in the slot.
  void AddBuildingInfo(const BuildingStats& stats);

  // Level-up price of wood (1), stone (2) or iron (3) at the building's level; 0 for any other code.
  int GetResourceRequiredToLevelUp(int resource, const BuildingStats& stats) const;
  // Raises the selected building one level for its price; its row and the kingdom's are written together.
  void LevelUpBuilding();
  // Training of the selected building's workers in its skill, for gold.
  int GetWorkersTrainingCost();
  void TrainWorkers();

  // A building's row (shelter slots are never stored: citizens register again after a load); it replaces
  // the row of the same Id in buildingData, or is appended when there is none and the list is not empty.
  SQL::Tablas::Playerbuildings PrepareDataBuilding(const BuildingStats& stats);
  // Writes the building's row to the slot (its own statement, at once).
  void UpdateBuildingInfo(const BuildingStats& stats);
  // The production step of a game-data rate times the level.
  static int GetResourceAmountForSpecificResource(int resAmount, int Level) {
    return BuildingLedger::ProductionStep(resAmount) * Level;
  }

  void TakeHub(const GameController& hub);
  void Awake() override;
  // The exits (the object's first child, when the scene set none) and, 2 s on, the build areas hidden.
  void Start() override;

  // The type of a kind id (Castle outside 2 to 152), as BuildingKind gives it.
  static BuildingType GetBuildingTypeByNumber(int i);
  // Decorations get no entrance marker on their placement preview.
  static bool IsBuildingDecoration(BuildingType i);
  // Barracks, training field and orc barracks.
  static bool IsCombatTrainingBuilding(const BuildingStats& b);
  // For food, wood, stone, gold and faith: whether the building's rate is above 0. False for every
  // other field, iron included.
  static bool DoesBuildingProduceResource(const BuildingStats& b, KingdomField r);

 private:
  void LoadedOne();
  void FinishLoading();
  std::optional<SQL::Tablas::Buildings> BaseRowOf(int kind) const;

  // The HUD calls the building panel will answer are kept in order until it exists.
  void Record(const std::string& call);
  void Advise(const std::string& text);
  // The player's text of a key, in the language in use.
  std::string TextOf(const std::string& key);
  void PreviewLoaded(int token, int kind, BuildingType type, engine::GameObject* templ);
  // Back to no placement: the areas hidden, the main buttons shown.
  void EndPlacement();
  // The construction button and the interface's main buttons.
  void ShowMainButtons(bool shown);
  void TakeMarker(BuildingStats& building);
  void DropMarker(BuildingStats& building);
  // A citizen leaving a removed building by `exit`: out of the building as any citizen comes out (seen,
  // on the ground, marked on the minimap), on its way again.
  void SendOut(Character& citizen, engine::Transform* exit);
  // Every row and citizen still naming the removed building as workplace, shelter or house forgets it;
  // the citizens whose rows changed join `touched`.
  void ForgetBuilding(int id, std::vector<Character*>& touched);
  engine::Routine InitialDeactivatePlinthAreas();

  int pendingLoads = 0;
  bool loadFinished = false;
  engine::Ref<DataManager> dM;
  engine::Ref<AccessDb> dBAccess;
  engine::Ref<KingdomController> kingdomControl;
  ScreensRef uIC;
  engine::Ref<CitizenController> citizControl;
  engine::Ref<TextManager> textManager;
  ScreensRef inputControl;
  engine::Ref<PlinthFirstPersonPlacement> plinthPlacement;
  engine::Ref<PlinthManager> plinthManager;
  engine::Ref<engine::GameObject> particles;
};
