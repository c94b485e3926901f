/*
 * Shows the result of a wave as a timed series of reveals. WaveEndedScreen hides every part, shows
 * the screen and hands WaveScoreSequence to `start`, which brings the parts back one by one. The
 * rewards are filled separately by AssignWaveRewardsUI, and the double button depends on both the
 * offer and how far the reveal has come. The close button's own active flag serves as the sign
 * that the reveal is complete.
 */
#include "game/interface/panels/WaveResultPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "game/foundation/DelayController.h"
#include "game/interface/panels/PanelBinder.h"

namespace {

void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
// Takes a bound component and shows or hides its object; the null check has to come before
// gameObject() is asked.
template <class C>
void Show(const engine::Ref<C>& part, bool shown) {
  if (C* c = part.get()) Show(c->gameObject(), shown);
}

}  // namespace

void WaveResultPanel::Bind(engine::GameObject* root, std::string_view layout) {
  if (!root) return;
  PanelBinder nodes(root, "WaveResultPanel", layout);
  nodes.Node(WaveResultParent, "WaveResultParent");
  nodes.Node(WaveEnemiesDefeated, "WaveEnemiesDefeated");
  nodes.Node(WaveCasualties, "WaveCasualties");
  nodes.Node(WaveLootAmount, "WaveLootAmount");
  nodes.Node(WaveScore, "WaveScore");
  nodes.Node(CloseWaveEndedResumePannelButton, "CloseWaveEndedResumePannelButton");
  nodes.Node(WaveResumeDoubleButton, "WaveResumeDoubleButton");
  // Sized before binding, because the loop binds straight into the elements. Slots count from 0
  // here and from 1 in the layout: element 0 is "WaveReward1" with "WaveRewardAmount1".
  WaveRewardImages.resize(RewardSlots);
  WaveRewardTexts.resize(RewardSlots);
  for (int i = 0; i < RewardSlots; ++i) {
    nodes.Node(WaveRewardImages[static_cast<std::size_t>(i)], "WaveReward" + std::to_string(i + 1));
    nodes.Node(WaveRewardTexts[static_cast<std::size_t>(i)], "WaveRewardAmount" + std::to_string(i + 1));
  }
}

// The row has no reference of its own: it is the parent of the first reward's image, or nullptr
// before Bind.
engine::GameObject* WaveResultPanel::rewardsRow() const {
  const engine::Image* first = WaveRewardImages.empty() ? nullptr : WaveRewardImages.front().get();
  engine::Transform* parent = first ? first->transform()->parent() : nullptr;
  return parent ? parent->gameObject() : nullptr;
}

bool WaveResultPanel::Shown() const { return WaveResultParent && WaveResultParent->activeSelf(); }

// Everything is hidden before the parent is shown, so the last wave's figures do not appear for a
// moment. Hiding the close button also tells OfferDouble that the reveal has begun again.
void WaveResultPanel::WaveEndedScreen(int enemiesdefeated, int casualties, int score) {
  Show(CloseWaveEndedResumePannelButton.get(), false);
  Show(WaveResumeDoubleButton.get(), false);
  // Only the row is hidden, not its icons, so the choice AssignWaveRewardsUI made for each slot
  // survives until the row returns.
  Show(rewardsRow(), false);
  Show(WaveEnemiesDefeated, false);
  Show(WaveCasualties, false);
  Show(WaveLootAmount, false);
  if (engine::GameObject* stars = WaveScore.get())
    for (int i = 0; i < stars->transform()->childCount(); ++i) Show(stars->transform()->GetChild(i)->gameObject(), false);
  Show(WaveResultParent.get(), true);
  // Without `start` the sequence does not run, and the parts hidden above stay hidden.
  if (start) start(WaveScoreSequence(enemiesdefeated, casualties, score));
}

// The routine uses the panel again after each wait, so the panel has to outlive it.
engine::Routine WaveResultPanel::WaveScoreSequence(int enemiesdefeated, int casualties, int score) {
  // The defeated show with the screen; every reveal after comes a second after the one before, so that
  // the rewards come 3.5 s after the screen for a score of nothing and 5.5 s for five stars.
  if (WaveEnemiesDefeated) WaveEnemiesDefeated->SetText(std::to_string(enemiesdefeated));
  Show(WaveEnemiesDefeated, true);
  co_await DelayController::WaitOneSecond;
  if (WaveCasualties) WaveCasualties->SetText(std::to_string(casualties));
  Show(WaveCasualties, true);
  co_await DelayController::WaitOneSecond;
  Show(WaveLootAmount, true);
  // Called only now, so the loot is filled in together with its figure, two seconds after the
  // screen.
  if (showLoot) showLoot();
  co_await DelayController::WaitOneSecond;
  engine::GameObject* stars = WaveScore.get();
  // Each star earned adds 0.4 s, even if its node is absent. A score of 3 shows children 0 to 2
  // and brings the rewards at 3 + 1.2 + 0.5 = 4.7 s; a score above 5 still gives five stars.
  for (int i = 0; i < 5; ++i) {
    if (i >= score) continue;
    if (stars && i < stars->transform()->childCount()) Show(stars->transform()->GetChild(i)->gameObject(), true);
    co_await DelayController::WaitPoint4s;
  }
  co_await DelayController::WaitHalSecond;
  Show(rewardsRow(), true);
  Show(CloseWaveEndedResumePannelButton.get(), true);
  // The offer is read here, at the end, so one made or withdrawn during the reveal still counts.
  Show(WaveResumeDoubleButton.get(), doubleOffered);
}

// Withdrawing hides the button at once. An offer made during the reveal is only remembered, and
// the sequence shows the button at its end; one made after the close button has appeared shows it
// directly.
void WaveResultPanel::OfferDouble(bool offered) {
  doubleOffered = offered;
  const bool revealed = CloseWaveEndedResumePannelButton && CloseWaveEndedResumePannelButton->activeSelf();
  if (!offered || revealed) Show(WaveResumeDoubleButton.get(), offered);
}

// Entry i of both lists belongs to slot i. Amounts of 50, 0 and 3 show slots 1 and 3 and hide slot
// 2 without closing the gap; slots beyond the amounts keep their state.
void WaveResultPanel::AssignWaveRewardsUI(const std::vector<int>& amounts, const std::vector<int>& rewardKinds) {
  for (std::size_t i = 0; i < amounts.size() && i < WaveRewardImages.size(); ++i) {
    engine::Image* icon = WaveRewardImages[i].get();
    if (!icon) continue;
    if (amounts[i] < 1) {
      Show(icon->gameObject(), false);
      continue;
    }
    // A kind that is absent or has no sprite leaves the icon's former picture, but the amount is
    // still written and the slot shown.
    if (i < rewardKinds.size())
      if (const auto sprite = rewardSprites.find(static_cast<KingdomField>(rewardKinds[i])); sprite != rewardSprites.end())
        icon->overrideSprite = sprite->second;
    if (i < WaveRewardTexts.size() && WaveRewardTexts[i]) WaveRewardTexts[i]->SetText(std::to_string(amounts[i]));
    Show(icon->gameObject(), true);
  }
}

// Only the parent is hidden; the parts keep their own flags until WaveEndedScreen resets them.
void WaveResultPanel::Close() { Show(WaveResultParent.get(), false); }
