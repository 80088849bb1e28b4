#pragma once
#include <optional>
#include <string_view>

namespace Soundgen {

// "C4" is middle C (MIDI 60), "A4" 440 Hz; sharps as "#", flats as "b" ("F#3", "Bb2").
std::optional<int> MidiNote(std::string_view name);
double NoteFrequency(int midiNote);
// A frequency written in Hz ("523.25") or as a note name ("C5").
std::optional<double> ParseFrequency(std::string_view text);

}  // namespace Soundgen
