#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include <string>

#include "engine/core/Transform.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizenStats.h"
#include "game/combat/EnemyController.h"
#include "game/combat/MountController.h"
#include "game/data/DataManager.h"
#include "game/kingdom/KingdomController.h"
#include "tests/game/interface/FirstMapScene.h"

namespace {

// The stable of the first map as shipped: its twenty kinds in the pool, a slot continued with a griffin
// and gold enough to buy, a knight on foot and a soldier saved on that griffin.
class MountStableTest : public FirstMapScene {
 protected:
  std::string Slot() const override {
    return R"sql(
      UPDATE Kingdom SET NCitizens = 3, NewGame = 0, Map = 1, Food = 500, Gold = 1000, Storage = 5000, Mounts = 1;
      UPDATE PlayerMounts SET Amount = 1 WHERE Name = 'Griffin';
      DELETE FROM Playercitizens WHERE Id > 1;
      INSERT INTO Playercitizens (Id, Name, Level, Race, Kind, HP, MaxHP, Hunger, Happiness, Workbuilding, CombatAttitude, Mount)
        VALUES (2, 'Scout', 20, 'Human', 'Knight', 60, 100, 100, 100, 0, 0, 0),
               (3, 'Guard', 5, 'Human', 'Soldier', 50, 50, 100, 100, 0, 0, 10);)sql";
  }
  void SetUp() override {
    FirstMapScene::SetUp();
    stable = hub->mountControl.get();
    kingdom = hub->kingdomControl.get();
    roster = hub->citizControl.get();
    ASSERT_NE(stable, nullptr);
  }
  CitizenStats* Citizen(int id) const {
    for (const auto& c : roster->citizenList)
      if (c && c->Id() == id) return c.get();
    ADD_FAILURE() << "no citizen " << id;
    return nullptr;
  }
  // The slot's row of a kind, as it is on disk.
  int SavedAmount(const std::string& kind) const {
    SQLite::Database slot((folder.Path() / "SaveSlot1.bytes").string());
    SQLite::Statement q(slot, "SELECT Amount FROM PlayerMounts WHERE Name = ?");
    q.bind(1, kind);
    return q.executeStep() ? q.getColumn(0).getInt() : -1;
  }
  int SavedKingdomMounts() const {
    SQLite::Database slot((folder.Path() / "SaveSlot1.bytes").string());
    return slot.execAndGet("SELECT Mounts FROM Kingdom").getInt();
  }
  int AdviceCount(const std::string& key) const {
    const std::string text = "AdviseToUser(" + hub->dM->GetText(key).English;
    int n = 0;
    for (const auto& call : hub->uIC->hudCalls)
      if (call.rfind(text, 0) == 0) ++n;
    return n;
  }

  MountController* stable = nullptr;
  KingdomController* kingdom = nullptr;
  CitizenController* roster = nullptr;
};

// The stable loads what the slot owns: the griffin, lent at once to the soldier who rode it.
TEST_F(MountStableTest, TheSavedGriffinIsBackUnderItsSavedRider) {
  ASSERT_EQ(stable->kingdomMounts.size(), 1u);
  EXPECT_EQ(stable->actualMounts, 1);
  MountStats* griffin = stable->kingdomMounts[0].get();
  EXPECT_EQ(griffin->MountType, Mounts::Griffin);
  EXPECT_FLOAT_EQ(griffin->Speed(), 9.0f);
  EXPECT_EQ(griffin->CombatBonus, 10);
  EXPECT_TRUE(griffin->Used);
  CitizenStats* guard = Citizen(3);
  ASSERT_NE(guard, nullptr);
  EXPECT_EQ(guard->actualMountStats.get(), griffin);
  EXPECT_EQ(stable->FreeMounts(Mounts::Griffin), 0);
  EXPECT_EQ(roster->PrepareDataCitizen(*guard).Mount, 10);
  EXPECT_EQ(roster->PrepareDataCitizen(*Citizen(2)).Mount, 0);
  // Every kind's pool entry made its two copies in row order, under the stable.
  for (int row = 0; row < MountTable::RowCount; ++row) {
    const std::string name = std::string(MountTable::Name(MountTable::KindOfRow(row))) + "(Clone)";
    EXPECT_EQ(stable->transform()->GetChild(2 * row)->gameObject()->name(), name);
  }
}

