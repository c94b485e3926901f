/*
 * Runs the kingdom in a scene and checks what reaches the slot's row and PlayerPrefs on a save,
 * and what comes back on a load. A test usually sets the clock, edits the row on disk if it needs
 * to, calls StartAndLoad, acts on the kingdom and then reads the row again through SavedKingdom.
 * The saved date shows whether and when a write happened, so the clock is moved between steps. The
 * clock, the pause state and the quit flag outlive a single step and have to be put back.
 */
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/LogCapture.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SystemClock.h"
#include "engine/data/Database.h"
#include "game/kingdom/KingdomFixture.h"
#include "game/kingdom/LedgerCases.h"

namespace {

using kingdomtest::KingdomScene;

// A local time on one fixed day, so that saved dates can be compared with exact values.
engine::DateTime At(int hour, int minute, int second = 0) {
  return engine::DateTime::FromLocal(2026, 5, 1, hour, minute, second);
}

// Goes through Unix seconds, so fractions of a second are lost. RunSeconds does not advance this
// clock: after 60 seconds of play from 10:02:09 a save is still stamped 10:02:09.
void SetClock(const engine::DateTime& when) {
  engine::SystemClock::Set(
      std::chrono::system_clock::from_time_t(static_cast<std::time_t>(when.UnixSeconds())));
}

class KingdomSave : public KingdomScene {
 protected:
  // The clock is static, so a time left set here would leak into the tests that follow.
  void TearDown() override { engine::SystemClock::UseSystemTime(); }

  // Changes the slot's kingdom row on disk before the data manager reads it.
  void SetSavedColumn(const std::string& assignment) {
    // The text is pasted into the statement as it stands, so callers write valid SQL with their
    // own quotes, and may list several columns separated by commas.
    database->dbManagerUser->Execute("UPDATE Kingdom SET " + assignment);
  }
  // The row is read in here, so changes made with SetSavedColumn have to come first.
  void StartAndLoad() {
    HandOverAndStart();
    engine.RunFrames(2);
    ASSERT_TRUE(kingdom->kingdomLoaded());
  }
};

TEST_F(KingdomSave, EveryMinuteOfPlayCountsAMinuteAndSavesTheKingdom) {
  SetClock(At(10, 0));
  StartAndLoad();
  const engine::DateTime templateDate = SavedKingdom().KingdomDate;
  kingdom->AddKingdomFieldResource(KingdomField::Gold, 25);
  kingdom->AddKingdomFieldResource(KingdomField::Wood, 7);
  // Read back from the ledger instead of computed, since the addition starts from whatever gold
  // the loaded row held.
  const int gold = kingdom->ledger.gold;

  engine.RunSeconds(59);
  EXPECT_EQ(SavedKingdom().KingdomDate, templateDate) << "nothing is written before the first minute";
  // The default of -1 tells a key that was never written from a stored 0.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("TimePlayedSaveSlot1", -1), -1);

  // Moved on before the minute is reached: the next 2 seconds take play from 59 to 61, and the
  // save in between stamps this time.
  SetClock(At(10, 1, 5));
  engine.RunSeconds(2);
  SQL::Tablas::Kingdom saved = SavedKingdom();
  EXPECT_EQ(saved.Gold, gold);
  EXPECT_EQ(saved.Wood, kingdom->ledger.wood);
  EXPECT_EQ(saved.KingdomDate, At(10, 1, 5));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("TimePlayedSaveSlot1"), 1);

  SetClock(At(10, 2, 9));
  kingdom->SpendResource(KingdomField::Gold, 10);
  // Brings play to 121 seconds, just past the second minute, so the count becomes 2 and the
  // spending is in the row.
  engine.RunSeconds(60);
  saved = SavedKingdom();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("TimePlayedSaveSlot1"), 2);
  EXPECT_EQ(saved.Gold, gold - 10);
  EXPECT_EQ(saved.KingdomDate, At(10, 2, 9));
  // The data manager and the kingdom share the row the save wrote.
  EXPECT_EQ(kingdom->k, data->k);
  EXPECT_EQ(data->k->Gold, gold - 10);
}

