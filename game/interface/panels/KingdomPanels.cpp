/*
 * Runs the kingdom's menus: buttons are wired to the controllers that do the work, and what those
 * controllers hold is written back to the nodes. Bind hands each root to its own binder, and most
 * of the wired lambdas look their controller up in hub_ at the press, so one that is absent then
 * makes the press do nothing. Videos go through Watch and the offers read the data manager; both
 * managers come from TakeHub, which must run before they are needed. A command's tick follows the
 * value stored in the roster: InitializeCastleMenu and PressCommand both read it there before
 * ShowTick places the tick.
 */
#include "game/interface/panels/KingdomPanels.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "game/citizens/CitizenController.h"
#include "game/data/DataManager.h"
#include "game/data/tables/SpecialOffers.h"
#include "game/foundation/GameController.h"
#include "game/interface/MoveOnUI.h"
#include "game/interface/UIController.h"
#include "game/interface/panels/PanelBinder.h"
#include "game/interface/panels/PanelShow.h"
#include "game/kingdom/GameRequirementController.h"
#include "game/kingdom/KingdomController.h"
#include "game/kingdom/SingleObjective.h"
#include "game/services/AdsManager.h"
#include "game/services/PlayServicesManager.h"

// Either manager may be null here: Watch then logs an error, and CheckSpecialOfferUIStatus returns
// without touching the offers.
void KingdomPanels::TakeHub(const GameController& hub) {
  dM = hub.dM;
  ads = hub.Ads;
}

void KingdomPanels::Bind(engine::GameObject* castle, engine::GameObject* offers, engine::GameObject* pray,
                         engine::GameObject* hud) {
  // A second run would wire every button again. The flag is set even when some roots are null, so
  // a root missing from the first call is not bound by a later one.
  if (bound_) return;
  bound_ = true;
  if (castle) BindCastle(castle);
  if (offers) BindOffers(offers);
  if (pray) BindPray(pray);
  if (hud) BindHud(hud);
}

void KingdomPanels::BindCastle(engine::GameObject* castle) {
  PanelBinder nodes(castle, "KingdomPanels", "Kingdom.json");
  nodes.Node(castleLevelText, "castleLevelText");
  nodes.Node(castlePaymentCost, "castlePaymentCost");
  nodes.Node(CastlePaymentLevelUpButton, "CastlePaymentLevelUpButton");
  nodes.Click("CastlePaymentLevelUpButton", [this] {
    if (KingdomController* kingdom = hub_.kingdom.get()) kingdom->CastleLevelUp();
  });
  for (CommandRow& row : rows) {
    row.list.clear();
    nodes.Node(row.tickNode, row.tick);
    engine::GameObject* list = nodes.Find(row.buttons);
    if (!list) continue;
    for (engine::Transform* child : list->transform()->children()) {
      // Children whose names lack the prefix are listed too, because ShowTick uses the position in
      // this list as the place in the row; leaving one out would shift the ticks of the buttons
      // after it.
      row.list.emplace_back(child);
      engine::GameObject* button = child->gameObject();
      const std::string name = button->name();
      const std::string prefix = row.prefix;
      if (name.rfind(prefix, 0) != 0) continue;
      int value = 0;
      // The value is the rest of the name: "Ofensive40" without "Ofensive" gives 40. std::stoi
      // throws when no number starts there or when it does not fit an int; such a button keeps its
      // place in the list but gets no click.
      try {
        value = std::stoi(name.substr(prefix.size()));
      } catch (const std::exception&) {
        engine::Log::Error("Kingdom.json: the command button {} carries no value", name);
        continue;
      }
      const AllCitizenCommands command = row.command;
      engine::Ref<engine::GameObject> ref(button);
      nodes.Click(name, [this, command, value, ref] { PressCommand(command, value, ref.get()); });
    }
    // The button that switches a command off lies outside the row and has no number in its name,
    // so its value is given here as 1000, which PressCommand treats as having no place for a tick.
    if (row.off) {
      const AllCitizenCommands command = row.command;
      nodes.Click(row.off, [this, command] { PressCommand(command, 1000, nullptr); });
    }
  }
  const std::pair<const char*, int> focus[] = {
      {"FocusFood", 1}, {"FocusWood", 2}, {"FocusStone", 3}, {"FocusFaith", 4}, {"FocusGold", 5}};
  // res = res copies the number into the lambda, which outlives this loop; before C++20 a
  // structured binding cannot be captured by its plain name.
  for (const auto& [name, res] : focus)
    nodes.Click(name, [this, res = res] {
      if (CitizenController* roster = hub_.citizens.get()) roster->ResourceFocusCommand(res);
    });
  nodes.Click("CloseCastleMenu", [this] {
    if (UIController* ui = hub_.ui.get()) ui->CloseCastleMenu();
  });
}