// Buying: the row's price checked first, then the limit; the mount comes only once the kingdom took the
// market's price, and the kingdom counts it once.
TEST_F(MountStableTest, PurchasesFollowTheGoldTheLimitAndThePriceTaken) {
  struct Case {
    const char* what;
    int gold, owned, slot;
    const char* kind;
    const char* advice;
    int goldAfter, mountsAdded;
  };
  const Case cases[] = {
      {"a griffin at 700 gold", 700, 1, 6, "Griffin", "USER_ADVISE_NO_GOLD", 700, 0},
      {"a griffin at 750 gold", 750, 1, 6, "Griffin", nullptr, 0, 1},
      {"a spider at 320 gold: the market asks 350", 320, 1, 4, "Spider", "USER_ADVISE_NO_GOLD", 320, 0},
      {"an eleventh mount", 5000, 10, 0, "Horse", "USER_ADVISE_MAX_MOUNTS", 5000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kingdom->SetGold(c.gold);
    stable->actualMounts = c.owned;
    const int counted = kingdom->Mounts(), saved = SavedAmount(c.kind), owned = stable->FreeMounts(MountTable::KindOfName(c.kind));
    const int advised = c.advice ? AdviceCount(c.advice) : 0;
    stable->PurchaseMount(c.slot);
    engine->RunSeconds(1.5);
    EXPECT_EQ(kingdom->Gold(), c.goldAfter);
    EXPECT_EQ(kingdom->Mounts(), counted + c.mountsAdded);
    EXPECT_EQ(SavedAmount(c.kind), saved + c.mountsAdded);
    EXPECT_EQ(stable->FreeMounts(MountTable::KindOfName(c.kind)), owned + c.mountsAdded);
    if (c.advice) {
      EXPECT_EQ(AdviceCount(c.advice), advised + 1);
    }
  }
  EXPECT_EQ(SavedKingdomMounts(), kingdom->Mounts()) << "the row and the kingdom saved together";
  // A daily dragon comes past the limit.
  stable->actualMounts = 10;
  stable->StartCoroutine(stable->AddMount(Mounts::Dragon, false));
  engine->RunSeconds(1.5);
  EXPECT_EQ(stable->actualMounts, 11);
  EXPECT_EQ(SavedAmount("Dragon"), 1);
}

// Past the pool's two copies a kind's mounts are made anew, each in its kind's run of the stable.
TEST_F(MountStableTest, AmountsPastThePoolsCopiesMakeNewOnes) {
  for (int i = 0; i < 4; ++i) stable->EventMounts(Mounts::Horse);
  engine->RunSeconds(1.5);
  EXPECT_EQ(stable->FreeMounts(Mounts::Horse), 4);
  EXPECT_EQ(SavedAmount("Horse"), 4);
  int horses = 0;
  for (int i = 0; i < stable->transform()->childCount(); ++i)
    if (stable->transform()->GetChild(i)->gameObject()->name() == "Horse(Clone)") ++horses;
  EXPECT_EQ(horses, 4);
  EXPECT_EQ(stable->transform()->GetChild(3)->gameObject()->name(), "Horse(Clone)");
  EXPECT_EQ(stable->transform()->GetChild(4)->gameObject()->name(), "BlackHorse(Clone)");
}

// Lending to the selected citizen: the one held before is free again; an all-lent kind is advised and
// leaves the citizen's mount as it was; nobody selected, nothing happens.
TEST_F(MountStableTest, LendingFreesTheOldAndAnAllLentKindAdvises) {
  stable->EventMounts(Mounts::Boar);
  stable->EventMounts(Mounts::Horse);
  engine->RunSeconds(1.5);
  CitizenStats* scout = Citizen(2);
  stable->GetMount(MountTable::RowOf(Mounts::Boar));
  EXPECT_EQ(stable->FreeMounts(Mounts::Boar), 1) << "nobody selected";
  roster->SelectCitizen(scout);
  stable->GetMount(MountTable::RowOf(Mounts::Boar));
  ASSERT_TRUE(scout->actualMountStats);
  EXPECT_EQ(scout->actualMountStats->MountType, Mounts::Boar);
  EXPECT_EQ(stable->FreeMounts(Mounts::Boar), 0);
  stable->GetMount(MountTable::RowOf(Mounts::Horse));
  EXPECT_EQ(scout->actualMountStats->MountType, Mounts::Horse);
  EXPECT_EQ(stable->FreeMounts(Mounts::Boar), 1) << "the boar is free for others";
  EXPECT_EQ(stable->FreeMounts(Mounts::Horse), 0);
  const int advised = AdviceCount("USER_ADVISE_NO_FREE_MOUNT");
  stable->GetMount(MountTable::RowOf(Mounts::Griffin));
  EXPECT_EQ(AdviceCount("USER_ADVISE_NO_FREE_MOUNT"), advised + 1);
  EXPECT_EQ(scout->actualMountStats->MountType, Mounts::Horse);
  EXPECT_EQ(roster->PrepareDataCitizen(*scout).Mount, MountController::MountIndex(Mounts::Horse));
}

// Removal lowers the row, the kingdom's count and the stable's total together; an all-lent kind lowers
// the counts while its rider keeps it; a kind none of which is owned is ignored.
TEST_F(MountStableTest, RemovalLowersTheRowTheCountAndTheStable) {
  stable->EventMounts(Mounts::Horse);
  engine->RunSeconds(1.5);
  const int counted = kingdom->Mounts();
  stable->SetMountToDelete(0);
  EXPECT_EQ(SavedAmount("Horse"), 0);
  EXPECT_EQ(SavedKingdomMounts(), counted - 1);
  EXPECT_EQ(stable->FreeMounts(Mounts::Horse), 0);
  EXPECT_EQ(stable->actualMounts, 1);
  stable->SetMountToDelete(0);
  EXPECT_EQ(kingdom->Mounts(), counted - 1) << "none owned";
  stable->SetMountToDelete(MountTable::RowOf(Mounts::Griffin));
  EXPECT_EQ(SavedAmount("Griffin"), 0);
  EXPECT_EQ(stable->kingdomMounts.size(), 1u) << "the lent griffin stays in the stable's list";
  EXPECT_TRUE(Citizen(3)->actualMountStats) << "and with its rider";
}

// The kinds and the rows: a citizen's index is row + 1, and a horse stands for no kind.
TEST_F(MountStableTest, IndexesAndRowsFollowTheRowOrder) {
  struct Case {
    Mounts kind;
    int row, index;
    float reach;
  };
  const Case cases[] = {{Mounts::Horse, 0, 1, 1}, {Mounts::None, 0, 1, 2}, {Mounts::Squid, 6, 7, 1},
                        {Mounts::Spider, 7, 8, 1}, {Mounts::Elephant, 8, 9, 3}, {Mounts::Griffin, 9, 10, 3},
                        {Mounts::Bull, 19, 20, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(MountTable::Name(c.kind));
    EXPECT_EQ(MountTable::RowOf(c.kind), c.row);
    EXPECT_EQ(MountController::MountIndex(c.kind), c.index);
    EXPECT_FLOAT_EQ(MountController::MountCombatDistance(c.kind), c.reach);
  }
  engine::GameObject* horse = stable->AssignMount(1);
  ASSERT_NE(horse, nullptr);
  EXPECT_EQ(horse->GetComponent<MountStats>()->MountType, Mounts::Horse);
  EXPECT_TRUE(horse->GetComponent<MountStats>()->Used);
  // The stable's only griffin is lent: another comes, lent too, and no stable mount is taken.
  engine::GameObject* griffin = stable->AssignMount(10);
  ASSERT_NE(griffin, nullptr);
  EXPECT_NE(griffin->GetComponent<MountStats>(), stable->kingdomMounts[0].get());
}

// The unit's side of riding, on the same kingdom.
class CitizenMountTest : public MountStableTest {};

// Getting on adds exactly the mount's bonus and reach, getting off takes exactly those away and keeps the
// mount for later; the rider sits at the seat while the mount walks on its own agent.
TEST_F(CitizenMountTest, RidingAddsBonusAndReachAndGettingOffTakesThemBack) {
  struct Case {
    Mounts kind;
    float reach;
  };
  CitizenStats* scout = Citizen(2);
  ASSERT_NE(scout, nullptr);
  engine::Transform* home = scout->transform()->parent();
  for (const Case c : {Case{Mounts::Horse, 1.0f}, Case{Mounts::Griffin, 3.0f}}) {
    SCOPED_TRACE(MountTable::Name(c.kind));
    const int bonus = scout->Combat_Bonus();
    const float distance = scout->unit.Combat_Distance;
    engine::GameObject* mount = stable->AssignMount(MountController::MountIndex(c.kind));
    ASSERT_NE(mount, nullptr);
    auto* stats = mount->GetComponent<MountStats>();
    scout->Mount(mount);
    ASSERT_TRUE(scout->Mounted);
    EXPECT_EQ(scout->Combat_Bonus(), bonus + 10);
    EXPECT_FLOAT_EQ(scout->unit.Combat_Distance, distance + c.reach);
    EXPECT_TRUE(mount->activeInHierarchy());
    EXPECT_EQ(scout->transform()->parent(), stats->RiderPos->transform());
    EXPECT_EQ(scout->agent.get(), stats->agent.get());
    engine->RunSeconds(0.5);
    scout->Dismount();
    EXPECT_FALSE(scout->Mounted);
    EXPECT_EQ(scout->Combat_Bonus(), bonus);
    EXPECT_FLOAT_EQ(scout->unit.Combat_Distance, distance);
    EXPECT_FALSE(mount->activeSelf());
    EXPECT_EQ(scout->transform()->parent(), home);
    EXPECT_EQ(scout->ActualMount.get(), mount) << "kept for later";
    scout->FreeMount();
    EXPECT_FALSE(stats->Used);
    EXPECT_FALSE(scout->ActualMount);
  }
}

// Who may ride: humans, orcs and the undead but the reaper ghost, none of them at work.
TEST_F(CitizenMountTest, BeastsAndTheReaperGhostStayOnFoot) {
  struct Case {
    const char* race;
    const char* kind;
    Mounts mount;
    bool working, rides;
  };
  const Case cases[] = {
      {"Human", "Knight", Mounts::Horse, false, true},
      {"Orc", "OrcSoldier", Mounts::Boar, false, true},
      {"Undead", "Skeleton", Mounts::MountainGoat, false, true},
      {"Undead", "ReaperGhost", Mounts::Horse, false, false},
      {"Beast", "Wolf", Mounts::Horse, false, false},
      {"Human", "Knight", Mounts::Horse, true, false},
  };
  CitizenStats* scout = Citizen(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.race) + " " + c.kind);
    scout->SetRace(c.race);
    scout->SetKind(c.kind);
    scout->SetWorking(c.working);
    engine::GameObject* mount = stable->AssignMount(MountController::MountIndex(c.mount));
    scout->Mount(mount);
    EXPECT_EQ(scout->Mounted, c.rides);
    scout->SetWorking(false);
    scout->ActualMount = mount;
    scout->FreeMount();
  }
}

