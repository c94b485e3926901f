/*
 * Turns a JSON list of clips into sample buffers and then into sound files. Read comes first,
 * because Has, CheckReferences and WriteAll all work on the list it fills. WriteAll has Render mix
 * each clip, one AddNote call per sounding note or sweep, and hands the samples to
 * SoundFileWriter. Problems go to the shared report, and failed_ is never cleared once set;
 * WriteAll does not consult it, so a caller that wants nothing written from a refused list must
 * act on Read's result.
 */
#include "tools/content/SoundSynthesiser.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <regex>
#include <sstream>

#include "engine/core/LinedJson.h"
#include "tools/content/SoundFileWriter.h"

namespace content {
namespace {

// SoundFileWriter holds its own constant of the same value. The two must stay equal, or files
// would play at the wrong speed and pitch.
constexpr int kRate = 44100;
constexpr int kLowestNote = 24;   // C1
constexpr int kHighestNote = 108;  // C8

// "C4" -> 60, "F#3" -> 54, "Bb2" -> 46; -2 when it is no pitch.
int MidiOf(const std::string& name) {
  // Semitones above C, because octave numbers change at C: A and B therefore sit at the top of
  // their octave, not below C.
  static const int steps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -2;
  int step = steps[name[0] - 'A'];
  std::size_t at = 1;
  if (name[at] == '#') step += 1, ++at;
  else if (name[at] == 'b') step -= 1, ++at;
  if (at >= name.size()) return -2;
  // stoi throws when there are no digits or the number is too large, and it stops quietly at the
  // first stray character. Comparing `used` with the rest of the name catches the second case, so
  // "C4x" is refused. For "Bb2" the sum is 12 * 3 + 10 = 46.
  try {
    std::size_t used = 0;
    const int octave = std::stoi(name.substr(at), &used);
    if (at + used != name.size()) return -2;
    return 12 * (octave + 1) + step;
  } catch (const std::exception&) {
    return -2;
  }
}

// The seeded noise: the same numbers on every machine.
class Noise {
 public:
  // A zero state would stay zero through every shift and xor, so seed 0 is replaced by 1.
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
  // One xorshift step, then the 32-bit state is scaled from 0..2^32 to -1..1. Seed 1 gives state
  // 270369 first, which comes out as about -0.9999.
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  std::uint32_t state_;
};

// The phase counts whole cycles, and only its fraction p picks the point on the wave. The
// triangle, for example, runs from -1 at p = 0 through 0 at 0.25 to 1 at 0.5 and back. Noise
// ignores the phase and draws the next number instead, so each call moves the generator on.
float Oscillator(SoundSynthesiser::Wave wave, double phase, Noise& noise) {
  const double p = phase - std::floor(phase);
  switch (wave) {
    case SoundSynthesiser::Wave::Sine:
      return static_cast<float>(std::sin(2.0 * std::numbers::pi * p));
    case SoundSynthesiser::Wave::Square:
      return p < 0.5 ? 1.0f : -1.0f;
    case SoundSynthesiser::Wave::Saw:
      return static_cast<float>(2.0 * p - 1.0);
    case SoundSynthesiser::Wave::Triangle:
      return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    case SoundSynthesiser::Wave::Noise:
      return noise.Next();
  }
  return 0.0f;
}

// Gives the loudness factor at `t` seconds into a note that is let go at `held`. With attack
// 0.005, decay 0.05 and sustain 0.7, the level at 0.03 s is 1 - 0.3 * 0.025 / 0.05 = 0.85. If held
// is 0.5 and release 0.05, the level at 0.525 s is half the sustain, 0.35.
double Envelope(const SoundSynthesiser::Voice& v, double t, double held) {
  if (t < 0) return 0;
  double level;
  if (t < v.attack) level = v.attack > 0 ? t / v.attack : 1.0;
  else if (t < v.attack + v.decay) level = 1.0 - (1.0 - v.sustain) * (t - v.attack) / v.decay;
  else level = v.sustain;
  if (t >= held) {
    const double after = t - held;
    if (after >= v.release) return 0;
    // The level the note had when it was let go, fading out over the release.
    const double at = std::min(held, t);
    // This repeats the curve above at the moment of release, so the two must change together. It
    // keeps short notes free of a jump: one held 0.0025 s with a 0.005 s attack fades from 0.5,
    // not from the sustain level.
    double from = at < v.attack ? (v.attack > 0 ? at / v.attack : 1.0)
                                : at < v.attack + v.decay ? 1.0 - (1.0 - v.sustain) * (at - v.attack) / v.decay
                                                          : v.sustain;
    level = from * (1.0 - after / v.release);
  }
  return level;
}

// One note (or the sweep) of a voice added into `out` from sample `first` for `held` seconds.
void AddNote(const SoundSynthesiser::Voice& v, double fromHz, double toHz, double held, std::size_t first,
             std::vector<float>& out, Noise& noise) {
  // The release is added to the held time, so a note's tail sounds on under the note that follows
  // it.
  const std::size_t count = static_cast<std::size_t>((held + v.release) * kRate);
  double phase = 0, filtered = 0;
  // Coefficient of a one-pole low-pass: each sample moves `filtered` this share of the way to the
  // input. A 1000 Hz cutoff gives about 0.133; a higher cutoff comes closer to 1 and filters less.
  const double alpha = v.lowpass > 0 ? 1.0 - std::exp(-2.0 * std::numbers::pi * v.lowpass / kRate) : 1.0;
  // The pitch glides from one frequency to the other over the held time, by one factor a sample.
  const std::size_t glide = static_cast<std::size_t>(held * kRate);
  // Multiplying by a constant factor covers equal musical intervals in equal times: from 440 to
  // 880 Hz, the halfway point is about 622 Hz, not 660. A glide of no samples keeps the factor at
  // 1, which avoids dividing by zero.
  const double factor = glide > 0 && fromHz != toHz ? std::pow(toHz / fromHz, 1.0 / static_cast<double>(glide)) : 1.0;
  double hz = fromHz;
  double sweptAlpha = 0;
  // Whatever would run past the end of the clip is cut off, and a note starting beyond it adds
  // nothing.
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    if (i < glide) hz *= factor;
    // The phase is summed step by step instead of computed as time times frequency, so the wave
    // stays continuous while the pitch glides.
    phase += hz / kRate;
    double sample = Oscillator(v.wave, phase, noise);
    // For this kind of voice the gliding frequency is the filter's cutoff, and the voice's own
    // low-pass setting is not used.
    if (v.wave == SoundSynthesiser::Wave::Noise && v.sweep) {
      // A swept noise sweeps its filter (its coefficient renewed every 32 samples).
      if (i % 32 == 0) sweptAlpha = 1.0 - std::exp(-2.0 * std::numbers::pi * hz / kRate);
      filtered += sweptAlpha * (sample - filtered);
      sample = filtered;
    } else if (v.lowpass > 0) {
      filtered += alpha * (sample - filtered);
      sample = filtered;
    }
    // Samples are added to what is there, so overlapping notes and voices mix. The sum may pass
    // full scale, which WriteAll tests for.
    out[first + i] += static_cast<float>(sample * v.gain * Envelope(v, t, held));
  }
}

}  // namespace

