/*
 * Plays a one-second clip on an AudioSource and checks its state against game time. Frames of a
 * fixed step move the clock, and the AudioSystem's log records each play, pause, resume, stop and
 * one-shot with its time and object name. The tests compare that log as a whole, so an extra or
 * misplaced event fails them too. Distance fading is checked directly, without running frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;

namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<engine::Engine>();
    // A fixed step makes the times in the log repeatable.
    engine->SetFrameStep(0.1);
    AudioSystem::Current().AddClip(
        AudioClip::FromSamples("Sounds/Beep", std::vector<float>(AudioClip::kSampleRate, 0.5f)));
    horn = engine::GameObject::Create("Horn");
    source = horn->AddComponent<AudioSource>();
    source->clip = "Sounds/Beep";
  }

  std::vector<std::string> Log() const {
    const auto& lines = AudioSystem::Current().log().lines();
    return {lines.begin(), lines.end()};
  }

  std::unique_ptr<engine::Engine> engine;
  engine::GameObject* horn = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysUntilItsClipEndsWithGameTime) {
  engine->RunSeconds(0.5);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  engine->RunSeconds(0.8);
  EXPECT_TRUE(source->isPlaying());
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  engine->RunSeconds(2.0);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  // 0.8 s of the one-second clip were played before the pause, and the 2 s of pause do not count.
  // The last 0.2 s therefore end within this run, and that natural end writes no log line.
  engine->RunSeconds(0.5);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Log(), (std::vector<std::string>{"0.50 play SFX Sounds/Beep Horn", "1.30 pause Horn", "3.30 resume Horn"}));
}

TEST_F(AudioSourceTest, PlaysWhenEnabledAndStopsWhenDisabled) {
  source->playOnAwake = true;
  // The component was enabled before playOnAwake was set, so it has to be switched off and on to
  // pass through enabling again. Nothing plays yet, so no stop is logged.
  source->SetEnabled(false);
  source->SetEnabled(true);
  EXPECT_TRUE(source->isPlaying());
  source->PlayOneShot("Sounds/Beep", 0.5f);
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  // A disabled source plays no one-shot; a clip that does not exist plays nothing, and says so.
  source->PlayOneShot("Sounds/Beep");
  source->SetEnabled(true);
  source->PlayOneShot("Sounds/Nothing");
  EXPECT_EQ(Log(), (std::vector<std::string>{"0.00 play SFX Sounds/Beep Horn", "0.00 oneshot SFX Sounds/Beep Horn",
                                             "0.00 stop Horn", "0.00 play SFX Sounds/Beep Horn"}));
}

TEST_F(AudioSourceTest, SpatialSourceFadesWithDistanceFromTheMainCamera) {
  engine::GameObject* eye = engine::GameObject::Create("Eye");
  eye->SetTag("MainCamera");
  // The camera is left at the origin, so the horn's x position is its distance.
  eye->AddComponent<engine::Camera>();
  source->spatialBlend = 1.0f;
  source->minDistance = 10.0f;
  source->maxDistance = 30.0f;
  struct Case {
    float distance;
    float gain;
  };
  // Full gain up to minDistance, none from maxDistance, and linear between: at 20 it is (30 - 20)
  // / (30 - 10) = 0.5.
  for (const Case c : {Case{5, 1.0f}, Case{20, 0.5f}, Case{30, 0.0f}, Case{100, 0.0f}}) {
    horn->transform()->SetPosition({c.distance, 0, 0});
    EXPECT_NEAR(source->DistanceGain(), c.gain, 1e-5f) << c.distance;
  }
  source->spatialBlend = 0.0f;
  // The horn is still at 100, but with no spatial blend the distance has no effect.
  EXPECT_EQ(source->DistanceGain(), 1.0f);
}

}  // namespace
