/*
 * Runs one of four commands chosen by the first argument. Each loads its input, passes it through
 * the parsing, synthesis or level code, and writes or prints the result, stopping at the first
 * fault. Faults are printed once, where they are noticed, and come back as exit status 1, while a
 * wrong command line gives 2.
 */
#include "soundgen_command.h"

#include <cmath>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "effect_recipe.h"
#include "effect_synth.h"
#include "levels.h"
#include "midi_writer.h"
#include "score.h"
#include "wave_buffer.h"

namespace Soundgen {

namespace {

constexpr int kRate = 44100;
// Music sits a little under the effects (and plays at half volume in the game besides).
constexpr double kMusicLoudnessDb = -15;
// About -1 dBFS: 20 * log10(0.89) = -1.01.
constexpr double kPeakCeiling = 0.89;

bool ReadText(const std::string& path, std::string& out) {
  std::ifstream in(path);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

int Fault(std::ostream& err, const std::string& file, const std::string& why) {
  err << "soundgen: " << file << ": " << why << "\n";
  return 1;
}

bool LoadScore(const std::string& path, Score& score, std::ostream& err) {
  std::string text, why;
  // Fault returns 1, so comparing it with 0 prints the message and yields false in one step.
  if (!ReadText(path, text)) return Fault(err, path, "cannot be read") == 0;
  if (!ParseScore(text, score, &why)) return Fault(err, path, why) == 0;
  return true;
}

void PrintLevels(std::ostream& out, const std::string& name, const WaveBuffer& wave) {
  Levels l = Measure(wave);
  // The peak is a plain amplitude and needs converting; loudness is already in decibels.
  out << std::fixed << std::setprecision(1) << name << ": " << wave.seconds() << " s, peak " << ToDb(l.peak)
      << " dBFS, loudness " << l.loudness << " dBFS\n";
}

int Effect(const std::string& recipePath, const std::string& outPath, std::ostream& err) {
  std::string text, why;
  EffectRecipe recipe;
  if (!ReadText(recipePath, text)) return Fault(err, recipePath, "cannot be read");
  if (!ParseEffectRecipe(text, recipe, &why)) return Fault(err, recipePath, why);
  WaveBuffer wave = MakeEffect(recipe, kRate);
  // MakeEffect trims the silent tail, so a recipe with nothing audible comes back without samples.
  if (wave.samples.empty()) return Fault(err, recipePath, "the sound is silent");
  if (!WriteWav(outPath, wave, &why)) return Fault(err, outPath, why);
  return 0;
}

int Midi(const std::string& scorePath, const std::string& outPath, std::ostream& err) {
  Score score;
  if (!LoadScore(scorePath, score, err)) return 1;
  std::vector<uint8_t> bytes = WriteMidi(score);
  std::ofstream out(outPath, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open leaves the stream in a failed state and the write does nothing, so this one
  // check covers both.
  return out ? 0 : Fault(err, outPath, "cannot be written");
}

int Loop(const std::string& scorePath, const std::string& renderedPath, const std::string& outPath, std::ostream& err) {
  Score score;
  if (!LoadScore(scorePath, score, err)) return 1;
  WaveBuffer wave;
  std::string why;
  if (!ReadWav(renderedPath, wave, &why)) return Fault(err, renderedPath, why);
  // Uses the rendering's own rate, not kRate. Eight bars of 4 at tempo 100 last 19.2 s, or 846720
  // frames at 44100. Folding comes before Normalize because the added tail can raise the peak.
  FoldLoopTail(wave, static_cast<size_t>(std::lround(score.LoopSeconds() * wave.rate)));
  // Checked here because Normalize leaves a silent wave as it is, and a silent file would be
  // written.
  if (Measure(wave).peak <= 0) return Fault(err, renderedPath, "the rendering is silent");
  Normalize(wave, kMusicLoudnessDb, kPeakCeiling);
  if (!WriteWav(outPath, wave, &why)) return Fault(err, outPath, why);
  return 0;
}

int PrintFileLevels(const std::string& path, std::ostream& out, std::ostream& err) {
  WaveBuffer wave;
  std::string why;
  if (!ReadWav(path, wave, &why)) return Fault(err, path, why);
  PrintLevels(out, path, wave);
  return 0;
}

}  // namespace

int RunSoundgen(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::string command = args.empty() ? "" : args[0];
  // The argument count includes the command word, so a missing or extra path falls through to the
  // usage text.
  if (command == "effect" && args.size() == 3) return Effect(args[1], args[2], err);
  if (command == "midi" && args.size() == 3) return Midi(args[1], args[2], err);
  if (command == "loop" && args.size() == 4) return Loop(args[1], args[2], args[3], err);
  if (command == "levels" && args.size() == 2) return PrintFileLevels(args[1], out, err);
  err << "usage: soundgen effect RECIPE OUT.wav | midi SCORE OUT.mid | loop SCORE RENDERED.wav OUT.wav | "
         "levels FILE.wav\n";
  return 2;
}

}  // namespace Soundgen
