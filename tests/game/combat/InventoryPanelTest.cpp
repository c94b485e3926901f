#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ItemFixture.h"
#include "engine/core/Transform.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "game/interface/PanelScene.h"
#include "game/interface/panels/InventoryPanel.h"
#include "game/interface/panels/PanelShow.h"
#include "game/interface/panels/WaveLootStrip.h"

namespace {

using itemtest::PlayerItems;

// The shipped citizen sheet with its inventory page bound, over the shipped catalogue.
class InventoryPanelTest : public itemtest::ItemSceneOf<paneltest::PanelScene> {
 protected:
  engine::GameObject* Node(const char* name) const { return PanelShow::Find(ui->CitizenInfo.get(), name); }
  engine::GameObject* Storage(const char* name) const { return Node(name); }
  // The owned ids of a storage's shown buttons, in their order.
  std::vector<int> Buttons(const char* storage) const {
    std::vector<int> ids;
    engine::Transform* cells = Storage(storage)->transform();
    for (int i = 0; i < cells->childCount(); ++i) {
      engine::GameObject* cell = cells->GetChild(i)->gameObject();
      if (!cell->activeSelf()) continue;
      for (const auto& entry : items->playerItems)
        if (entry->ItemInventoryButton.get() == cell) ids.push_back(entry->Id);
    }
    return ids;
  }
  std::string Text(const char* node) const {
    engine::GameObject* found = Node(node);
    auto* text = found ? found->GetComponentInChildren<engine::TextGraphic>(true) : nullptr;
    return text ? text->text : "<none>";
  }
  void Open() {
    PanelShow::Find(ui->CitizenInfo.get(), "OpenInventory")->GetComponent<engine::Button>()->Click();
  }
};

// Every node the page binds is in the shipped layout.
TEST_F(InventoryPanelTest, EveryNodeOfThePageIsInTheLayout) {
  InventoryPanel* page = dynamic_cast<InventoryPanel*>(items->view);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->missing(), 0);
}

// At load the buttons sort by rank: regular, rare, epic, each later gains first, then legendary in gain
// order.
TEST_F(InventoryPanelTest, LoadedButtonsSortByRankThenGainOrder) {
  // Weapons: 5 and 6 regular, 10 and 11 rare, 329 legendary, 817 legendary.
  Load({{1, 329, 0}, {2, 10, 0}, {3, 5, 0}, {4, 817, 0}, {5, 11, 0}, {6, 6, 0}});
  EXPECT_EQ(Buttons("WeaponStorage"), (std::vector<int>{6, 3, 5, 2, 1, 4}));
  EXPECT_TRUE(Storage("WeaponStorage")->activeSelf());
  EXPECT_FALSE(Storage("ArmorStorage")->activeSelf());
}

// Items gained after the load get their buttons when the page opens, a frame apart, sorted, with only the
// weapon storage left active; one sold before the page opened gets none.
TEST_F(InventoryPanelTest, ItemsGainedSinceGetTheirButtonsWhenThePageOpens) {
  CitizenStats* king = AddCitizen(1, "King", "Aldric");
  Load({});
  Select(king);
  items->AddItem(19);
  items->AddItem(87);
  items->AddItem(128);
  items->AddItem(40);
  Pick(4);
  items->SellItem();
  ui->OpenCitizenInfo();
  ASSERT_TRUE(Shown(ui->CitizenInfo.get()));
  ASSERT_EQ(items->newItems, (std::vector<int>{1, 2, 3}));
  Open();
  EXPECT_TRUE(Shown(Node("Inventory")));
  const auto made = [this] {
    return Buttons("WeaponStorage").size() + Buttons("ArmorStorage").size() + Buttons("HeadgearStorage").size();
  };
  std::vector<std::size_t> counts;
  for (int frame = 0; frame < 4; ++frame) {
    engine.RunFrames(1);
    counts.push_back(made());
    if (frame == 0) EXPECT_TRUE(Storage("ArmorStorage")->activeSelf()) << "all four storages while the buttons are made";
  }
  EXPECT_EQ(counts, (std::vector<std::size_t>{1, 2, 3, 3})) << "one button a frame, none for the sold item";
  engine.RunFrames(2);
  EXPECT_EQ(Buttons("ArmorStorage"), std::vector<int>{2});
  EXPECT_EQ(Buttons("HeadgearStorage"), std::vector<int>{3});
  EXPECT_TRUE(items->newItems.empty());
  EXPECT_TRUE(Storage("WeaponStorage")->activeSelf());
  EXPECT_FALSE(Storage("ArmorStorage")->activeSelf());
  EXPECT_FALSE(Storage("HeadgearStorage")->activeSelf());
}