SoundSynthesiser::SoundSynthesiser(ContentReport& report, std::string displayName)
    : report_(report), display_(std::move(displayName)) {}

bool SoundSynthesiser::Has(const std::string& name) const {
  return std::any_of(clips_.begin(), clips_.end(), [&](const Clip& c) { return c.name == name; });
}

void SoundSynthesiser::Problem(const Clip& clip, const std::string& what, int line) {
  failed_ = true;
  report_.Error("sounds: clip \"" + clip.name + "\": " + what, {display_, line});
}

// Checking goes on after a problem so that one run reports as many as it can. A clip with a
// problem still enters the list if it has a name, so Has finds it and references to it cause no
// further errors.
bool SoundSynthesiser::Read(const std::filesystem::path& file) {
  const engine::LinedJson json = engine::LinedJson::ParseFile(file.string());
  if (!json.ok()) {
    report_.Error("sounds: " + json.error(), {display_, json.errorLine()});
    return false;
  }
  const nlohmann::json& document = json.document();
  if (!document.is_object() || !document.contains("clips") || !document["clips"].is_array()) {
    report_.Error("sounds: the file holds a list of \"clips\"", {display_, 1});
    return false;
  }
  const auto& list = document["clips"];
  for (std::size_t c = 0; c < list.size(); ++c) {
    const std::string pointer = engine::JsonPointerChild("/clips", c);
    const nlohmann::json& entry = list[c];
    Clip clip;
    clip.line = json.LineOf(pointer);
    auto lineOf = [&](const std::string& key) { return json.LineOf(engine::JsonPointerChild(pointer, key)); };
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
      report_.Error("sounds: clip " + std::to_string(c + 1) + " has no \"name\"", {display_, clip.line});
      failed_ = true;
      continue;
    }
    clip.name = entry["name"].get<std::string>();
    // A misspelt key or a value of the wrong type is reported instead of being skipped, as the
    // field would otherwise silently keep its default. A negative or fractional seed ends up here
    // too.
    for (const auto& [key, value] : entry.items()) {
      if (key == "name") continue;
      const bool number = value.is_number();
      if (key == "group" && value.is_string()) clip.group = value.get<std::string>();
      else if (key == "length" && number) clip.length = value.get<double>();
      else if (key == "tempo" && number) clip.tempo = value.get<double>();
      else if (key == "seed" && value.is_number_unsigned()) clip.seed = value.get<std::uint32_t>();
      else if (key == "voices" && value.is_array()) continue;
      else Problem(clip, "unknown field \"" + key + "\" (or not of its kind)", lineOf(key));
    }
    // The clip itself is not in the list yet, so a match means an earlier clip has the name.
    if (Has(clip.name)) Problem(clip, "named twice", clip.line);
    if (clip.group != "Music" && clip.group != "SFX") Problem(clip, "its group is \"Music\" or \"SFX\"", clip.line);
    // A missing length keeps its default of 0 and fails here, whereas a missing tempo passes with
    // 120.
    if (!(clip.length > 0)) Problem(clip, "its length must be above 0 s", lineOf("length"));
    if (!(clip.tempo > 0)) Problem(clip, "its tempo must be above 0", lineOf("tempo"));
    const nlohmann::json voices = entry.value("voices", nlohmann::json::array());
    if (voices.empty()) Problem(clip, "it has no voices", clip.line);
    for (std::size_t v = 0; v < voices.size(); ++v) {
      const std::string at = engine::JsonPointerChild(engine::JsonPointerChild(pointer, "voices"), v);
      const int line = json.LineOf(at);
      const std::string which = "voice " + std::to_string(v + 1) + ": ";
      Voice voice;
      bool hasNotes = false;
      for (const auto& [key, value] : voices[v].items()) {
        const int keyLine = json.LineOf(engine::JsonPointerChild(at, key));
        if (key == "wave" && value.is_string()) {
          static const std::pair<const char*, Wave> waves[] = {{"sine", Wave::Sine},
                                                                {"square", Wave::Square},
                                                                {"saw", Wave::Saw},
                                                                {"triangle", Wave::Triangle},
                                                                {"noise", Wave::Noise}};
          const std::string name = value.get<std::string>();
          const auto found = std::find_if(std::begin(waves), std::end(waves), [&](const auto& w) { return name == w.first; });
          if (found == std::end(waves)) Problem(clip, which + "unknown wave \"" + name + "\"", keyLine);
          else voice.wave = found->second;
        } else if (key == "notes" && value.is_string()) {
          hasNotes = true;
          std::istringstream words(value.get<std::string>());
          std::string pitch;
          double beats = 0;
          // Words are taken in pairs: "C4 1 R 0.5" gives {60, 1} and {-1, 0.5}. A pitch without a
          // number ends the reading, since the pairing is lost from there on.
          while (words >> pitch) {
            if (!(words >> beats)) {
              Problem(clip, which + "the note \"" + pitch + "\" has no length in beats", keyLine);
              break;
            }
            // Two negative values are kept apart here: -1 is a rest and passes, -2 is an
            // unreadable pitch and is reported.
            const int midi = pitch == "R" ? -1 : MidiOf(pitch);
            if (midi == -2) Problem(clip, which + "\"" + pitch + "\" is not a note", keyLine);
            else if (midi != -1 && (midi < kLowestNote || midi > kHighestNote))
              Problem(clip, which + "the note " + pitch + " lies outside C1 to C8", keyLine);
            if (!(beats > 0)) Problem(clip, which + "the note " + pitch + " must last more than 0 beats", keyLine);
            voice.notes.push_back({midi, beats});
          }
        } else if (key == "sweep" && value.is_array() && value.size() == 2 && value[0].is_number() &&
                   value[1].is_number()) {
          // The flag is set before the frequencies are checked, so a sweep with a bad range is not
          // also reported as a voice with neither notes nor sweep.
          voice.sweep = true;
          voice.sweepFrom = value[0].get<double>();
          voice.sweepTo = value[1].get<double>();
          if (!(voice.sweepFrom > 0 && voice.sweepTo > 0)) Problem(clip, which + "a sweep runs between frequencies above 0", keyLine);
        } else if (key == "adsr" && value.is_array() && value.size() == 4 &&
                   std::all_of(value.begin(), value.end(), [](const auto& x) { return x.is_number(); })) {
          voice.attack = value[0].get<double>();
          voice.decay = value[1].get<double>();
          voice.sustain = value[2].get<double>();
          voice.release = value[3].get<double>();
          if (voice.attack < 0 || !(voice.decay > 0) || !(voice.release > 0))
            Problem(clip, which + "the envelope's decay and release must be above 0 s (attack at least 0)", keyLine);
          if (voice.sustain < 0 || voice.sustain > 1) Problem(clip, which + "the sustain level lies in 0 to 1", keyLine);
        } else if (key == "gain" && value.is_number()) {
          voice.gain = value.get<double>();
        } else if (key == "lowpass" && value.is_number()) {
          voice.lowpass = value.get<double>();
          if (voice.lowpass < 0) Problem(clip, which + "a low-pass cutoff is not below 0 Hz", keyLine);
        } else if (key == "repeat" && value.is_number_unsigned() && value.get<int>() > 0) {
          voice.repeat = value.get<int>();
        } else if (key == "start" && value.is_number() && value.get<double>() >= 0) {
          voice.start = value.get<double>();
        } else {
          Problem(clip, which + "unknown field \"" + key + "\" (or not of its kind)", keyLine);
        }
      }
      // The two flags are equal both when a voice has notes and a sweep and when it has neither,
      // so one test refuses both.
      if (hasNotes == voice.sweep) Problem(clip, which + "a voice has either notes or a sweep", line);
      clip.voices.push_back(std::move(voice));
    }
    clips_.push_back(std::move(clip));
  }
  return !failed_;
}

