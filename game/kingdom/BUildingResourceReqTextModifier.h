#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TextGraphic;
}
class GameController;
class KingdomController;

// A build button's price labels: each wood, stone and iron price the kingdom cannot pay is red,
// the others white. The prices are read from the labels' own texts when it starts.
class BUildingResourceReqTextModifier : public engine::Component {
 public:
  engine::Ref<engine::TextGraphic> woodRequirement;
  engine::Ref<engine::TextGraphic> stoneRequirement;
  engine::Ref<engine::TextGraphic> ironRequirement;
  int woodAmountRequired = 0;
  int stoneAmountRequired = 0;
  int ironAmountRequired = 0;

  // The kingdom, whose stock the prices are held against.
  void TakeHub(const GameController& hub);
  engine::Ref<KingdomController> kingdomControl;

  // A whole number, or 0 for any other text.
  static int ParseAmount(std::string_view text);
  // Colours each label whose price is above 0.
  void Check();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
};
