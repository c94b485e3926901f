/*
 * Turns screen calls into lines of text and passes them to Keep, which stores them in a bounded
 * list or, at a capacity of 0, just counts them. A test or benchmark then reads calls() and
 * dropped() to see what the simulation asked of its screens. ActivateMenu and SetCitizenOrders
 * also set the flag that the matching query returns, so code that sets a state and asks for it
 * later gets a consistent answer. The plain queries leave no line.
 */
#include "game/foundation/RecordingScreens.h"

#include <fmt/core.h>
#include <fmt/ranges.h>

#include "game/citizens/CitizenStats.h"
#include "game/data/tables/PlayerOptions.h"
#include "game/kingdom/BuildingStats.h"

// Replaces the list with an empty one of the same capacity, so both parts of dropped() start again
// from zero. The menu, order and tutorial flags keep their values, and a recorder built with a
// capacity of 0 goes on refusing.
void RecordingScreens::Clear() {
  kept = engine::RecentList<std::string>(kept.capacity());
  refused = 0;
}

// With a capacity of 2, three calls leave the last two in the list and dropped() at 1. With a
// capacity of 0 the same three calls leave the list empty and dropped() at 3.
void RecordingScreens::Keep(std::string call) {
  if (keepsNone) {
    ++refused;
    return;
  }
  kept.push_back(std::move(call));
}

