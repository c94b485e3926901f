#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

class BuildingStats;
class CitizenStats;
namespace engine {
class Transform;
}
namespace SQL::Tablas {
struct PlayerOptions;
}

// What the simulation tells its screens: the HUD's labels and advice, the loading line, the selected
// citizen's buttons, the menus' gate and the frame-rate guard. The screens (interface/) implement it;
// the simulation reaches it through the hub's handle taken when it wakes (ScreensRef), never by naming
// a screen. Each operation does nothing here: `UIController` overrides the HUD's, `InputController`
// the input's, `CameraController`, `SunMoon`, `EnviromentController`, `SoundController` and the gathering
// buttons' `ResourcesGatheringUIManager` theirs, and
// RecordingScreens the HUD's and the input's, for tests and benchmarks with no screens.
class Screens {
 public:
  virtual ~Screens() = default;

  // ---- The resource bar.
  virtual void ActivateResourcesTexts() {}
  virtual void InmediateChangeResourcesTexts() {}
  virtual void SetResourcesTexts() {}
  virtual void UpdateResourceBoost(int /*boost*/) {}
  virtual void UpdateRSB_Timer(int /*minutes*/) {}
  virtual void ChangeTextColor(std::string_view /*label*/, int /*value*/) {}

  // ---- Advice, objectives, the waves.
  virtual void AdviseToUser(const std::string& /*text*/) {}
  virtual void AdviseToUserSmall(const std::string& /*text*/) {}
  // The text of the text id `key`, in the player's language, as advice.
  virtual void AdviseToUserButtonFunction(const std::string& /*key*/) {}
  virtual void ShowObjective(const std::string& /*objText*/, const std::string& /*objRw1*/,
                             const std::string& /*objRw2*/, const std::string& /*objRw3*/, int /*spr1*/,
                             int /*spr2*/, int /*spr3*/) {}
  virtual void AssignWaveRewardsUI(const std::vector<int>& /*amounts*/, const std::vector<int>& /*kinds*/) {}
  virtual void WaveEndedScreen(int /*defeated*/, int /*casualties*/, int /*score*/) {}
  // Whether the result screen offers a video that pays the wave's reward once more.
  virtual void OfferWaveRewardDouble(bool /*offered*/) {}
  virtual void BossStageActive(const std::string& /*bossName*/) {}
  virtual void DiableBossUI() {}
  // The boss bar drains toward the first enemy's share of its hit points.
  virtual void UpdateBossLifebar() {}
  // The spell panel: a spell chosen (its confirmation shows), placed (its launch enabled), given up
  // (with true the spell menu closes too).
  virtual void SpellSelectedSuccess() {}
  virtual void SpellLocationSelected() {}
  virtual void SpellSelectedFailed(bool /*allmenusDisabled*/) {}
  virtual void UpdateMiniIcons() {}

  // ---- The welcome panel of a continued game and the tutorial.
  virtual void StartWelcomePannel() {}
  virtual void UpdateLoadingCategory(const std::string& /*category*/, float /*percentage*/) {}
  virtual void WelcomePanelCompleted() {}
  // The welcome panel still stands (from the map's load until the player closes it).
  virtual bool WelcomePanelStanding() const { return false; }
  virtual void ActivateCamTutorial() {}
  virtual void DestroyTutorial() {}
  virtual bool IsTutorialActive() const { return false; }

  // ---- The kingdom's and the options' panels.
  virtual void SetCastleNewLevel(int /*castleLevel*/, int /*newUpgradeCost*/) {}
  virtual void InitializeCastleMenu() {}
  // What a prayer gave (option 1 light, 2 dark, 3 random), and an offer's counter after its video (-1: all).
  virtual void PrayerRewards(int /*option*/, int /*bonus1*/, int /*bonus2*/, int /*bonus3*/, int /*bonus4*/) {}
  virtual void CheckSpecialOfferUIStatus(int /*particularOffer*/) {}
  // The objectives reminder, shown when an objective awaits its reward.
  virtual void ActivateRewardAvailableNotice() {}
  virtual void SetAcumulatedResources(int /*food*/, int /*wood*/, int /*stone*/, int /*iron*/, int /*gold*/,
                                      int /*faith*/) {}
  virtual void CloseAcumulatedResources() {}
  virtual void LoadPlayerOptionsMenu(const SQL::Tablas::PlayerOptions& /*op*/) {}
  virtual void ChangeDifficulty(const std::string& /*difficulty*/) {}
  virtual void DifficultSelectorPosition() {}
  virtual void ShowDifficultyChangeConfirmationPannel(bool /*pacificWarning*/) {}
  // The sprites of a selected and of a standard button of the options menu.
  virtual std::string SelectedButtonSprite() const { return {}; }
  virtual std::string StandardButtonSprite() const { return {}; }

