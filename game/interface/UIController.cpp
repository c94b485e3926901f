/*
 * Joins the game's controllers to the interface: it finds the nodes of the HUD and the menus,
 * fills them from the controllers and passes taps back. Awake takes the controllers from the hub
 * first, then binds the HUD, the panels and the tutorial, and registers the routines that later
 * calls start by name. After that, game code calls in here and most calls go on to the panel
 * object that owns that part of the screen. Full-screen menus open and close through OpenMenu and
 * CloseMenu, which also tell the input controller whether the map may take touches. Many calls
 * from other code are also written to hudCalls as text.
 */
#include "game/interface/UIController.h"

#include <cctype>

#include "game/combat/MountController.h"
#include "game/combat/MountTable.h"

#include <fmt/core.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "engine/core/ComponentCall.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/WaitForSecondsRealtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TooltipManager.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPath.h"
#include "game/citizens/CitizenController.h"
#include "game/combat/EnemyController.h"
#include "game/combat/ItemController.h"
#include "game/combat/ItemShop.h"
#include "game/combat/MountController.h"
#include "game/foundation/DelayController.h"
#include "game/foundation/DisableAfter.h"
#include "game/foundation/GameController.h"
#include "game/interface/CameraController.h"
#include "game/interface/InputController.h"
#include "game/interface/MenuClosing.h"
#include "game/interface/panels/PanelBinder.h"
#include "game/interface/panels/BuildingInfoPanel.h"
#include "game/interface/panels/CitizenActionBar.h"
#include "game/interface/panels/InventoryPanel.h"
#include "game/interface/panels/CitizenInfoPanel.h"
#include "game/interface/panels/GameGuidePanel.h"
#include "game/interface/panels/GraveyardPanel.h"
#include "game/interface/panels/KingdomPanels.h"
#include "game/interface/panels/LocationInfoPanel.h"
#include "game/interface/panels/MinimapPanel.h"
#include "game/interface/panels/OptionsPanel.h"
#include "game/interface/panels/PanelShow.h"
#include "game/interface/panels/ShopMenu.h"
#include "game/kingdom/BuildingController.h"
#include "game/kingdom/DifficultyController.h"
#include "game/kingdom/DailyRewardsInterface.h"
#include "game/kingdom/GameRequirementController.h"
#include "game/kingdom/InGameEventManager.h"
#include "game/kingdom/KingdomController.h"
#include "game/kingdom/WaveEndedRewardShow.h"
#include "game/combat/SpellController.h"
#include "game/services/AdsManager.h"
#include "game/localisation/TextManager.h"

THORNVALE_COMPONENT(UIController, HudLayout, OfflinePanel, BuildingInfo, CitizenInfo, MountInfo, LocationInfo,
                    CitizenLocationScreen, GraveyardInfo, OptionsMenu, RecruitmentLayout, KingdomInfo, SpecialOffersPanel,
                    PrayPanel, EnglishToogle, SpanishToogle, PortugueseToogle,
                    FrenchToogle, ItalianToogle, TutorialActive, Tutorial_1, Tutorial_2, Tutorial_3, TutorialLayout, selectedButtonSprite, standardButtonSprite,
                    foodSprite, woodSprite, stoneSprite, ironSprite, goldSprite, housingSprite, citizenSprite,
                    soldierSprite, mountSprite, beerSprite, potionSprite, mushroomSprite, FaithSprite, GreenColor, RedColor, YellowColor, WhiteColor, BlueColor);
THORNVALE_CALLS(UIController, EndWelcomePannelSetup, ActivateResourcesTexts, DisableTooltip,
                AdviseToUserButtonFunction, TutorialEnd, SkipTutorial, CloseWaveEndedResumePannel, OpenOptionsMenu,
                CloseOptionsMenu, OpenGameGuide, SwitchMinimapState, WaveMinimapActivate, ChangeMinimapScale,
                ChangeIconMinimapVisibility, CloseShop, OpenCastleMenu, CloseCastleMenu, OpenSpecialOffers,
                CloseSpecialOffers, OpenPrayPanel, ClosePrayPanel, OpenMountsPannel, CloseMountsPannel);

namespace {

// Null is accepted, so callers can pass an unbound HUD node or the result of ParentOf without a
// test of their own.
void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// Gives null both for a missing component and for one that stands at the top of its tree. Advise
// uses it to hide or show a label together with the box around it.
engine::GameObject* ParentOf(const engine::Component* component) {
  if (!component) return nullptr;
  engine::Transform* parent = component->transform()->parent();
  return parent ? parent->gameObject() : nullptr;
}

// A label that the layout does not have is skipped, so each caller can write its texts without
// checking which nodes were found.
void Write(engine::TextGraphic* label, std::string_view text) {
  if (label) label->SetText(text);
}

// Fills one HUD field from the node of the given name. A name that is not under the root leaves
// the field empty, and the rest of the class treats an empty field as a part that the layout does
// not have.
template <class T>
void BindNode(engine::GameObject* root, const char* name, engine::Ref<T>& field) {
  // A reference that is already set wins over the search by name, so binding a second time does
  // not replace it.
  if (field) return;
  engine::GameObject* node = PanelBinder::FindByName(root, name);
  if (!node) return;
  // A field of type GameObject takes the node itself. For another type the node's component of
  // that type is taken, which leaves the field empty when the node has none.
  if constexpr (std::is_same_v<T, engine::GameObject>)
    field = node;
  else
    field = node->GetComponent<T>();
}

}  // namespace

const char* UIController::CategoryName(WelcomePanelLoadingTextCategories category) {
  return WelcomePanel::CategoryName(category);
}

// ---- Start-up.

UIController::UIController()
    : citizenBar_(std::make_unique<CitizenActionBar>(panelHub)),
      citizenPanel_(std::make_unique<CitizenInfoPanel>(panelHub)),
      buildingPanel_(std::make_unique<BuildingInfoPanel>(panelHub)),
      locationPanel_(std::make_unique<LocationInfoPanel>(panelHub)),
      graveyardPanel_(std::make_unique<GraveyardPanel>(panelHub)),
      optionsPanel_(std::make_unique<OptionsPanel>(panelHub)),
      guidePanel_(std::make_unique<GameGuidePanel>(panelHub)),
      minimapPanel_(std::make_unique<MinimapPanel>(panelHub)),
      kingdomPanels_(std::make_unique<KingdomPanels>(panelHub)) {}
// Defined here, where the panel classes are included, because a unique_ptr member needs the
// complete type to delete what it owns.
UIController::~UIController() = default;

// Copies the hub's controllers into this class's own fields and into panelHub, the set given to
// the panels when they were constructed. It has to run before BindPanels, which passes
// itemController and spellController on to the panels it binds.
void UIController::TakeHub(const GameController& hub) {
  kingdomControl = hub.kingdomControl;
  buildingControl = hub.buildingControl;
  citizControl = hub.citizControl;
  enemyControl = hub.enemyControl;
  itemController = hub.itemController;
  mountControl = hub.mountControl;
  spellController = hub.spellController;
  inputControl = hub.inputControl;
  camControl = hub.camControl;
  TipManager = hub.TipManager;
  welcomePanel.TakeHub(hub);
  panelHub.kingdom = hub.kingdomControl;
  panelHub.buildings = hub.buildingControl;
  panelHub.citizens = hub.citizControl;
  panelHub.enemies = hub.enemyControl;
  panelHub.mounts = hub.mountControl;
  panelHub.input = hub.inputControl;
  panelHub.camera = hub.camControl;
  panelHub.requirements = hub.Requirements;
  panelHub.difficulty = hub.DifController;
  // Replaced only when the hub has a navigation system, so a radar that was set before is not
  // cleared by a hub without one.
  if (hub.NavigationSystem) minimapPanel_->radar = hub.NavigationSystem;
  // The text manager comes from this object's own components, not from the hub, and one that was
  // already found is kept.
  if (!texts) texts = GetComponent<TextManager>();
  panelHub.texts = texts;
  recruitmentPanel.TakeHub(hub);
  kingdomPanels_->TakeHub(hub);
}