void KingdomPanels::BindOffers(engine::GameObject* offers) {
  PanelBinder nodes(offers, "KingdomPanels", "SpecialOffers.json");
  // The index k ties together the node, its stem, its label and, in CheckSpecialOfferUIStatus,
  // AdsManager::SpecialOfferNames, so all of them must keep the same order.
  for (std::size_t k = 0; k < OfferNodes.size(); ++k) {
    nodes.Node(specialOffers[k], OfferNodes[k]);
    if (engine::GameObject* offer = specialOffers[k].get())
      if (engine::GameObject* label = PanelShow::Find(offer, "AdsLeft_Amount"))
        specialOffersTexts[k] = label->GetComponent<engine::TextGraphic>();
    // For k = 2 the stem is "Litch": the button is LitchOfferWatch and the video asked for is
    // Special_Offers_LitchOffer, although the offer's node is LitchKnightOffer.
    const std::string stem(OfferStems[k]);
    nodes.Click(stem + "OfferWatch", [this, stem] { Watch("Special_Offers_" + stem + "Offer"); });
  }
  nodes.Click("CloseSpecialOffers", [this] {
    if (UIController* ui = hub_.ui.get()) ui->CloseSpecialOffers();
  });
}

void KingdomPanels::BindPray(engine::GameObject* pray) {
  PanelBinder nodes(pray, "KingdomPanels", "Pray.json");
  nodes.Click("PrayLight", [this] { Watch("Pray_God_Light"); });
  nodes.Click("PrayDark", [this] { Watch("Pray_God_Dark"); });
  nodes.Click("PrayRandom", [this] { Watch("Pray_God_Random"); });
  nodes.Node(PrayerRewardsGOBJ, "PrayerRewardsGOBJ");
  // The node names count from 1 and the arrays from 0, so PrayRewardImage1 lands at index 0.
  for (std::size_t i = 0; i < 4; ++i) {
    nodes.Node(PrayRewardImage[i], "PrayRewardImage" + std::to_string(i + 1));
    nodes.Node(PrayRewardText[i], "PrayRewardText" + std::to_string(i + 1));
  }
  nodes.Click("ClosePrayerRewards", [this] { PanelShow::Set(PrayerRewardsGOBJ.get(), false); });
  nodes.Click("ClosePrayPanel", [this] {
    if (UIController* ui = hub_.ui.get()) ui->ClosePrayPanel();
  });
}

void KingdomPanels::BindHud(engine::GameObject* hud) {
  PanelBinder nodes(hud, "KingdomPanels", "Hud.json");
  nodes.Click("CastleButton", [this] {
    if (UIController* ui = hub_.ui.get()) ui->OpenCastleMenu();
  });
  nodes.Click("SpecialOffersButton", [this] {
    if (UIController* ui = hub_.ui.get()) ui->OpenSpecialOffers();
  });
  nodes.Click("PrayButton", [this] {
    if (UIController* ui = hub_.ui.get()) ui->OpenPrayPanel();
  });
  nodes.Click("BoostButton", [this] { Watch("RSB"); });
  nodes.Node(LeaderboardButton, "LeaderboardButton");
  nodes.Node(AchievementsdButton, "AchievementsdButton");
  // This press and the next take the hub from the scene instead of hub_, so they capture nothing;
  // without a hub or a services manager they do nothing.
  nodes.Click("LeaderboardButton", [] {
    const GameController* hub = GameController::OfScene();
    if (PlayServicesManager* services = hub ? hub->playServices.get() : nullptr) services->ShowLeaderboards();
  });
  nodes.Click("AchievementsdButton", [] {
    const GameController* hub = GameController::OfScene();
    if (PlayServicesManager* services = hub ? hub->playServices.get() : nullptr) services->ShowAchivements();
  });
  // The hub may have asked after the sign-in before the HUD was here.
  if (servicesShown_) ActivateGPGSButtons(*servicesShown_);
}

void KingdomPanels::Watch(const std::string& kind) {
  if (AdsManager* manager = ads.get())
    manager->ShowRewardedVideo(kind);
  else
    engine::Log::Error("The video for {} cannot be asked for: the scene has no ads manager", kind);
}

std::string KingdomPanels::CastlePrice(int castleLevel) {
  switch (castleLevel) {
    case 1:
      return "500";
    case 2:
      return "1500";
    case 3:
      return "3500";
    case 4:
      return "6000";
    default:
      return "";
  }
}