TEST_F(KingdomSave, TheLoadWaitsForTheHandOverAndTakesTheRowThroughTheClamps) {
  // A row kept before the storage fell, with a name the player cleared in an older version.
  SetSavedColumn("Storage=300, Food=400, Wood=299, Ballista=301, Name='', Faith=-20");
  // The roster is handed over and the kingdom row held back, so the wait below is for that row.
  citizens->citizenData = std::make_shared<std::vector<SQL::Tablas::Playercitizens>>(
      database->GetTable<SQL::Tablas::Playercitizens>("Playercitizens"));
  citizens->citizenDataLoaded = true;
  kingdom->StartCoroutine("StartKingdom");
  engine.RunSeconds(3);
  EXPECT_FALSE(kingdom->kingdomLoaded()) << "no row has been handed over yet";
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("Storage"));

  data->k = std::make_shared<SQL::Tablas::Kingdom>(SavedKingdom());
  // Time for the waiting coroutine to notice the row.
  engine.RunSeconds(0.6);
  ASSERT_TRUE(kingdom->kingdomLoaded());
  EXPECT_EQ(kingdom->k, data->k);
  EXPECT_EQ(kingdom->ledger.storage, 300);
  // The saved 400 is cut to the storage of 300, while 299 wood already fits and stays.
  EXPECT_EQ(kingdom->ledger.food, 300);
  EXPECT_EQ(kingdom->ledger.wood, 299);
  EXPECT_EQ(kingdom->ledger.ballistas, 301) << "siege weapons are only floored when loaded";
  // Faith may be negative, so the load passes it through without a floor.
  EXPECT_EQ(kingdom->ledger.faith, -20);
  EXPECT_EQ(kingdom->name, "");
  EXPECT_EQ(kingdom->AcumulateInterval, data->k->AcumulationInterval);
  // The preference does not repeat the row's storage: it holds 350 while the ledger holds 300.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Storage"), 350);
  EXPECT_EQ(Calls("ActivateResourcesTexts").size(), 1u);
  EXPECT_EQ(Calls("InitializeCastleMenu").size(), 1u);
}

// Every field the kingdom keeps goes into the row and comes back out of it as it was.
TEST_F(KingdomSave, EveryKeptFieldSurvivesASaveAndALoad) {
  SetClock(At(9, 15));
  StartAndLoad();
  const KingdomField kept[] = {
      KingdomField::NCitizens,  KingdomField::Housing,        KingdomField::Food,
      KingdomField::Beer,       KingdomField::Potions,        KingdomField::Mushrooms,
      KingdomField::Wood,       KingdomField::Stone,          KingdomField::Iron,
      KingdomField::Gold,       KingdomField::Deaths,         KingdomField::Mounts,
      KingdomField::CannonBall, KingdomField::CitizensKilled, KingdomField::Catapult,
      KingdomField::Ballista,   KingdomField::Trebuchet,      KingdomField::Faith,
      KingdomField::Cannon,     KingdomField::Magic_Pillar,   KingdomField::CastleLevel};
  // Above all the values given below, so the clamps of the load cannot change them.
  kingdom->ledger.storage = 5000;
  int value = 100;
  // The values run from 100 to 120, one for each field, so two columns swapped on the way would
  // show.
  for (const KingdomField field : kept) ledgercases::FieldOf(kingdom->ledger, field) = value++;
  kingdom->ledger.defeatedEnemies = 77;
  kingdom->name = "Westreach";
  kingdom->TutorialEnd();
  const KingdomLedger before = kingdom->ledger;
  kingdom->UpdateKingdomStorage();

  // Wiped, so that what is found after the load can only have come from the row.
  kingdom->ledger = KingdomLedger{};
  kingdom->name.clear();
  kingdom->NewGame = true;
  // A new object read from the database, since the row in memory could hide a column that was
  // never written.
  data->k = std::make_shared<SQL::Tablas::Kingdom>(SavedKingdom());
  kingdom->StartCoroutine("LoadKingdom", kingdom->LoadKingdom());
  engine.RunFrames(1);
  EXPECT_EQ(ledgercases::Snapshot(kingdom->ledger), ledgercases::Snapshot(before));
  EXPECT_EQ(kingdom->ledger.storage, 5000);
  EXPECT_EQ(kingdom->ledger.deaths, before.deaths);
  EXPECT_EQ(kingdom->ledger.citizensKilled, before.citizensKilled);
  EXPECT_EQ(kingdom->ledger.defeatedEnemies, 77);
  EXPECT_EQ(kingdom->name, "Westreach");
  EXPECT_FALSE(kingdom->NewGame);
  EXPECT_EQ(kingdom->kingdomDate, At(9, 15));
}

