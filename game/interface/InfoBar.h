#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
}

// A fill bar of the citizens' panels (health, hunger, happiness, skills): it is handed a value and shows
// it as a share of its maximum, the drawn fill refreshed every half second while the bar is shown.
class InfoBar : public engine::Component {
 public:
  // The filled picture; when scene data sets none, its first child's image, or its own for a bar
  // without children.
  engine::Ref<engine::Image> bar;
  // The value of a full bar.
  float maxbar = 100.0f;
  // The share drawn at the next refresh (above 1 for a value over the maximum: drawn full).
  float currentAmount = 0.0f;

  float Maxbar() const { return maxbar; }
  void SetMaxbar(float value) { maxbar = value; }
  float CurrentAmount() const { return currentAmount; }
  // The value as a share of the maximum; a maximum of 0 or less draws an empty bar.
  void SetCurrentAmount(float amount);

  void Awake() override;
  // Starts the refresh: the first half a second after the bar is shown.
  void OnEnable() override;

 private:
  engine::Routine Refresh();
};
