/*
 * Runs particle systems through frames of 0.1 s and compares their live counts with what rate,
 * lifetime, maximum and bursts add up to. Lifetimes are mostly longer than the run, so a count
 * equals the births so far. Systems share one engine within a test, and those whose settings
 * change after they started are played again before the next count.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Core.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleWorld.h"

using engine::ParticleSystem;

namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<engine::Engine>();
    engine->SetFrameStep(0.1);
  }

  // A system that emits `rate` a second for ever (seeded), its particles living `life` seconds.
  ParticleSystem* Make(float rateMin, float rateMax, float life = 10.0f, std::uint32_t seed = 7) {
    engine::GameObject* object = engine::GameObject::Create("Sparks");
    // Kept inactive until the settings are in, so the system starts with them and not with its
    // defaults.
    object->SetActive(false);
    ParticleSystem* system = object->AddComponent<ParticleSystem>();
    system->seed = seed;
    system->rateOverTime = {rateMin, rateMax};
    system->startLifetime = {life, life};
    system->duration = 1.0f;
    object->SetActive(true);
    return system;
  }

  std::unique_ptr<engine::Engine> engine;
};

TEST_F(ParticleSystemTest, RateIsSeededAndCappedByTheMaximum) {
  ParticleSystem* steady = Make(10, 10);
  engine->RunSeconds(2.0);
  EXPECT_NEAR(steady->particleCount(), 20, 1);
  // Between two constants: the same seed gives the same births, within the range.
  ParticleSystem* drawn = Make(5, 15);
  ParticleSystem* twin = Make(5, 15);
  ParticleSystem* other = Make(5, 15, 10.0f, 99);
  engine->RunSeconds(3.0);
  EXPECT_EQ(drawn->particleCount(), twin->particleCount());
  // 5 to 15 a second over 3 seconds is 15 to 45, with one birth of slack at either end; with lives
  // of 10 seconds none has ended yet.
  EXPECT_GE(drawn->particleCount(), 14);
  EXPECT_LE(drawn->particleCount(), 46);
  for (int i = 0; i < drawn->particleCount(); ++i)
    EXPECT_EQ(drawn->particles()[i].velocity, twin->particles()[i].velocity);
  EXPECT_FALSE(drawn->particles()[0].velocity == other->particles()[0].velocity);

  ParticleSystem* capped = Make(100, 100);
  capped->maxParticles = 5;
  // Make already started it under the old maximum, so it is stopped, emptied and played afresh.
  // 100 births a second would then pass 5 well within the second.
  capped->Stop();
  capped->Clear();
  capped->Play();
  engine->RunSeconds(1.0);
  EXPECT_EQ(capped->particleCount(), 5);
  // Its array (made for the first maximum, 1,000) is made again when the maximum grows past it, and
  // only then.
  const std::size_t arrays = engine::ParticleWorld::Current().arraysMade();
  capped->maxParticles = 1000;
  capped->Play();
  engine->RunSeconds(1.0);
  EXPECT_EQ(engine::ParticleWorld::Current().arraysMade(), arrays);
  capped->maxParticles = 1500;
  capped->Play();
  // Read before any frame runs, so the larger array must exist by the time Play returns.
  EXPECT_EQ(engine::ParticleWorld::Current().arraysMade(), arrays + 1);
  // The live ones move to the new array: 5, then 100 a second for two seconds.
  engine->RunSeconds(1.0);
  EXPECT_EQ(capped->particleCount(), 205);
}

TEST_F(ParticleSystemTest, StopLetsTheLiveOnesEndPauseFreezesClearEmpties) {
  ParticleSystem* system = Make(10, 10, 1.0f);
  engine->RunSeconds(0.5);
  const int live = system->particleCount();
  EXPECT_NEAR(live, 5, 1);
  system->Pause();
  // Three times the lifetime: had the particles gone on ageing, none would be left.
  engine->RunSeconds(3.0);
  EXPECT_EQ(system->particleCount(), live);
  EXPECT_FALSE(system->isPlaying());
  // Play lifts the pause so that the live ones age again; Stop then ends the births alone.
  system->Play();
  system->Stop();
  EXPECT_FALSE(system->isEmitting());
  // The particles are up to about 0.5 s old here, so after 0.65 s those older than 0.35 have
  // passed their 1 s life and the younger remain.
  engine->RunSeconds(0.65);
  EXPECT_GT(system->particleCount(), 0);
  EXPECT_LT(system->particleCount(), live);
  // 1.25 s since the stop outlasts every life. Once stopped and empty, the system no longer counts
  // as playing.
  engine->RunSeconds(0.6);
  EXPECT_EQ(system->particleCount(), 0);
  EXPECT_FALSE(system->isPlaying());

  system->Play();
  // No frame runs between Play and the count, so the 30 are exactly those asked for.
  system->Emit(30);
  EXPECT_EQ(system->particleCount(), 30);
  system->Clear();
  EXPECT_EQ(system->particleCount(), 0);
  EXPECT_TRUE(system->isPlaying());
}

TEST_F(ParticleSystemTest, BurstsComeAtTheirTimeOnceATurn) {
  // With a rate of 0, bursts are the only source of particles.
  ParticleSystem* system = Make(0, 0, 10.0f);
  system->Stop();
  system->Clear();
  // Each entry is a time within the turn and a number of particles: 3 at the start and 20 at half
  // a second.
  system->bursts = {{0.0f, 3}, {0.5f, 20}};
  system->looping = false;
  system->Play();
  engine->RunSeconds(0.3);
  EXPECT_EQ(system->particleCount(), 3);
  engine->RunSeconds(0.3);
  EXPECT_EQ(system->particleCount(), 23);
  // Well past the 1 s duration but short of the 10 s life: without looping, nothing is added and
  // nothing ends.
  engine->RunSeconds(2.0);
  EXPECT_EQ(system->particleCount(), 23);
  // Looping, each turn of the duration bursts again.
  system->Stop();
  system->Clear();
  system->looping = true;
  system->Play();
  engine->RunSeconds(2.05);
  // Turns begin at 0, 1 and 2 s, giving three bursts of 3; the half-second burst has come at 0.5
  // and 1.5 s, giving two of 20, so 49 in all.
  EXPECT_EQ(system->particleCount(), 3 * 3 + 20 * 2);
}

}  // namespace
