/*
 * Drives the reward calendar's window: it builds a cell per reward, shows which day can be claimed
 * and counts down to the next one. The calendar object owns the claim state; this component reads
 * it and repaints after a claim, after the calendar's initialise event and when a per-frame check
 * sees the wait end. Set-up runs once, a few seconds after the start, and until it has finished
 * the initialise event is ignored. Opening and closing the window also switches the game's menu
 * gate.
 */
#include "game/kingdom/DailyRewardsInterface.h"

#include <fmt/core.h>

#include "engine/core/ComponentCall.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/NextFrame.h"
#include "engine/platform/DailyRewards.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/DelayController.h"
#include "game/foundation/GameController.h"
#include "game/localisation/TextManager.h"

THORNVALE_COMPONENT(DailyRewardsInterface, canvas, dailyRewardPrefab, dailyRewardNotification, isDebug,
                    panelDebug, buttonAdvanceDay, buttonAdvanceHour, buttonReset, buttonReloadScene,
                    panelReward, textReward, buttonCloseReward, imageReward, buttonClaim, buttonClose,
                    buttonCloseWindow, textTimeDue, dailyRewardsGroup, dailyRewards);
THORNVALE_CALLS(DailyRewardsInterface, ClaimButton, CloseRewardButton, CloseButton, Open);

