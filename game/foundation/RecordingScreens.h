#pragma once

#include <cstddef>
#include <string>

#include "engine/core/RecentList.h"
#include "game/foundation/Screens.h"

// Screens for a game with none (tests, benchmarks): every call kept as "Name(arguments)", the newest
// `capacity` of them (none with a capacity of 0), so a long run does not grow without end; the menus' gate
// and the order mode answer what was last set.
class RecordingScreens : public Screens {
 public:
  explicit RecordingScreens(std::size_t capacity = engine::RecentList<std::string>::defaultCapacity)
      : keepsNone(capacity == 0), kept(capacity) {}

  const engine::RecentList<std::string>& calls() const { return kept; }
  // The calls dropped to keep the list within its bound.
  std::size_t dropped() const { return kept.dropped() + refused; }
  void Clear();

  bool menusActive = false;
  bool citizenOrders = false;
  bool tutorialActive = false;

  void ActivateResourcesTexts() override;
  void InmediateChangeResourcesTexts() override;
  void SetResourcesTexts() override;
  void UpdateResourceBoost(int boost) override;
  void UpdateRSB_Timer(int minutes) override;
  void ChangeTextColor(std::string_view label, int value) override;
  void AdviseToUser(const std::string& text) override;
  void AdviseToUserSmall(const std::string& text) override;
  void ShowObjective(const std::string& objText, const std::string& objRw1, const std::string& objRw2,
                     const std::string& objRw3, int spr1, int spr2, int spr3) override;
  void AssignWaveRewardsUI(const std::vector<int>& amounts, const std::vector<int>& kinds) override;
  void WaveEndedScreen(int defeated, int casualties, int score) override;
  void BossStageActive(const std::string& bossName) override;
  void DiableBossUI() override;
  void UpdateBossLifebar() override;
  void SpellSelectedSuccess() override;
  void SpellLocationSelected() override;
  void SpellSelectedFailed(bool allmenusDisabled) override;
  void UpdateMiniIcons() override;
  void StartWelcomePannel() override;
  void UpdateLoadingCategory(const std::string& category, float percentage) override;
  void WelcomePanelCompleted() override;
  void ActivateCamTutorial() override;
  void DestroyTutorial() override;
  bool IsTutorialActive() const override { return tutorialActive; }
  void SetCastleNewLevel(int castleLevel, int newUpgradeCost) override;
  void InitializeCastleMenu() override;
  void SetAcumulatedResources(int food, int wood, int stone, int iron, int gold, int faith) override;
  void CloseAcumulatedResources() override;
  void LoadPlayerOptionsMenu(const SQL::Tablas::PlayerOptions& op) override;
  void ChangeDifficulty(const std::string& difficulty) override;
  void DifficultSelectorPosition() override;
  void ShowDifficultyChangeConfirmationPannel(bool pacificWarning) override;
  void CitizenSelected() override;
  void HideCitizenButtons() override;
  void HideCitizenBuildingButtons() override;
  void UpdateEmploymentStatus(const std::string& building) override;
  void SelectedCitizenMarkerColor(bool selected, bool combatAttitude) override;
  void ShowCitizenBuildingButtons(bool goToBuilding, bool exitBuilding) override;
  void LoadNewRecruitmentStats(const CitizenStats& cs) override;
  // Recorded; the offers are left for the caller to price.
  bool LoadNewRecruitmentCosts() override;
  void LoadRecruitRank(int rank) override;
  void ReloadRecruitmenRanks() override;
  void LoadRecruitmentByRank(int rank, const std::vector<int>& costs) override;
  void ShowConsumableButton(const std::string& good, bool shown) override;
  void SelectedCitizenDied() override;
  void ShowGameOver(bool shown) override;
  void UpdateHealthBar() override;
  void UpdateHungerBar() override;
  void UpdateHappinessBar() override;
  void EmptyShelterPosition(BuildingStats* bstats, int idTarget) override;
  void ShowMainButtonSection(bool shown) override;
  void EnableMiniMap(bool enabled) override;
  void RecordHudCall(const std::string& call) override;
  void ActivateMenu(bool state) override;
  bool MenusActive() const override { return menusActive; }
  bool CitizenOrders() const override { return citizenOrders; }
  void SetCitizenOrders(bool on) override;
  void StopFollowingCitizen() override;
  void EnableFrameRateGuard(bool enabled) override;

 private:
  void Keep(std::string call);

  // A capacity of 0 keeps nothing (the list itself keeps one at the least): each call is only counted.
  bool keepsNone;
  engine::RecentList<std::string> kept;
  std::size_t refused = 0;
};