  // ---- The selected citizen.
  virtual void CitizenSelected() {}
  virtual void HideCitizenButtons() {}
  virtual void HideCitizenBuildingButtons() {}
  virtual void UpdateEmploymentStatus(const std::string& /*building*/) {}
  virtual void SelectedCitizenMarkerColor(bool /*selected*/, bool /*combatAttitude*/) {}
  // The bar's attitude and mount pictures follow the selected citizen.
  virtual void ChangeAttitudeIcon() {}
  virtual void ChangeMountButtonSprite() {}
  // The selected citizen's small icons and the mount button's picture of its riding.
  virtual void ShowSelectedCitizenIcons() {}
  // ---- The stable and the selected citizen's mount.
  // The free mounts of each row's kind, to the three panels' count labels.
  virtual void ShowMountAmounts(const std::array<int, 20>& /*freeByRow*/) {}
  // The citizen sheet's combat box again (its mount box with it).
  virtual void ReloadCitizenCombatMenuElements() {}
  // The sheet's mount bonus (ct_MountBonus) shown with its row.
  virtual void ShowMountBonus(int /*bonus*/) {}
  // The sheet's lend (UseMountButton) and give-back (DismountButton) buttons shown or not.
  virtual void ShowMountLending(bool /*useShown*/, bool /*giveBackShown*/) {}
  // The bar's mount button hidden, its picture back to its default.
  virtual void ResetCitizenMountButton() {}
  // The citizen's go-to-building and exit-building buttons (ct_GoToBuilding, ct_ExitBuilding) shown or not.
  virtual void ShowCitizenBuildingButtons(bool /*goToBuilding*/, bool /*exitBuilding*/) {}
  // The button of a good ("Food", "Potion", "Beer", "Mushroom") shown while the kingdom has some: the
  // citizen sheet's while a menu is open, else the consumables row's.
  virtual void ShowConsumableButton(const std::string& /*good*/, bool /*shown*/) {}
  // The selected citizen died: its sheet and its bar's open and cancel buttons go.
  virtual void SelectedCitizenDied() {}
  // The game-over panel of the King's death, shown or hidden.
  virtual void ShowGameOver(bool /*shown*/) {}
  // The games service: its two lower-row buttons shown exactly when signed in, and its two screens.
  virtual void ActivateGPGSButtons(bool /*UserLoginCorrect*/) {}
  virtual void ShowAchievements() {}
  virtual void ShowLeaderboards() {}
  // The sheet's item bonus labels follow the selected citizen's equipment.
  virtual void UpdateInvontoryBonusTextsImages() {}
  // The citizen sheet's health, hunger and happiness bars read the selected citizen again.
  virtual void UpdateHealthBar() {}
  virtual void UpdateHungerBar() {}
  virtual void UpdateHappinessBar() {}

  // ---- The building's sheet: filled again after a level up; the level-up hidden at the top level.
  virtual void LoadBuildingStats(const BuildingStats& /*stats*/) {}
  virtual void BuildingLevelCap() {}
  // A citizen left its shelter: its slots in that building's shelter list are emptied.
  virtual void EmptyShelterPosition(BuildingStats* /*bstats*/, int /*idTarget*/) {}

  // ---- The recruitment panel: an offer's skill bars, the three ranks' cards and prices, the gold.
  virtual void LoadNewRecruitmentStats(const CitizenStats& /*cs*/) {}
  // Prices the offers (CitizenController::SetRecruitCosts) and shows them; false when no panel did, and
  // the caller prices them itself.
  virtual bool LoadNewRecruitmentCosts() { return false; }
  virtual void LoadRecruitRank(int /*rank*/) {}
  virtual void ReloadRecruitmenRanks() {}
  virtual void LoadRecruitmentByRank(int /*rank*/, const std::vector<int>& /*costs*/) {}

  // ---- The HUD's sections and the minimap.
  virtual void ShowMainButtonSection(bool /*shown*/) {}
  virtual void EnableMiniMap(bool /*enabled*/) {}
  virtual bool MinimapCombatantsShown() const { return true; }
  virtual bool MinimapNonCombatantsShown() const { return true; }
  virtual bool MinimapBuildingsShown() const { return true; }
  // A call of a panel still to come, kept in the HUD's list of calls ("LoadBuildingStats(7)").
  virtual void RecordHudCall(const std::string& /*call*/) {}

  // ---- The input controller: the menus' gate and the order mode.
  virtual void ActivateMenu(bool /*state*/) {}
  virtual bool MenusActive() const { return false; }
  virtual bool CitizenOrders() const { return false; }
  virtual void SetCitizenOrders(bool /*on*/) {}

  // ---- The gathering buttons over the buildings: a button from the pool named `resource` following
  // `location` (amount 0 waits for a tap, any other flies at once; nothing when none can be given), a
  // button back to its pool, and whether a button is on its way to the resource bar.
  virtual engine::Transform* AddGatheringButton(engine::Transform* /*location*/, int /*idBuilding*/,
                                                const std::string& /*resource*/, int /*amount*/) {
    return nullptr;
  }
  virtual void RemoveGatheringButton(engine::Transform* /*button*/) {}
  virtual bool Flying(const engine::Transform* /*button*/) const { return false; }

  // ---- The camera: it stops following the selected citizen; the options' settings of the rig.
  virtual void StopFollowingCitizen() {}
  // 1, or -1 for an inverted rotation.
  virtual void SetCameraRotationInversion(int /*newCamRot*/) {}
  // Degrees per turn step.
  virtual void SetTurnSpeed(float /*value*/) {}
  virtual void SetMoveSpeed(float /*value*/) {}
  virtual void SetTouchZoomMin(float /*value*/) {}

  // ---- The sky, the weather and the music, as the options switch them.
  // The day and night cycle runs or holds.
  virtual void SetDayNightOn(bool /*on*/) {}
  // The weather switched on: the clouds shown and a weather of the day drawn.
  virtual void StartWeather() {}
  // The weather switched off: clouds and rain cleared and hidden, the strikes ended.
  virtual void StopWeather() {}
  virtual void DJPause() {}
  virtual void DJStart() {}

  // ---- The frame-rate guard's switch.
  virtual void EnableFrameRateGuard(bool /*enabled*/) {}
};
