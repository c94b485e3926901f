/*
 * Plays clips of one constant value through an AudioMixer and reads a rendered sample back, so the
 * output level shows directly which gain, sum or clip was applied. The mixer has no clock but the
 * frames it renders: RenderSeconds both moves time on and samples the result, and transitions,
 * voice positions and clip ends are checked by rendering up to the moment of interest. Each test
 * owns its mixers, so no state passes between tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioVoiceRequest;

namespace {

// The default length of four seconds outlasts the short renders, so a voice does not end in the
// middle of a check.
std::shared_ptr<const AudioClip> Constant(float value, int frames = AudioClip::kSampleRate * 4) {
  return AudioClip::FromSamples("Constant", std::vector<float>(frames, value));
}

// The group name becomes an index in the given mixer, so the request is meant to be played on that
// same mixer.
AudioVoiceRequest Request(const AudioMixer& mixer, std::shared_ptr<const AudioClip> clip, const char* group,
                          bool music) {
  AudioVoiceRequest request;
  request.clip = std::move(clip);
  request.group = mixer.GroupIndex(group);
  request.music = music;
  return request;
}

// Renders `seconds` and returns the last left sample.
float RenderSeconds(AudioMixer& mixer, double seconds) {
  const int frames = static_cast<int>(seconds * AudioClip::kSampleRate);
  std::vector<float> out(2 * static_cast<std::size_t>(frames > 0 ? frames : 1));
  mixer.Render(out.data(), frames);
  // The output is interleaved stereo, two floats a frame: for 3 frames the last left sample is at
  // index 4 of 6. With no frames the buffer still has room for one, and the result is 0.
  return frames > 0 ? out[2 * static_cast<std::size_t>(frames) - 2] : 0.0f;
}

float Db(const AudioMixer& mixer, const char* parameter) {
  float db = 0.0f;
  EXPECT_TRUE(mixer.GetFloat(parameter, db));
  return db;
}

TEST(AudioMixerTest, ParameterInDecibelsScalesItsGroupBeforeTheClip) {
  struct Case {
    float db;
    float gain;
  };
  // The gain is 10^(dB/20), so -6 dB gives 0.501. At -80 dB that is 0.0001, which the tolerance
  // accepts as silence. At +6 dB the 0.25 clip reaches only about 0.5, clear of full scale.
  for (const Case c : {Case{0, 1.0f}, Case{-6, 0.501f}, Case{-10, 0.316f}, Case{6, 1.995f}, Case{-80, 0.0f}}) {
    AudioMixer mixer;
    mixer.Play(Request(mixer, Constant(0.25f), "Music", true));
    ASSERT_TRUE(mixer.SetFloat("MusicVol", c.db));
    EXPECT_NEAR(RenderSeconds(mixer, 0.01) / 0.25f, c.gain, 0.002f) << c.db << " dB";
  }
  // The effects group follows its own parameter only.
  AudioMixer mixer;
  mixer.Play(Request(mixer, Constant(0.25f), "SFX", false));
  mixer.SetFloat("MusicVol", -80);
  EXPECT_NEAR(RenderSeconds(mixer, 0.01), 0.25f, 1e-6f);
}

TEST(AudioMixerTest, SnapshotMovesLinearlyInDecibelsAndTheLastWriteWins) {
  AudioMixer mixer;
  ASSERT_TRUE(mixer.TransitionTo("NoMusic", 2.0f));
  // Pairs of seconds since the start and the decibels expected there. From 0 to -80 in 2 s is 40
  // dB a second, and the value holds after the end.
  const double reads[][2] = {{0.0, 0}, {0.5, -20}, {1.0, -40}, {2.0, -80}, {3.0, -80}};
  double at = 0.0;
  for (const auto& read : reads) {
    // Renders only the time since the previous read, as the mixer keeps its place between calls.
    RenderSeconds(mixer, read[0] - at);
    at = read[0];
    EXPECT_NEAR(Db(mixer, "MusicVol"), read[1], 0.01) << "at " << at << " s";
  }
  EXPECT_EQ(Db(mixer, "SFXVol"), 0.0f);

  // Set mid-way: the transition gives way to the value set.
  ASSERT_TRUE(mixer.TransitionTo("NormalSound", 2.0f));
  RenderSeconds(mixer, 1.0);
  EXPECT_NEAR(Db(mixer, "MusicVol"), -40, 0.01);
  mixer.SetFloat("MusicVol", -6);
  // Runs past the point where the transition would have ended, to show that it does not take the
  // parameter back.
  RenderSeconds(mixer, 2.0);
  EXPECT_EQ(Db(mixer, "MusicVol"), -6.0f);
  // A new transition starts from where the parameter stands.
  mixer.TransitionTo("NoMusic", 2.0f);
  RenderSeconds(mixer, 1.0);
  // From -6 to -80 is 74 dB; half the time covers 37 of them, which gives -43.
  EXPECT_NEAR(Db(mixer, "MusicVol"), -43, 0.01);
  EXPECT_FALSE(mixer.TransitionTo("Loud", 1.0f));
  EXPECT_FALSE(mixer.SetFloat("Volume", 0));
}

TEST(AudioMixerTest, TheThirtyThirdEffectReplacesTheOldest) {
  AudioMixer mixer;
  std::vector<engine::VoiceId> voices;
  for (int i = 0; i < 33; ++i) voices.push_back(mixer.Play(Request(mixer, Constant(0.01f), "SFX", false)));
  EXPECT_EQ(mixer.activeEffectVoices(), AudioMixer::kEffectVoices);
  EXPECT_FALSE(mixer.IsActive(voices.front()));
  EXPECT_TRUE(mixer.IsActive(voices[1]));
  EXPECT_TRUE(mixer.IsActive(voices.back()));
  // The music voice is apart from the effects.
  const engine::VoiceId music = mixer.Play(Request(mixer, Constant(0.01f), "Music", true));
  EXPECT_TRUE(mixer.IsActive(music));
  EXPECT_EQ(mixer.activeEffectVoices(), AudioMixer::kEffectVoices);
}

TEST(AudioMixerTest, SumIsClippedOnceAtFullScale) {
  AudioMixer mixer;
  mixer.Play(Request(mixer, Constant(1.0f), "SFX", false));
  mixer.Play(Request(mixer, Constant(1.0f), "SFX", false));
  EXPECT_EQ(RenderSeconds(mixer, 0.01), 1.0f);
  // Opposite voices cancel before the clip, not after it.
  AudioMixer cancelling;
  cancelling.Play(Request(cancelling, Constant(1.0f), "SFX", false));
  cancelling.Play(Request(cancelling, Constant(1.0f), "SFX", false));
  cancelling.Play(Request(cancelling, Constant(-1.5f), "SFX", false));
  // 1 + 1 - 1.5 is 0.5. Clipping after the second voice would leave 1 - 1.5 = -0.5.
  EXPECT_NEAR(RenderSeconds(cancelling, 0.01), 0.5f, 1e-6f);
}

TEST(AudioMixerTest, MuteIsSilentWhileVoicesGoOnAndClipsEnd) {
  AudioMixer mixer;
  const engine::VoiceId voice = mixer.Play(Request(mixer, Constant(0.5f, 2000), "SFX", false));
  mixer.SetMuted(true);
  EXPECT_EQ(RenderSeconds(mixer, 1000.0 / AudioClip::kSampleRate), 0.0f);
  // Muting silences the output only; the voice moved on by the 1000 frames rendered.
  EXPECT_EQ(mixer.PositionOf(voice), 1000);
  mixer.SetMuted(false);
  EXPECT_EQ(RenderSeconds(mixer, 500.0 / AudioClip::kSampleRate), 0.5f);
  // A paused voice holds its place; the clip ends after its last frame.
  mixer.Pause(voice);
  RenderSeconds(mixer, 0.1);
  EXPECT_EQ(mixer.PositionOf(voice), 1500);
  mixer.Resume(voice);
  // 500 of the 2000 frames are left, and this render runs past them, so the voice ends.
  RenderSeconds(mixer, 0.1);
  EXPECT_FALSE(mixer.IsActive(voice));
  EXPECT_EQ(RenderSeconds(mixer, 0.01), 0.0f);
}

}  // namespace