// The buffer's size comes from the clip's length alone, 66150 samples for 1.5 s, and the notes do
// not extend it.
std::vector<float> SoundSynthesiser::Render(const Clip& clip) {
  std::vector<float> out(static_cast<std::size_t>(clip.length * kRate), 0.0f);
  // All voices draw from this one generator in list order, so adding or moving a noise voice
  // changes the noise of those after it.
  Noise noise(clip.seed);
  const double beat = 60.0 / clip.tempo;
  for (const Voice& voice : clip.voices) {
    if (voice.sweep) {
      // The held time is cut so that the release ends with the clip: length 1, start 0.2 and
      // release 0.05 leave 0.75 s. It never goes below zero, even when the release alone is longer
      // than the room left.
      const double held = std::max(0.0, clip.length - voice.start - voice.release);
      AddNote(voice, voice.sweepFrom, voice.sweepTo, held, static_cast<std::size_t>(voice.start * kRate), out, noise);
      continue;
    }
    double at = voice.start;
    for (int r = 0; r < voice.repeat; ++r)
      for (const Note& note : voice.notes) {
        const double seconds = note.beats * beat;
        if (note.midi >= 0) {
          // Equal temperament around note 69, the A at 440 Hz: note 60 lies nine semitones lower,
          // at about 261.6 Hz.
          const double hz = 440.0 * std::pow(2.0, (note.midi - 69) / 12.0);
          AddNote(voice, hz, hz, seconds, static_cast<std::size_t>(at * kRate), out, noise);
        }
        // Rests advance the time as well. At tempo 120 a beat is 0.5 s, so a rest of 1.5 beats
        // moves the next note on by 0.75 s.
        at += seconds;
      }
  }
  return out;
}

