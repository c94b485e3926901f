/*
 * Spreads the ticking of behaviour trees over frames with two coroutines: BehaviourUpdates waits
 * out a period and starts Pass, which walks the lists and yields when its count for the frame is
 * used up. Wake has to come first, since without a host no pass starts. Two flags hold the period
 * back: AIBehavioursActive while a pass walks, yieldAIBehaviourCalls while units are paused.
 * RebuildLists lays the lists out in parallel, with a citizen's three trees at one index.
 */
#include "game/citizens/BehaviourBudget.h"

#include <algorithm>

#include "engine/behaviour/BehaviourTree.h"
#include "engine/behaviour/BehaviourTreeManager.h"
#include "engine/core/NextFrame.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/navigation/NavAgent.h"
#include "game/citizens/CitizenStats.h"
#include "game/combat/EnemyController.h"

namespace {
const engine::WaitForSeconds WaitFiveSeconds{5.0};
const engine::WaitForSeconds WaitUnderAttack{1.5};
const engine::WaitForSeconds WaitInPeace{10.0};
}  // namespace

void BehaviourBudget::Wake(engine::Component& host, const std::vector<engine::Ref<CitizenStats>>& citizens,
                           engine::BehaviourTreeManager* manager, EnemyController* enemies) {
  host_ = &host;
  // The roster is kept by address, not copied: later changes to it are seen here, and it must
  // outlive its use by the routines.
  citizens_ = &citizens;
  behavManager = manager;
  enemyControl = enemies;
}

engine::Routine BehaviourBudget::BehaviourUpdates() {
  co_await WaitFiveSeconds;
  RebuildLists();
  while (true) {
    // An attack that begins 1 s into a peace wait does not shorten it: the next pass comes 9 s
    // later.
    co_await (UnderAttack() ? WaitUnderAttack : WaitInPeace);
    if (!yieldAIBehaviourCalls && !AIBehavioursActive) FragmentedBehaviourCalls();
  }
}

void BehaviourBudget::FragmentedBehaviourCalls() {
  if (!host_) return;
  // Two passes at once would share the same counters and skip or repeat trees.
  StopPass();
  pass_ = host_->StartCoroutine(Pass());
}

void BehaviourBudget::StopPass() {
  if (host_ && pass_.IsRunning()) host_->StopCoroutine(pass_);
  pass_ = {};
  // A coroutine stopped midway does not reach its own line that clears this flag; left set, it
  // would hold back the later periods.
  AIBehavioursActive = false;
}

bool BehaviourBudget::UnderAttack() const {
  const EnemyController* enemies = enemyControl.get();
  return enemies && enemies->kingdomUnderAttack;
}

void BehaviourBudget::Tick(engine::BehaviourTree* tree) {
  // A function set here replaces the manager entirely, and with neither the tick is dropped. An
  // empty list entry can arrive as a null tree, so the function has to accept one.
  if (tick) {
    tick(tree);
  } else if (engine::BehaviourTreeManager* manager = behavManager.get()) {
    manager->Tick(tree);
  }
}