// The order matters. The hub's controllers come first because the panels are bound with them, and
// the HUD's nodes are bound before BindPanels wires the buttons among them. The routines are
// registered here under the names that Start and other methods pass to StartCoroutine. Without a
// hub the controller fields keep what they had, and the methods that use them test for null.
void UIController::Awake() {
  if (const GameController* hub = GameController::OfScene()) TakeHub(*hub);
  texts = GetComponent<TextManager>();
  panelHub.texts = texts;
  panelHub.ui = this;
  // The listener holds a plain pointer to this object, so its token is kept for OnDestroy to take
  // it off again.
  if (texts)
    languageToken =
        texts->languageChanged.Subscribe([this](const std::string& language) { ChangeLanguage(language); });
  // The layout may not have woken yet; placing is done once, whoever asks first.
  if (HudLayout) {
    HudLayout->Awake();
    // A layout that placed nothing has no root to search, so the HUD fields then remain as they
    // were.
    if (engine::GameObject* root = HudLayout->placed()) BindHud(root);
  }
  BindPanels();
  if (TutorialLayout) {
    TutorialLayout->Awake();
    if (engine::GameObject* root = TutorialLayout->placed()) {
      // Keeps a step that is already set and otherwise looks it up by name from the tutorial's
      // root. A name that is not found leaves the field empty.
      const auto step = [root](engine::Ref<engine::GameObject>& field, const char* name) {
        if (engine::Transform* node = field ? nullptr : root->transform()->Find(name)) field = node->gameObject();
      };
      step(Tutorial_1, "Tutorial_1");
      step(Tutorial_2, "Tutorial_2");
      step(Tutorial_3, "Tutorial_3");
    }
  }
  tutorialPanel.Bind(*this);
  if (RecruitmentLayout) {
    RecruitmentLayout->Awake();
    // Gives the recruitment panel the same colours and short number form as the resource bar. It
    // is set before Bind so that it is in place for anything Bind writes.
    recruitmentPanel.numberFormat = [this](engine::TextGraphic* label, std::int64_t amount) {
      ApplyBigNumbersAbreviation(label, amount);
    };
    recruitmentPanel.Bind(RecruitmentLayout->gameObject(), RecruitmentLayout->layout,
                          HudLayout ? HudLayout->placed() : nullptr, HudLayout ? HudLayout->layout : "");
  }
  // Shares its name with the SetResourcesTexts method, which starts it. The labels are written
  // after the wait, from the ledger as it stands then, so changes made during the wait are
  // included.
  RegisterRoutine("SetResourcesTexts", [this]() -> engine::Routine {
    co_await DelayController::WaitPoint3s;
    ActivateResourcesTexts();
  });
  RegisterRoutine("LoadCitizensAndBuildings", [this] { return LoadCitizensAndBuildings(); });
  RegisterRoutine("WelcomePannelSetup", [this] { return WelcomePannelSetup(); });
  // After a camera travel the map takes touches again a tenth of a second later.
  RegisterRoutine("EnableMapFunctionality", [this]() -> engine::Routine {
    co_await DelayController::WaitPoint1s;
    if (inputControl) inputControl->ActivateMenu(false);
  });
}

void UIController::Start() {
  // The welcome panel stands from the scene's load: the world waits under it like under any menu.
  if (WelcomePanelStanding() && inputControl) inputControl->ActivateMenu(true);
  StartCoroutine("LoadCitizensAndBuildings");
  // Remembers that this object set the hook, so OnDestroy clears it only in that case.
  pressHookSet = true;
  // The hook belongs to the Button class and not to one button, so it can outlast this object. It
  // therefore holds a Ref and tests it at the press instead of capturing this.
  engine::Button::SetPressHook([ref = engine::Ref<UIController>(this)] {
    if (UIController* ui = ref.get()) ui->DisableTooltip();
  });
}

// Takes back what was handed out to objects that may live longer: the language listener, the press
// hook and the item controller's view.
void UIController::OnDestroy() {
  if (texts) texts->languageChanged.Unsubscribe(languageToken);
  languageToken = 0;
  if (pressHookSet) engine::Button::SetPressHook({});
  // Only a view that is still this object's inventory panel is cleared, since that panel is
  // destroyed with this object. A view that another owner has set since then stays.
  if (ItemController* items = itemController.get(); items && inventoryPanel_ && items->view == inventoryPanel_.get())
    items->view = nullptr;
}

// Finds the HUD's nodes by name and hands the root to the panels that live on it. The fields, the
// welcome panel and the label table are handled on each call. The citizen bar, the minimap and the
// close listeners are set up on the first call only, which hudBound marks.
void UIController::BindHud(engine::GameObject* root) {
  if (!root) return;
// The field's own name is also the node's name: HUD_BIND(Food) becomes BindNode(root, "Food",
// Food). Renaming a field therefore changes which node is looked for, and the layout must be
// renamed with it.
#define HUD_BIND(field) BindNode(root, #field, field);
  HUD_BIND(Housing) HUD_BIND(Food) HUD_BIND(Wood) HUD_BIND(Stone) HUD_BIND(Iron) HUD_BIND(Gold)
  HUD_BIND(Storage) HUD_BIND(Faith)
  HUD_BIND(HousingGathering) HUD_BIND(FoodGathering) HUD_BIND(WoodGathering) HUD_BIND(StoneGathering)
  HUD_BIND(IronGathering) HUD_BIND(GoldGathering) HUD_BIND(StorageGathering) HUD_BIND(FaithGathering)
  HUD_BIND(boostAmountText) HUD_BIND(boostTime) HUD_BIND(BoostButton)
  HUD_BIND(MainButtonSection) HUD_BIND(ResourcesSection) HUD_BIND(MiniIconsBackground)
  HUD_BIND(miniSkillIconsContainer) HUD_BIND(ConsumablesPanel) HUD_BIND(MiniMapIconsBackground)
  HUD_BIND(MinimapRadar) HUD_BIND(ButtonOpenCitizen) HUD_BIND(ButtonCitizenMount)
  HUD_BIND(ct_GoToBuilding) HUD_BIND(ct_ExitBuilding)
  HUD_BIND(ConsumablesPanelFoodAmount) HUD_BIND(ConsumablesPanelPotionsAmount)
  HUD_BIND(ConsumablesPanelBeerAmount) HUD_BIND(ConsumablesPanelMushroomsAmount)
  HUD_BIND(remainingGoldBuildingMenu) HUD_BIND(DeadMenuKingdomGold) HUD_BIND(DeadMenuKingdomFaith)
  HUD_BIND(PlayerAdvise) HUD_BIND(PlayerAdviseText) HUD_BIND(SmallPlayerAdviseText) HUD_BIND(objectiveText)
  HUD_BIND(reward1) HUD_BIND(reward2) HUD_BIND(reward3)
  HUD_BIND(rewardIcon1) HUD_BIND(rewardIcon2) HUD_BIND(rewardIcon3)
  HUD_BIND(DailyRewardsScrollBar) HUD_BIND(TooltipContainer) HUD_BIND(GameOverPannel)
#undef HUD_BIND
  welcomePanel.textOf = [this](const std::string& id) { return TextOf(id); };
  // Picks the overload that takes a label pointer, which does not write to hudCalls as the
  // overload by name does.
  welcomePanel.tintByThirds = [this](engine::TextGraphic* t, int percent) { ChangeTextColor(t, percent); };
  // The second argument names the layout. Without a HudLayout the root object's own name stands in
  // for it.
  welcomePanel.Bind(root, HudLayout ? std::string_view(HudLayout->layout) : std::string_view(root->name()));
  if (!hudBound) citizenBar_->Bind(root, HudLayout ? std::string_view(HudLayout->layout) : std::string_view(root->name()));
  if (!hudBound) minimapPanel_->Bind(root, HudLayout ? std::string_view(HudLayout->layout) : std::string_view(root->name()));
  // The labels by name, for the calls that name one.
  for (engine::TextGraphic* label : root->GetComponentsInChildren<engine::TextGraphic>(true))
    labels.try_emplace(label->name(), label);
  // What follows adds listeners to the close button. A second round would add them again, and one
  // tap would then run each of them twice.
  if (hudBound) return;
  hudBound = true;
  // The close button ends the panel first, then asks after the time the player was away.
  welcomePanel.OnClose([this] { EndWelcomePannelSetup(); });
  welcomePanel.OnClose([this] {
    if (kingdomControl) kingdomControl->OfflineChecks();
  });
}

