#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RecentList.h"
#include "engine/core/Routine.h"
#include "game/data/tables/PlayerOptions.h"
#include "game/foundation/Screens.h"
#include "game/interface/HudNumbers.h"
#include "game/interface/panels/WelcomePanel.h"
#include "game/interface/panels/PanelHub.h"
#include "game/interface/panels/RecruitmentPanel.h"
#include "game/interface/panels/TutorialPanel.h"
#include "game/interface/panels/BossBar.h"
#include "game/interface/panels/SpellPanel.h"
#include "game/interface/panels/WaveLootStrip.h"
#include "game/interface/panels/WaveResultPanel.h"

class TextManager;
namespace engine {
class Button;
class GameObject;
class Image;
class Scrollbar;
class TextGraphic;
class Toggle;
class TooltipManager;
class UiLayout;
}  // namespace engine

class BuildingController;
class BuildingStats;
class Character;
class BuildingInfoPanel;
class GameGuidePanel;
class MinimapPanel;
class OptionsPanel;
class GraveyardPanel;
class LocationInfoPanel;
class CitizenActionBar;
class CitizenInfoPanel;
class CitizenStats;
class CameraController;
class CitizenController;
class DataManager;
class EnemyController;
class GameController;
class InputController;
class KingdomPanels;
class ItemController;
class InventoryPanel;
class KingdomController;
class MountController;
class SpellController;

// The HUD and menu hub: the resource bar and its rates, the boost labels, the player's advice, the
// welcome panel of a saved game's loading, the language toggles. Its nodes come from the HUD layout
// (HudLayout), each bound to the field of its own name; no per-frame work, nothing saved.
class UIController : public engine::Component, public Screens {
 public:
  // The welcome panel's loading steps; a member's name is the id of its text row.
  using WelcomePanelLoadingTextCategories = WelcomePanel::LoadingTextCategories;
  static const char* CategoryName(WelcomePanelLoadingTextCategories category);

  // Every call other code makes of the HUD, one entry each, in order ("AdviseToUser(text)",
  // "SetCastleNewLevel(2, 3500)", ...), the latest few hundred of them: the calls of panels still to come
  // are only kept here, and the game's checks read it.
  engine::RecentList<std::string> hudCalls;

  // ---- The resource bar.
  // Writes the stock labels (and the consumables panel when it is open); the rates stay.
  void InmediateChangeResourcesTexts() override;
  // The stock labels, then the kingdom's rates.
  void ActivateResourcesTexts() override;
  // ActivateResourcesTexts 0.3 s later: the routine "SetResourcesTexts", started by its name.
  void SetResourcesTexts() override;
  // The kingdom's rates over the placed buildings that are not decorations, into the rate labels.
  void GetKingdomGatheringRate();
  // The consumables panel's four amounts in the short form / as plain integers.
  void UpdateConsumablesText();
  void UpdateConsumablesTexts();
  // The graveyard's gold and faith.
  void UpdateDeadMenuResourcesTexts();
  // Tints the label by the amount and writes its short form (see HudNumbers).
  void ApplyBigNumbersAbreviation(engine::TextGraphic* t, std::int64_t amount);
  // "x N": above 2 the boost button hidden and the text yellow, at 2 shown and green, below 2 shown,
  // white, and the time left emptied.
  void UpdateResourceBoost(int boost) override;
  // The boost's time left: "N" and the text of "MIN".
  void UpdateRSB_Timer(int minutes) override;