void RecordingScreens::ActivateResourcesTexts() { Keep("ActivateResourcesTexts()"); }
void RecordingScreens::InmediateChangeResourcesTexts() { Keep("InmediateChangeResourcesTexts()"); }
void RecordingScreens::SetResourcesTexts() { Keep("SetResourcesTexts()"); }
void RecordingScreens::UpdateResourceBoost(int boost) { Keep(fmt::format("UpdateResourceBoost({})", boost)); }
void RecordingScreens::UpdateRSB_Timer(int minutes) { Keep(fmt::format("UpdateRSB_Timer({})", minutes)); }
void RecordingScreens::ChangeTextColor(std::string_view label, int value) {
  // The label is copied into the line at once, so the view need not outlive the call.
  Keep(fmt::format("ChangeTextColor({}, {})", label, value));
}
// The text goes in without quotes or escapes, so AdviseToUser("Hello") is kept as
// AdviseToUser(Hello).
void RecordingScreens::AdviseToUser(const std::string& text) { Keep("AdviseToUser(" + text + ")"); }
void RecordingScreens::ShowObjective(const std::string& objText, const std::string& objRw1,
                                     const std::string& objRw2, const std::string& objRw3, int spr1, int spr2,
                                     int spr3) {
  Keep(fmt::format("ShowObjective({}, {}, {}, {}, {}, {}, {})", objText, objRw1, objRw2, objRw3, spr1, spr2, spr3));
}
void RecordingScreens::AssignWaveRewardsUI(const std::vector<int>& amounts, const std::vector<int>& kinds) {
  // Each list is joined with spaces and a slash parts the two: amounts {10, 5} with kinds {1, 2}
  // give AssignWaveRewardsUI(10 5 / 1 2). Two empty lists give AssignWaveRewardsUI( / ).
  Keep(fmt::format("AssignWaveRewardsUI({} / {})", fmt::join(amounts, " "), fmt::join(kinds, " ")));
}
void RecordingScreens::WaveEndedScreen(int defeated, int casualties, int score) {
  Keep(fmt::format("WaveEndedScreen({}, {}, {})", defeated, casualties, score));
}
void RecordingScreens::AdviseToUserSmall(const std::string& text) { Keep("AdviseToUserSmall(" + text + ")"); }
void RecordingScreens::BossStageActive(const std::string& bossName) { Keep("BossStageActive(" + bossName + ")"); }
void RecordingScreens::DiableBossUI() { Keep("DiableBossUI()"); }
void RecordingScreens::UpdateBossLifebar() { Keep("UpdateBossLifebar()"); }
void RecordingScreens::SpellSelectedSuccess() { Keep("SpellSelectedSuccess()"); }
void RecordingScreens::SpellLocationSelected() { Keep("SpellLocationSelected()"); }
void RecordingScreens::SpellSelectedFailed(bool allmenusDisabled) {
  // fmt writes a bool as a word, so the line ends in (true) or (false), not in 1 or 0.
  Keep(fmt::format("SpellSelectedFailed({})", allmenusDisabled));
}
void RecordingScreens::UpdateMiniIcons() { Keep("UpdateMiniIcons()"); }
void RecordingScreens::StartWelcomePannel() { Keep("StartWelcomePannel()"); }
void RecordingScreens::UpdateLoadingCategory(const std::string& category, float percentage) {
  // The percentage is written as passed, without scaling or a percent sign: 0.5f appears as 0.5.
  Keep(fmt::format("UpdateLoadingCategory({}, {})", category, percentage));
}
void RecordingScreens::WelcomePanelCompleted() { Keep("WelcomePanelCompleted()"); }
// Neither tutorial call touches tutorialActive; IsTutorialActive() answers what the owner of the
// recorder put in that field.
void RecordingScreens::ActivateCamTutorial() { Keep("ActivateCamTutorial()"); }
void RecordingScreens::DestroyTutorial() { Keep("DestroyTutorial()"); }
void RecordingScreens::SetCastleNewLevel(int castleLevel, int newUpgradeCost) {
  Keep(fmt::format("SetCastleNewLevel({}, {})", castleLevel, newUpgradeCost));
}
void RecordingScreens::InitializeCastleMenu() { Keep("InitializeCastleMenu()"); }
void RecordingScreens::SetAcumulatedResources(int food, int wood, int stone, int iron, int gold, int faith) {
  Keep(fmt::format("SetAcumulatedResources({}, {}, {}, {}, {}, {})", food, wood, stone, iron, gold, faith));
}
void RecordingScreens::CloseAcumulatedResources() { Keep("CloseAcumulatedResources()"); }
void RecordingScreens::LoadPlayerOptionsMenu(const SQL::Tablas::PlayerOptions& op) {
  // Of the whole options row just the difficulty is kept, so rows that differ elsewhere leave
  // identical lines.
  Keep("LoadPlayerOptionsMenu(" + op.Difficulty + ")");
}
void RecordingScreens::ChangeDifficulty(const std::string& difficulty) { Keep("ChangeDifficulty(" + difficulty + ")"); }
void RecordingScreens::DifficultSelectorPosition() { Keep("DifficultSelectorPosition()"); }
void RecordingScreens::ShowDifficultyChangeConfirmationPannel(bool pacificWarning) {
  Keep(fmt::format("ShowDifficultyChangeConfirmationPannel({})", pacificWarning));
}
void RecordingScreens::CitizenSelected() { Keep("CitizenSelected()"); }
void RecordingScreens::HideCitizenButtons() { Keep("HideCitizenButtons()"); }
void RecordingScreens::HideCitizenBuildingButtons() { Keep("HideCitizenBuildingButtons()"); }
void RecordingScreens::UpdateEmploymentStatus(const std::string& building) {
  Keep(fmt::format("UpdateEmploymentStatus({})", building));
}
void RecordingScreens::SelectedCitizenMarkerColor(bool selected, bool combatAttitude) {
  Keep(fmt::format("SelectedCitizenMarkerColor({}, {})", selected, combatAttitude));
}
void RecordingScreens::ShowCitizenBuildingButtons(bool goToBuilding, bool exitBuilding) {
  Keep(fmt::format("ShowCitizenBuildingButtons({}, {})", goToBuilding, exitBuilding));
}
void RecordingScreens::ShowMainButtonSection(bool shown) { Keep(fmt::format("ShowMainButtonSection({})", shown)); }
void RecordingScreens::EnableMiniMap(bool enabled) { Keep(fmt::format("EnableMiniMap({})", enabled)); }
// The caller supplies the finished line; no name or parentheses are added.
void RecordingScreens::RecordHudCall(const std::string& call) { Keep(call); }
void RecordingScreens::ActivateMenu(bool state) {
  // Set apart from the recording, so MenusActive() answers correctly even when Keep refuses the
  // line.
  menusActive = state;
  Keep(fmt::format("ActivateMenu({})", state));
}
void RecordingScreens::SetCitizenOrders(bool on) {
  // As with the menus, the order mode follows the call whatever the capacity is.
  citizenOrders = on;
  Keep(fmt::format("SetCitizenOrders({})", on));
}
void RecordingScreens::EnableFrameRateGuard(bool enabled) { Keep(fmt::format("EnableFrameRateGuard({})", enabled)); }
void RecordingScreens::StopFollowingCitizen() { Keep("StopFollowingCitizen()"); }
void RecordingScreens::LoadNewRecruitmentStats(const CitizenStats& cs) {
  // The id is read now and no reference to the stats is held, so the citizen may be gone when the
  // line is read.
  Keep(fmt::format("LoadNewRecruitmentStats({})", cs.Id()));
}
bool RecordingScreens::LoadNewRecruitmentCosts() {
  Keep("LoadNewRecruitmentCosts()");
  return false;
}
void RecordingScreens::LoadRecruitRank(int rank) { Keep(fmt::format("LoadRecruitRank({})", rank)); }
void RecordingScreens::ReloadRecruitmenRanks() { Keep("ReloadRecruitmenRanks()"); }
void RecordingScreens::LoadRecruitmentByRank(int rank, const std::vector<int>& costs) {
  // Rank 2 with costs {10, 20} gives LoadRecruitmentByRank(2, 10 20); an empty list leaves nothing
  // after the comma.
  Keep(fmt::format("LoadRecruitmentByRank({}, {})", rank, fmt::join(costs, " ")));
}
void RecordingScreens::ShowConsumableButton(const std::string& good, bool shown) {
  Keep(fmt::format("ShowConsumableButton({}, {})", good, shown));
}
void RecordingScreens::SelectedCitizenDied() { Keep("SelectedCitizenDied()"); }
void RecordingScreens::ShowGameOver(bool shown) { Keep(fmt::format("ShowGameOver({})", shown)); }
void RecordingScreens::UpdateHealthBar() { Keep("UpdateHealthBar()"); }
void RecordingScreens::UpdateHungerBar() { Keep("UpdateHungerBar()"); }
void RecordingScreens::UpdateHappinessBar() { Keep("UpdateHappinessBar()"); }
void RecordingScreens::EmptyShelterPosition(BuildingStats* bstats, int idTarget) {
  // A null building is written as 0, so a null with target 7 gives EmptyShelterPosition(0, 7), the
  // same line as a building whose id is 0.
  Keep(fmt::format("EmptyShelterPosition({}, {})", bstats ? bstats->id : 0, idTarget));
}
