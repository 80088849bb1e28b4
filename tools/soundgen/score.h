#pragma once
#include <string>
#include <vector>

namespace Soundgen {

// A piece of music as written in its text file (FORMAT.md beside this file): tracks of notes
// with durations in beats, meant to loop.
struct ScoreNote {
  double beat = 0;   // where it starts
  double beats = 0;  // how long it sounds
  int note = 60;     // MIDI note number
  int velocity = 80;
};

struct ScoreTrack {
  std::string name;
  int program = 0;  // General MIDI instrument, 0-based
  int volume = 100, pan = 64, reverb = 40, chorus = 0;
  bool drums = false;
  std::vector<ScoreNote> notes;
};

struct Score {
  double tempo = 100;  // beats per minute
  int meter = 4;       // beats per bar
  int bars = 0;
  double tail = 3;  // seconds rendered past the end for ringing notes and reverb
  std::vector<ScoreTrack> tracks;

  double LoopBeats() const { return static_cast<double>(bars) * meter; }
  double LoopSeconds() const { return LoopBeats() * 60 / tempo; }
};

// Parses the text; on a fault, false with "line N: why" in `error`. Every bar line must fall
// on a bar and every track must last exactly the loop, so a slip in the writing shows here
// instead of as a stumble in the music.
bool ParseScore(const std::string& text, Score& out, std::string* error);

}  // namespace Soundgen