  // ---- Advice.
  // The large box with the text; the small one hidden; the toast shown, its hide restarted.
  void AdviseToUser(const std::string& text) override;
  // The small box with the text; the large one hidden; the same restart.
  void AdviseToUserSmall(const std::string& text) override;
  // The waves' HUD calls, recorded in hudCalls until their panels are built: the wave-rewards panel
  // ("AssignWaveRewardsUI(23 17 35 35 23 / 10 19 3 8 9)": amounts, then kinds), the result screen
  // (defeated, casualties, score), the boss stage (its name), the boss bar hidden, the selected unit's
  // small icons.
  void AssignWaveRewardsUI(const std::vector<int>& amounts, const std::vector<int>& kinds) override;
  void WaveEndedScreen(int defeated, int casualties, int score) override;
  void OfferWaveRewardDouble(bool offered) override;
  void BossStageActive(const std::string& bossName) override;
  void DiableBossUI() override;
  // The boss bar drains toward the first enemy's share of its hit points.
  void UpdateBossLifebar() override;
  // The spell panel's confirmation state.
  void SpellSelectedSuccess() override;
  void SpellLocationSelected() override;
  void SpellSelectedFailed(bool allmenusDisabled) override;
  bool SpellMenuShown() const { return spellPanel.MenuShown(); }
  // The wave's result screen, the boss bar and the spell menu (their own classes; the calls forward).
  WaveResultPanel waveResult;
  // The result screen's items: their count, chest and icons.
  WaveLootStrip waveLoot;
  BossBar bossBar;
  SpellPanel spellPanel;
  // The result screen's close button: the invasion hears of it, the screen goes, the loot's strip is
  // emptied.
  void CloseWaveEndedResumePannel();
  // The advice of the objective's text row, its three rewards and their icons (2 wood, 3 stone, 4 iron,
  // 5 gold, 6 housing, 7 citizen, 8 soldier, 9 mount, any other food).
  void ShowObjective(const std::string& objText, const std::string& objRw1, const std::string& objRw2,
                     const std::string& objRw3, int spr1, int spr2, int spr3) override;
  // The text of the text id `s` as advice (for buttons).
  void AdviseToUserButtonFunction(const std::string& s) override;
  // Tints a percentage by thirds (HudNumbers::ThirdsTint); 33, 66 and values outside leave it.
  void ChangeTextColor(engine::TextGraphic* t, int num);
  // The same for the HUD label of that name (recorded for the kingdom's statistics).
  void ChangeTextColor(std::string_view label, int value) override;

  // ---- The welcome panel of a saved game (the panel's own class; these forward to it).
  WelcomePanel welcomePanel;
  // Starts WelcomePannelSetup: the panel shown, the minimap hidden, and a second later the statistics.
  void StartWelcomePannel() override;
  engine::Routine WelcomePannelSetup();
  // The loading line shows the step's text and the bar its fill (0 to 1).
  void UpdateLoadingCategory(WelcomePanelLoadingTextCategories category, float percentage);
  // The same by the step's name ("CLEANING_BUILDINGS").
  void UpdateLoadingCategory(const std::string& category, float percentage) override;
  // The loading is over: the bar gives way to the close button (once), the line says the kingdom is
  // ready. Nothing once the panel is gone.
  void WelcomePanelCompleted() override;
  // The close button: the panel destroyed, the menu gate opened, the camera woken.
  void EndWelcomePannelSetup();
  // The welcome panel stands (from the scene's load until its close): the kingdom is not yet the player's,
  // and the waves' countdown waits for it.
  bool WelcomePanelStanding() const override;

  // ---- The castle menu (canvas child 20), the special offers (31), the prayers (32), their HUD buttons,
  // the objectives reminder and the games-service buttons (KingdomPanels).
  void SetCastleNewLevel(int castleLevel, int newUpgradeCost) override;
  void InitializeCastleMenu() override;
  void CheckSpecialOfferUIStatus(int particularOffer) override;
  void PrayerRewards(int option, int bonus1, int bonus2, int bonus3, int bonus4) override;
  void ActivateRewardAvailableNotice() override;
  void ActivateGPGSButtons(bool UserLoginCorrect);
  // Each opens through the menu gate and its close releases it.
  void OpenCastleMenu();
  void CloseCastleMenu();
  void OpenSpecialOffers();
  void CloseSpecialOffers();
  void OpenPrayPanel();
  void ClosePrayPanel();
  // The three menus, canvas children holding their layouts (Kingdom.json, SpecialOffers.json, Pray.json).
  engine::Ref<engine::GameObject> KingdomInfo, SpecialOffersPanel, PrayPanel;
  KingdomPanels* kingdomPanels() const { return kingdomPanels_.get(); }