// Each menu is optional: where one is unset or has no layout, its block is passed over. The
// citizen sheet has to come before the shop, because the shop's block gives its gold label to
// inventoryPanel_, which is created with the citizen sheet. The HUD's block and the options block
// have guards of their own against adding their taps twice.
void UIController::BindPanels() {
  // A menu's layout is placed even while the menu is closed, so its panel is bound once, now.
  auto placed = [](engine::GameObject* menu) -> engine::GameObject* {
    // An unset menu and a menu without a UiLayout both give null here, and the blocks below take
    // that as nothing to bind.
    engine::UiLayout* layout = menu ? menu->GetComponent<engine::UiLayout>() : nullptr;
    if (!layout) return nullptr;
    layout->Awake();
    return layout->placed();
  };
  if (engine::GameObject* root = placed(CitizenInfo.get())) {
    citizenPanel_->Bind(root, "CitizenPanel.json");
    PanelBinder(root, "UIController", "CitizenPanel.json").Click("CitizenInfoClose", [this] { CloseCitizenInfo(); });
    // Created only when there is a citizen sheet to hold it, which is why OnDestroy and the shop's
    // block test it for null.
    if (!inventoryPanel_) inventoryPanel_ = std::make_unique<InventoryPanel>();
    inventoryPanel_->Bind(root, "CitizenPanel.json", itemController.get());
    // The inventory panel keeps using the same waveLoot that the HUD's block binds further down. A
    // pointer will do, because waveLoot is a member of this object.
    inventoryPanel_->loot = &waveLoot;
  }
  if (engine::GameObject* root = placed(BuildingInfo.get())) {
    buildingPanel_->Bind(root, "BuildingPanel.json");
    PanelBinder(root, "UIController", "BuildingPanel.json").Click("BuildingInfoClose", [this] { CloseBuildingInfo(); });
  }
  // These roots are passed on without a test, so KingdomPanels::Bind can receive null for a panel
  // that is not in the scene.
  kingdomPanels_->Bind(placed(KingdomInfo.get()), placed(SpecialOffersPanel.get()), placed(PrayPanel.get()),
                       HudLayout ? HudLayout->placed() : nullptr);
  // The flag is set together with the first wiring, so running this again does not give the
  // buttons a second listener.
  if (engine::GameObject* hud = HudLayout ? HudLayout->placed() : nullptr; hud && !lowerMenusWired) {
    lowerMenusWired = true;
    PanelBinder nodes(hud, "UIController", "Hud.json");
    nodes.Click("LocationButton", [this] { OpenLocationInfo(); });
    nodes.Click("GraveyardButton", [this] { OpenGraveyard(); });
    nodes.Click("ShopButton", [this] { ShopMenu::CheckToOpenShopMenu(*this); });
    nodes.Click("ReviveKingWithGold", [this] {
      if (citizControl) citizControl->ReviveKingWithGold();
    });
    // The hub is looked up at the tap, so the listener holds no pointer of its own. Without a hub
    // or an ads manager the tap does nothing.
    nodes.Click("ViewAdToReviveKing", [] {
      const GameController* hub = GameController::OfScene();
      if (AdsManager* ads = hub ? hub->Ads.get() : nullptr) ads->ViewAdToReviveKing();
    });
    // Each button is paired with the CitizenController method that uses up its good, so one loop
    // can wire all four. A new good needs a row here and a button of that name in the HUD.
    const std::pair<const char*, void (CitizenController::*)()> goods[] = {
        {"FoodButton", &CitizenController::CitizenEat},
        {"PotionButton", &CitizenController::CitizenUsePotion},
        {"BeerButton", &CitizenController::CitizenUseBeer},
        {"MushroomButton", &CitizenController::CitizenUseMushroom}};
    // The capture use = use makes a copy of the structured binding, which could not be captured by
    // its plain name before C++20.
    for (const auto& [button, use] : goods)
      nodes.Click(button, [this, use = use] {
        // The good is used before the labels are written, so a count that the use changes shows at
        // once. Without a roster only the labels are refreshed.
        if (CitizenController* roster = citizControl.get()) (roster->*use)();
        UpdateConsumablesTexts();
      });
    waveResult.Bind(hud, "Hud.json");
    waveLoot.Bind(hud, "Hud.json", itemController.get());
    // The result screen's reveal and the boss bar's drain run on the hub: the sky view hides this canvas,
    // and a wave may end or a boss be hit under it (a routine here would not start then, or end half-way).
    const auto onHub = [this](engine::Routine routine) {
      // The hub is the first choice. When it is missing or inactive the routine runs on this
      // object, and when neither is active it is not started.
      if (GameController* hub = GameController::OfScene(); hub && hub->gameObject()->activeInHierarchy())
        hub->StartCoroutine(std::move(routine));
      else if (gameObject()->activeInHierarchy())
        StartCoroutine(std::move(routine));
    };
    waveResult.start = onHub;
    waveResult.showLoot = [this] {
      engine::TextGraphic* loot = waveResult.WaveLootAmount.get();
      // The component that reveals the loot sits on the same object as the loot amount label, so
      // it is reached through that label.
      if (auto* show = loot ? loot->GetComponent<WaveEndedRewardShow>() : nullptr) show->ShowRewards();
    };
    nodes.Click("CloseWaveEndedResumePannelButton", [this] { CloseWaveEndedResumePannel(); });
    // A video pays the wave's reward once more.
    nodes.Click("WaveResumeDoubleButton", [] {
      const GameController* hub = GameController::OfScene();
      if (AdsManager* ads = hub ? hub->Ads.get() : nullptr) ads->ViewAdToDoubleInvasionReward();
    });
    bossBar.Bind(hud, "Hud.json");
    bossBar.start = onHub;
    bossBar.textOf = [this](const std::string& id) { return TextOf(id); };
    spellPanel.Bind(hud, "Hud.json", spellController);
    nodes.Click("OptionsButton", [this] { OpenOptionsMenu(); });
    // One button both opens and closes the row, by flipping the row's own active flag.
    nodes.Click("ButtonLowerMenus", [hud] {
      if (engine::GameObject* row = PanelShow::Find(hud, "LoweMenuButtonsContainer")) row->SetActive(!row->activeSelf());
    });
  }
  if (engine::GameObject* root = placed(LocationInfo.get())) {
    locationPanel_->Bind(root, "Finder.json");
    PanelBinder(root, "UIController", "Finder.json").Click("LocationInfoClose", [this] { CloseLocationInfo(); });
  }
  // The options panel is bound from the menu object itself and not through placed(). Once
  // optionsPanel_ has its menu the block is skipped, so the taps below are added once.
  if (engine::GameObject* root = OptionsMenu.get(); root && !optionsPanel_->menu) {
    optionsPanel_->Bind(root, "Options.json");
    // Has to follow the line above, since the guide's root is a node that the options panel holds
    // in GameGuide.
    guidePanel_->Bind(optionsPanel_->GameGuide.get(), "Options.json");
    PanelBinder nodes(root, "UIController", "Options.json");
    // This button and the guide's own close button below share one handler. CloseOptionsMenu works
    // out whether the guide or the whole menu is to close.
    nodes.Click("OptionsCloseButton", [this] { CloseOptionsMenu(); });
    nodes.Click("GameGuideClose", [this] { CloseOptionsMenu(); });
    nodes.Click("GameGuideButton", [this] { OpenGameGuide(); });
    // ChangeLanguage needs these five toggles to tick the one that belongs to the language in use.
    nodes.Node(EnglishToogle, "English");
    nodes.Node(SpanishToogle, "Spanish");
    nodes.Node(PortugueseToogle, "Portuguese");
    nodes.Node(FrenchToogle, "French");
    nodes.Node(ItalianToogle, "Italian");
  }
  if (engine::GameObject* root = placed(GraveyardInfo.get())) {
    graveyardPanel_->Bind(root, "Graveyard.json");
    PanelBinder(root, "UIController", "Graveyard.json").Click("GraveyardClose", [this] { CloseGraveyard(); });
  }
  if (engine::GameObject* root = placed(ShopMenu::Find(gameObject()))) {
    PanelBinder shop(root, "UIController", "Shop.json");
    shop.Click("CloseShopButton", [this] { CloseShop(); });
    // A good of the market bought at a tap, the bar told.
    for (int code = 1; code <= ShopMenu::goods; ++code)
      shop.Click("ShopResource" + std::to_string(code), [this, code] {
        // Each button's listener has its own copy of the code. The purchase comes first and the
        // bar is refreshed by the delayed routine, so the new stock is what gets written.
        if (kingdomControl) kingdomControl->PurchaseResource(code);
        SetResourcesTexts();
      });
    // An item of the item controller's slot table, then a kind of the stable, bought at a tap.
    for (int slot = 1; slot <= ItemShop::SlotCount; ++slot)
      shop.Click(ShopMenu::itemPrefix + std::to_string(slot), [this, slot] {
        if (itemController) itemController->BuyItemFromShop(slot);
      });
    // The building panel wires the shop's mount buttons as well, finding them by the prefix given
    // here.
    buildingPanel_->ClickPurchaseMounts(shop, ShopMenu::mountPrefix);
    if (inventoryPanel_) shop.Node(inventoryPanel_->shopGold, "KingdomGoldAmount");
  }
}

// Polls until the citizens are ready and then fills the building sheet once. It waits first for a
// citizen list that is not empty, then for the first citizen's record to be filled in. There is no
// time limit: with no citizens it goes on waiting for as long as this object runs its routines.
engine::Routine UIController::LoadCitizensAndBuildings() {
  co_await DelayController::WaitThreeSeconds;
  while (!citizControl || citizControl->citizenList.empty()) co_await DelayController::WaitHalSecond;
  // The list is read afresh in each round, because it can change or become empty while the routine
  // waits.
  for (;;) {
    const CitizenStats* first = citizControl && !citizControl->citizenList.empty()
                                    ? citizControl->citizenList.front().get()
                                    : nullptr;
    // The record counts as filled once its Id equals the citizen's own. Until then the two can
    // differ, and the routine waits and looks again.
    if (first && first->record.Id == first->Id()) break;
    co_await DelayController::WaitOneSecond;
  }
  if (buildingControl)
    for (const auto& building : buildingControl->bStatsList)
      if (building) {
        // Only the first live building is loaded, and dead references before it are passed over.
        // With no buildings the sheet stays as it was.
        LoadBuildingStats(*building);
        break;
      }
}

// ---- The resource bar.

void UIController::Tint(engine::TextGraphic* t, HudNumbers::Tint tint) {
  if (!t) return;
  // The colours are fields of this component, not constants. There is no default case, so a value
  // outside these four would leave the label's colour unchanged.
  switch (tint) {
    case HudNumbers::Tint::Red: t->color = RedColor; break;
    case HudNumbers::Tint::White: t->color = WhiteColor; break;
    case HudNumbers::Tint::Green: t->color = GreenColor; break;
    case HudNumbers::Tint::Yellow: t->color = YellowColor; break;
  }
}

// Writes one amount the way the resource bar shows it. The colour is chosen from the full amount
// and not from the shortened text, so rounding in the text has no effect on it.
void UIController::ApplyBigNumbersAbreviation(engine::TextGraphic* t, std::int64_t amount) {
  if (!t) return;
  Tint(t, HudNumbers::TintOf(amount));
  t->SetText(HudNumbers::Abbreviate(amount));
}

// Copies the ledger's stock to the bar and repeats the gold on the building menu's label. Without
// a kingdom the labels keep their last texts. The gathering rates are not part of this; they come
// from GetKingdomGatheringRate.
void UIController::WriteStock() {
  if (!kingdomControl) return;
  const KingdomLedger& k = kingdomControl->ledger;
  ApplyBigNumbersAbreviation(Housing, k.housing);
  ApplyBigNumbersAbreviation(Storage, k.storage);
  ApplyBigNumbersAbreviation(Food, k.food);
  ApplyBigNumbersAbreviation(Wood, k.wood);
  ApplyBigNumbersAbreviation(Stone, k.stone);
  ApplyBigNumbersAbreviation(Iron, k.iron);
  ApplyBigNumbersAbreviation(Gold, k.gold);
  ApplyBigNumbersAbreviation(Faith, k.faith);
  ApplyBigNumbersAbreviation(remainingGoldBuildingMenu, k.gold);
  // activeInHierarchy is also false when a parent is hidden, so the counts are written here only
  // while the panel can be seen.
  if (ConsumablesPanel && ConsumablesPanel->activeInHierarchy()) UpdateConsumablesText();
}

