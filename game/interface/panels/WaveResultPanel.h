#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/kingdom/KingdomField.h"

namespace engine {
class GameObject;
class Image;
class TextGraphic;
}  // namespace engine

// The screen at a wave's end: enemies defeated, citizens lost and the loot shown one after another, then
// up to five stars of the score and the rewards with their icons, and the button that closes it. Bound to
// the HUD's nodes by name; its routine runs on the component that owns it.
class WaveResultPanel {
 public:
  engine::Ref<engine::GameObject> WaveResultParent;
  engine::Ref<engine::TextGraphic> WaveEnemiesDefeated, WaveCasualties, WaveLootAmount;
  engine::Ref<engine::GameObject> WaveScore;
  std::vector<engine::Ref<engine::Image>> WaveRewardImages;
  std::vector<engine::Ref<engine::TextGraphic>> WaveRewardTexts;
  engine::Ref<engine::GameObject> CloseWaveEndedResumePannelButton;
  // The video that pays the wave's reward once more: it comes with the close button while offered.
  engine::Ref<engine::GameObject> WaveResumeDoubleButton;
  static constexpr int RewardSlots = 5;

  // The icon of each reward kind; a kind not here keeps the icon's own picture.
  std::map<KingdomField, std::string> rewardSprites;

  void Bind(engine::GameObject* root, std::string_view layout);

  // Everything hidden, the screen shown; the sequence reveals it (see WaveScoreSequence).
  void WaveEndedScreen(int enemiesdefeated, int casualties, int score);
  // The defeated at once, the casualties a second later, the loot (whose items' strip is asked for
  // once) a second after that; a second later each star of the score 0.4 s apart; half a second after
  // the last the rewards and the close button.
  engine::Routine WaveScoreSequence(int enemiesdefeated, int casualties, int score);
  // The five rewards: an amount below 1 hides its icon, else the icon shows its kind and the label the
  // amount.
  void AssignWaveRewardsUI(const std::vector<int>& amounts, const std::vector<int>& rewardKinds);
  // Whether the doubling video is offered: withdrawn at once, offered with the close button (at once if
  // that is already shown).
  void OfferDouble(bool offered);
  // The close button: the screen hidden.
  void Close();
  bool Shown() const;

  // What starts the sequence (the owner's StartCoroutine); without it the screen only shows.
  std::function<void(engine::Routine)> start;
  // The loot's strip of items, asked for once as the loot shows.
  std::function<void()> showLoot;

 private:
  engine::GameObject* rewardsRow() const;
  bool doubleOffered = false;
};
