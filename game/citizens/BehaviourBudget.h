#pragma once

#include <functional>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class BehaviourTree;
class BehaviourTreeManager;
class Component;
}  // namespace engine
class CitizenStats;
class EnemyController;

// The roster's behaviour budget: the citizens' three tree lists and the pass that ticks a few of them
// per frame (two citizens' work and spare trees a frame in peace, two combat trees every other frame
// under attack, the enemies' after the citizens'), a pass every 10 s in peace and every 1.5 s under
// attack, and the pause of every unit while a menu is open. The roster owns it and runs its routines.
class BehaviourBudget {
 public:
  // Entry i of each belongs to the roster's citizen i after a fill (the combat list may also hold
  // summoned units' trees).
  std::vector<engine::Ref<engine::BehaviourTree>> citizenWorkBehaviours;
  std::vector<engine::Ref<engine::BehaviourTree>> citizenSpareBehaviours;
  std::vector<engine::Ref<engine::BehaviourTree>> citizenCombatBehaviours;
  int maxBehaviourOneFrame = 2;
  int currentCallsThisFrame = 0;
  int i_Work = 0;
  int i_combat = 0;
  // A pass is running.
  bool AIBehavioursActive = false;
  // Units are paused (a menu is open): no pass starts.
  bool yieldAIBehaviourCalls = false;
  // How a tree is ticked: the scene's behaviour manager, unless a test or a benchmark sets its own.
  std::function<void(engine::BehaviourTree*)> tick;

  // Takes the roster it runs on, the scene's behaviour manager and the invasion (either may be none).
  void Wake(engine::Component& host, const std::vector<engine::Ref<CitizenStats>>& citizens,
            engine::BehaviourTreeManager* manager, EnemyController* enemies);

  // The period: 5 s, the lists rebuilt, then a pass every 1.5 s under attack (read when the wait
  // begins) or 10 s in peace, unless one runs or units are paused.
  engine::Routine BehaviourUpdates();
  // Starts a pass from its first step; a running one is stopped first.
  void FragmentedBehaviourCalls();
  // Stops the running pass wherever it is; it no longer counts as running.
  void StopPass();
  bool PassRunning() const { return pass_.IsRunning(); }
  // A menu closes (true: a new pass, units walk on) or opens (false: the pass stops, units stand).
  void AIState(bool state);

  // Every living citizen's three trees, in roster order.
  void FillLists();
  // The combat trees of the summoned fighters, outside the roster.
  std::vector<engine::Ref<engine::BehaviourTree>> summonedCombatBehaviours;
  // The three lists made anew from the roster: emptied, then filled, so entry i of each is citizen i's;
  // the summoned fighters' combat trees stay at the end of theirs. After the loading, a purchase, a death
  // or a revival.
  void RebuildLists();
  // A citizen who joined at the roster's end (a purchase, a grant): the lists RebuildLists would make,
  // by putting its three trees after the other citizens' (the summoned fighters' combat trees after
  // them), without going over the whole roster. Lists out of step with the roster, or a summoned
  // fighter gone back to its pool, are rebuilt whole.
  void CitizenJoined(const CitizenStats& citizen);
  // A summoned fighter's combat tree joins the combat list, and stays there across rebuilds.
  void AppendSummoned(const engine::Ref<engine::BehaviourTree>& combat);
  // A citizen's trees leave the lists (by identity) or join them at the end.
  void RemoveTreesOf(const CitizenStats& citizen);
  void AppendTreesOf(const CitizenStats& citizen);

 private:
  engine::Routine Pass();
  bool UnderAttack() const;
  void Tick(engine::BehaviourTree* tree);
  void StopUnits(bool stopped);

  engine::Component* host_ = nullptr;
  const std::vector<engine::Ref<CitizenStats>>* citizens_ = nullptr;
  engine::Ref<engine::BehaviourTreeManager> behavManager;
  engine::Ref<EnemyController> enemyControl;
  engine::Coroutine pass_;
};