// Writes the stock at once and leaves the gathering rates alone. Use ActivateResourcesTexts where
// the rates may have changed too, and SetResourcesTexts for the same refresh after a short wait.
void UIController::InmediateChangeResourcesTexts() {
  hudCalls.emplace_back("InmediateChangeResourcesTexts()");
  WriteStock();
}

// Does the full refresh, stock and rates together. The rates need a pass over all the buildings,
// which makes this the costlier of the two immediate refreshes.
void UIController::ActivateResourcesTexts() {
  hudCalls.emplace_back("ActivateResourcesTexts()");
  WriteStock();
  DisplayBuildingResources = false;
  GetKingdomGatheringRate();
}

// Only starts the routine that Awake registered under this name, and the writing follows after its
// wait. On an inactive object nothing is started, so the call leaves just its entry in hudCalls.
// When the routine does run, ActivateResourcesTexts adds an entry of its own.
void UIController::SetResourcesTexts() {
  hudCalls.emplace_back("SetResourcesTexts()");
  if (gameObject()->activeInHierarchy()) StartCoroutine("SetResourcesTexts");
}

// Adds up what the buildings bring in, slot by slot, and lets HudNumbers turn the sums, the boost
// and the expenses into the rates shown. For example, two buildings giving 5 and 3 in slot 0 take
// templist[0] to 5, back to 0 and then to 3, while buildinglist[0] goes to 5 and ends at 8.
void UIController::GetKingdomGatheringRate() {
  std::fill(buildinglist.begin(), buildinglist.end(), 0);
  std::fill(templist.begin(), templist.end(), 0);
  if (buildingControl)
    for (const auto& ref : buildingControl->bStatsList) {
      const BuildingStats* building = ref.get();
      // References to destroyed buildings and decorations are left out of the sums.
      if (!building || building->isDecoration) continue;
      building->TellMeIncome(templist);
      for (std::size_t i = 0; i < 7; ++i) buildinglist[i] += templist[i];
      // The same buffer is passed to the next building, so it is emptied here to keep this
      // building's income from being counted again.
      std::fill(templist.begin(), templist.end(), 0);
    }
  HudNumbers::Rates rates;
  if (kingdomControl) {
    // The boost is stored in rsb as well as used, so the field holds the value behind the rates
    // last shown.
    rsb = kingdomControl->ledger.RSB;
    HudNumbers::Income income{};
    std::copy_n(buildinglist.begin(), 7, income.begin());
    const KingdomController& k = *kingdomControl;
    // The expenses are matched by position: food, wood, stone, iron, gold. Changing the order
    // would charge one resource's cost to another. No expense is passed for faith.
    rates = HudNumbers::KingdomRates(income, rsb,
                                     {k.GetFoodExpenses(), k.GetWoodExpenses(), k.GetStoneExpenses(),
                                      k.GetIronExpenses(), k.GetGoldExpenses()});
  }
  ApplyBigNumbersAbreviation(FoodGathering, rates.food);
  ApplyBigNumbersAbreviation(WoodGathering, rates.wood);
  ApplyBigNumbersAbreviation(StoneGathering, rates.stone);
  ApplyBigNumbersAbreviation(IronGathering, rates.iron);
  ApplyBigNumbersAbreviation(GoldGathering, rates.gold);
  ApplyBigNumbersAbreviation(FaithGathering, rates.faith);
  // Housing and storage are not gathered, so their rate labels are written as 0.
  ApplyBigNumbersAbreviation(HousingGathering, 0);
  ApplyBigNumbersAbreviation(StorageGathering, 0);
  DisplayBuildingResources = false;
}

// Writes the counts in the bar's short, coloured form. UpdateConsumablesTexts, one letter longer,
// writes the same four labels with all their digits, so whichever ran last decides how they look.
void UIController::UpdateConsumablesText() {
  if (!kingdomControl) return;
  const KingdomLedger& k = kingdomControl->ledger;
  ApplyBigNumbersAbreviation(ConsumablesPanelFoodAmount, k.food);
  ApplyBigNumbersAbreviation(ConsumablesPanelPotionsAmount, k.potions);
  ApplyBigNumbersAbreviation(ConsumablesPanelBeerAmount, k.beer);
  ApplyBigNumbersAbreviation(ConsumablesPanelMushroomsAmount, k.mushrooms);
}

// Writes plain numbers and leaves the labels' colours alone, for the moment after a consumable is
// used.
void UIController::UpdateConsumablesTexts() {
  if (!kingdomControl) return;
  const KingdomLedger& k = kingdomControl->ledger;
  Write(ConsumablesPanelFoodAmount, std::to_string(k.food));
  Write(ConsumablesPanelPotionsAmount, std::to_string(k.potions));
  Write(ConsumablesPanelBeerAmount, std::to_string(k.beer));
  Write(ConsumablesPanelMushroomsAmount, std::to_string(k.mushrooms));
}

// The graveyard panel refreshes its own texts first, then the HUD's two labels get the kingdom's
// gold and faith. Without a kingdom neither part is touched.
void UIController::UpdateDeadMenuResourcesTexts() {
  if (!kingdomControl) return;
  graveyardPanel_->UpdateDeadMenuResourcesTexts();
  ApplyBigNumbersAbreviation(DeadMenuKingdomGold, kingdomControl->ledger.gold);
  ApplyBigNumbersAbreviation(DeadMenuKingdomFaith, kingdomControl->ledger.faith);
}

// Shows the boost in three grades. A boost of 1 gives "x 1" in white, with the button shown and
// the timer blank. A boost of 2 gives "x 2" in green, with the button still shown. A boost of 3
// gives "x 3" in yellow and hides the button.
void UIController::UpdateResourceBoost(int boost) {
  hudCalls.push_back(fmt::format("UpdateResourceBoost({})", boost));
  Write(boostAmountText, fmt::format("x {}", boost));
  Show(BoostButton, boost <= 2);
  if (boost > 2) {
    Tint(boostAmountText, HudNumbers::Tint::Yellow);
  } else if (boost == 2) {
    Tint(boostAmountText, HudNumbers::Tint::Green);
  } else {
    Tint(boostAmountText, HudNumbers::Tint::White);
    // Blanked only in this case. At 2 and above the label keeps what UpdateRSB_Timer last wrote
    // there.
    Write(boostTime, "");
  }
}

// Joins the number to the translated text for MIN, so 12 gives "12", a space and that text. Only
// the label is set here; nothing counts down.
void UIController::UpdateRSB_Timer(int minutes) {
  hudCalls.push_back(fmt::format("UpdateRSB_Timer({})", minutes));
  Write(boostTime, fmt::format("{} {}", minutes, TextOf("MIN")));
}

// Falls back to the id itself, both without a text manager and when the look-up throws. A missing
// text therefore appears on screen as its key and does not stop the caller.
std::string UIController::TextOf(const std::string& id) {
  try {
    return texts ? texts->GetTextFromString(id) : id;
  } catch (const std::exception& e) {
    engine::Log::Error("UIController: the text '{}' could not be read: {}", id, e.what());
    return id;
  }
}

// ---- Advice.

void UIController::Advise(const std::string& text, bool large) {
  // The two sizes are two labels in the same advice panel, and only one may show at a time. The
  // choice is made once here so that the lines below serve both cases.
  engine::TextGraphic* shown = large ? PlayerAdviseText.get() : SmallPlayerAdviseText.get();
  engine::TextGraphic* hidden = large ? SmallPlayerAdviseText.get() : PlayerAdviseText.get();
  // The label's parent is hidden and not just the label, so the box around the unused size goes as
  // well.
  Show(ParentOf(hidden), false);
  Show(ParentOf(shown), true);
  Write(shown, text);
  if (!PlayerAdvise) return;
  // A panel that is already up would not be enabled again by SetActive(true). Its hide sequence is
  // restarted instead, so that the new text does not go with the old one's time.
  if (PlayerAdvise->activeSelf()) {
    // The leading :: is needed because this class has a method named DisableAfter, which would
    // hide the component's class name here.
    if (auto* hide = PlayerAdvise->GetComponent<::DisableAfter>()) hide->RestartDisableSequence();
  } else {
    PlayerAdvise->SetActive(true);
  }
}

// Shows the text as it is given, so the caller has to translate it first.
// AdviseToUserButtonFunction is the variant that takes a key.
void UIController::AdviseToUser(const std::string& text) {
  hudCalls.push_back("AdviseToUser(" + text + ")");
  Advise(text, true);
}

// Differs from AdviseToUser only in the label used. The large label's box is hidden for it, so a
// small advice replaces a large one.
void UIController::AdviseToUserSmall(const std::string& text) {
  hudCalls.push_back("AdviseToUserSmall(" + text + ")");
  Advise(text, false);
}

// Takes a text's key and looks it up before showing it. The entry in hudCalls keeps the key, so it
// does not depend on the language.
void UIController::AdviseToUserButtonFunction(const std::string& s) {
  hudCalls.push_back("AdviseToUserButtonFunction(" + s + ")");
  Advise(TextOf(s), true);
}