engine::Routine BehaviourBudget::Pass() {
  i_Work = i_combat = currentCallsThisFrame = 0;
  AIBehavioursActive = true;
  // Decided once for the whole pass; an attack that starts during a peace walk waits for the next
  // one.
  if (UnderAttack()) {
    // The citizens' combat trees, then the enemies'; the count goes on from one list to the next.
    for (int list = 0; list < 2; ++list) {
      i_combat = 0;
      while (true) {
        // Fetched again on every turn, because frames may have passed in which the list shrank or
        // the controller went away.
        const EnemyController* enemies = enemyControl.get();
        const auto* trees = list == 0 ? &citizenCombatBehaviours : enemies ? &enemies->enemyCombatBehaviours : nullptr;
        if (!trees || i_combat >= static_cast<int>(trees->size())) break;
        // With a maximum of 2, trees 0 and 1 run in one frame and trees 2 and 3 two frames later.
        // The maximum must be at least 1 here: at 0 this branch would be taken without end.
        if (currentCallsThisFrame >= maxBehaviourOneFrame) {
          currentCallsThisFrame = 0;
          co_await engine::NextFrame{};
          co_await engine::NextFrame{};
          continue;
        }
        Tick((*trees)[static_cast<std::size_t>(i_combat)].get());
        ++i_combat;
        ++currentCallsThisFrame;
      }
    }
  } else {
    // The lists may change between two steps: their lengths are read at every one.
    for (i_Work = 0; citizens_ && i_Work < static_cast<int>(citizens_->size()); ++i_Work) {
      if (currentCallsThisFrame >= maxBehaviourOneFrame) {
        currentCallsThisFrame = 0;
        co_await engine::NextFrame{};
        // The roster may have shrunk during the frame just waited, so the index is tested again
        // before use.
        if (!citizens_ || i_Work >= static_cast<int>(citizens_->size())) break;
      }
      const auto i = static_cast<std::size_t>(i_Work);
      // A citizen with no entry in the list yet is passed over and takes nothing from the frame's
      // count.
      if (i >= citizenWorkBehaviours.size()) continue;
      Tick(citizenWorkBehaviours[i].get());
      if (i < citizenSpareBehaviours.size()) {
        engine::BehaviourTree* spare = citizenSpareBehaviours[i].get();
        const Character* owner = spare ? spare->GetComponent<Character>() : nullptr;
        // The owner is looked up on the tree's own object; while it works, its spare tree rests.
        if (spare && !(owner && owner->Working())) Tick(spare);
      }
      // Both trees of a citizen count as one call, so a maximum of 2 allows up to four ticks in a
      // frame.
      ++currentCallsThisFrame;
    }
  }
  // Cleared one frame before the coroutine ends: PassRunning may still say true while the period
  // is free to start another pass.
  AIBehavioursActive = false;
  co_await engine::NextFrame{};
}

void BehaviourBudget::AIState(bool state) {
  if (!state) {
    yieldAIBehaviourCalls = true;
    StopPass();
    StopUnits(true);
  } else {
    // This start does not look at yieldAIBehaviourCalls, so it works although the flag is still
    // set.
    FragmentedBehaviourCalls();
    yieldAIBehaviourCalls = false;
    StopUnits(false);
  }
}

void BehaviourBudget::StopUnits(bool stopped) {
  if (citizens_) {
    for (const auto& citizen : *citizens_) {
      // Working citizens are left as they are, both when units stop and when they walk on.
      if (!citizen || citizen->Working()) continue;
      engine::NavAgent* agent = citizen->agent.get();
      if (agent && agent->isOnNavMesh()) agent->SetStopped(stopped);
    }
  }
  if (const EnemyController* enemies = enemyControl.get()) {
    for (const auto& enemy : enemies->enemyList) {
      engine::NavAgent* agent = enemy ? enemy->agent.get() : nullptr;
      if (agent && agent->isOnNavMesh()) agent->SetStopped(stopped);
    }
  }
}

// Appends without emptying, so a second call doubles the entries; RebuildLists is the one to
// repeat.
void BehaviourBudget::FillLists() {
  if (!citizens_) return;
  for (const auto& citizen : *citizens_)
    if (citizen) AppendTreesOf(*citizen);
}

namespace {

using TreeList = std::vector<engine::Ref<engine::BehaviourTree>>;

// Entry `at` of the list made `tree`; an entry that already names it is left as it is, so rebuilding
// the lists of a roster that gained one citizen copies one handle a list, not a thousand.
void Put(TreeList& list, std::size_t at, const engine::Ref<engine::BehaviourTree>& tree) {
  // The index may be at most the list's size. Callers count up by one from 0, so the entry either
  // exists or is the next to append.
  if (at == list.size())
    list.push_back(tree);
  else if (!(list[at] == tree))
    list[at] = tree;
}

}  // namespace