  // ---- Calls of the kingdom and the options.
  // Fills the offline panel with the six amounts and opens it as a menu; its two buttons claim plainly or
  // with a video.
  void SetAcumulatedResources(int food, int wood, int stone, int iron, int gold, int faith) override;
  // The grant was paid: the offline panel closes and releases the menu gate.
  void CloseAcumulatedResources() override;
  // Sets every control of the options menu from the row.
  void LoadPlayerOptionsMenu(const SQL::Tablas::PlayerOptions& op) override;
  // Marks the difficulty (a Difficulty name) in the options panel.
  void ChangeDifficulty(const std::string& difficulty) override;
  void DifficultSelectorPosition() override;
  void ShowDifficultyChangeConfirmationPannel(bool pacificWarning) override;
  // The options menu (canvas child 24, OptionsMenu): the OptionsButton opens it through the menu gate;
  // its close button and the back key close the game guide first when it is open, else the options and
  // the menu, releasing the gate.
  void OpenOptionsMenu();
  void CloseOptionsMenu();
  // The game guide over the options, on its first category.
  void OpenGameGuide();
  // The guide's entry `obj`: its title key's text and the body key's ("X_TITLE" gives "X_INFO_1"),
  // every "$" a line break, into the text section; the first key set or the second.
  void SetGameGuideTexts(engine::GameObject* obj);
  void SetGameGuideTexts2(engine::GameObject* obj);
  OptionsPanel* optionsPanel() const { return optionsPanel_.get(); }
  GameGuidePanel* guidePanel() const { return guidePanel_.get(); }
  engine::Ref<engine::GameObject> OptionsMenu;
  // ---- The minimap (MinimapPanel): shown with the menus or not, its zoom, its three filters, the
  // selected citizen's icon.
  void EnableMiniMap(bool enabled) override;
  void HideMinimap(bool hide);
  void SwitchMinimapState(bool b);
  void WaveMinimapActivate();
  void ChangeMinimapScale(float f);
  void ChangeIconMinimapVisibility(int i);
  MinimapPanel* minimapPanel() const { return minimapPanel_.get(); }
  void CloseShop();
  // The shop's goods filled as it opens (names, icons, prices and the kingdom's gold).
  void DressShopGoods();
  // The back key: closes the open menu as its own close does (the welcome panel once its close button
  // shows, the building's and the citizen's sheets, the objectives list, the offline panel granting
  // without the video's bonus, the graveyard, the citizen finder, the reward calendar, an answered
  // kingdom event) and releases the menu gate.
  void CloseMenus();
  void SelectedCitizenMarkerColor(bool selected, bool combatAttitude) override;

  // ---- The building's sheet (BuildingInfoPanel).
  void LoadBuildingStats(const BuildingStats& stats) override;
  void BuildingSelected();
  void DisplayBuildingIncome();
  void ShowCitizenFromBuilding(int i);
  void ShowCitizenShelteredInBuilding(int i);
  void TrainWorkers();
  void UpdateTrainingCost();
  void TrainingIconChange();
  void TrainingMiniIconsUp(const std::vector<int>& slots);
  void EmptyShelterPosition(BuildingStats* bstats, int idTarget) override;
  void UpdateBuildingMenuRemainingGold();
  void BuildingLevelCap() override;
  BuildingInfoPanel* buildingPanel() const { return buildingPanel_.get(); }

  // ---- The citizen finder and the graveyard (LocationInfoPanel, GraveyardPanel).
  void FillCitizenLocationGrid(int searchCriteria);
  void FillDeadCitizensGrid(int searchCriteria);
  void ClearLocationGrid();
  void ClearGraveyardGrid();
  void CameraTravelCitizenPosition(int id);
  // Hides `b` after `f` seconds of real time (the world may be paused meanwhile).
  void DisableAfter(engine::GameObject* b, float f);
  void OpenLocationInfo();
  void CloseLocationInfo();
  void OpenGraveyard();
  void CloseGraveyard();
  LocationInfoPanel* locationPanel() const { return locationPanel_.get(); }
  GraveyardPanel* graveyardPanel() const { return graveyardPanel_.get(); }
  engine::Ref<engine::GameObject> GraveyardInfo;