// Shows an objective through the advice panel, with three rewards as text and icon. Only objText
// is a key to be translated; the reward texts are written as given.
void UIController::ShowObjective(const std::string& objText, const std::string& objRw1, const std::string& objRw2,
                                 const std::string& objRw3, int spr1, int spr2, int spr3) {
  hudCalls.push_back(fmt::format("ShowObjective({}, {}, {}, {}, {}, {}, {})", objText, objRw1, objRw2, objRw3,
                                 spr1, spr2, spr3));
  Advise(TextOf(objText), true);
  Write(reward1, objRw1);
  Write(reward2, objRw2);
  Write(reward3, objRw3);
  // The return type is spelled out so that the lambda returns a reference to the sprite field and
  // not a copy. Codes 2 to 9 have a sprite of their own and any other code gets the food sprite,
  // so 5 gives gold while 1 and 0 give food.
  const auto spriteOf = [this](int code) -> const std::string& {
    switch (code) {
      case 2: return woodSprite;
      case 3: return stoneSprite;
      case 4: return ironSprite;
      case 5: return goldSprite;
      case 6: return housingSprite;
      case 7: return citizenSprite;
      case 8: return soldierSprite;
      case 9: return mountSprite;
      default: return foodSprite;
    }
  };
  const std::pair<engine::Image*, int> icons[] = {
      {rewardIcon1.get(), spr1}, {rewardIcon2.get(), spr2}, {rewardIcon3.get(), spr3}};
  for (const auto& [icon, code] : icons)
    if (icon) icon->sprite = spriteOf(code);
}

// ThirdsTint may give no tint for a number, and then the label keeps the colour it has.
void UIController::ChangeTextColor(engine::TextGraphic* t, int num) {
  if (const auto tint = HudNumbers::ThirdsTint(num)) Tint(t, *tint);
}

// The same colouring for callers that know a label only by its name. Names come from the table
// that BindHud fills, where the first label found keeps a name that several share. An unknown name
// is recorded and otherwise ignored.
void UIController::ChangeTextColor(std::string_view label, int value) {
  hudCalls.push_back(fmt::format("ChangeTextColor({}, {})", label, value));
  if (const auto it = labels.find(label); it != labels.end()) ChangeTextColor(it->second.get(), value);
}

// ---- The welcome panel.

void UIController::StartWelcomePannel() {
  hudCalls.emplace_back("StartWelcomePannel()");
  // An inactive object cannot run the routine, so the call ends here, before the input is touched.
  if (!gameObject()->activeInHierarchy()) return;
  // Again now that the citizens are in: the ones that came since are held too.
  if (WelcomePanelStanding() && inputControl) inputControl->ActivateMenu(true);
  StartCoroutine("WelcomePannelSetup");
}

// Opens the panel, hides the minimap behind it and fills in the statistics after a pause, so the
// panel stands for a moment before its figures appear.
engine::Routine UIController::WelcomePannelSetup() {
  welcomePanel.Open();
  Show(MinimapRadar, false);
  co_await DelayController::WaitOneSecond;
  welcomePanel.ShowStatistics();
}

// Turns the category into its name and goes on to the overload below, so both forms leave the same
// entry in hudCalls, and only one.
void UIController::UpdateLoadingCategory(WelcomePanelLoadingTextCategories category, float percentage) {
  UpdateLoadingCategory(std::string(CategoryName(category)), percentage);
}

void UIController::UpdateLoadingCategory(const std::string& category, float percentage) {
  hudCalls.push_back(fmt::format("UpdateLoadingCategory({}, {})", category, percentage));
  welcomePanel.UpdateLoadingCategory(category, percentage);
}

void UIController::WelcomePanelCompleted() {
  hudCalls.emplace_back("WelcomePanelCompleted()");
  welcomePanel.Completed();
}

// Reads the panel's own flag, so it still counts as standing while a parent such as the canvas is
// hidden.
bool UIController::WelcomePanelStanding() const {
  return welcomePanel.WelcomePannel && welcomePanel.WelcomePannel->activeSelf();
}

// The first of the two listeners on the welcome panel's close button. It puts the scene into its
// playing state: the shop closed, the camera on, the map free, no citizen selected and no orders
// pending. The panel itself is closed last.
void UIController::EndWelcomePannelSetup() {
  hudCalls.emplace_back("EndWelcomePannelSetup()");
  // Set without notifying, so listeners to the scroll bar do not take this for a move by the
  // player.
  if (DailyRewardsScrollBar) DailyRewardsScrollBar->SetValueWithoutNotify(1.0f);
  CloseShop();
  // Whatever state the camera was in, it is enabled after these two calls.
  if (camControl && camControl->cam) {
    camControl->cam->SetEnabled(false);
    camControl->cam->SetEnabled(true);
  }
  if (inputControl) inputControl->ActivateMenu(false);
  if (citizControl) citizControl->selectedcitizen.reset();
  if (inputControl) inputControl->citizenOrders = false;
  welcomePanel.Close();
}

// ---- Calls of the kingdom and the options.

void UIController::SetCastleNewLevel(int castleLevel, int newUpgradeCost) {
  hudCalls.push_back(fmt::format("SetCastleNewLevel({}, {})", castleLevel, newUpgradeCost));
  kingdomPanels_->SetCastleNewLevel(castleLevel, newUpgradeCost);
}
void UIController::InitializeCastleMenu() {
  hudCalls.emplace_back("InitializeCastleMenu()");
  kingdomPanels_->InitializeCastleMenu();
}
void UIController::CheckSpecialOfferUIStatus(int particularOffer) {
  kingdomPanels_->CheckSpecialOfferUIStatus(particularOffer);
}
void UIController::PrayerRewards(int option, int bonus1, int bonus2, int bonus3, int bonus4) {
  hudCalls.push_back(fmt::format("PrayerRewards({}, {}, {}, {}, {})", option, bonus1, bonus2, bonus3, bonus4));
  kingdomPanels_->PrayerRewards(option, bonus1, bonus2, bonus3, bonus4);
}
void UIController::ActivateRewardAvailableNotice() { kingdomPanels_->ActivateRewardAvailableNotice(); }
void UIController::ActivateGPGSButtons(bool UserLoginCorrect) { kingdomPanels_->ActivateGPGSButtons(UserLoginCorrect); }
// The menu is filled before it is shown, so it does not open with the values of its last visit.
void UIController::OpenCastleMenu() {
  InitializeCastleMenu();
  OpenMenu(KingdomInfo.get());
}
void UIController::CloseCastleMenu() { CloseMenu(KingdomInfo.get()); }
// As with the castle menu, the offers are brought up to date before the panel appears.
void UIController::OpenSpecialOffers() {
  CheckSpecialOfferUIStatus(-1);
  OpenMenu(SpecialOffersPanel.get());
}
void UIController::CloseSpecialOffers() { CloseMenu(SpecialOffersPanel.get()); }
void UIController::OpenPrayPanel() { OpenMenu(PrayPanel.get()); }
void UIController::ClosePrayPanel() { CloseMenu(PrayPanel.get()); }

// Shows what the kingdom gathered while the player was away and wires the two claim buttons.
// Nothing is granted here: that happens when a button is tapped, or when CloseMenus closes the
// panel with the grant still pending.
void UIController::SetAcumulatedResources(int food, int wood, int stone, int iron, int gold, int faith) {
  hudCalls.push_back(
      fmt::format("SetAcumulatedResources({}, {}, {}, {}, {}, {})", food, wood, stone, iron, gold, faith));
  engine::GameObject* panel = OfflinePanel ? OfflinePanel->placed() : nullptr;
  if (!panel) return;
  const std::pair<const char*, int> amounts[] = {
      {"Amounts/FoodAmount", food}, {"Amounts/WoodAmount", wood}, {"Amounts/StoneAmount", stone},
      {"Amounts/IronAmount", iron}, {"Amounts/GoldAmount", gold}, {"Amounts/FaithAmount", faith}};
  // A path that is missing from the layout, or whose node has no Text, is skipped and the other
  // amounts are still written.
  for (const auto& [path, amount] : amounts)
    if (engine::GameObject* node = engine::UiPath::Find(panel, path))
      if (auto* label = node->GetComponent<engine::Text>()) label->SetText(std::to_string(amount));
  // This method can run more than once, but the listeners must be added once, or a single tap
  // would ask for the grant twice.
  if (!offlineButtonsWired) {
    offlineButtonsWired = true;
    // The first round wires ClaimButton with false and the second AdClaimButton with true. Each
    // listener copies its flag, which tells the kingdom whether a video goes with the claim.
    for (const bool withVideo : {false, true}) {
      engine::GameObject* node = engine::UiPath::Find(panel, withVideo ? "AdClaimButton" : "ClaimButton");
      auto* button = node ? node->GetComponent<engine::Button>() : nullptr;
      if (!button) continue;
      button->onClick.AddListener([this, withVideo] {
        if (kingdomControl) kingdomControl->GetOfflineAcumulatedResources(withVideo);
      });
    }
  }
  panel->SetActive(true);
  if (inputControl) inputControl->ActivateMenu(true);
}
// Returns when the panel is already hidden, so the map is not released while some other menu holds
// it.
void UIController::CloseAcumulatedResources() {
  hudCalls.emplace_back("CloseAcumulatedResources()");
  engine::GameObject* panel = OfflinePanel ? OfflinePanel->placed() : nullptr;
  if (!panel || !panel->activeSelf()) return;
  panel->SetActive(false);
  if (inputControl) inputControl->ActivateMenu(false);
}