// Picking the worn item offers taking it off and its price; a citizen in only a helmet shows the other
// slots empty and no set slot; an icon is loaded once and then reused.
TEST_F(InventoryPanelTest, TheWornItemOffersUnequipAndEmptySlotsShowTheirSprites) {
  CitizenStats* king = AddCitizen(1, "King", "Aldric");
  Load({{1, 128, 1}, {2, 10, 0}});
  Select(king);
  ui->OpenCitizenInfo();
  Open();
  engine.RunFrames(3);
  const int loads = items->iconLoads;
  items->SelectEquipment(1);
  EXPECT_TRUE(Node("UnequipButton")->activeSelf());
  EXPECT_FALSE(Node("EquipButton")->activeSelf());
  EXPECT_EQ(Text("SellButton"), std::to_string(items->GameItems.at(128).Rank * 10));
  items->SelectEquipment(2);
  EXPECT_EQ(Text("SellButton"), "20") << "a rare item sells for 20";
  EXPECT_TRUE(Node("EquipButton")->activeSelf());

  engine::GameObject* head = Node("HeadSlot");
  EXPECT_TRUE(head->transform()->GetChild(1)->gameObject()->activeSelf());
  for (const char* empty : {"WeaponSlot", "ArmorSlot", "AccessorySlot"}) {
    engine::GameObject* slot = Node(empty);
    auto* frame = slot->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>();
    EXPECT_EQ(frame->color, InventoryPanel::defaultSlotColor) << empty;
    EXPECT_FALSE(slot->transform()->GetChild(1)->gameObject()->activeSelf()) << empty;
  }
  EXPECT_FALSE(Node("ComboSlot1")->activeSelf());
  EXPECT_FALSE(Node("ComboSlot2")->activeSelf());

  const std::string icon = items->GameItems.at(128).ItemImage;
  EXPECT_FALSE(icon.empty());
  ui->CloseCitizenInfo();
  ui->OpenCitizenInfo();
  Open();
  engine.RunFrames(2);
  EXPECT_EQ(items->iconLoads, loads) << "the stored icon is used again";
  EXPECT_EQ(head->transform()->GetChild(1)->gameObject()->GetComponent<engine::Image>()->shownSprite(), icon);
}

// The wave's result screen shows the drops: their count, the chest of the wave's tier and one icon per
// item framed by its rank, whose tap tells the item; closing the screen gives the icons back, and a wave
// without drops shows "0" with no chest and no strip.
TEST_F(InventoryPanelTest, TheResultScreenShowsTheDropsThenItsCloseEmptiesTheStrip) {
  Load({});
  WaveLootStrip& loot = ui->waveLoot;
  EXPECT_EQ(loot.missing(), 0);
  engine::GameObject* strip = PanelShow::Find(ui->HudLayout->placed(), "WaveLootStrip");
  ASSERT_NE(strip, nullptr);
  const auto chestShown = [&] { return loot.EquipmentChestAnimator->gameObject()->activeSelf(); };
  items->dropDraw = [] { return 100; };
  items->listDraw = [](int) { return 0; };
  // A regular, a rare and an epic drop at a score of 4.
  items->PrepareItemRewardsAndUIAnimation(2, 1, 1, 1, 4);
  ASSERT_EQ(items->WaveItemsObtained.size(), 3u);
  EXPECT_EQ(loot.TotalItemsObtained->text, "3");
  EXPECT_TRUE(chestShown());
  EXPECT_EQ(loot.EquipmentChestAnimator->shownSprite(), "Items/EpicItemChest");
  EXPECT_TRUE(strip->activeSelf());
  // The screen asks for the icons as its loot shows, two seconds in; each icon's load takes a frame.
  ui->WaveEndedScreen(3, 0, 4);
  engine.RunSeconds(2.1);
  ASSERT_EQ(loot.shownIcons(), 3);
  engine::Transform* pool = loot.obtainedItemsImages->transform();
  const engine::Color ranks[] = {InventoryPanel::SpriteRank1, InventoryPanel::SpriteRank2, InventoryPanel::SpriteRank3};
  int rank = 0;
  for (int i = 0; i < pool->childCount(); ++i) {
    engine::GameObject* icon = pool->GetChild(i)->gameObject();
    if (!icon->activeSelf()) continue;
    EXPECT_EQ(icon->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>()->color, ranks[rank]) << i;
    EXPECT_TRUE(icon->transform()->GetChild(1)->gameObject()->activeSelf()) << "the icon is shown once loaded";
    ++rank;
  }
  engine::GameObject* first = PanelShow::Find(loot.obtainedItemsImages.get(), "ItemImage" + std::to_string(items->RegularItems[0]));
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(first->GetComponent<engine::Button>()->Click());
  const ItemController::ItemData& regular = items->GameItems.at(items->RegularItems[0]);
  EXPECT_EQ(ui->hudCalls.back(),
            "AdviseToUser(" + items->GetItemText(regular.Id_Description) + " " + items->GetItemText(regular.Id_Name) + ")");

  ui->CloseWaveEndedResumePannel();
  EXPECT_EQ(loot.shownIcons(), 0) << "the close gives every icon back";

  struct Case {
    int wave, scum, score;
    int draw;
    const char* count;
    const char* chest;
  };
  for (const Case& c : {Case{3, 4, 5, 0, "0", nullptr}, Case{1, 3, 0, 0, "1", "Items/RegularItemChest"},
                        Case{1, 3, 2, 0, "1", "Items/RareItemChest"}}) {
    SCOPED_TRACE(c.wave * 10 + c.score);
    items->dropDraw = [draw = c.draw] { return draw; };
    items->PrepareItemRewardsAndUIAnimation(c.wave, c.scum, 0, 0, c.score);
    EXPECT_EQ(loot.TotalItemsObtained->text, c.count);
    EXPECT_EQ(chestShown(), c.chest != nullptr);
    EXPECT_EQ(strip->activeSelf(), c.chest != nullptr);
    if (c.chest) EXPECT_EQ(loot.EquipmentChestAnimator->shownSprite(), c.chest);
  }
  items->ShowItemsObtained();
  EXPECT_EQ(loot.shownIcons(), 1) << "an icon given back is taken again";
  EXPECT_EQ(pool->childCount(), 4) << "the template and the three icons made before";
}