// A rider's death gives its mount back to the stable; the selected citizen's own mount is not touched.
TEST_F(CitizenMountTest, DeathFreesTheMountAndLeavesTheSelectedRiderOnHis) {
  CitizenStats* guard = Citizen(3);
  CitizenStats* scout = Citizen(2);
  ASSERT_TRUE(guard->Mounted) << "the saved rider got on when he came out";
  stable->EventMounts(Mounts::Horse);
  engine->RunSeconds(1.5);
  roster->SelectCitizen(scout);
  stable->GetMount(MountTable::RowOf(Mounts::Horse));
  scout->Mount(scout->ActualMount.get());
  ASSERT_TRUE(scout->Mounted);
  guard->DieNow();
  EXPECT_EQ(stable->FreeMounts(Mounts::Griffin), 1);
  EXPECT_FALSE(guard->ActualMount);
  EXPECT_TRUE(scout->Mounted);
}

// The invaders' riders on the same map.
class EnemyRiderTest : public MountStableTest {};

// Each concrete rider kind's mount, lent from the stable's pool.
TEST_F(EnemyRiderTest, EachRiderKindGetsItsMount) {
  struct Case {
    const char* kind;
    Mounts mount;
  };
  const Case cases[] = {{"Knight", Mounts::ArmoredHorse},   {"Soldier2", Mounts::Horse},
                        {"Ranger", Mounts::Horse},          {"SkeletonWarrior", Mounts::MountainGoat},
                        {"Lich", Mounts::MountainGoat},     {"SkeletonArcher", Mounts::MountainGoat},
                        {"OrcWarlord", Mounts::Boar},       {"OrcSoldier", Mounts::Boar},
                        {"OrcArcher", Mounts::Boar}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    engine::GameObject* mount = hub->enemyControl->GetMountForEnemy(c.kind);
    ASSERT_NE(mount, nullptr);
    EXPECT_EQ(mount->GetComponent<MountStats>()->MountType, c.mount);
    EXPECT_TRUE(mount->GetComponent<MountStats>()->Used);
  }
  EXPECT_EQ(hub->enemyControl->GetMountForEnemy("Spider"), nullptr);
}

