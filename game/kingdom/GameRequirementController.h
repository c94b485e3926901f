#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/foundation/EventManager.h"
#include "game/kingdom/Requirement.h"
#include "game/kingdom/RequirementState.h"
#include "game/foundation/ScreensRef.h"

namespace engine {
class GameObject;
class UiLayout;
}  // namespace engine

namespace SQL::Tablas {
struct Objectives;
}

class BuildingController;
class CitizenController;
class DataManager;
class EnemyController;
class GameController;
class KingdomController;
class MountController;
class SingleObjective;
class UIController;

// Progress: whether a named condition holds now (GetRequirement), and the kingdom's objectives. The
// objectives of the open slot are filled from the data manager's rows five seconds after start, re-checked
// whenever the game raises "CheckBuildingObjectives", "CheckPopulationObjectives" or
// "CheckCombatObjectives", marked done and saved when their condition holds, shown with their three rewards,
// and paid once when the player claims them. The objectives panel is a layout of its own (Objectives.json):
// the button that opens the list, one entry per objective, the claim button and the notices; the objective's
// text and its three rewards are the HUD's message (UIController::ShowObjective).
class GameRequirementController : public engine::Component {
 public:
  // A reward an objective may pay: the element word ("Food", "Gold"...) and how much.
  struct SingleReward {
    int id = 0;
    std::string name;
    int amount = 0;
    int Id() const { return id; }
    const std::string& Name() const { return name; }
    int Amount() const { return amount; }
  };

  GameRequirementController();

  // The hub's controllers; set one second after start. Until then the requirements read the ones taken
  // from the hub when the controller woke.
  engine::Ref<KingdomController> kingdom;
  engine::Ref<CitizenController> citizens;
  engine::Ref<BuildingController> buildings;
  // Every objective in fill order (the slot's row order); the controller makes them on its own object.
  std::vector<engine::Ref<SingleObjective>> objectives;
  std::vector<engine::Ref<SingleObjective>> buildingObjectives;
  std::vector<engine::Ref<SingleObjective>> populationObjectives;
  std::vector<engine::Ref<SingleObjective>> combatObjectives;
  std::vector<SingleReward> rewards;
  // The objective shown last: the one the claim button claims.
  engine::Ref<SingleObjective> actualobjective;
  EventManager::Listener objectiveBuildingListener;
  EventManager::Listener objectivePopulationListener;
  EventManager::Listener objectiveCombatListener;
  // The population objectives again once the saved citizens are all in ("FinishLoadingCitizens").
  EventManager::Listener citizensLoadedListener;
  // The requirement of the objective id looked up last.
  Requirement r = Requirement::None;

  // Scene data: the objectives panel's layout.
  engine::Ref<engine::UiLayout> ObjectivesLayout;
  // The panel's nodes, bound from the layout by name when the controller starts.
  engine::Ref<engine::GameObject> ObjectivesButton;
  engine::Ref<engine::GameObject> ObjectivesList;
  engine::Ref<engine::GameObject> ObjectiveEntryTemplate;
  engine::Ref<engine::GameObject> ObjectiveDetails;
  // The claim button (node "ClaimReward").
  engine::Ref<engine::GameObject> ClaimRewardButton;
  engine::Ref<engine::GameObject> RewardAlreadyClaimed;
  engine::Ref<engine::GameObject> ObjectivesAlertIcon;
  engine::Ref<engine::GameObject> EventButton;

  // Whether the condition holds now; `amount` only where the rule names it. Changes nothing.
  bool GetRequirement(Requirement requirement, int amount) const;
  bool GetRequirement(int requirement, int amount) const {
    return GetRequirement(static_cast<Requirement>(requirement), amount);
  }
  // Entry i: whether requirements[i] holds now, all read from one look at the kingdom (the roster, the
  // buildings and the records are gathered once, not once a condition).
  std::vector<bool> GetRequirements(std::span<const Requirement> requirements, int amount) const;

  // The objective's condition by its id (1 to 75), kept in `r`; any other id gives `r` as it was.
  Requirement GetRequirementById(int id);
  // The icon code of a reward element: 1 "Food" to 9 "Mount", 0 for any other word.
  static int GetIdByElement(const std::string& n);
  // Pays one reward element into the kingdom; a word outside the table pays nothing.
  void AddKingdomResources(const std::string& s, int amount);
  // Pays the objective's three rewards, in the order of `rewards`; an id twice pays twice.
  void SelectKingdomReward(const SingleObjective& s_objective);

  // Copies the data manager's objective rows into the objectives (one component per row, made as
  // needed), sorts them into the three lists by position and turns the reward rows into `rewards`.
  void FillObjectives();
  // Shows the alert icon when some objective is done and not claimed, hides it otherwise.
  void InitialObjectivesCheck();
  void CheckBuildingObjectives();
  void CheckPopulationObjectives();
  void CheckCombatObjectives();
  // Marks the objective with that id done and saves it; the event button and the alert icon show.
  void FinishObjective(int objective);
  // Saves the objective with that id: its row takes the done and claimed flags of the component.
  void UpdateObjectivesInfo(int n_objective);
  // Shows the objective at that position with its three rewards and the claim button or the claimed
  // notice; a position outside the list shows nothing.
  void ShowObjective(int n_objective);
  // Claims the objective shown last, when it is done and not yet claimed: pays its rewards, then saves the
  // kingdom and the objective in one transaction.
  void ClaimReward();
  // The objectives list is a menu: opened and closed through the menu gate. Closing it re-checks the
  // alert icon.
  bool ObjectivesListOpen() const;
  void OpenObjectivesList();
  void CloseObjectivesList();

  void Awake() override;
  void TakeHub(const GameController& hub);
  void Start() override;
  void OnDisable() override;

  // The start-up: the listeners, a second, the subscriptions and the hub's controllers, four seconds,
  // the fill and the first checks.
  engine::Routine StartRoutine();

 private:
  // The state the requirements read now. `objectives` must outlive the returned value's use.
  RequirementState State() const { return State(true); }
  // Without `citizensToo` the state's citizen list stays empty: for rules that do not read it, a
  // thousand citizens' kinds need not be gathered.
  RequirementState State(bool citizensToo) const;
  void CheckList(const std::vector<engine::Ref<SingleObjective>>& list);
  SingleObjective* ObjectiveWithId(int id) const;
  // The data manager's row of the objective with that id, marked done and given the component's flags (the
  // "Objective Acomplished: " event is sent); nullptr when no row or no component carries it.
  SQL::Tablas::Objectives* ObjectiveRow(int id);
  // The reward with that id in `rewards` (the panel's lookup), or nullptr.
  const SingleReward* RewardById(int id) const;
  void Subscribe();
  void Unsubscribe();
  void BindPanel();
  // One list entry per objective, from the entry template; each calls ShowObjective with its position.
  void BuildEntries();
  void RefreshEntry(const SingleObjective& objective);
  void SetShown(engine::GameObject* node, bool shown) const;

  engine::Ref<DataManager> dM;
  ScreensRef uIC;
  // The menus' gate the objectives list opens and closes.
  ScreensRef inputControl;
  engine::Ref<EnemyController> enemyControl;
  engine::Ref<MountController> mountControl;
  engine::Ref<KingdomController> hubKingdom;
  engine::Ref<CitizenController> hubCitizens;
  engine::Ref<BuildingController> hubBuildings;
  bool subscribed = false;
  std::vector<engine::Ref<engine::GameObject>> entries;
};