// Turns a value into a place in the row: with first = 20, the value 60 gives step 40 and index 2,
// the third child. Values below the first, between two steps of 20 or past the end of the row
// leave the tick as it is.
void KingdomPanels::ShowTick(CommandRow& row, int value, bool showLevelTick) {
  const bool flee = row.command == AllCitizenCommands::FleeFromCombatIfHPLowerThan;
  const int step = value - row.first;
  if (step < 0 || step % 20 != 0) return;
  const std::size_t k = static_cast<std::size_t>(step / 20);
  if (k >= row.list.size() || !row.list[k]) return;
  engine::GameObject* tick = row.tickNode.get();
  if (!tick) return;
  // The flee tick is never hidden by PressCommand, so it needs no switching on; the other four may
  // have been hidden by an off button.
  if (!flee && showLevelTick) tick->SetActive(true);
  if (auto* mover = tick->GetComponent<MoveOnUI>())
    mover->MoveOnX(row.list[k].get());
  else
    engine::Log::Error("The tick {} has no MoveOnUI", row.tick);
}

void KingdomPanels::InitializeCastleMenu() {
  CitizenController* roster = hub_.citizens.get();
  for (CommandRow& row : rows) {
    // Without a roster the ticks are left alone, but the level and the price below are still
    // written.
    if (!roster) break;
    // INT_MIN is the fallback that tells a command with no stored value from one stored as 0,
    // which is a real choice in the flee row.
    const int value = roster->commands.CommandValue(row.command, INT_MIN);
    if (value == INT_MIN) {
      engine::Log::Error("The castle menu finds no stored {}: its tick stays", CommandName(row.command));
      continue;
    }
    ShowTick(row, value, true);
  }
  const KingdomController* kingdom = hub_.kingdom.get();
  const int level = kingdom ? kingdom->CastleLevel() : 0;
  PanelShow::Write(castleLevelText.get(), std::to_string(level));
  PanelShow::Write(castlePaymentCost.get(), CastlePrice(level));
  // CastlePrice has no entry for level 5, so the button and the price label go instead of standing
  // there empty.
  if (level == 5) {
    PanelShow::Set(CastlePaymentLevelUpButton.get(), false);
    if (castlePaymentCost) PanelShow::Set(castlePaymentCost->gameObject(), false);
  }
}

// Unlike InitializeCastleMenu, this takes the price from the caller and not from CastlePrice. A
// cost of 0 marks the last level, and the button and price label are then hidden.
void KingdomPanels::SetCastleNewLevel(int castleLevel, int newUpgradeCost) {
  PanelShow::Write(castleLevelText.get(), std::to_string(castleLevel));
  PanelShow::Write(castlePaymentCost.get(), std::to_string(newUpgradeCost));
  if (newUpgradeCost == 0) {
    PanelShow::Set(CastlePaymentLevelUpButton.get(), false);
    if (castlePaymentCost) PanelShow::Set(castlePaymentCost->gameObject(), false);
  }
}

void KingdomPanels::PressCommand(AllCitizenCommands command, int value, engine::GameObject* button) {
  CitizenController* roster = hub_.citizens.get();
  if (!roster) return;
  switch (command) {
    case AllCitizenCommands::OffensiveAttitudeIfLevelX:
      roster->SetOffensiveAttitudeOnCombatCommand(value);
      break;
    case AllCitizenCommands::FocusOnTrainingIfLevelX:
      roster->SetTrainingFocusCommand(value);
      break;
    case AllCitizenCommands::UseMountsAtCombatBeggining:
      roster->SeUseMountsOnCombatCommand(value);
      break;
    case AllCitizenCommands::FightBossIfLevelX:
      roster->SetBossFightCommand(value);
      break;
    case AllCitizenCommands::FleeFromCombatIfHPLowerThan:
      roster->SetCombatHPAmountToFleeCommand(value);
      break;
  }
  // A press refused (the training order under attack) leaves its tick where it was.
  if (roster->commands.CommandValue(command, INT_MIN) != value) return;
  // Row uses the enum's number as the index, so the entries of rows must stand in the order of
  // AllCitizenCommands.
  CommandRow& row = Row(command);
  // A value this high has no button to carry the tick, so a level command loses its tick until a
  // button of its row is pressed; the flee tick keeps its place.
  if (value >= 1000) {
    if (command != AllCitizenCommands::FleeFromCombatIfHPLowerThan) PanelShow::Set(row.tickNode.get(), false);
    return;
  }
  (void)button;
  ShowTick(row, value, true);
}