// An undead rider of a wave comes on a mountain goat, placed with it; its death frees the goat.
TEST_F(EnemyRiderTest, AnUndeadRiderRidesAGoatAndItsDeathFreesIt) {
  EnemyController* invasion = hub->enemyControl.get();
  invasion->kingdomUnderAttack = true;
  ASSERT_TRUE(invasion->LoadEnemyRider("UndeadRider", 2, {20, 0, -4}));
  engine->RunUntil([&] { return !invasion->enemyList.empty(); }, 150);
  ASSERT_FALSE(invasion->enemyList.empty());
  Character* rider = invasion->enemyList.back().get();
  ASSERT_TRUE(rider->Mounted);
  MountStats* goat = rider->actualMountStats.get();
  ASSERT_NE(goat, nullptr);
  EXPECT_EQ(goat->MountType, Mounts::MountainGoat);
  EXPECT_EQ(rider->agent.get(), goat->agent.get());
  engine->RunSeconds(1.0);
  const engine::Vector3 at = goat->transform()->position();
  EXPECT_NEAR(at.x, 20.0f, 0.6f);
  EXPECT_NEAR(at.z, -4.0f, 0.6f);
  rider->DieNow();
  EXPECT_FALSE(goat->Used);
  EXPECT_FALSE(rider->Mounted);
}

}  // namespace
