/*
 * Checks the registry of a kingdom's buildings from the saved slot to the purchase of a new one.
 * The first tests load rows into live buildings, then query them by id, kind and distance and
 * write them back. The placement tests follow the chain of purchase, template load, preview,
 * confirm and payment, and stop it at different points to see what has been spent or stored.
 * Payment and the saved row come a frame after the building is placed, so those tests run a frame
 * before reading them. The last test compares the catalogue's buttons with the kinds the game data
 * allows to be bought.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/LogCapture.h"
#include "engine/platform/LocalGamesService.h"
#include "game/services/PlayServicesManager.h"
#include "game/data/GameDataReader.h"
#include "game/data/tables/Buildings.h"
#include "game/kingdom/BuildingController.h"
#include "engine/assets/AssetStore.h"
#include "game/kingdom/BuildingKind.h"
#include "tests/game/kingdom/BuildingScene.h"
#include "tests/game/kingdom/PlacementFlowScene.h"

namespace {

using kingdomtest::BuildingScene;

// A saved building's rates follow base + step x level, its housing and storage the level-ups it had.
TEST(BuildingRegistry, ARowFillsItsBuildingByItsLevel) {
  // Level 3 means three steps for a rate but only two level-ups for housing and storage. Food is
  // 25 + 2 x 3 = 31, while housing is 25 + 2 x 2 = 29. Stone is left at 0 in the base row and must
  // stay 0, without the smallest step of 1 that wood and gold receive.
  SQL::Tablas::Buildings base;
  base.Name = "BUILDING_TEST";
  base.Food = 25;
  base.Wood = 5;
  base.Gold = -4;
  base.Housing = 25;
  base.Storage = 7;
  base.WoodRequired = 100;
  SQL::Tablas::Playerbuildings row;
  row.Id = 9;
  row.Buildingkind = 4;
  row.Level = 3;
  // The columns count from 1 and the slots from 0, so Worker2 lands in workers[1].
  row.Worker2 = 44;
  row.User1 = 12;
  BuildingStats stats;
  stats.ledger.overTime[BuildingLedger::Food] = 50.0f;  // left from an earlier use of the pooled object
  BuildingController::FillFromRow(stats, row, base);
  const BuildingLedger& l = stats.ledger;
  EXPECT_EQ(l.food, 31);
  EXPECT_EQ(l.wood, 8);
  EXPECT_EQ(l.gold, -1);
  EXPECT_EQ(l.stone, 0);
  EXPECT_EQ(l.housing, 29) << "25, +2 at level 2, +2 at level 3";
  EXPECT_EQ(l.storage, 9) << "7, +1, +1";
  EXPECT_EQ(l.workers[1], 44);
  EXPECT_EQ(l.users[0], 0) << "shelter slots are not restored from the row";
  EXPECT_EQ(l.overTime[BuildingLedger::Food], 0.0f);
  EXPECT_EQ(stats.woodRequired, 100);
  EXPECT_EQ(stats.workers.size(), 10u);
}

TEST_F(BuildingScene, LoadingRaisesBothEventsOnceWhenEveryRowHasSpawnedOrFailed) {
  engine::LogCapture log;
  // Kind 999 does not exist, so one of the four rows fails. It must still count as finished, or
  // the two events would never be raised, and the other three buildings must load around it.
  buildings->LoadBuildings(Slot({Row(5, 4, 3, 10, 0), Row(6, 999, 1), Row(7, 3, 2, 0, 30), Row(8, 7, 1)}));
  EXPECT_EQ(events, (std::vector<std::string>{"FinishLoadingBuildings", "CheckBuildingObjectives"}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Building 6")) << "the unknown kind is named";
  ASSERT_EQ(buildings->bStatsList.size(), 3u);
  BuildingStats* farm = buildings->TryGetBuildingById(5);
  ASSERT_NE(farm, nullptr);
  EXPECT_EQ(farm->ledger.food, 12 + 1 * 3);
  EXPECT_EQ(farm->Name(), "BUILDING_FARM");
  EXPECT_FLOAT_EQ(farm->transform()->position().x, 10.0f);
  BuildingStats* house = buildings->TryGetBuildingById(7);
  ASSERT_NE(house, nullptr);
  EXPECT_EQ(house->Housing(), 7) << "6 and one level-up";
  EXPECT_EQ(buildings->TryGetBuildingById(6), nullptr);
  // GetBuildingById falls back to the first building when the id is unknown, while
  // TryGetBuildingById returns null. Code that has to know whether a building exists must use the
  // latter.
  EXPECT_EQ(buildings->GetBuildingById(6), buildings->bStatsList.front().get()) << "the registry's old answer";
  EXPECT_EQ(buildings->GetBuildingCountByKind(4), 1);
  EXPECT_EQ(buildings->GetBuildingByKind(7)->id, 8);

  // A second chain of the same scene does not raise them again from a late callback.
  events.clear();
  buildings->LoadBuildings(Slot({}));
  EXPECT_EQ(events, (std::vector<std::string>{"FinishLoadingBuildings", "CheckBuildingObjectives"}))
      << "a slot with only the reserved rows finishes at once";
}

TEST_F(BuildingScene, FieldsRaiseFarmsInRangeWhicheverComesSecond) {
  // The fields lie at 59 and 61 units from the farm with id 5, one on each side of the range
  // limit. That farm's food is 12 from its base, 1 for its level and 1 for the nearer field only.
  // Its row comes before those of the fields, so the raise has to reach a farm that is already
  // there.
  buildings->LoadBuildings(Slot({Row(5, 4, 1, 0, 0), Row(6, 121, 1, 59, 0), Row(7, 121, 1, 61, 0),
                                 Row(8, 4, 1, 0, 118)}));
  ASSERT_EQ(buildings->bStatsList.size(), 4u);
  EXPECT_EQ(buildings->TryGetBuildingById(5)->ledger.food, 12 + 1 + 1) << "the field at 59 units";
  EXPECT_EQ(buildings->TryGetBuildingById(8)->ledger.food, 12 + 1) << "the far farm sees only the 61 field";
}

TEST_F(BuildingScene, TheNearestEntranceWithinAThousandUnitsAndBeyondTheMinimum) {
  buildings->LoadBuildings(Slot({Row(5, 3, 1, 100, 0), Row(6, 3, 1, 40, 0), Row(7, 3, 1, 40, 0),
                                 Row(8, 121, 1, 10, 0), Row(9, 3, 1, 2000, 0)}));
  ASSERT_EQ(buildings->bStatsList.size(), 5u);
  struct Case {
    float x, minimum;
    // From 0 the houses at 40 tie and the first one loaded, id 6, wins; the field at 10 is closer
    // but is not chosen. A minimum of 50 skips both and finds id 5 at 100. With 200 only the house
    // at 2000 is left, which is too far. From 1500 that same house is 500 away and is found, and
    // from 3500 it is out of reach again.
    int id;  // 0: none
  } cases[] = {{0, 0, 6}, {0, 50, 5}, {0, 200, 0}, {1500, 0, 9}, {3500, 0, 0}};
  for (const auto& c : cases) {
    const BuildingStats* found = buildings->GetNearestBuilding({c.x, 0, 0}, c.minimum);
    EXPECT_EQ(found ? found->id : 0, c.id) << c.x << " beyond " << c.minimum;
  }
}

TEST_F(BuildingScene, LimitsAreBoundsChecked) {
  buildings->StartMaxBuildingList(database->GetTable<SQL::Tablas::Buildings>("Buildings"));
  EXPECT_EQ(buildings->MaxBuildingsOf(3), 40);
  EXPECT_EQ(buildings->MaxBuildingsOf(4), 10);
  // Limits are stored from kind 2 on, so kind 1 would fall before the start of the list and 153
  // past its end. Both must give no value, which is different from a limit of 0.
  EXPECT_EQ(buildings->MaxBuildingsOf(1), std::nullopt);
  EXPECT_EQ(buildings->MaxBuildingsOf(153), std::nullopt);
}

TEST_F(BuildingScene, SavedRowsRoundTrip) {
  auto rows = Slot({Row(5, 4, 3, 10, 20), Row(7, 3, 2, -4, 30)});
  // The slot starts with two reserved rows, so the buildings begin at index 2. The table already
  // holds its own two, so only the rest are inserted and the indexes of both lists agree when they
  // are compared below.
  rows[2].Worker1 = 21;
  rows[2].Rotation = 90;
  for (std::size_t i = 2; i < rows.size(); ++i) data->InsertBuilding(rows[i]);
  buildings->LoadBuildings(rows);
  // Each live building is written over its stored row, so a field lost on loading would come back
  // changed. The count of four afterwards shows that saving updates rows and adds none.
  for (const auto& b : buildings->bStatsList) buildings->UpdateBuildingInfo(*b);
  const auto saved = database->GetTable<SQL::Tablas::Playerbuildings>("Playerbuildings");
  ASSERT_EQ(saved.size(), 4u);
  for (std::size_t i = 2; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].Id);
    const auto& row = saved[i];
    EXPECT_EQ(row.Id, rows[i].Id);
    EXPECT_EQ(row.Buildingkind, rows[i].Buildingkind);
    EXPECT_EQ(row.Level, rows[i].Level);
    EXPECT_EQ(row.Worker1, rows[i].Worker1);
    EXPECT_EQ(row.Rotation, rows[i].Rotation);
    EXPECT_FLOAT_EQ(row.Xposition, rows[i].Xposition);
    EXPECT_FLOAT_EQ(row.Zposition, rows[i].Zposition);
  }
  EXPECT_EQ(buildings->buildingData.size(), 4u);
}

}  // namespace

namespace {

using kingdomtest::PlacementFlowScene;

// At the kind's limit the build button says so with the building's name; short of wood the kingdom
// says what is missing. Either way nothing opens and no template is asked for.
TEST_F(PlacementFlowScene, APurchaseRefusedOpensNothing) {
  StartKingdomWith(100, 100);
  // The list starts at kind 2, so 151 entries cover kinds 2 to 152, and the entry of kind 3 is at
  // 3 - 2 = 1.
  buildings->maxBuildings.assign(151, 40);
  struct Case {
    const char* what;
    int limit, wood;
    std::string advice;
  } cases[] = {
      {"at the limit", 1, 100, TextOf("USER_ADVISE_MAX_BUILDING_REACHED") + texts->GetTextFromString("BUILDING_HOUSE")},
      {"short of wood", 40, 5, [&] {
         // The advice text carries the word REPLACE where the resource's name belongs, and 7 is
         // the length of that word. A text without it would make replace throw.
         std::string text = TextOf("USER_ADVISE_NO_RES_INCOME");
         return text.replace(text.find("REPLACE"), 7, TextOf("WOOD"));
       }()},
  };
  // One house already stands, so a limit of 1 is reached, while the second case's limit of 40
  // leaves wood as the only reason to refuse.
  AddBuilding(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    buildings->maxBuildings[3 - 2] = c.limit;
    kingdom->ledger.wood = c.wood;
    ui->hudCalls.clear();
    buildings->PurchaseNewBuilding(3);
    // A few frames pass before the checks, so that a template request or preview started by
    // mistake has time to show.
    engine.RunFrames(3);
    EXPECT_EQ(Advice(), std::vector<std::string>{"AdviseToUser(" + c.advice + ")"});
    EXPECT_FALSE(buildings->BuildingInPlacement);
    EXPECT_EQ(placement->CurrentMode, PlinthModeEnum::None);
    EXPECT_EQ(engine::AssetStore::Current().LoadCount("House"), 0);
  }
}

// The house bought, previewed and confirmed at 359.9 degrees bounces into place; the slot holds its
// row and the kingdom's row its price only from the next frame on, both written then without any
// periodic save.
TEST_F(PlacementFlowScene, APlacedHouseIsPaidAndItsRowWrittenOneFrameLater) {
  StartKingdomWith(100, 100);
  buildings->maxBuildings.assign(151, 40);
  const int housing = kingdom->ledger.housing;
  // The new building is expected to take the highest stored id plus one, so the number is read
  // before the purchase.
  const int id = data->GetMaxIDBuilding("Playerbuildings") + 1;
  engine::GameObject* mainButtons = engine::GameObject::Create("MainButtonSection");
  buildings->MainButtonSection = mainButtons;
  int checks = 0;
  listeners.push_back(EventManager::MakeListener([&checks] { ++checks; }));
  EventManager::StartListening("CheckBuildingObjectives", listeners.back());
  // The template arrives some frames after it is asked for, so the preview has to wait for it as
  // it would for a real load.
  engine::AssetStore::Current().SetCompletionDelay(3);

  BuyHouseAndPreview();
  ASSERT_TRUE(placement->CurrentPreview);
  EXPECT_EQ(placement->CurrentMode, PlinthModeEnum::Placement);
  EXPECT_TRUE(areas->activeSelf());
  EXPECT_FALSE(mainButtons->activeSelf());
  // The argument is a fraction of a full turn. 359.9 degrees is stored as 359: cut, not rounded,
  // since rounding would give 360.
  buildings->RotatePlacementPrefab(359.9f / 360.0f);
  buildings->PlaceBuildingPrefab();
  ASSERT_EQ(buildings->bStatsList.size(), 1u);
  BuildingStats* house = buildings->bStatsList.front().get();
  EXPECT_EQ(house->id, id);
  EXPECT_EQ(house->rotation, 359);
  EXPECT_FALSE(buildings->BuildingInPlacement);
  EXPECT_FALSE(areas->activeSelf());
  EXPECT_TRUE(mainButtons->activeSelf());
  EXPECT_EQ(checks, 1);
  // The table is read again on each call and a missing row gives an empty optional, so "not
  // written yet" can be told apart from a row full of zeros.
  const auto rowOf = [&] {
    const auto rows = SavedBuildings();
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.Id == id; });
    return it == rows.end() ? std::optional<SQL::Tablas::Playerbuildings>() : *it;
  };
  EXPECT_FALSE(rowOf()) << "nothing is written in the frame of the placement";
  EXPECT_EQ(kingdom->ledger.wood, 100);

  engine.Tick();
  const auto row = rowOf();
  ASSERT_TRUE(row);
  EXPECT_EQ(row->Buildingkind, 3);
  EXPECT_EQ(row->Rotation, 359);
  EXPECT_EQ(row->Level, 1);
  for (int user : {row->User1, row->User2, row->User3, row->User4, row->User5, row->User6, row->User7, row->User8,
                   row->User9, row->User10})
    EXPECT_EQ(user, 0);
  const auto saved = SavedKingdom();
  // The house costs 20 wood and 10 stone, taken from 100 of each. Housing grows by the base value
  // of 6, as a building at level 1 has had no level-up.
  EXPECT_EQ(saved.Wood, 80);
  EXPECT_EQ(saved.Stone, 90);
  EXPECT_EQ(saved.Housing, housing + 6);

  // The bounce: up to 3 and back to the ground within 0.4 s.
  float highest = 0.0f;
  // The height is sampled once a frame and can miss the exact top, hence the tolerance on the
  // peak. The resting height is compared as a plain float, since the house must end on the ground.
  for (int frame = 0; frame < 60; ++frame) {
    engine.Tick();
    highest = std::max(highest, house->transform()->localPosition().y);
  }
  EXPECT_NEAR(highest, 3.0f, 0.3f);
  EXPECT_FLOAT_EQ(house->transform()->localPosition().y, 0.0f);
}

// The confirm asks the kingdom again: the wood spent meanwhile refuses the placement with the
// kingdom's advice, and the preview stays for a confirm once the wood is back.
TEST_F(PlacementFlowScene, AConfirmAfterTheStockFellIsRefusedAndThePreviewStays) {
  StartKingdomWith(100, 100);
  buildings->maxBuildings.assign(151, 40);
  BuyHouseAndPreview();
  ASSERT_TRUE(placement->CurrentPreview);
  // The house needs 20 wood, so 5 is too little, although the purchase itself was accepted with
  // 100.
  kingdom->ledger.wood = 5;
  ui->hudCalls.clear();
  buildings->PlaceBuildingPrefab();
  ASSERT_EQ(Advice().size(), 1u);
  EXPECT_NE(Advice()[0].find(TextOf("WOOD")), std::string::npos) << Advice()[0];
  EXPECT_TRUE(buildings->bStatsList.empty());
  EXPECT_TRUE(placement->CurrentPreview);
  EXPECT_TRUE(buildings->BuildingInPlacement);

  kingdom->ledger.wood = 100;
  // There is no new purchase before this call: the refused confirm left the placement open and the
  // same preview is used.
  buildings->PlaceBuildingPrefab();
  EXPECT_EQ(buildings->bStatsList.size(), 1u);
}

// Leaving placement before the template came: the late template shows no preview, nothing is paid or
// written, and a copy that a left placement's spawn brings goes back to the pool.
TEST_F(PlacementFlowScene, ACancelBeforeTheTemplateCameSpendsAndOpensNothing) {
  StartKingdomWith(100, 100);
  buildings->maxBuildings.assign(151, 40);
  const auto rowsBefore = SavedBuildings().size();
  engine::AssetStore::Current().SetCompletionDelay(4);
  buildings->PurchaseNewBuilding(3);
  // The token names this placement and is read before the exit. Handing it in later lets the
  // registry see that the spawn belongs to a placement that has been left.
  const int left = buildings->placementToken;
  buildings->ExitBuildingPlacementMode();
  engine.RunFrames(10);
  EXPECT_EQ(engine::AssetStore::Current().LoadCount("House"), 1) << "the template did come";
  EXPECT_EQ(placement->CurrentMode, PlinthModeEnum::None);
  EXPECT_FALSE(placement->CurrentPreview);
  EXPECT_FALSE(buildings->BuildingInPlacement);
  EXPECT_FALSE(areas->activeSelf());

  // This plays a spawn that ends after the exit: the copy is set as the last one placed and the
  // finish is called with the old token. The copy must be switched off and must not enter the
  // building list.
  engine::GameObject* late = engine::GameObject::Create("House");
  late->AddComponent<BuildingStats>();
  manager->lastPlacedPrefab = late;
  buildings->FinishLoadingBuildingPrefab(left);
  engine.RunFrames(2);
  EXPECT_FALSE(late->activeSelf());
  EXPECT_TRUE(buildings->bStatsList.empty());
  EXPECT_EQ(SavedBuildings().size(), rowsBefore);
  EXPECT_EQ(kingdom->ledger.wood, 100);
  EXPECT_EQ(SavedKingdom().Wood, kingdom->ledger.wood);

  // The next purchase is a placement of its own, answered at once from the pool.
  buildings->PurchaseNewBuilding(3);
  // No frame runs between the purchase and this check, although loads are still delayed by four
  // frames, so the template must already have been at hand.
  EXPECT_EQ(placement->CurrentMode, PlinthModeEnum::Placement);
}

// A defence tower uses up one siege weapon of its kind when it is paid; other buildings use none.
TEST_F(PlacementFlowScene, ASiegeTowerUsesOneWeaponOfItsKind) {
  StartKingdomWith(500, 500);
  kingdom->ledger.iron = 500;
  kingdom->ledger.ballistas = 2;
  struct Case {
    int kind, ballistas;
  } cases[] = {{86, 1}, {3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    engine::GameObject* object = engine::GameObject::Create("Placed");
    object->AddComponent<BuildingStats>()->entrance = engine::GameObject::Create("Entrance", object->transform())->transform();
    // The kind and the placement flag are normally set by the purchase. Setting them by hand lets
    // the test start at the moment the building lands, without a template or a preview.
    buildings->ind = c.kind;
    buildings->BuildingInPlacement = true;
    buildings->BuildingPlacedOnScene(BuildingKind::GetBuildingType(c.kind), object);
    // The price, and the weapon with it, is taken on the frame after the placement.
    engine.Tick();
    EXPECT_EQ(kingdom->ledger.ballistas, c.ballistas);
  }
  EXPECT_EQ(SavedKingdom().Ballista, 1);
}

// Each placement asks after the achievement of fifty buildings: the fiftieth unlocks it.
TEST_F(PlacementFlowScene, TheFiftiethPlacedBuildingUnlocksItsAchievement) {
  engine::LocalGamesService service;
  // The service is a local object, so the global pointer has to be cleared at the end of the test,
  // before the object is destroyed. It is set before the login so that the login finds it.
  engine::GamesService::SetCurrent(&service);
  services->GooglePlayLogin();
  StartKingdomWith(5000, 5000);
  const auto place = [this] {
    engine::GameObject* object = engine::GameObject::Create("Placed");
    object->AddComponent<BuildingStats>()->entrance = engine::GameObject::Create("Entrance", object->transform())->transform();
    buildings->ind = 3;
    buildings->BuildingInPlacement = true;
    buildings->BuildingPlacedOnScene(BuildingKind::GetBuildingType(3), object);
    engine.Tick();
  };
  place();
  EXPECT_NE(std::find(services->achievementChecks.begin(), services->achievementChecks.end(), Achivements::Buildings),
            services->achievementChecks.end());
  // The first placement asks after the achievement but must not unlock it, as only one building
  // stands.
  EXPECT_FALSE(service.Unlocked("Urbankingdom"));
  while (buildings->bStatsList.size() < 49) buildings->bStatsList.push_back(buildings->bStatsList.back());
  // The list was filled up to 49 with further references to the same building, so this placement
  // makes it 50. Only the length of the list matters for the achievement.
  place();
  EXPECT_EQ(buildings->bStatsList.size(), 50u);
  EXPECT_TRUE(service.Unlocked("Urbankingdom"));
  engine::GamesService::SetCurrent(nullptr);
}

}  // namespace

namespace {

using kingdomtest::BuildingScene;

// The catalogue holds one button per kind with a limit, named by the kind's type and buying that
// kind: a button naming one building and buying another would take the wrong price.
TEST_F(BuildingScene, TheCatalogueHasOneButtonPerBuyableKindBuyingThatKind) {
  std::ifstream file(std::string(THORNVALE_SHARE_DIR) + "/ui/Construction.json");
  ASSERT_TRUE(file.good());
  const nlohmann::json layout = nlohmann::json::parse(file);
  // The pointer leads into layout, which must stay alive and unchanged while the buttons are read.
  // It stays null if neither name is found, and the assertion after the search stops the test
  // before it is used.
  const nlohmann::json* list = nullptr;
  for (const auto& node : layout["objects"][0]["children"])
    if (node["name"] == "constructionSelectionBackground")
      for (const auto& child : node["children"])
        if (child["name"] == "Buildings") list = &child["children"];
  ASSERT_NE(list, nullptr);
  std::vector<int> bought;
  for (const auto& button : *list) {
    // The click is looked up by position, as the first handler of the third component. Reordering
    // a button's components in the layout therefore breaks this lookup even if the button still
    // works.
    const auto& click = button["components"][2]["fields"]["onClick"][0];
    ASSERT_EQ(click["call"], "PurchaseNewBuilding");
    const int kind = click["arg"];
    EXPECT_EQ(button["name"], std::string(BuildingTypeName(BuildingKind::GetBuildingType(kind)))) << kind;
    bought.push_back(kind);
  }
  std::vector<int> buyable;
  // A kind can be bought when its limit is above 0, and the query begins at id 2, where the list
  // of limits begins too.
  for (const auto& row : data->GameData().Rows<SQL::Tablas::Buildings>("Buildings", "Id>=?", 2))
    if (row.MaxBuildingKind > 0) buyable.push_back(row.Id);
  // Both lists are sorted because the catalogue may show its buttons in any order. Repeated kinds
  // are kept, so two buttons buying the same kind fail the comparison just as a missing one does.
  std::sort(bought.begin(), bought.end());
  std::sort(buyable.begin(), buyable.end());
  EXPECT_EQ(bought, buyable);
}

}  // namespace