void UIController::LoadPlayerOptionsMenu(const SQL::Tablas::PlayerOptions& op) {
  hudCalls.push_back("LoadPlayerOptionsMenu(" + op.Difficulty + ")");
  optionsPanel_->LoadPlayerOptionsMenu(op);
  ChangeLanguage(op.Language);
  // Its own calls, not kept among the other code's.
  optionsPanel_->ChangeDifficulty(op.Difficulty);
  // The row's mark under the difficulty in play from the start.
  if (DifficultyController* difficulty = panelHub.difficulty.get())
    optionsPanel_->DifficultSelectorPosition(difficulty->actualDifficulty,
                                             difficulty->DifficultySelector_Indicator_OptionsMenu.get());
}
// The entry for other code. LoadPlayerOptionsMenu goes to the panel directly, which keeps its own
// call out of hudCalls.
void UIController::ChangeDifficulty(const std::string& difficulty) {
  hudCalls.push_back("ChangeDifficulty(" + difficulty + ")");
  optionsPanel_->ChangeDifficulty(difficulty);
}
void UIController::DifficultSelectorPosition() {
  hudCalls.emplace_back("DifficultSelectorPosition()");
  if (DifficultyController* difficulty = panelHub.difficulty.get())
    optionsPanel_->DifficultSelectorPosition(difficulty->actualDifficulty,
                                             difficulty->DifficultySelector_Indicator_OptionsMenu.get());
}
void UIController::ShowDifficultyChangeConfirmationPannel(bool pacificWarning) {
  hudCalls.push_back(fmt::format("ShowDifficultyChangeConfirmationPannel({})", pacificWarning));
  optionsPanel_->ShowDifficultyChangeConfirmationPannel(pacificWarning);
}
void UIController::OpenOptionsMenu() { optionsPanel_->Open(); }
// The options panel gets the first say, since the guide may be open over it. Only when it answers
// false is the menu itself closed, through CloseMenu so that the map is released.
void UIController::CloseOptionsMenu() {
  if (!optionsPanel_->CloseGuideOrOptions()) CloseMenu(OptionsMenu.get());
}
void UIController::OpenGameGuide() { guidePanel_->Open(); }
void UIController::SetGameGuideTexts(engine::GameObject* obj) { guidePanel_->SetGameGuideTexts(obj); }
void UIController::SetGameGuideTexts2(engine::GameObject* obj) { guidePanel_->SetGameGuideTexts2(obj); }
void UIController::EnableMiniMap(bool enabled) {
  hudCalls.push_back(fmt::format("EnableMiniMap({})", enabled));
  minimapPanel_->EnableMiniMap(enabled);
}
void UIController::HideMinimap(bool hide) {
  hudCalls.push_back(fmt::format("HideMinimap({})", hide));
  minimapPanel_->HideMinimap(hide);
}
// The argument is ignored. The panel works out the new state from its own.
void UIController::SwitchMinimapState(bool) { minimapPanel_->SwitchMinimapState(); }
void UIController::WaveMinimapActivate() { minimapPanel_->WaveMinimapActivate(); }
void UIController::ChangeMinimapScale(float f) { minimapPanel_->ChangeMinimapScale(f); }
void UIController::ChangeIconMinimapVisibility(int i) { minimapPanel_->ChangeIconMinimapVisibility(i); }
void UIController::CloseShop() {
  hudCalls.emplace_back("CloseShop()");
  ShopMenu::CloseShop(*this);
}
// Refreshes the shop's goods with the current gold. Without a kingdom they are dressed as for 0
// gold.
void UIController::DressShopGoods() {
  ShopMenu::DressGoods(ShopMenu::Panel(ShopMenu::Find(gameObject())), itemController.get(), mountControl.get(),
                       texts.get(), kingdomControl ? kingdomControl->Gold() : 0);
}
// Closes at most one thing per call, taking the uppermost first: the welcome panel, then a
// full-screen menu, the objectives list, the offline panel, the daily calendar and last an event.
// Each branch returns once it has acted, so the order of the tests is the order of closing.
void UIController::CloseMenus() {
  hudCalls.emplace_back("CloseMenus()");
  // The welcome panel goes as a tap on its close button goes, and only once that button shows.
  if (WelcomePanelStanding()) {
    engine::GameObject* close = welcomePanel.WelcomePannelCloseButton.get();
    if (auto* button = close && close->activeInHierarchy() ? close->GetComponent<engine::Button>() : nullptr)
      button->Click();
    // Returns even when the close button is not showing yet, so nothing that lies under the
    // welcome panel is closed in its place.
    return;
  }
  // CloseTop reports whether it closed something, and a second layer then waits for the next call.
  if (MenuClosing(*this).CloseTop(MenuClosing::Canvas())) return;
  // The HUD's own panels, below the full-screen menus.
  const GameController* hub = GameController::OfScene();
  // The objectives list is asked for its state first, so a hidden list does not use up the call.
  if (GameRequirementController* objectives = hub ? hub->Requirements.get() : nullptr;
      objectives && objectives->ObjectivesListOpen()) {
    objectives->CloseObjectivesList();
    return;
  }
  if (engine::GameObject* panel = OfflinePanel ? OfflinePanel->placed() : nullptr; panel && panel->activeSelf()) {
    // Closing the panel takes the grant without the video's bonus.
    if (kingdomControl && kingdomControl->offlineGrantPending())
      kingdomControl->GetOfflineAcumulatedResources(false);
    else
      CloseAcumulatedResources();
    return;
  }
  for (DailyRewardsInterface* calendar : engine::FindObjectsOfType<DailyRewardsInterface>())
    if (calendar->IsOpen()) {
      // Only the first open calendar found is closed, through its own close handler and not by
      // hiding its object.
      calendar->CloseButton();
      return;
    }
  // An event closes once answered, as its close control shows only then.
  if (::InGameEventManager* events = hub ? hub->InGameEventManager.get() : nullptr; events && events->CanClose())
    events->CloseEventPannel();
}

// ---- The building's sheet: each a one-line forward to its panel.

void UIController::LoadBuildingStats(const BuildingStats& stats) {
  hudCalls.push_back(fmt::format("LoadBuildingStats({})", stats.id));
  buildingPanel_->LoadBuildingStats(stats);
}
void UIController::BuildingSelected() {
  hudCalls.emplace_back("BuildingSelected()");
  buildingPanel_->BuildingSelected();
}
void UIController::DisplayBuildingIncome() { buildingPanel_->DisplayBuildingIncome(); }
void UIController::ShowCitizenFromBuilding(int i) { buildingPanel_->ShowCitizenFromBuilding(i); }
void UIController::ShowCitizenShelteredInBuilding(int i) { buildingPanel_->ShowCitizenShelteredInBuilding(i); }
void UIController::TrainWorkers() { buildingPanel_->TrainWorkers(); }
void UIController::UpdateTrainingCost() { buildingPanel_->UpdateTrainingCost(); }
void UIController::TrainingIconChange() { buildingPanel_->TrainingIconChange(); }
void UIController::TrainingMiniIconsUp(const std::vector<int>& slots) { buildingPanel_->TrainingMiniIconsUp(slots); }
void UIController::EmptyShelterPosition(BuildingStats* bstats, int idTarget) {
  buildingPanel_->EmptyShelterPosition(bstats, idTarget);
}
void UIController::UpdateBuildingMenuRemainingGold() { buildingPanel_->UpdateBuildingMenuRemainingGold(); }
void UIController::BuildingLevelCap() {
  hudCalls.emplace_back("BuildingLevelCap()");
  buildingPanel_->BuildingLevelCap();
}

// ---- The selected citizen's bar and sheet: each a one-line forward to its panel.

