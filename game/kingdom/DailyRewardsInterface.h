#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/kingdom/DailyRewardUI.h"

namespace engine {
class DailyRewards;
class Image;
class Text;
}  // namespace engine

class TextManager;

// The reward calendar's window: one cell per day, the claim and close buttons, the status line (how long
// until the next reward) and the panel that shows what a claim gave. Its buttons call the operations
// below.
class DailyRewardsInterface : public engine::Component {
 public:
  engine::Ref<engine::GameObject> canvas;
  // The cell every day's cell is made from.
  engine::Ref<engine::GameObject> dailyRewardPrefab;
  engine::Ref<engine::GameObject> dailyRewardNotification;
  bool isDebug = false;
  engine::Ref<engine::GameObject> panelDebug, buttonAdvanceDay, buttonAdvanceHour, buttonReset,
      buttonReloadScene;
  engine::Ref<engine::GameObject> panelReward;
  engine::Ref<engine::Text> textReward;
  engine::Ref<engine::GameObject> buttonCloseReward;
  engine::Ref<engine::Image> imageReward;
  engine::Ref<engine::GameObject> buttonClaim, buttonClose, buttonCloseWindow;
  engine::Ref<engine::Text> textTimeDue;
  engine::Ref<engine::GameObject> dailyRewardsGroup;
  bool readyToClaim = false;
  std::vector<engine::Ref<DailyRewardUI>> dailyRewardsUI;
  engine::Ref<engine::DailyRewards> dailyRewards;
  // The day the grid was scrolled to last (0 none).
  int scrolledToDay = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  // The buttons.
  void ClaimButton();
  void CloseRewardButton();
  void CloseButton();
  // Opens the window, as a menu.
  void Open();
  bool IsOpen() const;

  void UpdateUI();
  void CheckTimeDifference();
  void OnClaimPrize(int day);
  void OnInitialize();

 private:
  engine::Routine SetUp();
  engine::Routine WatchTimeLeft();
  // Hides the open window and releases the menu gate.
  void CloseWindow();
  TextManager* Texts() const;
  std::string Text(const std::string& key) const;

  bool setUp = false;
  engine::EventToken claimToken = 0;
  engine::EventToken initializeToken = 0;
};
