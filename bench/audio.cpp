// The mixer's cost: one 1,024-frame callback of 32 effect voices while a snapshot moves, beside the same
// samples times fixed gains summed plainly in the same run; and the callback's cost of decoding the
// music as it plays. Prints figures; never fails on a time. Times are the thread's processor time
// (ThreadClock), so the machine's other work does not count.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ThreadClock.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace {

using Clock = ThreadClock;
constexpr int kFrames = 1024;
// The effects' clips last from a quarter of a second to 4 s; each voice loops one of 3 s.
constexpr std::size_t kClipSamples = std::size_t{engine::AudioClip::kSampleRate} * 3;

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

void BM_MixThirtyTwoVoicesMidTransition(benchmark::State& state) {
  engine::AudioMixer mixer;
  std::vector<std::shared_ptr<const engine::AudioClip>> clips;
  for (int v = 0; v < engine::AudioMixer::kEffectVoices; ++v) {
    std::vector<float> samples(kClipSamples);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.01f * static_cast<float>((i * (v + 3)) % 97) - 0.48f;
    clips.push_back(engine::AudioClip::FromSamples("Voice" + std::to_string(v), std::move(samples)));
    engine::AudioVoiceRequest request;
    request.clip = clips.back();
    request.group = mixer.GroupIndex("SFX");
    request.loop = true;
    request.gain = 0.5f;
    mixer.Play(request);
  }
  // A transition so long that it is still under way however long the benchmark runs.
  mixer.TransitionTo("NoSFX", 1e6f);
  std::vector<float> out(2 * kFrames);
  std::vector<float> bare(2 * kFrames);
  std::vector<float> sum(kFrames);
  Clock::duration mixed{}, plain{};
  std::size_t at = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    mixer.Render(out.data(), kFrames);
    const auto between = Clock::now();
    // The floor: the same samples times fixed gains, summed plainly into the stereo buffer.
    std::fill(sum.begin(), sum.end(), 0.0f);
    for (const auto& clip : clips) {
      const float* s = clip->samples().data() + at;
      for (int i = 0; i < kFrames; ++i) sum[i] += s[i] * 0.5f * 0.7f;
    }
    for (int i = 0; i < kFrames; ++i) bare[2 * i] = bare[2 * i + 1] = sum[i];
    const auto end = Clock::now();
    mixed += between - start;
    plain += end - between;
    at = (at + kFrames) % (kClipSamples - kFrames);
    benchmark::DoNotOptimize(out.data());
    benchmark::DoNotOptimize(bare.data());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["mix_us"] = Micros(mixed) / n;
  state.counters["bare_us"] = Micros(plain) / n;
  state.counters["ratio_to_bare"] = Micros(mixed) / std::max(Micros(plain), 1e-9);
}
BENCHMARK(BM_MixThirtyTwoVoicesMidTransition)->Unit(benchmark::kMicrosecond);

void BM_MusicDecodedInTheCallback(benchmark::State& state) {
  const std::string path = (std::filesystem::path(THORNVALE_SHARE_DIR) / "audio" / "Music" / "Opening.ogg").string();
  std::string error;
  const auto clip = engine::AudioClip::ReadOgg(path, "Music/Opening", error);
  if (!clip) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::AudioMixer mixer;
  engine::AudioVoiceRequest request;
  request.clip = clip;
  request.music = true;
  request.loop = true;
  mixer.Play(request);
  std::vector<float> out(2 * kFrames);
  Clock::duration spent{};
  for (auto _ : state) {
    const auto start = Clock::now();
    mixer.Render(out.data(), kFrames);
    spent += Clock::now() - start;
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["music_us"] = Micros(spent) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MusicDecodedInTheCallback)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