void UIController::CitizenSelected() {
  hudCalls.emplace_back("CitizenSelected()");
  citizenBar_->CitizenSelected();
}
void UIController::HideCitizenButtons() {
  hudCalls.emplace_back("HideCitizenButtons()");
  citizenBar_->HideCitizenButtons();
}
void UIController::HideCitizenBuildingButtons() {
  hudCalls.emplace_back("HideCitizenBuildingButtons()");
  citizenBar_->HideCitizenBuildingButtons();
}
void UIController::ShowDefaultActionButtons() { citizenBar_->ShowDefaultActionButtons(); }
void UIController::UpdateMiniIcons() {
  hudCalls.emplace_back("UpdateMiniIcons()");
  citizenBar_->UpdateMiniIcons();
}
void UIController::SkillMiniIconsDisplay(bool state) { citizenBar_->SkillMiniIconsDisplay(state); }
void UIController::ChangeAttitudeIcon() { citizenBar_->ChangeAttitudeIcon(); }
void UIController::ChangeMountButtonSprite() { citizenBar_->ChangeMountButtonSprite(); }
void UIController::UpdateEmploymentStatus(const std::string& building) {
  hudCalls.push_back(fmt::format("UpdateEmploymentStatus({})", building));
  citizenBar_->UpdateEmploymentStatus(building);
}
// Without a selected citizen nothing is loaded and the sheet keeps its last contents.
void UIController::LoadSelectedCitizenStats() {
  if (citizControl && citizControl->selectedcitizen) LoadCitizenStats(*citizControl->selectedcitizen);
}
void UIController::LoadCitizenStats(Character& stats) {
  hudCalls.push_back(fmt::format("LoadCitizenStats({})", stats.Id()));
  citizenPanel_->LoadCitizenStats(&stats);
}
void UIController::ReloadCitizenCombatMenuElements() { citizenPanel_->ReloadCitizenCombatMenuElements(); }
void UIController::UpdateBadgesUI(const Character& stats) { citizenPanel_->UpdateBadgesUI(stats); }
void UIController::UpdateConsumablesTextsCitizenMenu() { citizenPanel_->UpdateConsumablesTextsCitizenMenu(); }
void UIController::UpdateInvontoryBonusTextsImages() { citizenPanel_->UpdateInvontoryBonusTextsImages(); }
void UIController::UpdateHealthBar() { citizenPanel_->UpdateHealthBar(); }
void UIController::UpdateHungerBar() { citizenPanel_->UpdateHungerBar(); }
void UIController::UpdateHappinessBar() { citizenPanel_->UpdateHappinessBar(); }
void UIController::ChangeSingleCitizenCombatAttitude() {
  if (citizControl) citizControl->ChangeSingleCitizenCombatAttitude();
}
void UIController::ChangeMountState() {
  if (citizControl) citizControl->ChangeMountState();
}
// Moves from the citizen's sheet to the sheet of the building where he works. The building is
// selected before anything is loaded or shown, so the panel and the building controller agree on
// which one it is.
void UIController::SelectedCitizenWorkPlaceStats() {
  CitizenStats* c = citizControl ? citizControl->selectedcitizen.get() : nullptr;
  // A work building id of 0 means that the citizen has no workplace. That case and an id that the
  // controller does not find both give null, and the screen is then left as it was.
  BuildingStats* work = c && c->WorkBuilding() != 0 && buildingControl ? buildingControl->TryGetBuildingById(c->WorkBuilding())
                                                                        : nullptr;
  if (!work) return;
  buildingControl->SetSelectedBuilding(work);
  LoadBuildingStats(*work);
  if (inputControl) inputControl->citizenOrders = false;
  BuildingSelected();
  // The sheets are swapped directly and not with CloseMenu, which would tell the input controller
  // that the menus are closed while the building's sheet is up.
  PanelShow::Set(BuildingInfo.get(), true);
  PanelShow::Set(MountInfo.get(), false);
  PanelShow::Set(CitizenInfo.get(), false);
}

// ---- The menus.

void UIController::OpenMenu(engine::GameObject* menu) {
  // Checked before the input is told, since a menu that does not exist could not be closed later
  // to release the map.
  if (!menu) return;
  if (inputControl) inputControl->ActivateMenu(true);
  menu->SetActive(true);
}

// The counterpart of OpenMenu. A menu that is already closed is left alone, so closing it twice
// does not free the map while another menu is open.
void UIController::CloseMenu(engine::GameObject* menu) {
  if (!menu || !menu->activeSelf()) return;
  menu->SetActive(false);
  if (inputControl) inputControl->ActivateMenu(false);
}

// The sheet is filled before it is shown. It opens even without a selected citizen, with whatever
// it last held.
void UIController::OpenCitizenInfo() {
  LoadSelectedCitizenStats();
  OpenMenu(CitizenInfo.get());
}

// The confirmation and the mounts pop-up are closed before the sheet, or they would still be open
// when it is next shown.
void UIController::CloseCitizenInfo() {
  if (citizenPanel_) {
    PanelShow::Set(citizenPanel_->KillConfirmationPannel.get(), false);
    PanelShow::Set(PanelShow::Find(CitizenInfo.get(), "MountsPannel"), false);
  }
  CloseMenu(CitizenInfo.get());
}

// Loads the selected building if there is one and opens the sheet either way.
void UIController::OpenBuildingInfo() {
  if (buildingControl && buildingControl->SelectedBuilding()) LoadBuildingStats(*buildingControl->SelectedBuilding());
  OpenMenu(BuildingInfo.get());
}

// ---- The citizen finder and the graveyard: one-line forwards to their panels.

void UIController::FillCitizenLocationGrid(int searchCriteria) { locationPanel_->FillCitizenLocationGrid(searchCriteria); }
void UIController::FillDeadCitizensGrid(int searchCriteria) { graveyardPanel_->FillDeadCitizensGrid(searchCriteria); }
void UIController::ClearLocationGrid() { locationPanel_->ClearLocationGrid(); }
void UIController::ClearGraveyardGrid() { graveyardPanel_->ClearGraveyardGrid(); }
void UIController::CameraTravelCitizenPosition(int id) { locationPanel_->CameraTravelCitizenPosition(id); }

// Hides the object after f seconds of real time, so 2 hides it two seconds later whatever the
// game's time scale. On an inactive controller no routine can start and the object stays as it is.
void UIController::DisableAfter(engine::GameObject* b, float f) {
  if (!b || !gameObject()->activeInHierarchy()) return;
  // The target and the time are parameters and not captures: a coroutine keeps its parameters,
  // while the captures would go with the temporary lambda at the end of this statement. The Ref
  // lets the routine notice that the target was destroyed during the wait.
  StartCoroutine([](engine::Ref<engine::GameObject> target, float seconds) -> engine::Routine {
    co_await engine::WaitForSecondsRealtime{seconds};
    if (target) target->SetActive(false);
  }(engine::Ref<engine::GameObject>(b), f));
}

void UIController::OpenLocationInfo() { OpenMenu(LocationInfo.get()); }

// The search panel and the list are cleared along with the menu, so the finder starts afresh when
// it is next opened.
void UIController::CloseLocationInfo() {
  PanelShow::Set(PanelShow::Find(LocationInfo.get(), "FindPanel"), false);
  ClearLocationGrid();
  CloseMenu(LocationInfo.get());
}

// The list is filled once the menu is shown and emptied in CloseGraveyard, so each opening builds
// it anew from the citizens dead at that time.
void UIController::OpenGraveyard() {
  OpenMenu(GraveyardInfo.get());
  FillDeadCitizensGrid(3);
}

void UIController::CloseGraveyard() {
  ClearGraveyardGrid();
  CloseMenu(GraveyardInfo.get());
}

// Writes how many mounts of each kind are free, once for each label that shows it. The array is
// indexed by table row without a check, so the table may not have more than 20 rows.
void UIController::ShowMountAmounts(const std::array<int, 20>& freeByRow) {
  for (int row = 0; row < MountTable::RowCount; ++row) {
    // The stem begins the names of a kind's labels. The building sheet has stem plus "Available"
    // and the same with "2", and the citizen sheet has it with "3".
    const std::string stem(MountTable::LabelStem(MountTable::KindOfRow(row)));
    const std::string amount = std::to_string(freeByRow[static_cast<std::size_t>(row)]);
    for (const auto& [menu, suffix] : {std::pair{BuildingInfo.get(), ""}, std::pair{BuildingInfo.get(), "2"},
                                        std::pair{CitizenInfo.get(), "3"}})
      if (engine::GameObject* label = PanelShow::Find(menu, stem + "Available" + suffix)) {
        PanelShow::Write(label->GetComponent<engine::TextGraphic>(), amount);
        // The kind's name beside its count, in the language of the moment.
        if (engine::GameObject* name = PanelShow::Find(PanelShow::Parent(label), "Name"))
          PanelShow::Write(name->GetComponent<engine::TextGraphic>(),
                           PanelShow::TextOf(texts.get(), ShopMenu::MountNameKey(row)));
      }
  }
  // The labels of the two buttons are rewritten here too, so they follow the language. The first
  // letter tells the buttons apart: U is UseMountButton and the other is DismountButton.
  for (const char* button : {"UseMountButton", "DismountButton"})
    if (engine::GameObject* label = PanelShow::Find(PanelShow::Find(CitizenInfo.get(), button), "Label"))
      PanelShow::Write(label->GetComponent<engine::TextGraphic>(),
                       PanelShow::TextOf(texts.get(), button[0] == 'U' ? "MOUNT_USE" : "MOUNT_RETURN"));
}

// The number is written before its row is shown, so the row does not appear with an old bonus.
void UIController::ShowMountBonus(int bonus) {
  if (!citizenPanel_ || !citizenPanel_->ct_MountBonus) return;
  PanelShow::Write(citizenPanel_->ct_MountBonus.get(), std::to_string(bonus));
  PanelShow::Set(PanelShow::Grandparent(citizenPanel_->ct_MountBonus->gameObject()), true);
}

void UIController::ShowMountLending(bool useShown, bool giveBackShown) {
  PanelShow::Set(PanelShow::Find(CitizenInfo.get(), "UseMountButton"), useShown);
  PanelShow::Set(PanelShow::Find(CitizenInfo.get(), "DismountButton"), giveBackShown);
  // The bar's mount button is there while the citizen holds a mount.
  if (citizenBar_) PanelShow::Set(citizenBar_->ButtonCitizenMount.get(), giveBackShown);
}

void UIController::ResetCitizenMountButton() {
  if (citizenBar_) citizenBar_->ResetMountButton();
}

void UIController::OpenMountsPannel() {
  // The citizen is only tested for here. The panel lends mounts to the selected citizen, so
  // without one it stays closed.
  if (CitizenStats* c = citizControl ? citizControl->selectedcitizen.get() : nullptr; !c) return;
  PanelShow::Set(PanelShow::Find(CitizenInfo.get(), "MountsPannel"), true);
  if (mountControl) mountControl->SetMountTextAmounts();
}

void UIController::CloseMountsPannel() { PanelShow::Set(PanelShow::Find(CitizenInfo.get(), "MountsPannel"), false); }

// The sheet's four pop-ups are hidden first, even if the sheet itself is already closed, so that
// none of them is waiting when it opens again.
void UIController::CloseBuildingInfo() {
  if (buildingPanel_) {
    for (const char* name : {"Destroy ConfirmationPannel", "KillMountConfirmationPannel", "BuyHorses", "DeleteHorses"})
      PanelShow::Set(PanelShow::Find(BuildingInfo.get(), name), false);
  }
  CloseMenu(BuildingInfo.get());
}

