/*
 * Drives the kingdom's events from the draw through the answer to the delayed payment and the
 * save. Event builds a row, ShowOnly makes it the one event on offer, and EventOption picks an
 * answer; the tests then run the engine in small steps to see what has been paid by when. SetUp
 * fixes the random seed and the starting stocks, so the expected amounts are sums over those
 * figures. The tests also cover video answers, waves that hold events back, and the draw's choice
 * among payable events.
 */
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "game/kingdom/KingdomEventDraw.h"
#include "game/kingdom/OverTimeScene.h"

namespace {

using kingdomtest::OverTimeScene;
using SQL::Tablas::KingdomEvents;

// The texts of the first shipped event.
KingdomEvents& Texts() {
  // Shared by the whole test program and filled in SetUp, so Event gives rows with blank texts if
  // it is called before that.
  static KingdomEvents texts;
  return texts;
}

// An event row with the first shipped event's texts: the slots of the first answer, then of the second, as
// (kind, amount) pairs.
KingdomEvents Event(int id, std::vector<std::pair<int, int>> first,
                    std::vector<std::pair<int, int>> second = {}, bool ads = false) {
  // The copy brings the shipped row's reward slots along too: a slot that the caller does not list
  // keeps its shipped kind and amount.
  KingdomEvents row = Texts();
  row.Id = id;
  std::int32_t* kinds[] = {&row.Reward1, &row.Reward2, &row.Reward3, &row.Reward4,
                           &row.Reward5, &row.Reward6, &row.Reward7, &row.Reward8};
  std::int32_t* amounts[] = {&row.Reward1Amount, &row.Reward2Amount, &row.Reward3Amount, &row.Reward4Amount,
                             &row.Reward5Amount, &row.Reward6Amount, &row.Reward7Amount, &row.Reward8Amount};
  // The first answer owns slots 1 to 4 and the second 5 to 8, so a list may hold at most four
  // pairs. A second list of {{6, 2}} sets Reward5 to 6 and Reward5Amount to 2.
  for (std::size_t i = 0; i < first.size(); ++i) *kinds[i] = first[i].first, *amounts[i] = first[i].second;
  for (std::size_t i = 0; i < second.size(); ++i)
    *kinds[4 + i] = second[i].first, *amounts[4 + i] = second[i].second;
  row.EventAds = ads;
  return row;
}

class KingdomEventTest : public OverTimeScene {
 protected:
  void SetUp() override {
    OverTimeScene::SetUp();
    if (HasFatalFailure()) return;
    events->EventLayout = PlaceLayout("EventPanel.json");
    // Written before LoadKingdom so that the scene starts from these figures. The tests count from
    // them: 100 wood plus a reward of 25 is 125, and 40 gold is too little for a loss of 50.
    database->dbManagerUser->Execute("UPDATE Kingdom SET Storage = 10000, Wood = 100, Gold = 40");
    engine::Random::InitState(7);
    Texts() = database->GetTable<KingdomEvents>("KingdomEvents").at(0);
    LoadKingdom();
    ASSERT_TRUE(events->EventPannel && events->MainEventText && events->Reward4Image);
  }
  // Shows the one event `row` and answers it.
  void ShowOnly(const KingdomEvents& row) {
    events->LoadEvents({row});
    // The event is left open and unanswered; the test picks the answer itself with EventOption.
    ASSERT_TRUE(events->NewEvent());
  }
};

TEST_F(KingdomEventTest, EveryShippedEventIsDrawnAndNoneTwiceInARow) {
  const auto rows = database->GetTable<KingdomEvents>("KingdomEvents");
  ASSERT_GT(rows.size(), 2u);
  // A kingdom that can lose whatever an event asks of it.
  for (int* stock :
       {&kingdom->ledger.food, &kingdom->ledger.wood, &kingdom->ledger.stone, &kingdom->ledger.iron,
        &kingdom->ledger.gold, &kingdom->ledger.potions, &kingdom->ledger.beer, &kingdom->ledger.mushrooms,
        &kingdom->ledger.canonBalls, &kingdom->ledger.mounts})
    *stock = 5000;
  citizens->citizenData->resize(50);
  for (auto& row : *citizens->citizenData) row.Happiness = 100;
  int id = 100;
  for (const char* kind : {"Soldier", "Captain", "Miner", "Wizard", "Skeleton", "OrcFarmer", "Ranger"})
    for (int i = 0; i < 10; ++i) AddCitizen(++id, kind);
  events->LoadEvents(rows);
  ASSERT_EQ(events->Events.size(), rows.size());
  std::set<int> drawn;
  int last = 0;
  // Forty rounds per row leave an even draw ample room to reach every row: ten rows would mean 400
  // draws, about 40 for each.
  for (int i = 0; i < 40 * static_cast<int>(rows.size()); ++i) {
    ASSERT_TRUE(events->NewEvent());
    EXPECT_NE(events->actualEvent->id, last);
    last = events->actualEvent->id;
    drawn.insert(last);
    events->CloseEventPannel();
  }
  EXPECT_EQ(drawn.size(), rows.size()) << "the last row is drawn too";
  EXPECT_EQ(events->MainEventText->text, TextOf(events->actualEvent->description));
}

TEST_F(KingdomEventTest, TheDrawTakesOnlyWhatTheKingdomCanLoseAndCopesWithNoneAndOne) {
  // No events, or only one the kingdom cannot pay for: the interval passes without an event.
  EXPECT_FALSE(events->NewEvent());
  events->LoadEvents({Event(1, {{5, -50}})});
  EXPECT_FALSE(events->NewEvent()) << "40 gold cannot lose 50";
  EXPECT_FALSE(events->EventPannel->activeSelf());
  // Exactly the amount asked is enough, so a stock may be brought down to 0.
  kingdom->ledger.gold = 50;
  EXPECT_TRUE(events->NewEvent());
  events->CloseEventPannel();
  // One event may come again and again.
  EXPECT_TRUE(events->NewEvent());
  EXPECT_EQ(events->lastevent, 1);

  const std::vector<int> ids = {1, 2, 3};
  // The result is an index into ids, not an id. Id 2 was shown last, which leaves indexes 0 and 2
  // as candidates; the picker's 1 takes the second of them, index 2.
  EXPECT_EQ(KingdomEventDraw::Draw(ids, {true, true, true}, 2, [](int, int) { return 1; }), 2u);
  EXPECT_EQ(KingdomEventDraw::Draw(ids, {false, true, false}, 2, {}), 1u) << "the last shown if nothing else";
  EXPECT_EQ(KingdomEventDraw::Draw(ids, {false, false, false}, 0, {}), std::nullopt);
}

TEST_F(KingdomEventTest, AnAnswerShowsItsSlotsAndAppliesThemASecondLaterOnceAndTheKingdomIsSavedAtTwo) {
  // The kingdom has the two farmers and the two mounts the answer may take.
  citizens->citizenData->resize(2);
  kingdom->ledger.mounts = 2;
  AddCitizen(1, "King");
  CitizenStats* farmers[] = {AddCitizen(2, "Farmer", "Wat", 9), AddCitizen(3, "Farmer", "Ann", 4),
                             AddCitizen(4, "Farmer", "Tom", 12)};
  ShowOnly(Event(1, {{12, 3}, {6, -2}, {2, 25}, {12, -2}}, {{6, 2}}));
  ASSERT_TRUE(events->Answer1Pannel->GetComponent<engine::Button>()->Click());
  // The button has already answered, so these two calls must be ignored. If they counted, wood
  // would rise by more than 25 and the second answer's farmers would be granted.
  events->EventOption(1);
  events->EventOption(2);
  EXPECT_EQ(events->MainEventText->text, TextOf(Texts().Resolution1));
  EXPECT_TRUE(events->RewardsPannel->activeSelf());
  EXPECT_FALSE(events->Answer1Pannel->activeSelf());
  EXPECT_TRUE(events->CloseEvent->activeSelf());
  EXPECT_EQ(events->Reward1Text->text, "3");
  EXPECT_EQ(events->Reward4Text->text, "-2");

  // The two steps end at 0.95 and 1.05 seconds, on either side of the one-second delay. Wood
  // arrives in one go, while the mounts come one at a time: one by 1.05, two by 1.15 and three by
  // 1.25 seconds.
  engine.RunSeconds(0.95);
  EXPECT_TRUE(stable->eventMounts.empty());
  EXPECT_EQ(kingdom->Wood(), 100);
  engine.RunSeconds(0.1);
  EXPECT_EQ(stable->eventMounts.size(), 1u);
  EXPECT_EQ(kingdom->Wood(), 125);
  // The two least levelled farmers are taken, the third kept.
  EXPECT_TRUE(farmers[0]->Dead());
  EXPECT_TRUE(farmers[1]->Dead());
  EXPECT_FALSE(farmers[2]->Dead());
  engine.RunSeconds(0.1);
  EXPECT_EQ(stable->eventMounts.size(), 2u);
  engine.RunSeconds(0.1);
  EXPECT_EQ(stable->eventMounts, (std::vector<std::string>{"Horse", "Horse", "Horse"}));
  // Each mount that comes is saved with the kingdom's row, which carries the answer's wood with it.
  EXPECT_EQ(SavedKingdom().Wood, 125);
  // This brings the time since the answer to 2.05 seconds, just past the save at two.
  engine.RunSeconds(0.8);
  EXPECT_EQ(SavedKingdom().Wood, 125);
  EXPECT_EQ(SavedKingdom().Mounts, kingdom->Mounts());
  engine.RunSeconds(2);
  EXPECT_EQ(stable->eventMounts.size(), 3u)
      << "a negative mount amount gives nothing, an answer applies once";

  ASSERT_TRUE(events->CloseEvent->GetComponent<engine::Button>()->Click());
  EXPECT_FALSE(events->EventPannel->activeSelf());
  EXPECT_EQ(Calls("EnableMiniMap"),
            (std::vector<std::string>{"EnableMiniMap(false)", "EnableMiniMap(true)"}));
}

TEST_F(KingdomEventTest, TheSecondAnswerPaysItsOwnSlotsWithTheirPictures) {
  events->Citizens = "Sprites/Rewards/Citizens";
  events->Captain = "Sprites/Rewards/Captain";
  // The first answer's 5 wood is there to show up if the wrong slots are paid; wood must still be
  // 100 at the end.
  ShowOnly(Event(1, {{2, 5}}, {{6, 2}, {19, 1}}));
  events->EventOption(2);
  EXPECT_EQ(events->MainEventText->text, TextOf(Texts().Resolution2));
  EXPECT_EQ(events->Reward1Image->sprite, "Sprites/Rewards/Citizens");
  EXPECT_EQ(events->Reward2Image->sprite, "Sprites/Rewards/Captain");
  EXPECT_FALSE(events->Reward3Image->gameObject()->activeSelf());
  // The roster here has no figure pool: each citizen granted is asked of it, in order, and logged.
  engine::LogCapture log;
  engine.RunSeconds(1.05);
  std::vector<std::string> granted;
  // Cutting the line after the first closing bracket keeps the call and drops whatever the log
  // adds behind it.
  for (const auto& line : log.lines())
    if (line.text.rfind("AddSpecificCitizen(", 0) == 0) granted.push_back(line.text.substr(0, line.text.find(')') + 1));
  EXPECT_EQ(granted, (std::vector<std::string>{"AddSpecificCitizen(Farmer)", "AddSpecificCitizen(Farmer)",
                                               "AddSpecificCitizen(Captain)"}));
  EXPECT_EQ(kingdom->Wood(), 100);
}

TEST_F(KingdomEventTest, AnAnswerWhoseFirstSlotIsEmptyAppliesNothing) {
  // The first slot has a kind but an amount of 0, and that alone voids the answer: neither the 30
  // wood nor the two farmers behind it are given.
  ShowOnly(Event(1, {{2, 0}, {2, 30}, {6, 2}}));
  events->EventOption(1);
  EXPECT_FALSE(events->Reward2Text->gameObject()->activeSelf());
  engine.RunSeconds(3);
  EXPECT_EQ(kingdom->Wood(), 100);
  EXPECT_TRUE(citizens->calls.empty());
  EXPECT_EQ(SavedKingdom().KingdomDate, At(2026, 5, 1, 10, 0)) << "the kingdom is still saved";
}

TEST_F(KingdomEventTest, AVideoAnswerPaysOnlyAfterAFinishedVideoAndOnlyItsOwnEvent) {
  ShowOnly(Event(3, {{2, 40}}, {{2, 1}}, true));
  EXPECT_TRUE(events->EventAdsPannel->activeSelf());
  // A skipped video leaves both answers open, so the same event can be answered again below.
  videos->nextResult = engine::AdsService::ShowResult::Skipped;
  events->EventOption(1);
  engine.RunSeconds(2);
  EXPECT_EQ(events->MainEventText->text, TextOf(Texts().Resolution1));
  EXPECT_TRUE(events->Answer1Pannel->activeSelf() && events->Answer2Pannel->activeSelf());
  EXPECT_EQ(kingdom->Wood(), 100);

  // A reward no event waits for pays nothing.
  events->AdResult();
  engine.RunSeconds(2);
  EXPECT_EQ(kingdom->Wood(), 100);

  videos->nextResult = engine::AdsService::ShowResult::Finished;
  events->EventOption(1);
  engine.RunSeconds(1.1);
  EXPECT_EQ(kingdom->Wood(), 140);
  EXPECT_EQ(Advice().back(), AdviceOf("USER_ADVISE_ADS_THANKS"));
  // The event is already paid, so neither a repeated video result nor the other answer may add to
  // it: wood stays at 140, not 180 or 141.
  events->AdResult();
  events->EventOption(2);
  engine.RunSeconds(2);
  EXPECT_EQ(kingdom->Wood(), 140);
}

TEST_F(KingdomEventTest, NoEventComesWhileAWaveAttacksAndOneComesWithinThirtySecondsAfter) {
  events->LoadEvents({Event(1, {{2, 5}})});
  events->EventInterval = 20.0f;
  // The spawner is restarted so that its waiting begins afresh with the 20-second interval.
  events->StopCoroutine("EventSpawner");
  events->StartCoroutine("EventSpawner");
  enemies->kingdomUnderAttack = true;
  // Five intervals pass under attack, so an event would have had time to appear if the wave did
  // not hold it back.
  engine.RunSeconds(100);
  EXPECT_FALSE(events->EventPannel->activeSelf());
  enemies->kingdomUnderAttack = false;
  engine.RunSeconds(30.1);
  EXPECT_TRUE(events->EventPannel->activeSelf());
  EXPECT_FALSE(events->CloseEvent->activeSelf());

  // While it stays on screen no other event replaces it.
  const int shownCalls = static_cast<int>(Calls("EnableMiniMap(false)").size());
  // Showing an event hides the minimap, so an unchanged count of those calls over three more
  // intervals means that no new event was shown.
  engine.RunSeconds(60);
  EXPECT_EQ(static_cast<int>(Calls("EnableMiniMap(false)").size()), shownCalls);
}

}  // namespace
