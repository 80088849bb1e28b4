/*
 * Converts note names to MIDI numbers and on to frequencies in equal temperament, twelve steps to
 * the octave.
 */
#include "pitch.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace Soundgen {

std::optional<int> MidiNote(std::string_view name) {
  static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2) return std::nullopt;
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kSemitones[letter - 'A'];
  size_t at = 1;
  // Accidentals may cross the octave: "Cb4" is 60 - 1 = 59, the same note as "B3".
  if (name[at] == '#') {
    ++semitone;
    ++at;
  } else if (name[at] == 'b') {
    --semitone;
    ++at;
  }
  int octave = 0;
  auto r = std::from_chars(name.data() + at, name.data() + name.size(), octave);
  // The octave must use up the rest of the name, so "C4x" and "C#" both fail.
  if (r.ec != std::errc() || r.ptr != name.data() + name.size()) return std::nullopt;
  int note = (octave + 1) * 12 + semitone;
  if (note < 0 || note > 127) return std::nullopt;
  return note;
}

double NoteFrequency(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

std::optional<double> ParseFrequency(std::string_view text) {
  // Note names are tried first; they start with a letter from A to G, which no decimal number
  // does.
  if (auto note = MidiNote(text)) return NoteFrequency(*note);
  try {
    size_t used = 0;
    double hz = std::stod(std::string(text), &used);
    if (used == text.size() && hz > 0) return hz;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

}  // namespace Soundgen