void UIController::SelectedCitizenMarkerColor(bool selected, bool combatAttitude) {
  hudCalls.push_back(fmt::format("SelectedCitizenMarkerColor({}, {})", selected, combatAttitude));
  minimapPanel_->SelectedCitizenMarkerColor(selected, combatAttitude);
}

// ---- Tooltips and button utilities.

void UIController::DisableTooltip() {
  // Runs at button presses through the hook set in Start, so a tip does not stay up once the
  // player acts.
  Show(TooltipContainer, false);
  if (TipManager) TipManager->HideAll();
}

void UIController::UIElementSwitchActivation(engine::GameObject* gObject) {
  if (gObject) gObject->SetActive(!gObject->activeSelf());
}
void UIController::UIButtonSwitchState(engine::Button* button) {
  if (button) button->interactable = !button->interactable;
}
void UIController::ChangeBlueColor(engine::Image* target) {
  if (target) target->color = BlueColor;
}
// Uses the engine's plain white and not the WhiteColor field that Tint uses, so changing that
// field has no effect here.
void UIController::ChangeWhiteColor(engine::Image* target) {
  if (target) target->color = engine::Color::white();
}

// Only ticks the toggle that belongs to the language. It runs when the text manager reports a
// change and when the saved options are loaded, and it does not switch the language itself.
void UIController::ChangeLanguage(const std::string& l) {
  if (!texts) return;
  texts->TickLanguageToggles({EnglishToogle.get(), SpanishToogle.get(), PortugueseToogle.get(),
                              FrenchToogle.get(), ItalianToogle.get()},
                             l);
}

void UIController::AssignWaveRewardsUI(const std::vector<int>& amounts, const std::vector<int>& kinds) {
  hudCalls.push_back(fmt::format("AssignWaveRewardsUI({} / {})", fmt::join(amounts, " "), fmt::join(kinds, " ")));
  // The sprites are handed over before the rewards are assigned, because the result screen takes
  // its icons from this table. A new kind of reward needs a row here.
  waveResult.rewardSprites = {{KingdomField::Food, foodSprite},     {KingdomField::Beer, beerSprite},
                              {KingdomField::Potions, potionSprite}, {KingdomField::Mushrooms, mushroomSprite},
                              {KingdomField::Wood, woodSprite},     {KingdomField::Stone, stoneSprite},
                              {KingdomField::Iron, ironSprite},     {KingdomField::Gold, goldSprite},
                              {KingdomField::Mounts, mountSprite},  {KingdomField::Faith, FaithSprite}};
  waveResult.AssignWaveRewardsUI(amounts, kinds);
}
void UIController::WaveEndedScreen(int defeated, int casualties, int score) {
  hudCalls.push_back(fmt::format("WaveEndedScreen({}, {}, {})", defeated, casualties, score));
  waveResult.WaveEndedScreen(defeated, casualties, score);
}
void UIController::OfferWaveRewardDouble(bool offered) {
  hudCalls.push_back(fmt::format("OfferWaveRewardDouble({})", offered));
  waveResult.OfferDouble(offered);
}
// Ends the wave's result in three places: the enemy controller, the screen itself and the item
// images on it.
void UIController::CloseWaveEndedResumePannel() {
  hudCalls.emplace_back("CloseWaveEndedResumePannel()");
  if (enemyControl) enemyControl->CloseResumePanel();
  waveResult.Close();
  // Recorded under the item controller's name, and also when there is no item controller to call.
  hudCalls.emplace_back("ItemController.ClearWaveItemImages()");
  if (ItemController* items = itemController.get()) items->ClearWaveItemImages();
}
void UIController::BossStageActive(const std::string& bossName) {
  hudCalls.push_back("BossStageActive(" + bossName + ")");
  bossBar.BossStageActive(bossName);
}
void UIController::DiableBossUI() {
  hudCalls.emplace_back("DiableBossUI()");
  bossBar.DiableBossUI();
}
// The first enemy in the list is taken to be the boss. With an empty list the bar keeps its last
// state.
void UIController::UpdateBossLifebar() {
  hudCalls.emplace_back("UpdateBossLifebar()");
  EnemyController* enemies = enemyControl.get();
  Character* first = enemies && !enemies->enemyList.empty() ? enemies->enemyList.front().get() : nullptr;
  if (first) bossBar.UpdateBossLifebar(first->HP(), first->GetMaxHP());
}
void UIController::SpellSelectedSuccess() {
  hudCalls.emplace_back("SpellSelectedSuccess()");
  spellPanel.SpellSelectedSuccess();
}
void UIController::SpellLocationSelected() {
  hudCalls.emplace_back("SpellLocationSelected()");
  spellPanel.SpellLocationSelected();
}
void UIController::SpellSelectedFailed(bool allmenusDisabled) {
  hudCalls.push_back(fmt::format("SpellSelectedFailed({})", allmenusDisabled));
  spellPanel.SpellSelectedFailed(allmenusDisabled);
}

void UIController::ShowCitizenBuildingButtons(bool goToBuilding, bool exitBuilding) {
  Show(ct_GoToBuilding, goToBuilding);
  Show(ct_ExitBuilding, exitBuilding);
}

void UIController::ShowMainButtonSection(bool shown) { Show(MainButtonSection, shown); }

// Shows or hides the button of one consumable in the place the player is looking at. With a menu
// open, "Potion" means the citizen sheet's node "ct_Potion"; otherwise it means the potion row on
// the HUD. The good must be spelled as in the table below, in the singular, or no HUD row changes.
void UIController::ShowConsumableButton(const std::string& good, bool shown) {
  hudCalls.push_back(fmt::format("ShowConsumableButton({}, {})", good, shown));
  if (inputControl && inputControl->menusActive) {
    // The citizen sheet's button, where its layout has one.
    PanelShow::Set(PanelShow::Find(CitizenInfo.get(), "ct_" + good), shown);
    return;
  }
  const std::pair<const char*, engine::TextGraphic*> amounts[] = {
      {"Food", ConsumablesPanelFoodAmount.get()},
      {"Potion", ConsumablesPanelPotionsAmount.get()},
      {"Beer", ConsumablesPanelBeerAmount.get()},
      {"Mushroom", ConsumablesPanelMushroomsAmount.get()}};
  for (const auto& [name, label] : amounts) {
    if (good != name || !label) continue;
    // The row is the amount label's grandparent: the row holds the button, the button the label.
    engine::Transform* button = label->transform()->parent();
    // A label that stands higher in the tree than expected has no such row, and nothing is
    // switched.
    engine::Transform* row = button ? button->parent() : nullptr;
    if (row) row->gameObject()->SetActive(shown);
  }
}

// Takes away what acts on the selected citizen: the bar's cancel and open buttons, then the sheet.
void UIController::SelectedCitizenDied() {
  hudCalls.emplace_back("SelectedCitizenDied()");
  if (citizenBar_) {
    PanelShow::Set(citizenBar_->ButtonCancelOrderCitizen.get(), false);
    PanelShow::Set(citizenBar_->ButtonOpenCitizen.get(), false);
  }
  PanelShow::Set(CitizenInfo.get(), false);
}

// Shows or hides the game over panel and raises the HUD above its siblings for that time. Without
// the panel it ends after recording the call, and the HUD is not moved.
void UIController::ShowGameOver(bool shown) {
  hudCalls.push_back(fmt::format("ShowGameOver({})", shown));
  Show(GameOverPannel, shown);
  if (!GameOverPannel) return;
  GameOverPannel->transform()->SetAsLastSibling();
  // Over the map's panels too: while it shows, the HUD's layout is drawn after them, then goes back.
  engine::Transform* hud = HudLayout ? HudLayout->transform() : nullptr;
  if (!hud || !hud->parent()) return;
  // An index of -1 means that the HUD is not raised, so a second show does not save the raised
  // position over the true one. With the HUD at 2, the first show stores 2 and moves it last, a
  // repeated show changes nothing, and hiding puts it back at 2 and stores -1.
  if (shown && hudSiblingBeforeGameOver < 0) {
    hudSiblingBeforeGameOver = hud->GetSiblingIndex();
    hud->SetAsLastSibling();
  } else if (!shown && hudSiblingBeforeGameOver >= 0) {
    hud->SetSiblingIndex(hudSiblingBeforeGameOver);
    hudSiblingBeforeGameOver = -1;
  }
}

// Destroys the parent of the first step, and with it all the steps below. A first step without a
// parent is destroyed alone.
void UIController::DestroyTutorial() {
  engine::GameObject* first = Tutorial_1.get();
  if (!first) return;
  engine::Transform* root = first->transform()->parent();
  engine::Object::Destroy(root ? static_cast<engine::Object*>(root->gameObject()) : static_cast<engine::Object*>(first));
}

void UIController::TutorialEnd(int step) {
  RecordHudCall(fmt::format("TutorialEnd({})", step));
  tutorialPanel.TutorialEnd(step);
}

void UIController::SkipTutorial() { tutorialPanel.SkipTutorial(); }

// Shows the object that holds the steps and not the first step itself. If Tutorial_1 is no longer
// there, the call does nothing.
void UIController::ActivateCamTutorial() {
  engine::GameObject* first = Tutorial_1.get();
  if (!first) return;
  engine::Transform* root = first->transform()->parent();
  (root ? root->gameObject() : first)->SetActive(true);
}