void KingdomPanels::CheckSpecialOfferUIStatus(int particularOffer) {
  if (particularOffer < 0) {
    // A negative number means all five offers, each checked by a call of its own, so one that is
    // not found does not stop the others.
    for (int k = 0; k < 5; ++k) CheckSpecialOfferUIStatus(k);
    return;
  }
  if (particularOffer > 4) return;
  const std::size_t k = static_cast<std::size_t>(particularOffer);
  const DataManager* data = dM.get();
  // Before the slot's offers are read there is nothing to show.
  if (!data || data->specialOffeers.empty()) return;
  const std::string_view id = AdsManager::SpecialOfferNames[k];
  const auto row = std::find_if(data->specialOffeers.begin(), data->specialOffeers.end(),
                                [id](const SpecialOffers& r) { return r.Id == id; });
  if (row == data->specialOffeers.end()) {
    engine::Log::Error("The offers panel finds no stored {}", id);
    return;
  }
  engine::GameObject* offer = specialOffers[k].get();
  // With videos still to watch, only the counter changes; the switch to the earned face below
  // happens once the amount has dropped under 1.
  if (row->AdsAmount >= 1) {
    PanelShow::Write(specialOffersTexts[k].get(), std::to_string(row->AdsAmount));
    return;
  }
  if (!offer) return;
  // The offer's parts are found by their place from the end. With six children, child 5 is the
  // earned face, children 4 and 2 are hidden and child 3 is left alone; fewer than four children
  // would make count - 4 negative.
  const int count = offer->transform()->childCount();
  if (count < 4) return;
  engine::GameObject* earned = offer->transform()->GetChild(count - 1)->gameObject();
  // An earned face already showing means the switch was made before, so repeated checks change
  // nothing.
  if (earned->activeSelf()) return;
  if (specialOffersTexts[k]) PanelShow::Set(specialOffersTexts[k]->gameObject(), false);
  offer->transform()->GetChild(count - 2)->gameObject()->SetActive(false);
  offer->transform()->GetChild(count - 4)->gameObject()->SetActive(false);
  earned->SetActive(true);
}

// The option decides what the bonuses mean: the first is health for options 1 and 3 but gold for
// option 2. Option 2 has three rewards and does not use bonus4.
void KingdomPanels::PrayerRewards(int option, int bonus1, int bonus2, int bonus3, int bonus4) {
  const auto set = [this](std::size_t i, const std::string& sprite, const std::string& text) {
    if (engine::Image* image = PrayRewardImage[i].get()) image->sprite = sprite;
    PanelShow::Write(PrayRewardText[i].get(), text);
  };
  const auto shown = [this](std::size_t i, bool on) {
    if (PrayRewardImage[i]) PanelShow::Set(PrayRewardImage[i]->gameObject(), on);
  };
  const std::string b1 = std::to_string(bonus1), b2 = std::to_string(bonus2), b3 = std::to_string(bonus3),
                    b4 = std::to_string(bonus4);
  switch (option) {
    case 1:
      set(0, HPSprite, b1), set(1, foodSprite, b2), set(2, woodSprite, b3), set(3, FaithSprite, b4);
      shown(2, true), shown(3, true);
      break;
    case 2:
      set(0, goldSprite, b1), set(1, HappinessSprite, b2), set(2, FaithSprite, b3);
      // The fourth place may still hold an earlier prayer's reward, so its image is hidden here
      // and its text emptied below; options 1 and 3 show the image again.
      shown(2, true), shown(3, false);
      PanelShow::Write(PrayRewardText[3].get(), "");
      break;
    case 3:
      set(0, HPSprite, b1), set(1, HappinessSprite, b2), set(2, HungerSprite, b3), set(3, FaithSprite, b4);
      shown(2, true), shown(3, true);
      break;
    default:
      break;
  }
  PanelShow::Set(PrayerRewardsGOBJ.get(), true);
}

void KingdomPanels::ActivateRewardAvailableNotice() {
  const GameRequirementController* requirements = hub_.requirements.get();
  if (!requirements) return;
  const bool waiting = std::any_of(requirements->objectives.begin(), requirements->objectives.end(),
                                   [](const engine::Ref<SingleObjective>& o) { return o && o->RewardWaiting(); });
  // This only switches the notice on; with no reward waiting the button is left as it is. The
  // panel's own EventButton goes first, and the requirement controller's is used when there is
  // none.
  if (waiting) PanelShow::Set(EventButton ? EventButton.get() : requirements->EventButton.get(), true);
}

void KingdomPanels::ActivateGPGSButtons(bool UserLoginCorrect) {
  // Kept before the buttons are touched, so that an answer arriving ahead of the HUD can be
  // applied by BindHud.
  servicesShown_ = UserLoginCorrect;
  PanelShow::Set(LeaderboardButton.get(), UserLoginCorrect);
  PanelShow::Set(AchievementsdButton.get(), UserLoginCorrect);
}