// Searches the raw text of the files with patterns instead of parsing them, so it depends on no
// particular file layout. Folders that do not exist are passed over.
bool SoundSynthesiser::CheckReferences(const std::filesystem::path& contentDir) {
  static const std::regex single(R"re("(?:clip|sound)"\s*:\s*"([^"]*)")re");
  // The key is matched letter for letter as spelled here, so it can only change together with the
  // content. The list is taken to end at the first closing bracket.
  static const std::regex list(R"re("musicColection"\s*:\s*\[([^\]]*)\])re");
  static const std::regex quoted(R"re("([^"]*)")re");
  bool found = true;
  for (const char* folder : {"animation", "scenes", "templates", "figures", "enemies"}) {
    const std::filesystem::path root = contentDir / folder;
    if (!std::filesystem::is_directory(root)) continue;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
      if (entry.is_regular_file()) files.push_back(entry.path());
    // Directory order is unspecified, so sorting keeps the errors in the same order from run to
    // run.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
      std::ifstream in(path);
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      auto report = [&](const std::string& name, std::ptrdiff_t offset) {
        if (name.empty() || Has(name)) return;
        const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
        report_.Error("sounds: \"" + name + "\" is played but no clip of that name is made",
                      {std::string(folder) + "/" + std::filesystem::relative(path, root).string(), line});
        found = false;
      };
      for (std::sregex_iterator m(text.begin(), text.end(), single), end; m != end; ++m)
        report((*m)[1].str(), m->position(1));
      for (std::sregex_iterator m(text.begin(), text.end(), list), end; m != end; ++m) {
        // The inner iterator refers to this string, so it must be a named copy that outlives the
        // loop. Positions in it start at the list's first character, which is why the two offsets
        // are added below.
        const std::string names = (*m)[1].str();
        for (std::sregex_iterator q(names.begin(), names.end(), quoted); q != end; ++q)
          report((*q)[1].str(), m->position(1) + q->position(1));
      }
    }
  }
  if (!found) failed_ = true;
  return found;
}

bool SoundSynthesiser::WriteAll(const std::filesystem::path& outDir) {
  bool written = true;
  for (const Clip& clip : clips_) {
    const std::vector<float> samples = Render(clip);
    float peak = 0;
    for (const float s : samples) peak = std::max(peak, std::abs(s));
    // The writer would clamp such samples and distort the sound, so the clip is refused instead.
    // Two voices that each reach 0.6 at the same moment peak at 1.2.
    if (peak > 1.0f) {
      std::ostringstream what;
      what << "peaks at " << peak << ", over full scale (lower its gains)";
      Problem(clip, what.str(), clip.line);
      written = false;
      continue;
    }
    const bool music = clip.group == "Music";
    const std::filesystem::path path = outDir / (clip.name + (music ? ".ogg" : ".wav"));
    // A clip name may contain folders: "ui/click" goes to ui/click.wav below outDir. An error in
    // creating them is ignored here because opening the file then fails and is reported.
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    std::string error;
    if (!(music ? SoundFileWriter::WriteOgg(path.string(), samples, error)
                : SoundFileWriter::WriteWav(path.string(), samples, error))) {
      report_.Error("sounds: " + error);
      written = false;
    }
  }
  return written;
}

}  // namespace content
