/*
 * Checks which music track the controller plays and when, and which snapshot or mixer value its
 * channel calls set, on an engine stepped by tenths of a second. The tests build their scene with
 * Make, move time with RunSeconds, and read most results back from the audio system's text log
 * through Played and LastLine. The expected tracks follow one timeline: the opening at 9.1 s, then
 * a check every 40 s, so at 49.1, 89.1, 129.1 and 169.1 s.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"
#include "engine/core/LogCapture.h"
#include "game/interface/SoundController.h"

using engine::AudioClip;
using engine::AudioSystem;

namespace {

class SoundControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<engine::Engine>();
    engine->SetFrameStep(0.1);
    rig = engine::GameObject::Create("CameraContainer");
  }

  // Music tracks "Music/T0", "Music/T1", ... each `seconds` long, and the controller over them.
  SoundController* Make(int tracks, double seconds = 1.0) {
    std::vector<std::string> names;
    for (int i = 0; i < tracks; ++i) {
      names.push_back("Music/T" + std::to_string(i));
      AudioSystem::Current().AddClip(AudioClip::FromSamples(
          names.back(), std::vector<float>(static_cast<std::size_t>(seconds * AudioClip::kSampleRate), 0.1f)));
    }
    engine::GameObject* object = engine::GameObject::Create("Music");
    // The object stays inactive while its components are added and filled in, so the controller
    // becomes active with its source, track list and rig already set.
    object->SetActive(false);
    source = object->AddComponent<engine::AudioSource>();
    source->outputAudioMixerGroup = "Music";
    SoundController* dj = object->AddComponent<SoundController>();
    dj->dj.clear();
    dj->theSource = source;
    dj->musicColection = names;
    dj->cameraRig = rig;
    object->SetActive(true);
    return dj;
  }

  // The music played so far, by track name.
  std::vector<std::string> Played() const {
    std::vector<std::string> played;
    for (const std::string& line : AudioSystem::Current().log().lines())
      if (const auto at = line.find(" play Music "); at != std::string::npos)
        played.push_back(line.substr(at + 12, line.find(' ', at + 12) - at - 12));
    return played;
  }
  std::string LastLine() const {
    const auto& lines = AudioSystem::Current().log().lines();
    // Cuts the time stamp up to the first space, so expectations need not know the clock. An empty
    // log gives "", which stands for "nothing was logged".
    return lines.empty() ? "" : lines.back().substr(lines.back().find(' ') + 1);
  }
  float Db(const char* parameter) const {
    float db = 0;
    AudioSystem::Current().GetFloat(parameter, db);
    return db;
  }

  // The raw pointers below are refilled by SetUp (rig) and Make (source), so both must run again
  // after the engine is replaced.
  std::unique_ptr<engine::Engine> engine;
  engine::GameObject* rig = nullptr;
  engine::AudioSource* source = nullptr;
};

TEST_F(SoundControllerTest, ChannelOperationsPickSnapshotsAndParameters) {
  SoundController* dj = Make(3);
  struct Case {
    float volume;
    int channel;
    const char* line;
  };
  for (const Case c : {Case{0, 1, "snapshot NoMusic 2"}, Case{0.6f, 2, "snapshot NormalSound 2"},
                       Case{0, 2, "snapshot NoSFX 2"}, Case{-80, 3, ""}, Case{0.6f, 3, "snapshot NormalSound 2"}}) {
    // Clearing before each case keeps a line from the previous case from passing as this one's;
    // the -80 case on channel 3 expects no line at all.
    AudioSystem::Current().log().Clear();
    dj->SetChannelVolume(c.volume, c.channel);
    EXPECT_EQ(LastLine(), c.line) << c.volume << " on " << c.channel;
  }
  dj->FadeVolume(true, 1);
  EXPECT_EQ(LastLine(), "snapshot NoMusic 2");
  dj->FadeVolume(false, 1);
  EXPECT_EQ(LastLine(), "snapshot NormalSound 2");

  for (int channel : {1, 2}) {
    const char* parameter = channel == 1 ? "MusicVol" : "SFXVol";
    dj->DJPlayLow(channel);
    EXPECT_EQ(Db(parameter), 2.0f);
    dj->DJPlayHigh(channel);
    EXPECT_EQ(Db(parameter), 6.0f);
    dj->DJSilenceChannel(channel);
    EXPECT_EQ(Db(parameter), -10.0f);
  }
  // Channels 0 and 3 have no low, high or silence setting, so the log must still be empty after
  // all six calls.
  AudioSystem::Current().log().Clear();
  for (int channel : {0, 3}) {
    dj->DJPlayLow(channel);
    dj->DJPlayHigh(channel);
    dj->DJSilenceChannel(channel);
  }
  EXPECT_TRUE(AudioSystem::Current().log().lines().empty());
}

TEST_F(SoundControllerTest, OpeningTrackStartsNineSecondsAfterTheStart) {
  Make(3, 100.0);
  // The controller starts in the first frame, at 0.1 s.
  engine->RunSeconds(9.0);
  EXPECT_TRUE(Played().empty());
  engine->RunSeconds(0.1);
  ASSERT_EQ(Played(), std::vector<std::string>{"Music/T1"});
  EXPECT_EQ(AudioSystem::Current().log().lines().back(), "9.10 play Music Music/T1 Music");
}

TEST_F(SoundControllerTest, AmbientRotationSkipsTheOverviewAndTheOpening) {
  for (const auto& [tracks, expected] :
       {std::pair{3, std::vector<std::string>{"Music/T1", "Music/T2", "Music/T2", "Music/T2"}},
        std::pair{5, std::vector<std::string>{"Music/T1", "Music/T2", "Music/T3", "Music/T4", "Music/T2"}}}) {
    // The old engine is destroyed before SetUp makes the next one; a plain assignment would build
    // the new engine while the old one was still alive.
    engine.reset();
    SetUp();
    Make(tracks);
    // Runs to 0.4 s past the last expected check: four tracks give 9 + 120 + 0.5 = 129.5 s, five
    // give 169.5 s. The one-second clips have long ended by each check. After the last track the
    // rotation returns to index 2, not to 0 or 1.
    engine->RunSeconds(9.0 + 40.0 * (static_cast<double>(expected.size()) - 1) + 0.5);
    EXPECT_EQ(Played(), expected) << tracks << " tracks";
  }
}

TEST_F(SoundControllerTest, HighRigPlaysTheOverviewAndTheCounterStillMoves) {
  SoundController* dj = Make(5);
  rig->transform()->SetPosition({0, 60, 0});
  engine->RunSeconds(49.5);
  EXPECT_EQ(Played().back(), "Music/T0");
  // The check at 49.1 s played T0 because the rig is at height 60, yet it used up turn 2. With the
  // rig back at 20, the check at 89.1 s therefore plays T3 and not T2.
  EXPECT_EQ(dj->ambientRecord, 2);
  rig->transform()->SetPosition({0, 20, 0});
  engine->RunSeconds(40.0);
  EXPECT_EQ(Played().back(), "Music/T3");
}

TEST_F(SoundControllerTest, StoppedMusicComesBackAtTheNextCheck) {
  SoundController* dj = Make(5, 200.0);
  engine->RunSeconds(30.0);
  dj->DJStop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(dj->musicPlaying);
  // Ends at 49.5 s, just after the first check. The clip lasts 200 s, so only DJStop can have made
  // room for T2.
  engine->RunSeconds(19.5);
  EXPECT_EQ(Played(), (std::vector<std::string>{"Music/T1", "Music/T2"}));
  EXPECT_TRUE(dj->musicPlaying);
}

TEST_F(SoundControllerTest, MutedMusicStaysPausedThroughTheChecks) {
  SoundController* dj = Make(5, 200.0);
  engine->RunSeconds(20.0);
  dj->DJPause();
  // Ends at 95 s, past the checks at 49.1 and 89.1 s, neither of which may replace a paused track.
  engine->RunSeconds(75.0);
  EXPECT_TRUE(source->isPaused());
  EXPECT_EQ(Played(), std::vector<std::string>{"Music/T1"});
  dj->DJStart();
  EXPECT_TRUE(source->isPlaying());
  // Resuming continues the same track, so no second play line is logged.
  EXPECT_EQ(Played().size(), 1u);
}

TEST_F(SoundControllerTest, TrackOutsideTheListIsLoggedAndChangesNothing) {
  SoundController* dj = Make(3, 100.0);
  engine->RunSeconds(9.5);
  engine::LogCapture log;
  // With three tracks the valid indexes are 0 to 2, so 3 is the first one past the end and -1 the
  // first one before it.
  dj->ChangeMusicTrack(3);
  dj->ChangeMusicTrack(-1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "there is no music track 3"));
  EXPECT_EQ(source->clip, "Music/T1");
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(Played().size(), 1u);
}

}  // namespace