// The result screen with three drops as it is drawn: the count, and each drop's icon (the item's own
// sprite) over its frame, all inside the screen's panel.
TEST_F(InventoryPanelTest, TheResultScreenDrawsItsThreeDropsInsideItsPanel) {
  ui->gameObject()->AddComponent<engine::Canvas>();
  engine::RecordingRenderer recording;
  engine::FrameRenderer frames(engine, recording);
  engine::CanvasRenderer canvases(frames);
  Load({});
  items->dropDraw = [] { return 100; };
  items->listDraw = [](int) { return 0; };
  items->PrepareItemRewardsAndUIAnimation(2, 1, 1, 1, 4);
  ui->WaveEndedScreen(3, 0, 4);
  engine.RunSeconds(2.1);
  ASSERT_EQ(ui->waveLoot.shownIcons(), 3);
  recording.Clear();
  engine.Tick();
  engine::GameObject* panel = PanelShow::Find(ui->HudLayout->placed(), "WaveResultParent");
  ASSERT_TRUE(panel && panel->activeInHierarchy());
  const engine::Rect box = engine::RectTransform::ScreenRect(panel);
  const auto inside = [&box](const engine::Rect& r) {
    return r.x >= box.x && r.y >= box.y && r.xMax() <= box.xMax() && r.yMax() <= box.yMax() && r.width > 0;
  };
  const auto drawn = [&recording](const std::string& word) {
    for (const std::string& line : recording.lines())
      if (line.find(word) != std::string::npos) return true;
    return false;
  };
  engine::Transform* pool = ui->waveLoot.obtainedItemsImages->transform();
  int icons = 0;
  for (int i = 0; i < pool->childCount(); ++i) {
    engine::GameObject* drop = pool->GetChild(i)->gameObject();
    if (!drop->activeSelf()) continue;
    engine::GameObject* icon = drop->transform()->GetChild(1)->gameObject();
    const std::string sprite = icon->GetComponent<engine::Image>()->shownSprite();
    EXPECT_TRUE(drawn("sprite=" + sprite)) << sprite;
    EXPECT_TRUE(inside(engine::RectTransform::ScreenRect(icon))) << sprite;
    EXPECT_TRUE(inside(engine::RectTransform::ScreenRect(drop->transform()->GetChild(0)->gameObject()))) << sprite;
    ++icons;
  }
  EXPECT_EQ(icons, 3);
  EXPECT_TRUE(drawn("\"3\"")) << "the count";
  EXPECT_TRUE(inside(engine::RectTransform::ScreenRect(ui->waveLoot.TotalItemsObtained->gameObject())));
}

}  // namespace