TEST_F(KingdomSave, AKingdomWhoseStorageReachedZeroIsStillSaved) {
  SetSavedColumn("Storage=0");
  SetClock(At(11, 0));
  StartAndLoad();
  // Changes the deaths and the citizens after the load, so the row must be written again to match.
  kingdom->CitizenDeath();
  SetClock(At(11, 30));
  // Pausing is what triggers the save here; no minute of play has passed.
  engine::Application::SetPause(true);
  const SQL::Tablas::Kingdom saved = SavedKingdom();
  EXPECT_EQ(saved.Storage, 0);
  EXPECT_EQ(saved.Deaths, kingdom->ledger.deaths);
  EXPECT_EQ(saved.NCitizens, kingdom->ledger.nCitizens);
  EXPECT_EQ(saved.KingdomDate, At(11, 30));
  engine::Application::SetPause(false);
}

TEST_F(KingdomSave, RenamingStoresTheTrimmedNameVerbatimAndRefusesAnEmptyOne) {
  SetClock(At(12, 0));
  StartAndLoad();
  // Quotes, a semicolon and a comment mark would break or change a statement built by pasting the
  // name in; the Greek and Chinese letters check that the bytes survive.
  const std::string typed = "O'Brien \"Ξένια\" 王国; DROP TABLE Kingdom; --";
  kingdom->NameSetter = "  " + typed + " \t";
  kingdom->GetInput();
  EXPECT_EQ(kingdom->name, typed);
  EXPECT_EQ(kingdom->KingdomName, typed);
  SQL::Tablas::Kingdom saved = SavedKingdom();
  EXPECT_EQ(saved.Name, typed);
  EXPECT_EQ(saved.KingdomDate, At(12, 0));

  // Five minutes on, so a write for the refused name would show as 12:05.
  SetClock(At(12, 5));
  kingdom->NameSetter = " \t\n ";
  kingdom->GetInput();
  EXPECT_EQ(kingdom->name, typed);
  EXPECT_EQ(kingdom->NameSetter, typed) << "the field shows the name kept";
  saved = SavedKingdom();
  EXPECT_EQ(saved.Name, typed);
  EXPECT_EQ(saved.KingdomDate, At(12, 0)) << "a refused name is not saved";
}

TEST_F(KingdomSave, ARenameBeforeTheLoadIsAppliedAndSavedWhenTheRowComes) {
  SetClock(At(12, 30));
  kingdom->NameSetter = " Eastmarch ";
  kingdom->GetInput();
  EXPECT_EQ(kingdom->KingdomName, "Eastmarch");
  EXPECT_NE(SavedKingdom().Name, "Eastmarch") << "nothing is written before the row is in";
  // The typed name wins over the one in the row, and the load itself saves it, with no minute,
  // pause or quit needed.
  StartAndLoad();
  EXPECT_EQ(kingdom->name, "Eastmarch");
  EXPECT_EQ(SavedKingdom().Name, "Eastmarch");
  EXPECT_EQ(SavedKingdom().KingdomDate, At(12, 30));
}

TEST_F(KingdomSave, ABoostOutlivesAnEarlyPauseAndCountsDownAfterTheStart) {
  // Set before the start, when the kingdom picks up the seconds left of a boost.
  engine::PlayerPrefs::SetInt("RSBT", 120);
  const engine::DateTime templateDate = SavedKingdom().KingdomDate;

  // Paused before the kingdom has started: nothing is written anywhere.
  engine::Application::SetPause(true);
  engine::Application::SetPause(false);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("RSBT"), 120);
  EXPECT_EQ(SavedKingdom().KingdomDate, templateDate);

  StartAndLoad();
  EXPECT_EQ(kingdom->ledger.RSB, 2);
  EXPECT_EQ(Calls("UpdateResourceBoost"), std::vector<std::string>{"UpdateResourceBoost(2)"});
  engine.RunSeconds(30);
  engine::Application::SetPause(true);
  engine::Application::SetPause(false);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("RSBT"), 60) << "the minute under way is counted as spent";

  // Together with the 30 seconds above this makes 121, just past the 120 the boost had.
  engine.RunSeconds(91);
  EXPECT_EQ(kingdom->ledger.RSB, 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("RSBT"), 0);
  EXPECT_EQ(Calls("UpdateRSB_Timer"),
            (std::vector<std::string>{"UpdateRSB_Timer(2)", "UpdateRSB_Timer(1)", "UpdateRSB_Timer(0)"}));
  // A pause after the boost has ended must not write an old remainder back.
  engine::Application::SetPause(true);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("RSBT"), 0);
  engine::Application::SetPause(false);
}