void BehaviourBudget::RebuildLists() {
  // A summoned fighter whose figure went back to its pool is no longer ticked.
  std::erase_if(summonedCombatBehaviours,
                [](const auto& tree) { return !tree || !tree->gameObject()->activeInHierarchy(); });
  // The same lists as emptied and filled again (FillLists), written over in place.
  std::size_t at = 0;
  // The index counts citizens found, not roster positions: if the second of three handles is
  // empty, the third citizen's trees go to index 1.
  if (citizens_) {
    for (const auto& citizen : *citizens_) {
      if (!citizen) continue;
      Put(citizenWorkBehaviours, at, citizen->workBehavoiur);
      Put(citizenSpareBehaviours, at, citizen->spareBehavoiur);
      Put(citizenCombatBehaviours, at, citizen->combatBehavoiur);
      ++at;
    }
  }
  // These two are cut before the index moves on for the summoned trees: 3 citizens and 2 summoned
  // fighters give lengths of 3, 3 and 5.
  citizenWorkBehaviours.resize(at);
  citizenSpareBehaviours.resize(at);
  for (const auto& summoned : summonedCombatBehaviours) Put(citizenCombatBehaviours, at++, summoned);
  citizenCombatBehaviours.resize(at);
}

void BehaviourBudget::CitizenJoined(const CitizenStats& citizen) {
  // The newcomer must already stand in the roster, which therefore has to be one longer than this
  // count.
  const std::size_t before = citizenWorkBehaviours.size();
  const auto summonedInPlay = [this] {
    return std::all_of(summonedCombatBehaviours.begin(), summonedCombatBehaviours.end(),
                       [](const auto& tree) { return tree && tree->gameObject()->activeInHierarchy(); });
  };
  // In step: one entry a citizen before the newcomer, the last of them the trees of the one before it.
  const bool inStep = citizens_ && citizens_->size() == before + 1 && citizens_->back().get() == &citizen &&
                      citizenSpareBehaviours.size() == before &&
                      citizenCombatBehaviours.size() == before + summonedCombatBehaviours.size() &&
                      (before == 0 || ((*citizens_)[before - 1] &&
                                       citizenWorkBehaviours.back() == (*citizens_)[before - 1]->workBehavoiur &&
                                       citizenCombatBehaviours[before - 1] == (*citizens_)[before - 1]->combatBehavoiur)) &&
                      summonedInPlay();
  if (!inStep) {
    RebuildLists();
    return;
  }
  citizenWorkBehaviours.push_back(citizen.workBehavoiur);
  citizenSpareBehaviours.push_back(citizen.spareBehavoiur);
  // Goes in ahead of the summoned trees: with 3 citizens and 2 summoned fighters it takes index 3,
  // and theirs move from 3 and 4 to 4 and 5.
  citizenCombatBehaviours.insert(citizenCombatBehaviours.begin() + static_cast<std::ptrdiff_t>(before),
                                 citizen.combatBehavoiur);
}

void BehaviourBudget::AppendSummoned(const engine::Ref<engine::BehaviourTree>& combat) {
  if (!combat) return;
  // This list carries the tree across rebuilds; the combat list gets it ticked without waiting for
  // one.
  summonedCombatBehaviours.push_back(combat);
  citizenCombatBehaviours.push_back(combat);
}

void BehaviourBudget::RemoveTreesOf(const CitizenStats& citizen) {
  const auto drop = [](auto& list, const engine::Ref<engine::BehaviourTree>& tree) {
    // An empty handle is not searched for, as it could match another citizen's empty entry and
    // shift the list.
    if (!tree) return;
    const auto at = std::find(list.begin(), list.end(), tree);
    if (at != list.end()) list.erase(at);
  };
  drop(citizenWorkBehaviours, citizen.workBehavoiur);
  drop(citizenSpareBehaviours, citizen.spareBehavoiur);
  drop(citizenCombatBehaviours, citizen.combatBehavoiur);
}

// Empty handles are appended too, so the three lists grow alike. The combat tree lands behind any
// summoned ones until the next rebuild.
void BehaviourBudget::AppendTreesOf(const CitizenStats& citizen) {
  citizenWorkBehaviours.push_back(citizen.workBehavoiur);
  citizenSpareBehaviours.push_back(citizen.spareBehavoiur);
  citizenCombatBehaviours.push_back(citizen.combatBehavoiur);
}