  // ---- The selected citizen's bar and sheet (CitizenActionBar, CitizenInfoPanel).
  void CitizenSelected() override;
  void HideCitizenButtons() override;
  // The bar and the building button hidden.
  void HideCitizenBuildingButtons() override;
  void ShowDefaultActionButtons();
  void UpdateMiniIcons() override;
  void SkillMiniIconsDisplay(bool state);
  void ChangeAttitudeIcon() override;
  void ChangeMountButtonSprite() override;
  // The workplace line: the text of the building's name key, or "Unemployed" for an empty name.
  void UpdateEmploymentStatus(const std::string& building) override;
  void LoadSelectedCitizenStats();
  // The sheet filled from the unit, which becomes the selected citizen.
  void LoadCitizenStats(Character& stats);
  void ReloadCitizenCombatMenuElements() override;
  // The stable's count labels: plain on the building panel's shop rows, "2" on its removal rows, "3" on
  // the citizen sheet's mount list.
  void ShowMountAmounts(const std::array<int, 20>& freeByRow) override;
  void ShowMountBonus(int bonus) override;
  void ShowMountLending(bool useShown, bool giveBackShown) override;
  void ResetCitizenMountButton() override;
  // The citizen sheet's list of mounts to lend.
  void OpenMountsPannel();
  void CloseMountsPannel();
  void UpdateBadgesUI(const Character& stats);
  void UpdateConsumablesTextsCitizenMenu();
  void UpdateInvontoryBonusTextsImages() override;
  void UpdateHealthBar() override;
  void UpdateHungerBar() override;
  void UpdateHappinessBar() override;
  // The selected citizen's orders from the bar and the sheet.
  void ChangeSingleCitizenCombatAttitude();
  void ChangeMountState();
  void SelectedCitizenWorkPlaceStats();
  // The menus: each opens through the menu gate and its close releases it.
  void OpenCitizenInfo();
  void CloseCitizenInfo();
  void OpenBuildingInfo();
  void CloseBuildingInfo();
  CitizenActionBar* citizenBar() const { return citizenBar_.get(); }
  CitizenInfoPanel* citizenPanel() const { return citizenPanel_.get(); }
  // The full-screen menus (children of the interface canvas); a menu holding a layout is bound to its panel.
  engine::Ref<engine::GameObject> BuildingInfo, CitizenInfo, MountInfo, LocationInfo, CitizenLocationScreen;

  // ---- The recruitment panel: canvas child 30, placed from its layout (RecruitmentLayout on it).
  RecruitmentPanel recruitmentPanel;
  engine::Ref<engine::UiLayout> RecruitmentLayout;
  bool LoadNewRecruitmentCosts() override {
    recruitmentPanel.LoadNewRecruitmentCosts();
    return true;
  }
  void LoadNewRecruitmentStats(const CitizenStats& cs) override { recruitmentPanel.LoadNewRecruitmentStats(cs); }
  void LoadRecruitRank(int rank) override { recruitmentPanel.LoadRecruitRank(rank); }
  void ReloadRecruitmenRanks() override { recruitmentPanel.ReloadRecruitmenRanks(); }
  void LoadRecruitmentByRank(int rank, const std::vector<int>& costs) override {
    recruitmentPanel.LoadRecruitmentByRank(rank, costs);
  }
  void SkillOwnerIndicators(int i) { recruitmentPanel.SkillOwnerIndicators(i); }
  void BuyNewCitizen(int rank) { recruitmentPanel.BuyNewCitizen(rank); }

  // ---- Tooltips and button utilities.
  // Hides every tooltip and the tooltips' container. Every button press runs it first.
  void DisableTooltip();
  void UIElementSwitchActivation(engine::GameObject* gObject);
  void UIButtonSwitchState(engine::Button* button);
  void ChangeBlueColor(engine::Image* target);
  void ChangeWhiteColor(engine::Image* target);

  // Ticks the options menu's toggle of the language `l` (a name; the empty text reads as "English")
  // and clears the other four, with the text manager on this object told that code is ticking them.
  void ChangeLanguage(const std::string& l);

