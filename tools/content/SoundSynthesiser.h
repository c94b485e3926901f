#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tools/content/ContentReport.h"

namespace content {

// The game's sounds and music, made at build time from content/audio/Sounds.json: each clip names its
// mixer group ("Music": written as OGG Vorbis, "SFX": as WAV), its length in seconds, a tempo (beats a
// minute) and a seed, and its voices. A voice has a wave (sine, square, saw, triangle, noise), either
// notes ("C4 1 E4 0.5 R 0.5": a pitch or a rest, then beats) played `repeat` times from `start` seconds,
// or a sweep [from Hz, to Hz] over the clip; an envelope [attack, decay, sustain level, release] per
// note, a gain, and a low-pass cutoff in Hz. Noise comes from the clip's seed, so a build repeats byte
// for byte. Every problem is reported with the file, the clip and its line.
class SoundSynthesiser {
 public:
  struct Note {
    int midi = -1;  // -1: a rest
    double beats = 0;
  };
  enum class Wave { Sine, Square, Saw, Triangle, Noise };
  struct Voice {
    Wave wave = Wave::Sine;
    std::vector<Note> notes;
    bool sweep = false;
    double sweepFrom = 0, sweepTo = 0;
    double attack = 0.005, decay = 0.05, sustain = 0.7, release = 0.05;
    double gain = 0.5;
    double lowpass = 0;  // 0: none
    int repeat = 1;
    double start = 0;
  };
  struct Clip {
    std::string name;
    std::string group;
    double length = 0;
    double tempo = 120;
    std::uint32_t seed = 1;
    std::vector<Voice> voices;
    int line = 0;
  };

  SoundSynthesiser(ContentReport& report, std::string displayName);

  // Reads the clip list; false when any clip is refused (each reported).
  bool Read(const std::filesystem::path& file);
  const std::vector<Clip>& clips() const { return clips_; }
  bool Has(const std::string& name) const;

  // The clip's samples at 44,100 Hz.
  static std::vector<float> Render(const Clip& clip);
  // Every clip that the content names (animation events' "sound", sources' "clip", a music list's
  // entries, in content/animation, scenes, templates, figures and enemies) is one of the list's.
  bool CheckReferences(const std::filesystem::path& contentDir);
  // Renders each clip, refuses one that peaks over full scale, and writes it below `outDir`.
  bool WriteAll(const std::filesystem::path& outDir);

 private:
  void Problem(const Clip& clip, const std::string& what, int line);

  ContentReport& report_;
  std::string display_;
  std::vector<Clip> clips_;
  bool failed_ = false;
};

}  // namespace content
