#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ItemFixture.h"
#include "engine/animation/Animator.h"
#include "engine/core/LogCapture.h"
#include "engine/navigation/NavAgent.h"
#include "game/combat/WaveItemDrops.h"

namespace {

using itemtest::PlayerItems;

// The view's calls, as text, for the checks of what the player sees.
class RecordingView : public InventoryView {
 public:
  std::vector<std::string> calls;
  void ItemLabel(int id, const std::string& label) override { calls.push_back("label " + std::to_string(id) + " '" + label + "'"); }
  void HideComboSlot(int slot) override { calls.push_back("hide set slot " + std::to_string(slot)); }
  void ShowComboSlot(int slot, int set, int pieces, int) override {
    calls.push_back("set slot " + std::to_string(slot) + ": set " + std::to_string(set) + " x" + std::to_string(pieces));
  }
  void ConfirmItemChange(const std::string& owner) override { calls.push_back("confirm " + owner); }
  void WaveDrops(int count, int tier) override {
    calls.push_back("drops " + std::to_string(count) + " tier " + std::to_string(tier));
  }
  bool Has(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
};

// Set 5's four pieces: weapon 4, armour 64, headgear 113, accessory 150 (fishing; +5 fishing at two,
// +8 health at three, +10 fishing at four). Weapons 19 and 40 belong to no set.
class ItemEquipTest : public itemtest::ItemScene {
 protected:
  void SetUp() override {
    itemtest::ItemScene::SetUp();
    items->view = &view;
  }
  void TearDown() override { items->view = nullptr; }
  void Equip(int ownedId, int action = 1) {
    Pick(ownedId);
    items->Equip_Item(action);
  }
  RecordingView view;
};

// A second weapon takes the first one's place: the old one free (row and label), the new one worn.
TEST_F(ItemEquipTest, ASecondWeaponReplacesTheFirst) {
  CitizenStats* king = AddCitizen(1, "King", "Aldric");
  Load({{1, 19, 1}, {2, 40, 0}});
  // The rows written, in order.
  Db().dbManagerUser->Execute("CREATE TABLE Written (Id INTEGER)");
  Db().dbManagerUser->Execute(
      "CREATE TRIGGER Written AFTER UPDATE ON PlayerItems BEGIN INSERT INTO Written VALUES (NEW.Id); END;");
  Select(king);
  Equip(2);
  EXPECT_EQ(SavedText(), "1:19:0 2:40:1");
  std::string written;
  for (const auto& row : Db().dbManagerUser->Query<PlayerItems>(
           "SELECT Id, 0 AS Id_Item, 0 AS Id_Owner FROM Written ORDER BY rowid"))
    written += (written.empty() ? "" : " ") + std::to_string(row.Id);
  EXPECT_EQ(written, "1 2") << "each changed row once";
  ASSERT_EQ(king->Equipment.size(), 1u);
  EXPECT_EQ(king->Equipment[0], Owned(2)) << "the owned entry itself, not a copy";
  EXPECT_EQ(Owned(1)->Id_Owner, 0);
  EXPECT_TRUE(view.Has("label 1 ''"));
  EXPECT_TRUE(view.Has("label 2 'E'"));
  EXPECT_EQ(king->unit.combat_Bonus, items->GameItems.at(40).MainBonusValue);
}

// A set's bonus comes once per count reached and goes by the count that was left.
TEST_F(ItemEquipTest, SetFiveAddsItsLadderOneCountAtATime) {
  CitizenStats* king = AddCitizen(1, "King", "Aldric");
  Load({{1, 4, 0}, {2, 64, 0}, {3, 113, 0}});
  Select(king);
  const int fishing = [&] {
    int sum = 0;
    for (int item : {4, 64, 113}) sum += items->GameItems.at(item).MainBonusValue;
    return sum;
  }();
  const int health = items->GameItems.at(64).SecondaryBonusValue;
  const int maxHP = king->GetMaxHP();

  Equip(1);
  EXPECT_TRUE(king->EquipmentCombos.empty());
  Equip(2);
  EXPECT_EQ(king->EquipmentCombos, std::vector<int>{5});
  EXPECT_TRUE(view.Has("set slot 1: set 5 x2"));
  Equip(3);
  EXPECT_EQ(king->unit.Fishing_Bonus, fishing + 5);
  EXPECT_EQ(king->unit.HP_Bonus, health + 8);
  EXPECT_EQ(king->GetMaxHP(), maxHP + health + 8);
  EXPECT_EQ(items->ComboDescription(5, 3), "<color=#b87333>5  " + TextOf("FISHING") + "\r\n8  " + TextOf("HEALTH") + "</color>");

  Equip(3, 0);
  EXPECT_EQ(king->unit.Fishing_Bonus, fishing - items->GameItems.at(113).MainBonusValue + 5);
  EXPECT_EQ(king->unit.HP_Bonus, health) << "the third piece off takes the 8 only";
  EXPECT_EQ(SavedText(), "1:4:1 2:64:1 3:113:0");
}

// Taking an item another citizen wears: first the question naming the wearer, then on confirming the
// item, its bonuses and its set's bonus move, and the taker stays selected.
TEST_F(ItemEquipTest, TakingAnItemFromItsWearerAsksFirstThenMovesItAndItsSetBonus) {
  CitizenStats* a = AddCitizen(1, "King", "Aldric");
  CitizenStats* b = AddCitizen(2, "Farmer", "Sancho");
  Load({{1, 4, 1}, {2, 64, 1}});
  ASSERT_EQ(a->unit.Fishing_Bonus, items->GameItems.at(4).MainBonusValue + items->GameItems.at(64).MainBonusValue + 5);
  Select(b);
  Equip(1, 1);
  EXPECT_TRUE(view.Has("confirm Aldric"));
  EXPECT_EQ(SavedText(), "1:4:1 2:64:1") << "nothing moves before the player confirms";

  Equip(1, 2);
  EXPECT_EQ(citizens->selectedcitizen.get(), b);
  EXPECT_EQ(a->unit.Fishing_Bonus, items->GameItems.at(64).MainBonusValue) << "the item's and the set's bonus off";
  EXPECT_EQ(b->unit.Fishing_Bonus, items->GameItems.at(4).MainBonusValue);
  EXPECT_EQ(SavedText(), "1:4:2 2:64:1");
  EXPECT_EQ(a->Equipment.size(), 1u);
  EXPECT_EQ(b->Equipment.size(), 1u);
}

// Items of no set never make a set; a single worn item shows no set slot; at load a citizen in four
// pieces of a set gets each count's bonus once.
TEST_F(ItemEquipTest, SetsCountOnlyRealSetsAndAFullSetLoadsEachBonusOnce) {
  CitizenStats* king = AddCitizen(1, "King", "Aldric");
  CitizenStats* farmer = AddCitizen(2, "Farmer", "Sancho");
  // 19 is a weapon and 87, 128 armour and headgear of set 1; 40 a weapon of set 1 too.
  Load({{1, 4, 2}, {2, 64, 2}, {3, 113, 2}, {4, 150, 2}, {5, 19, 1}});
  int pieces = 0;
  for (int item : {4, 64, 113, 150}) pieces += items->GameItems.at(item).MainBonusValue;
  EXPECT_EQ(farmer->unit.Fishing_Bonus, pieces + 5 + 10);
  EXPECT_EQ(farmer->unit.HP_Bonus, items->GameItems.at(64).SecondaryBonusValue + 8);
  EXPECT_EQ(farmer->EquipmentCombos, std::vector<int>{5});

  Select(king);
  items->UpdateComboSlotButtons(false);
  EXPECT_TRUE(king->EquipmentCombos.empty());
  EXPECT_TRUE(view.Has("hide set slot 1"));
  EXPECT_TRUE(view.Has("hide set slot 2"));

  ASSERT_EQ(items->GameItems.at(19).Item_set_combo, 0);
  items->GameItems.at(87).Item_set_combo = 0;
  items->AddItem(87);
  view.calls.clear();
  Equip(items->playerItems.back()->Id);
  EXPECT_TRUE(king->EquipmentCombos.empty()) << "set 0 is no set";
  EXPECT_FALSE(view.Has("set slot 1: set 0 x2"));
}

// Nothing is equipped without a selected citizen or a selected item.
TEST_F(ItemEquipTest, NoSelectionEquipsNothing) {
  AddCitizen(1, "King", "Aldric");
  Load({{1, 19, 0}});
  Equip(1);
  EXPECT_EQ(SavedText(), "1:19:0");
  items->SelectedItem = nullptr;
  Select(citizens->GetCitizenById(1));
  items->Equip_Item(1);
  EXPECT_EQ(SavedText(), "1:19:0");
}

class ItemBonusTest : public itemtest::ItemScene {
 protected:
  // A catalogue entry of a test's own, owned as item `ownedId` and put on the selected citizen.
  void Wear(int ownedId, ItemController::ItemData data) {
    data.ID = 900 + ownedId;
    items->GameItems[data.ID] = data;
    items->playerItemsDB.push_back({ownedId, data.ID, 0});
    items->playerItems.push_back(std::make_shared<ItemController::PlayerItemRuntime>(
        ItemController::PlayerItemRuntime{ownedId, data.ID, 0, {}}));
    Pick(ownedId);
    items->Equip_Item(1);
  }
  // The citizen's walk and its animation, which a speed bonus quickens.
  std::pair<engine::NavAgent*, engine::Animator*> Walker(CitizenStats* citizen) {
    auto* agent = citizen->gameObject()->AddComponent<engine::NavAgent>();
    auto* animator = citizen->gameObject()->AddComponent<engine::Animator>();
    citizen->agent = agent;
    citizen->myanimator = animator;
    return {agent, animator};
  }
  using B = ItemController::ItemBonus;
};

// What one bonus does to its wearer, by kind: health raises the maximum too, damage and unknown kinds
// nothing; only a secondary speed bonus quickens the stride.
TEST_F(ItemBonusTest, EachBonusKindRaisesItsField) {
  Load({});
  CitizenStats* king = AddCitizen(1, "King", "Aldric");
  auto [agent, animator] = Walker(king);
  agent->speed = 3.5f;
  Select(king);
  const int maxHP = king->GetMaxHP();

  Wear(1, {0, 1, ItemController::ItemKind::Weapon, B::Health, 20, B::Combat, 0, 0, 0, 0, 0, {}});
  EXPECT_EQ(king->GetMaxHP(), maxHP + 20);
  EXPECT_EQ(king->unit.HP_Bonus, 20);
  EXPECT_EQ(king->unit.combat_Bonus, 0);

  Wear(2, {0, 1, ItemController::ItemKind::Armor, B::Damage, 7, static_cast<B>(12), 9, 0, 0, 0, 0, {}});
  EXPECT_EQ(king->unit.HP_Bonus, 20);
  EXPECT_EQ(king->unit.combat_Bonus, 0);

  Wear(3, {0, 1, ItemController::ItemKind::Head, B::Speed, 5, B::Combat, 0, 0, 0, 0, 0, {}});
  EXPECT_EQ(king->unit.Speed_Bonus, 5);
  EXPECT_FLOAT_EQ(agent->speed, 3.5f) << "a main speed bonus leaves the stride";

  Wear(4, {0, 1, ItemController::ItemKind::Accessoy, B::Combat, 2, B::Speed, 5, 0, 0, 0, 0, {}});
  EXPECT_EQ(king->unit.Speed_Bonus, 10);
  EXPECT_FLOAT_EQ(agent->speed, 10 * 0.2f + 3.5f);

  Pick(3);
  items->Equip_Item(0);
  Pick(4);
  items->Equip_Item(0);
  EXPECT_EQ(king->unit.Speed_Bonus, 0);
  EXPECT_FLOAT_EQ(agent->speed, 3.5f);
  EXPECT_FLOAT_EQ(animator->GetFloat("RunSpeed"), 1.0f);
}

// A secondary speed bonus alone: 4.5 and 2.0 on, 3.5 and 1.0 off.
TEST_F(ItemBonusTest, ASecondarySpeedBonusSetsTheStrideAndItsAnimation) {
  Load({});
  CitizenStats* king = AddCitizen(1, "King", "Aldric");
  auto [agent, animator] = Walker(king);
  Select(king);
  Wear(1, {0, 1, ItemController::ItemKind::Accessoy, B::Combat, 2, B::Speed, 5, 0, 0, 0, 0, {}});
  EXPECT_FLOAT_EQ(agent->speed, 4.5f);
  EXPECT_FLOAT_EQ(animator->GetFloat("RunSpeed"), 2.0f);
  items->Equip_Item(0);
  EXPECT_FLOAT_EQ(agent->speed, 3.5f);
  EXPECT_FLOAT_EQ(animator->GetFloat("RunSpeed"), 1.0f);
}

// A wearer's death frees its three items in their rows; reloaded, they are free and nobody's.
TEST_F(ItemBonusTest, ADeadWearersItemsAreFreedAndStayFreeOnReload) {
  AddCitizen(1, "King", "Aldric");
  CitizenStats* farmer = AddCitizen(2, "Farmer", "Sancho");
  Load({{1, 19, 2}, {2, 87, 2}, {3, 128, 2}});
  ASSERT_EQ(farmer->Equipment.size(), 3u);
  farmer->DieNow();
  engine.RunFrames(1);
  EXPECT_EQ(SavedText(), "1:19:0 2:87:0 3:128:0");
  items->playerItems.clear();
  items->playerItemsDB.clear();
  Load(SavedItems());
  for (const auto& entry : items->playerItems) EXPECT_EQ(entry->Id_Owner, 0) << entry->Id;
}

class WaveItemDropsTest : public ItemEquipTest {};

// The drops' rule: each enemy's draw against its tier's thresholds, at the score's drop tier.
TEST_F(WaveItemDropsTest, EachTiersDrawsMeetTheirThresholds) {
  const struct {
    int scum, normal, elite, tier;
    std::vector<int> draws;
    int regular, rare, epic;
  } cases[] = {
      {2, 0, 0, 1, {89, 90}, 1, 0, 0},
      {0, 2, 0, 2, {94, 95}, 1, 1, 0},
      {0, 0, 2, 3, {97, 98}, 0, 0, 1},
      {0, 0, 1, 4, {98, 100}, 0, 0, 2},
      {0, 0, 1, 4, {97, 99}, 0, 0, 0},
      {1, 1, 1, 1, {95}, 1, 0, 0},        // score 1: tier-1 enemies only
      {1, 2, 0, 4, {100, 95, 91}, 2, 1, 0},  // score 5 without elites: no epic
  };
  for (const auto& c : cases) {
    std::size_t next = 0;
    const auto counts = WaveItemDrops::Draw(c.scum, c.normal, c.elite, c.tier, [&] {
      return next < c.draws.size() ? c.draws[next++] : 0;
    });
    EXPECT_EQ(counts.regular, c.regular) << c.draws.front();
    EXPECT_EQ(counts.rare, c.rare) << c.draws.front();
    EXPECT_EQ(counts.epic, c.epic) << c.draws.front();
    EXPECT_EQ(next, c.draws.size()) << "one draw an enemy";
  }
  const int tiers[] = {1, 1, 2, 2, 3, 4, 1};
  for (int score = 0; score <= 6; ++score) EXPECT_EQ(WaveItemDrops::Tier(score), tiers[score]) << score;
}

// The first wave drops item 19 whatever its score; a wave without drops shows "0" and hides its chest;
// drops are gained at once, regular first, and an empty rank list skips its drop with a log line.
TEST_F(WaveItemDropsTest, WaveDropsAreGainedAndShown) {
  Load({});
  items->PrepareItemRewardsAndUIAnimation(1, 3, 0, 0, 0);
  EXPECT_EQ(items->WaveItemsObtained, std::vector<int>{19});
  EXPECT_TRUE(view.Has("drops 1 tier 1")) << "score 0, the regular chest";
  EXPECT_EQ(SavedText(), "1:19:0");

  items->dropDraw = [] { return 0; };
  items->PrepareItemRewardsAndUIAnimation(2, 5, 5, 5, 5);
  EXPECT_TRUE(items->WaveItemsObtained.empty());
  EXPECT_TRUE(view.Has("drops 0 tier 4"));

  items->dropDraw = [] { return 100; };
  items->listDraw = [](int) { return 0; };
  items->PrepareItemRewardsAndUIAnimation(3, 1, 1, 0, 3);
  EXPECT_EQ(items->WaveItemsObtained, (std::vector<int>{items->RegularItems[0], items->RareItems[0]}));
  EXPECT_EQ(SavedItems().size(), 3u);

  items->EpicItems.clear();
  engine::LogCapture log;
  items->PrepareItemRewardsAndUIAnimation(4, 0, 0, 1, 4);
  EXPECT_TRUE(items->WaveItemsObtained.empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "epic")) << log.Text();
}

}  // namespace