  // ---- Run-time state.
  // Entries 0 housing .. 6 faith: the buildings' summed income, and one building's.
  std::vector<int> buildinglist = std::vector<int>(7, 0);
  std::vector<int> templist = std::vector<int>(7, 0);
  // The boost multiplier of the last rates.
  int rsb = 0;
  // The rate labels show the selected building's income.
  bool DisplayBuildingResources = false;
  bool minimapCombatantsShown = true;
  bool minimapNonCombatantsShown = true;
  bool minimapBuildingsShown = true;
  // The tutorial runs.
  bool TutorialActive = false;
  // The camera tutorial's first step (scene data); its parent is the tutorial's root, hidden until a new
  // game shows it and destroyed by the loading of a continued game.
  engine::Ref<engine::GameObject> Tutorial_1;
  // A new game's tutorial: its root shown.
  void ActivateCamTutorial() override;
  // A continued game: the tutorial's root (the parent of Tutorial_1) destroyed.
  void DestroyTutorial() override;
  bool IsTutorialActive() const override { return TutorialActive; }
  // The tutorial's layout (its root the parent of Tutorial_1); the first three steps are bound from it.
  engine::Ref<engine::UiLayout> TutorialLayout;
  engine::Ref<engine::GameObject> Tutorial_2, Tutorial_3;
  // The tutorial's object `step` hidden and the next shown (3: the root hidden); kept in hudCalls too
  // ("TutorialEnd(2)").
  void TutorialEnd(int step);
  // Aborts the tutorial: its steps stopped, the whole HUD back, the root destroyed.
  void SkipTutorial();
  TutorialPanel tutorialPanel;

  // ---- What the simulation reads or switches on the HUD through its door.
  std::string SelectedButtonSprite() const override { return selectedButtonSprite; }
  std::string StandardButtonSprite() const override { return standardButtonSprite; }
  void ShowCitizenBuildingButtons(bool goToBuilding, bool exitBuilding) override;
  void ShowConsumableButton(const std::string& good, bool shown) override;
  void SelectedCitizenDied() override;
  // The game-over panel of the King's death; hidden, the resource bar comes back.
  void ShowGameOver(bool shown) override;
  void ShowMainButtonSection(bool shown) override;
  bool MinimapCombatantsShown() const override { return minimapCombatantsShown; }
  bool MinimapNonCombatantsShown() const override { return minimapNonCombatantsShown; }
  bool MinimapBuildingsShown() const override { return minimapBuildingsShown; }
  void RecordHudCall(const std::string& call) override { hudCalls.push_back(call); }

  // ---- Scene data.
  // The HUD's layout; its nodes are bound to the fields of their names when this wakes.
  engine::Ref<engine::UiLayout> HudLayout;
  // The offline panel's layout.
  engine::Ref<engine::UiLayout> OfflinePanel;
  // The sprites of a selected and of a standard button of the options menu.
  std::string selectedButtonSprite;
  std::string standardButtonSprite;
  // The reward icons' sprites (the resource bar's own pictures).
  std::string foodSprite = "Icons/Food", woodSprite = "Icons/Wood", stoneSprite = "Icons/Stone",
              ironSprite = "Icons/Iron", goldSprite = "Icons/Gold", housingSprite = "Icons/Housing",
              citizenSprite = "Icons/Citizens", soldierSprite = "Icons/Soldiers", mountSprite = "Icons/Horse",
              beerSprite = "Icons/Beer", potionSprite = "Icons/Potions", mushroomSprite = "Icons/Mushrooms",
              FaithSprite = "Icons/Faith";
  engine::Color GreenColor{0.30f, 0.85f, 0.30f, 1.0f};
  engine::Color RedColor{0.90f, 0.25f, 0.20f, 1.0f};
  engine::Color YellowColor{1.00f, 0.85f, 0.15f, 1.0f};
  engine::Color WhiteColor = engine::Color::white();
  engine::Color BlueColor{0.35f, 0.60f, 1.00f, 1.0f};

  // The options menu's language toggles.
  engine::Ref<engine::Toggle> EnglishToogle, SpanishToogle, PortugueseToogle, FrenchToogle, ItalianToogle;

