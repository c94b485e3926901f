#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationHookRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerLibrary.h"
#include "engine/animation/AnimatorControllerReader.h"
#include "engine/core/Core.h"
#include "engine/core/LogCapture.h"

using engine::Animator;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

const bool hooksDeclared = [] {
  engine::AnimationHookRegistry::Declare({"Swing", "Strike", "Finish", "Loose"});
  return true;
}();

// One attack on layer 0 (a bow shot instead when "Bow" is set), a hit on layer 1, a death while "Die" holds.
constexpr const char* controllerText = R"({
  "parameters": [{"name": "Attack", "type": "trigger"}, {"name": "Hit", "type": "trigger"},
                 {"name": "Bow", "type": "bool"}, {"name": "Die", "type": "bool"},
                 {"name": "Speed", "type": "float"}, {"name": "Weapon", "type": "int"},
                 {"name": "Idle", "type": "trigger"}, {"name": "Walk", "type": "bool"}],
  "clips": [
    {"name": "Attack", "length": 0.75, "trigger": "Attack", "when": {"Bow": false},
     "events": [{"time": 0.25, "hook": "Strike"}, {"time": 0, "hook": "Swing", "argument": 7},
                {"time": 0.75, "hook": "Finish"}]},
    {"name": "Shoot", "length": 0.5, "trigger": "Attack", "when": {"Bow": true},
     "events": [{"time": 0.25, "hook": "Loose"}]},
    {"name": "Hit", "layer": 1, "length": 0.5, "trigger": "Hit"},
    {"name": "Die", "length": 4, "bool": "Die"},
    {"name": "Walk", "layer": 2, "length": 0.25, "bool": "Walk", "loop": true,
     "events": [{"time": 0.125, "hook": "Loose"}]}
  ]
})";

// A figure with an animator whose hooks write "Hook@game-time" into `calls`. Frames are 1/64 s, so
// every time below is exact.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    (void)hooksDeclared;
    calls.clear();
    engine = std::make_unique<engine::Engine>();
    engine->SetFrameStep(1.0 / 64);
    file = std::filesystem::temp_directory_path() /
           ("thornvale-animator-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << controllerText;
    animator = engine::GameObject::Create("Figure")->AddComponent<Animator>();
    animator->controller = file.string();
    for (const char* hook : {"Swing", "Strike", "Finish", "Loose"})
      animator->SetEventHandler(hook, [this, hook](float argument) {
        calls.push_back(std::string(hook) + "@" + std::to_string(engine::Time::timeAsDouble()) +
                        (argument != 0 ? "(" + std::to_string(static_cast<int>(argument)) + ")" : ""));
      });
  }
  void TearDown() override {
    engine.reset();
    engine::AnimatorControllerLibrary::Clear();
    std::filesystem::remove(file);
  }

  static std::string At(const char* hook, double seconds) {
    return std::string(hook) + "@" + std::to_string(seconds);
  }

  std::unique_ptr<engine::Engine> engine;
  std::filesystem::path file;
  Animator* animator = nullptr;
  std::vector<std::string> calls;
};

TEST_F(AnimatorTest, EventsCallTheHooksAtTheirTimesScaledByPlaybackSpeed) {
  struct Case {
    float speed;
    std::vector<std::string> calls;
  };
  // The clip starts at 0; an event at 0 comes with the first frame, the others when clip time reaches
  // them: at speed 2 the 0.25 s strike comes at 0.125 s of game time.
  const std::vector<Case> cases = {
      {1.0f, {At("Swing", 1.0 / 64) + "(7)", At("Strike", 0.25), At("Finish", 0.75)}},
      {2.0f, {At("Swing", 1.0 / 64) + "(7)", At("Strike", 0.125), At("Finish", 0.375)}},
      {0.5f, {At("Swing", 1.0 / 64) + "(7)", At("Strike", 0.5), At("Finish", 1.5)}},
  };
  bool first = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    if (!first) {
      TearDown();
      SetUp();
    }
    first = false;
    animator->speed = c.speed;
    animator->SetTrigger("Attack");
    EXPECT_EQ(animator->PlayingClip(), "Attack");
    engine->RunSeconds(2);
    EXPECT_THAT(calls, ::testing::ElementsAreArray(c.calls));
    EXPECT_EQ(animator->PlayingClip(), "");  // the clip ended with its last event
  }
}

TEST_F(AnimatorTest, AFrozenOrDisabledAnimatorRaisesNoEventAndResumesWhereItStood) {
  animator->SetTrigger("Attack");
  engine->RunSeconds(0.125);
  animator->speed = 0;
  engine->RunSeconds(1);
  EXPECT_THAT(calls, ElementsAre(At("Swing", 1.0 / 64) + "(7)"));
  EXPECT_EQ(animator->ClipTime(), 0.125f);
  animator->SetEnabled(false);
  animator->speed = 1;
  engine->RunSeconds(1);
  EXPECT_EQ(calls.size(), 1u);
  // Thawed and enabled at 2.125 s: the strike 0.125 s of clip time later.
  animator->SetEnabled(true);
  engine->RunSeconds(1);
  EXPECT_THAT(calls, ElementsAre(At("Swing", 1.0 / 64) + "(7)", At("Strike", 2.25), At("Finish", 2.75)));
}

