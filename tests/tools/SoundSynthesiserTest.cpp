/*
 * Runs the content compiler as a child process on a small JSON clip list and checks its exit code,
 * its printed messages and the audio files it writes. Each test has its own temporary root, with
 * input under content and results under share, and goes through Make for every run. The first test
 * follows good clips through decoding, mixing and a repeat build; the second feeds in broken lists
 * and looks for messages that name the clip and its place.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace fs = std::filesystem;

namespace {

// Sounds made by the content compiler from a small clip list: what it writes, and what it refuses.
class SoundSynthesiserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "thornvale-sounds-XXXXXX").string();
    root = ::mkdtemp(pattern.data());
    // Created here because ofstream does not make missing folders.
    fs::create_directories(root / "content" / "audio");
  }
  void TearDown() override { fs::remove_all(root); }

  struct Result {
    // Stays -1 if the process could not be started or did not exit normally.
    int exitCode = -1;
    std::string output;
  };

  // Writes the clip list, runs the compiler and returns what it printed. Sounds.json is replaced
  // on every call, but an animation file, once written, stays for later calls in the same test.
  Result Make(const std::string& sounds, const std::string& animation = {}) {
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // compiler starts.
    std::ofstream(root / "content" / "audio" / "Sounds.json") << sounds;
    if (!animation.empty()) {
      fs::create_directories(root / "content" / "animation");
      std::ofstream(root / "content" / "animation" / "Unit.json") << animation;
    }
    // Quotes keep paths with spaces whole, and 2>&1 sends error messages into the same pipe as
    // normal output.
    const std::string command = std::string(THORNVALE_CONTENT_EXE) + " --content '" + (root / "content").string() +
                                "' --out '" + (root / "share").string() + "' --audio 2>&1";
    Result result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    // The pipe is read to its end before pclose, so the child can finish writing however much it
    // prints.
    std::array<char, 4096> buffer;
    while (const auto got = std::fread(buffer.data(), 1, buffer.size(), pipe)) result.output.append(buffer.data(), got);
    const int status = ::pclose(pipe);
    // pclose returns a wait status, not an exit code. A child ended by a signal has no exit code
    // and gives -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
  }

  fs::path root;
};

// At 120 beats a minute a beat lasts 0.5 s, so the tune's first voice, 1 + 1 + 0.5 + 0.5 = 3
// beats, fills its 1.5 s length.
const char* const kGoodClips = R"({
  "clips": [
    { "name": "Music/Tune", "group": "Music", "length": 1.5, "tempo": 120, "seed": 3,
      "voices": [ { "wave": "triangle", "notes": "C4 1 E4 1 R 0.5 G4 0.5", "gain": 0.4 },
                  { "wave": "noise", "notes": "C4 0.25 R 0.25", "repeat": 4, "gain": 0.1, "lowpass": 3000 } ] },
    { "name": "Sounds/Knock", "group": "SFX", "length": 0.25, "seed": 4,
      "voices": [ { "wave": "square", "sweep": [200, 80], "adsr": [0.001, 0.05, 0.3, 0.05], "gain": 0.5 } ] }
  ]
})";

TEST_F(SoundSynthesiserTest, WritesMusicAsVorbisAndEffectsAsWaveTheSameEveryTime) {
  const Result made = Make(kGoodClips);
  ASSERT_EQ(made.exitCode, 0) << made.output;
  std::string error;
  const auto tune = engine::AudioClip::ReadOgg((root / "share" / "audio" / "Music" / "Tune.ogg").string(), "Music/Tune", error);
  ASSERT_TRUE(tune) << error;
  EXPECT_TRUE(tune->streamed());
  EXPECT_NEAR(tune->length(), 1.5, 0.01);
  const auto knock = engine::AudioClip::ReadWav((root / "share" / "audio" / "Sounds" / "Knock.wav").string(), "Sounds/Knock", error);
  ASSERT_TRUE(knock) << error;
  // 0.25 s is a quarter of the sample rate in frames, and the count must match exactly.
  EXPECT_EQ(knock->frames(), engine::AudioClip::kSampleRate / 4);

  // The tune decodes as it plays: the mixer hears it, and it ends after its length.
  engine::AudioMixer mixer;
  engine::AudioVoiceRequest request;
  request.clip = tune;
  request.music = true;
  const engine::VoiceId voice = mixer.Play(request);
  // Two floats for each of the 22050 frames that one Render call fills.
  std::vector<float> out(2 * 22050);
  mixer.Render(out.data(), 22050);
  float loudest = 0;
  for (const float s : out) loudest = std::max(loudest, std::abs(s));
  // The peak of the absolute samples shows that the output is not silence.
  EXPECT_GT(loudest, 0.05f);
  // The three calls render 66150 frames in all, which is 1.5 s at 44.1 kHz.
  mixer.Render(out.data(), 22050);
  mixer.Render(out.data(), 22050);
  EXPECT_FALSE(mixer.IsActive(voice));

  // Seeded noise: a second build writes the same bytes.
  auto bytes = [](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  // Read before the second Make, which writes to the same path.
  const std::string first = bytes(root / "share" / "audio" / "Music" / "Tune.ogg");
  ASSERT_EQ(Make(kGoodClips).exitCode, 0);
  EXPECT_EQ(bytes(root / "share" / "audio" / "Music" / "Tune.ogg"), first);
}

TEST_F(SoundSynthesiserTest, RefusesBrokenClipsNamingTheClipAndItsLine) {
  // One broken clip: its voice, any fields that replace the default length, and a part of the
  // message expected for it.
  struct Case {
    const char* voice;
    const char* clipFields;
    const char* message;
  };
  const Case cases[] = {
      {R"({ "wave": "sqare", "notes": "C4 1" })", "", "unknown wave \"sqare\""},
      {R"({ "wave": "sine", "notes": "C4 1", "volume": 1 })", "", "unknown field \"volume\""},
      {R"({ "wave": "sine", "notes": "C9 1" })", "", "the note C9 lies outside C1 to C8"},
      {R"({ "wave": "sine", "notes": "C4 0" })", "", "the note C4 must last more than 0 beats"},
      {R"({ "wave": "sine", "notes": "C4 1" })", R"("length": 0,)", "its length must be above 0 s"},
      {R"({ "wave": "sine", "notes": "C4 1", "gain": 1.5 })", "", "over full scale"},
      {R"({ "wave": "sine", "notes": "C4 1", "sweep": [100, 200] })", "", "either notes or a sweep"},
  };
  for (const Case& c : cases) {
    // Builds the list around the case. An empty clipFields gives a length of 0.5 s, so only the
    // case about length supplies its own.
    const std::string text = std::string("{\n  \"clips\": [\n    {\n      \"name\": \"Sounds/Bad\", \"group\": \"SFX\", ") +
                             (*c.clipFields ? c.clipFields : "\"length\": 0.5,") + "\n      \"voices\": [\n        " +
                             c.voice + "\n      ]\n    }\n  ]\n}\n";
    const Result made = Make(text);
    EXPECT_NE(made.exitCode, 0) << c.message;
    EXPECT_NE(made.output.find("clip \"Sounds/Bad\""), std::string::npos) << made.output;
    EXPECT_NE(made.output.find(c.message), std::string::npos) << made.output;
    // Only the file and the colon before the line number are matched here; the two checks after
    // the loop also match the number.
    EXPECT_NE(made.output.find("audio/Sounds.json:"), std::string::npos) << made.output;
  }
  // A clip named twice, and one that an animation plays but the list does not make.
  const Result twice = Make(R"({ "clips": [
    { "name": "Sounds/Knock", "group": "SFX", "length": 0.2, "voices": [ { "wave": "sine", "notes": "C4 0.2" } ] },
    { "name": "Sounds/Knock", "group": "SFX", "length": 0.2, "voices": [ { "wave": "sine", "notes": "C4 0.2" } ] } ] })");
  EXPECT_NE(twice.output.find("clip \"Sounds/Knock\": named twice (audio/Sounds.json:3)"), std::string::npos)
      << twice.output;
  const Result missing = Make(kGoodClips, "{\n  \"clips\": [ { \"name\": \"Hit\",\n    \"events\": [ { \"time\": 0, \"sound\": \"Sounds/Thud\" } ] } ]\n}\n");
  EXPECT_NE(missing.exitCode, 0);
  EXPECT_NE(missing.output.find("\"Sounds/Thud\" is played but no clip of that name is made (animation/Unit.json:3)"),
            std::string::npos)
      << missing.output;
}

}  // namespace