  // ---- The HUD's nodes (bound by name).
  // The resource bar: stock, rates, boost.
  engine::Ref<engine::TextGraphic> Housing, Food, Wood, Stone, Iron, Gold, Storage, Faith;
  engine::Ref<engine::TextGraphic> HousingGathering, FoodGathering, WoodGathering, StoneGathering,
      IronGathering, GoldGathering, StorageGathering, FaithGathering;
  engine::Ref<engine::TextGraphic> boostAmountText, boostTime;
  engine::Ref<engine::GameObject> BoostButton;
  // The sections the menu gate hides.
  engine::Ref<engine::GameObject> MainButtonSection, ResourcesSection, MiniIconsBackground,
      miniSkillIconsContainer, ConsumablesPanel, MiniMapIconsBackground, MinimapRadar, ButtonOpenCitizen,
      ButtonCitizenMount;
  // The selected citizen's go-to-building and exit-building buttons, when the HUD has them.
  engine::Ref<engine::GameObject> ct_GoToBuilding, ct_ExitBuilding;
  engine::Ref<engine::TextGraphic> ConsumablesPanelFoodAmount, ConsumablesPanelPotionsAmount,
      ConsumablesPanelBeerAmount, ConsumablesPanelMushroomsAmount;
  engine::Ref<engine::TextGraphic> remainingGoldBuildingMenu, DeadMenuKingdomGold, DeadMenuKingdomFaith;
  // Advice and objectives.
  engine::Ref<engine::GameObject> PlayerAdvise;
  engine::Ref<engine::TextGraphic> PlayerAdviseText, SmallPlayerAdviseText, objectiveText;
  engine::Ref<engine::TextGraphic> reward1, reward2, reward3;
  engine::Ref<engine::Image> rewardIcon1, rewardIcon2, rewardIcon3;
  engine::Ref<engine::Scrollbar> DailyRewardsScrollBar;
  // What DisableTooltip hides besides the tooltips.
  engine::Ref<engine::GameObject> TooltipContainer;
  // The King's game over, above the HUD and the map's panels.
  engine::Ref<engine::GameObject> GameOverPannel;
  int hudSiblingBeforeGameOver = -1;

  // Binds every unset node field to the node of its name under `root` (depth first, hidden nodes
  // included), binds the welcome panel and wires its close button.
  void BindHud(engine::GameObject* root);

  // Places the layouts of the menus that hold one and binds their panels (at wake).
  void BindPanels();

  // Places and binds the HUD, listens to the language changes of the text manager on this object.
  void Awake() override;
  // Starts LoadCitizensAndBuildings; every button press hides the tooltips first.
  void Start() override;
  void OnDestroy() override;
  UIController();
  ~UIController() override;
  // Takes what it works with from the hub, once.
  void TakeHub(const GameController& hub);

  // Once the roster has its first citizen with its record, the building panel is filled from the first
  // placed building.
  engine::Routine LoadCitizensAndBuildings();

 private:
  void WriteStock();
  void Advise(const std::string& text, bool large);
  void Tint(engine::TextGraphic* t, HudNumbers::Tint tint);
  std::string TextOf(const std::string& id);

  engine::Ref<KingdomController> kingdomControl;
  engine::Ref<BuildingController> buildingControl;
  engine::Ref<CitizenController> citizControl;
  engine::Ref<EnemyController> enemyControl;
  engine::Ref<ItemController> itemController;
  engine::Ref<MountController> mountControl;
  engine::Ref<SpellController> spellController;
  engine::Ref<InputController> inputControl;
  engine::Ref<CameraController> camControl;
  engine::Ref<engine::TooltipManager> TipManager;
  engine::Ref<TextManager> texts;
  PanelHub panelHub;
  std::unique_ptr<CitizenActionBar> citizenBar_;
  std::unique_ptr<CitizenInfoPanel> citizenPanel_;
  std::unique_ptr<BuildingInfoPanel> buildingPanel_;
  std::unique_ptr<LocationInfoPanel> locationPanel_;
  std::unique_ptr<GraveyardPanel> graveyardPanel_;
  std::unique_ptr<OptionsPanel> optionsPanel_;
  std::unique_ptr<GameGuidePanel> guidePanel_;
  std::unique_ptr<MinimapPanel> minimapPanel_;
  std::unique_ptr<InventoryPanel> inventoryPanel_;
  std::unique_ptr<KingdomPanels> kingdomPanels_;
  void OpenMenu(engine::GameObject* menu);
  void CloseMenu(engine::GameObject* menu);
  // The HUD labels by their names, for the calls that name one.
  std::map<std::string, engine::Ref<engine::TextGraphic>, std::less<>> labels;
  bool offlineButtonsWired = false;
  bool hudBound = false;
  bool pressHookSet = false;
  bool lowerMenusWired = false;
  engine::EventToken languageToken = 0;
};