namespace {
void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

void DailyRewardsInterface::Awake() {
  if (!dailyRewards) dailyRewards = engine::FindObjectOfType<engine::DailyRewards>();
}

TextManager* DailyRewardsInterface::Texts() const { return TextManager::OfScene(); }

// Without a text manager the key itself is shown.
std::string DailyRewardsInterface::Text(const std::string& key) const {
  TextManager* texts = Texts();
  return texts ? texts->GetTextFromString(key) : key;
}

void DailyRewardsInterface::OnEnable() {
  // Only where a calendar and the game's texts are: the game scenes.
  if (!dailyRewards || !Texts() || claimToken) return;
  // A non-zero claim token marks the subscription as made, so enabling twice does not register the
  // handlers twice.
  claimToken = dailyRewards->onClaimPrize.Subscribe([this](int day) { OnClaimPrize(day); });
  initializeToken = dailyRewards->onInitialize.Subscribe([this] { OnInitialize(); });
}

void DailyRewardsInterface::OnDisable() {
  if (dailyRewards) {
    dailyRewards->onClaimPrize.Unsubscribe(claimToken);
    dailyRewards->onInitialize.Unsubscribe(initializeToken);
  }
  // Zeroed so that the next enable subscribes again.
  claimToken = initializeToken = 0;
}

void DailyRewardsInterface::Start() { StartCoroutine(SetUp()); }

engine::Routine DailyRewardsInterface::SetUp() {
  co_await DelayController::WaitThreeSeconds;
  if (dailyRewards && dailyRewardPrefab && dailyRewardsGroup) {
    for (std::size_t i = 0; i < dailyRewards->rewards.size(); ++i) {
      engine::GameObject* cell = engine::Instantiate(dailyRewardPrefab.get(), dailyRewardsGroup->transform());
      cell->SetActive(true);
      cell->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
      if (auto* ui = cell->GetComponent<DailyRewardUI>()) {
        ui->Initialize(static_cast<int>(i) + 1, dailyRewards->rewards[i], Texts());
        dailyRewardsUI.emplace_back(ui);
      }
    }
  }
  SetShown(panelDebug.get(), isDebug);
  SetShown(buttonClose.get(), false);
  // Tolerates an unset node or one without a button; that click is then simply not wired.
  const auto wire = [](engine::GameObject* node, std::function<void()> click) {
    if (auto* button = node ? node->GetComponent<engine::Button>() : nullptr)
      button->onClick.AddListener(std::move(click));
  };
  wire(buttonClaim.get(), [this] { ClaimButton(); });
  wire(buttonCloseReward.get(), [this] { CloseRewardButton(); });
  wire(buttonClose.get(), [this] { CloseButton(); });
  wire(buttonCloseWindow.get(), [this] { CloseButton(); });
  UpdateUI();
  CheckTimeDifference();
  // Hidden directly and not through CloseWindow, so the menu gate is not told of a close that had
  // no matching open.
  SetShown(canvas.get(), false);
  setUp = true;
  StartCoroutine(WatchTimeLeft());
}

engine::Routine DailyRewardsInterface::WatchTimeLeft() {
  for (;;) {
    co_await engine::NextFrame{};
    CheckTimeDifference();
  }
}

namespace {

// The window is a menu: the world waits while it is open.
void MenuGate(bool open) {
  if (const GameController* hub = GameController::OfScene())
    if (const ScreensRef gate = hub->inputScreens()) gate->ActivateMenu(open);
}

}  // namespace

bool DailyRewardsInterface::IsOpen() const { return canvas && canvas->activeSelf(); }

void DailyRewardsInterface::Open() {
  // An already open window returns here, so the gate gets one open for each close.
  if (!canvas || IsOpen()) return;
  SetShown(canvas.get(), true);
  MenuGate(true);
}

void DailyRewardsInterface::CloseWindow() {
  if (!IsOpen()) return;
  SetShown(canvas.get(), false);
  MenuGate(false);
}

void DailyRewardsInterface::ClaimButton() {
  if (!dailyRewards) return;
  dailyRewards->ClaimPrize();
  // The countdown is written first and the cells after it: if a reward is still available,
  // UpdateUI then replaces the countdown with the claim text.
  CheckTimeDifference();
  UpdateUI();
}

void DailyRewardsInterface::CloseRewardButton() {
  SetShown(panelReward.get(), false);
  if (!dailyRewards || !dailyRewards->keepOpen) CloseWindow();
}

void DailyRewardsInterface::CloseButton() { CloseWindow(); }

void DailyRewardsInterface::UpdateUI() {
  if (!dailyRewards) return;
  const int available = dailyRewards->availableReward();
  for (const auto& cell : dailyRewardsUI) {
    if (!cell) continue;
    // The available day is tested first, since it also lies past the last claimed one. With day 3
    // available and 2 last claimed, days 1 and 2 are claimed, 3 is available and 4 onwards are
    // not. With none available, 0 matches no cell, as days start at 1.
    if (cell->day == available)
      cell->Refresh(DailyRewardState::UNCLAIMED_AVAILABLE);
    else if (cell->day > dailyRewards->lastClaimedDay)
      cell->Refresh(DailyRewardState::UNCLAIMED_UNAVAILABLE);
    else
      cell->Refresh(DailyRewardState::CLAIMED);
  }
  const bool ready = available != 0;
  SetShown(buttonClaim.get(), ready);
  SetShown(buttonClose.get(), !ready);
  if (ready) {
    scrolledToDay = available;
    if (textTimeDue) textTimeDue->SetText(Text("CAN_CLAIM_REWARD"));
  }
  readyToClaim = ready;
  SetShown(dailyRewardNotification.get(), ready);
}

void DailyRewardsInterface::CheckTimeDifference() {
  if (!dailyRewards) return;
  if (dailyRewards->TimeLeft() <= 0) {
    // This runs every frame, so the full repaint happens just on the change from waiting to ready.
    // The flag is then forced to true even if UpdateUI found no available day, which would
    // otherwise repeat the repaint each frame.
    if (!readyToClaim) UpdateUI();
    readyToClaim = true;
    return;
  }
  readyToClaim = false;
  // Just the first two characters of the formatted time are kept and followed by "h".
  if (textTimeDue)
    textTimeDue->SetText(Text("COME_BACK_IN") + " " + dailyRewards->FormattedTimeLeft().substr(0, 2) + "h " +
                         Text("FOR_THE_NEXT_REWARD"));
}

void DailyRewardsInterface::OnClaimPrize(int day) {
  SetShown(panelReward.get(), true);
  const std::size_t index = static_cast<std::size_t>(day - 1);
  engine::CalendarReward entry;
  // Day 2 reads index 1. The day is tested before the index because day 0 would wrap to a huge
  // unsigned value; a day outside the list keeps the default entry.
  if (dailyRewards && day >= 1 && index < dailyRewards->rewards.size()) entry = dailyRewards->rewards[index];
  if (imageReward) imageReward->sprite = entry.sprite;
  const std::string name = Text("DAILY_REWARD_NAME_" + std::to_string(day));
  // A reward with an amount below 1 is announced by name alone, without a number.
  if (textReward)
    textReward->SetText(entry.reward >= 1 ? Text("YOU_GOT") + fmt::format(" {} {}!", entry.reward, name)
                                          : Text("YOU_GOT") + fmt::format(" {}!", name));
  SetShown(dailyRewardNotification.get(), false);
}

void DailyRewardsInterface::OnInitialize() {
  // Before the window is set up it has nothing to refresh; the set-up itself refreshes it.
  if (!setUp) return;
  UpdateUI();
  CheckTimeDifference();
}
