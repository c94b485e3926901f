#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}
class SunMoon;

// Buttons' small switches: the sound of the hub's source on and off, the day and night cycle.
class UtilButtons : public engine::Component {
 public:
  void Awake() override;
  // Mutes the hub's audio source, or unmutes it.
  void SoundOnOff();
  void Day_Night(bool on);
  // Does nothing.
  void ShadowsEnabled() {}

 private:
  engine::Ref<engine::AudioSource> audio_;
  engine::Ref<SunMoon> day_;
};