TEST_F(AnimatorTest, TriggersAndBoolsStartTheirClipsOnTheirLayers) {
  // The bool picks the clip a trigger starts.
  animator->SetBool("Bow", true);
  animator->SetTrigger("Attack");
  EXPECT_EQ(animator->PlayingClip(0), "Shoot");
  EXPECT_FALSE(animator->GetTrigger("Attack"));  // taken by the clip
  // A hit plays on its own layer: the shot goes on and looses its arrow.
  engine->RunSeconds(0.125);
  animator->SetTrigger("Hit");
  EXPECT_EQ(animator->PlayingClip(1), "Hit");
  engine->RunSeconds(0.25);
  EXPECT_THAT(calls, ElementsAre(At("Loose", 0.25)));
  // A trigger no clip takes stays set until it is reset.
  animator->SetTrigger("Idle");
  EXPECT_TRUE(animator->GetTrigger("Idle"));
  animator->ResetTrigger("Idle");
  EXPECT_FALSE(animator->GetTrigger("Idle"));
  // A bool's clip plays while the bool holds and cuts what played on its layer.
  animator->SetBool("Bow", false);
  animator->SetTrigger("Attack");
  animator->SetBool("Die", true);
  EXPECT_EQ(animator->PlayingClip(0), "Die");
  engine->RunSeconds(1);
  EXPECT_THAT(calls, ElementsAre(At("Loose", 0.25)));
  animator->SetBool("Die", false);
  EXPECT_EQ(animator->PlayingClip(0), "");
  // A looping clip calls its hooks on every round while its bool holds.
  calls.clear();
  animator->SetBool("Walk", true);
  engine->RunSeconds(0.5);
  animator->SetBool("Walk", false);
  engine->RunSeconds(0.5);
  EXPECT_THAT(calls, ElementsAre(At("Loose", 1.5), At("Loose", 1.75)));
}

TEST_F(AnimatorTest, AHookThatStartsAClipOnItsOwnLayerEndsTheOldClipThere) {
  animator->SetEventHandler("Strike", [this](float) { animator->SetTrigger("Attack"); });
  animator->SetTrigger("Attack");
  engine->RunSeconds(0.5);
  // Each strike restarts the attack, so the finish never comes and the swing repeats.
  EXPECT_THAT(calls, ElementsAre(At("Swing", 1.0 / 64) + "(7)", At("Swing", 0.25 + 1.0 / 64) + "(7)"));
  EXPECT_EQ(animator->PlayingClip(), "Attack");
}

TEST_F(AnimatorTest, TheParameterStoreKeepsEachKindAndWarnsOnceAboutNamesItDoesNotHave) {
  engine::LogCapture log;
  animator->SetFloat("Speed", 1.5f);
  animator->SetInteger(Animator::StringToHash("Weapon"), 2);
  EXPECT_EQ(animator->GetFloat(Animator::StringToHash("Speed")), 1.5f);
  EXPECT_EQ(animator->GetInteger("Weapon"), 2);
  animator->SetBool("Missing", true);
  animator->SetBool("Missing", true);
  animator->SetInteger("Speed", 3);
  EXPECT_FALSE(animator->GetBool("Missing"));
  EXPECT_EQ(animator->GetFloat("Speed"), 1.5f);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2) << log.Text();

  // Without a controller the store takes any name.
  auto* plain = engine::GameObject::Create("Mount")->AddComponent<Animator>();
  plain->SetFloat("Speed_f", 1);
  plain->SetBool("Run", true);
  plain->SetTrigger("Skill");
  EXPECT_EQ(plain->GetFloat("Speed_f"), 1.0f);
  EXPECT_TRUE(plain->GetBool("Run"));
  EXPECT_TRUE(plain->GetTrigger("Skill"));
  EXPECT_EQ(plain->GetInteger("Nothing"), 0);
}

TEST(AnimatorControllerReaderTest, BrokenControllersAreRejectedNamingClipAndLine) {
  (void)hooksDeclared;
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::string expected;
  };
  const std::string params =
      R"("parameters": [{"name": "Attack", "type": "trigger"}, {"name": "Die", "type": "bool"}],)";
  const std::vector<Case> cases = {
      {"not JSON", {"{", R"("clips": [})"}, "c.json:2: (file): not valid JSON"},
      {"an unknown hook",
       {"{" + params, R"("clips": [{"name": "Attack", "length": 1, "trigger": "Attack",)",
        R"(  "events": [{"time": 0.5, "hook": "Stirke"}]}]})"},
       "c.json:3: clip Attack: the event calls the unknown hook Stirke"},
      {"an event past the clip's end",
       {"{" + params, R"("clips": [{"name": "Attack", "length": 1, "trigger": "Attack",)",
        R"(  "events": [{"time": 1.5, "hook": "Strike"}]}]})"},
       "c.json:3: clip Attack: the event's time lies within the clip's length"},
      {"a start naming no parameter",
       {"{" + params, R"("clips": [{"name": "Attack", "length": 1,)", R"(  "trigger": "Atack"}]})"},
       "c.json:3: clip Attack: the trigger names the undeclared parameter Atack"},
      {"a bool started by a trigger",
       {"{" + params, R"("clips": [{"name": "Die", "length": 1, "trigger": "Die"}]})"},
       "c.json:2: clip Die: the trigger parameter Die is not of the right type"},
      {"a clip without a length",
       {"{" + params, R"("clips": [{"name": "Die", "bool": "Die"}]})"},
       "c.json:2: clip Die: a clip has a \"length\" in seconds, above 0"},
      {"a unit without its clips",
       {R"({"role": "unit",)" + params, R"("clips": [{"name": "Die", "length": 1, "bool": "Die"}]})"},
       "c.json:2: (controller): a unit needs the clip Attack"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text;
    for (const auto& line : c.lines) text += line + "\n";
    const auto result = engine::AnimatorControllerReader::Read(text, "c.json");
    EXPECT_EQ(result.controller, nullptr);
    ASSERT_FALSE(result.problems.empty());
    const auto told = result.problems.front().Describe("c.json");
    EXPECT_EQ(told.substr(0, c.expected.size()), c.expected) << told;
  }
}

}  // namespace