TEST_F(KingdomSave, ScoresGoWithEachSaveOnlyWhileSignedInAndDoNotWrap) {
  StartAndLoad();
  AddCitizen(2, "Soldier", "Wat");
  // Above the resource maximum, so the stocks of 999,999,999 are not cut to the storage.
  kingdom->ledger.storage = 2'000'000'000;
  for (int* stock :
       {&kingdom->ledger.food, &kingdom->ledger.wood, &kingdom->ledger.stone, &kingdom->ledger.iron})
    *stock = 999'999'999;
  kingdom->ledger.gold = 5;
  kingdom->ledger.defeatedEnemies = 7;

  kingdom->UpdateKingdomStorage();
  EXPECT_TRUE(services->submittedScores.empty());
  EXPECT_EQ(SavedKingdom().Food, 999'999'999);

  services->signedIn = true;
  kingdom->UpdateKingdomStorage();
  // The army is the King and Wat. The stores are 4 x 999,999,999 = 3,999,999,996, beyond the int
  // maximum of 2,147,483,647, so the sum needs 64 bits; the 5 gold is not in it.
  const std::vector<std::pair<LeaderboardNames, std::int64_t>> expected = {
      {LeaderboardNames::Mightyarmy, 2},
      {LeaderboardNames::Filthyritch, 5},
      {LeaderboardNames::Monsterhunter, 7},
      {LeaderboardNames::Storeitall, 3'999'999'996},
  };
  EXPECT_EQ(services->submittedScores, expected);
}

TEST_F(KingdomSave, QuittingSavesTheKingdomAndKeepsTheBoostTime) {
  SetClock(At(13, 0));
  StartAndLoad();
  kingdom->AddKingdomFieldResource(KingdomField::Stone, 11);
  kingdom->remainingTime = 480;
  const int stone = kingdom->ledger.stone;
  engine::LogCapture log;
  engine::Application::Quit();
  // Lets the engine act on the quit request.
  engine.RunFrames(1);
  EXPECT_TRUE(log.Contains("Kingdom data saved correctly"));
  Singleton<GameController>::applicationIsQuitting = false;  // statics outlive this engine

  // Opened from the file by a second database object, so the check sees what is on disk and not
  // the scene's own state.
  engine::Database slot;
  ASSERT_TRUE(slot.OpenFile(folder / "SaveSlot1.bytes", true)) << slot.LastError();
  const auto rows = slot.Query<SQL::Tablas::Kingdom>("SELECT * FROM Kingdom");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows.front().Stone, stone);
  EXPECT_EQ(rows.front().KingdomDate, At(13, 0));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("RSBT"), 480);
}

// The hub stops answering as the scene's single instance once it has heard of the quit; the kingdom,
// which may hear of it later, still saves.
TEST_F(KingdomSave, TheKingdomSavesAtQuitEvenAfterTheHubHasHeardOfIt) {
  SetClock(At(14, 0));
  StartAndLoad();
  kingdom->AddKingdomFieldResource(KingdomField::Iron, 3);
  // Set by hand to stand for the hub having heard first; the kingdom's handler is then called
  // directly.
  Singleton<GameController>::applicationIsQuitting = true;
  kingdom->OnApplicationQuit();
  // Cleared before the checks, because the flag is static and would reach later tests.
  Singleton<GameController>::applicationIsQuitting = false;
  EXPECT_EQ(SavedKingdom().Iron, kingdom->ledger.iron);
  EXPECT_EQ(SavedKingdom().KingdomDate, At(14, 0));
}

}  // namespace
