/*
 * Parses the text of a score into timed notes in two passes. The first goes line by line, storing
 * settings at once and collecting each track's words as tokens. Once the whole score has passed
 * its checks, the second expands the repeat groups of each track and walks the result with a
 * running beat. Tokens carry their line number through expansion, so a fault inside a repeated
 * group still points at the line as written.
 */
#include "score.h"

#include <cctype>
#include <cmath>
#include <sstream>

#include "comment.h"
#include "pitch.h"

namespace Soundgen {

namespace {

struct Token {
  std::string text;
  int line = 0;
};

// Returns false so that callers can report and leave in one statement; a null error pointer just
// drops the message.
bool Fail(std::string* error, int line, const std::string& why) {
  if (error) *error = "line " + std::to_string(line) + ": " + why;
  return false;
}

// The whole text must be a number, so "2x" fails, though by then out already holds 2. Text that is
// no number or out of range makes stod throw, which also counts as a failure.
bool Number(const std::string& text, double& out) {
  try {
    size_t used = 0;
    out = std::stod(text, &used);
    return used == text.size();
  } catch (const std::exception&) {
    return false;
  }
}

// Accepts "4.0" as 4 and leaves out untouched on failure, so a default there survives.
bool WholeNumber(const std::string& text, int& out, int min, int max) {
  double v = 0;
  if (!Number(text, v) || v != std::floor(v) || v < min || v > max) return false;
  out = static_cast<int>(v);
  return true;
}

// "[ ... ]*N" repeats what it holds N times; groups may nest.
bool Expand(const std::vector<Token>& in, size_t& at, std::vector<Token>& out, bool inGroup, std::string* error) {
  while (at < in.size()) {
    const Token& t = in[at++];
    if (t.text == "[") {
      std::vector<Token> group;
      int opened = t.line;
      // The nested call shares the read position and stops just past the closing token, which is
      // why the token before it is the one holding the count. "[ [ a ]*2 b ]*3" gives (2 + 1) * 3
      // = 9 tokens.
      if (!Expand(in, at, group, true, error)) return false;
      const Token& close = in[at - 1];
      int times = 0;
      if (close.text.rfind("]*", 0) != 0 || !WholeNumber(close.text.substr(2), times, 1, 1000))
        return Fail(error, opened, "a '[' group ends with ']*N', N from 1 to 1000");
      for (int i = 0; i < times; ++i) out.insert(out.end(), group.begin(), group.end());
    } else if (t.text.rfind("]", 0) == 0) {
      if (!inGroup) return Fail(error, t.line, "'" + t.text + "' closes no group");
      return true;
    } else {
      out.push_back(t);
    }
  }
  if (inGroup) return Fail(error, in.empty() ? 0 : in.back().line, "a '[' group is not closed");
  return true;
}

bool ReadNotes(const std::vector<Token>& raw, const Score& score, ScoreTrack& track, std::string* error) {
  std::vector<Token> tokens;
  size_t at = 0;
  if (!Expand(raw, at, tokens, false, error)) return false;
  double beat = 0;
  // Velocity carries over from token to token until the next "v" word, also out of a repeated
  // group and into what follows it.
  int velocity = 80;
  for (const Token& t : tokens) {
    if (t.text == "|") {
      double bars = beat / score.meter;
      // The tolerance only absorbs floating-point rounding. Three notes of 0.333 beats and one of
      // 3 end at 3.999, which in a meter of 4 is 0.00025 bars off and is refused.
      if (std::fabs(bars - std::round(bars)) > 1e-9)
        return Fail(error, t.line, "a bar line at beat " + std::to_string(beat) + " of track '" + track.name +
                                       "' is not on a bar of " + std::to_string(score.meter));
      continue;
    }
    if (t.text[0] == 'v' && t.text.size() > 1 && std::isdigit(static_cast<unsigned char>(t.text[1]))) {
      if (!WholeNumber(t.text.substr(1), velocity, 1, 127)) return Fail(error, t.line, "'" + t.text + "': velocity is v1 to v127");
      continue;
    }
    auto slash = t.text.rfind('/');
    double beats = 0;
    if (slash == std::string::npos || !Number(t.text.substr(slash + 1), beats) || beats <= 0)
      return Fail(error, t.line, "'" + t.text + "' is not NOTE/BEATS (C5/1, C4+E4+G4/2, r/0.5)");
    std::string pitches = t.text.substr(0, slash);
    if (pitches != "r") {
      // Each name of a chord gets the same start and length, and the beat moves on once for the
      // whole chord. A rest adds no note and only moves the beat.
      std::istringstream in(pitches);
      for (std::string name; std::getline(in, name, '+');) {
        auto note = MidiNote(name);
        if (!note) return Fail(error, t.line, "'" + name + "' is not a note name (C4 is middle C)");
        track.notes.push_back({beat, beats, *note, velocity});
      }
    }
    beat += beats;
  }
  // An empty track ends at beat 0 and so fails here too, as a score has at least one bar.
  if (std::fabs(beat - score.LoopBeats()) > 1e-9) {
    int line = tokens.empty() ? 0 : tokens.back().line;
    return Fail(error, line, "track '" + track.name + "' lasts " + std::to_string(beat) + " beats, the loop " +
                                 std::to_string(score.LoopBeats()));
  }
  return true;
}

}  // namespace

bool ParseScore(const std::string& text, Score& out, std::string* error) {
  out = {};
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  std::vector<std::vector<Token>> trackTokens;
  std::vector<int> trackLines;
  while (std::getline(in, raw)) {
    // Blank and comment lines count as well, so the numbers match the text file.
    ++number;
    raw = StripComment(raw);
    std::istringstream words(raw);
    std::string first;
    if (!(words >> first)) continue;
    std::vector<std::string> rest;
    for (std::string w; words >> w;) rest.push_back(w);
    if (first == "tempo" || first == "meter" || first == "bars" || first == "tail") {
      // Settings are closed once a track exists, which gives the whole score one tempo and one
      // meter.
      if (!out.tracks.empty()) return Fail(error, number, "'" + first + "' belongs before the first track");
      double v = 0;
      if (rest.size() != 1 || !Number(rest[0], v) || v <= 0) return Fail(error, number, "'" + first + "' wants one positive number");
      if (first == "tempo") out.tempo = v;
      if (first == "tail") out.tail = v;
      if ((first == "meter" || first == "bars") && v != std::floor(v))
        return Fail(error, number, "'" + first + "' is a whole number");
      if (first == "meter") out.meter = static_cast<int>(v);
      if (first == "bars") out.bars = static_cast<int>(v);
    } else if (first == "track") {
      if (rest.empty()) return Fail(error, number, "a track needs a name");
      ScoreTrack& track = out.tracks.emplace_back();
      track.name = rest[0];
      for (size_t i = 1; i < rest.size(); ++i) {
        if (rest[i] == "drums") {
          track.drums = true;
          continue;
        }
        if (i + 1 >= rest.size()) return Fail(error, number, "'" + rest[i] + "' needs a value");
        // Points at the field to fill, so one range check serves all five settings. A setting
        // given twice keeps its last value.
        int* slot = rest[i] == "program" ? &track.program
                    : rest[i] == "volume" ? &track.volume
                    : rest[i] == "pan"    ? &track.pan
                    : rest[i] == "reverb" ? &track.reverb
                    : rest[i] == "chorus" ? &track.chorus
                                          : nullptr;
        if (!slot) return Fail(error, number, "a track has no setting '" + rest[i] + "'");
        if (!WholeNumber(rest[i + 1], *slot, 0, 127)) return Fail(error, number, "'" + rest[i] + "' is 0 to 127");
        ++i;
      }
      trackTokens.emplace_back();
      trackLines.push_back(number);
    } else {
      if (out.tracks.empty()) return Fail(error, number, "notes before the first 'track' line");
      // trackTokens grows together with out.tracks, so its last entry belongs to the current track
      // and equal indexes match in the final loop.
      trackTokens.back().push_back({first, number});
      for (const std::string& w : rest) trackTokens.back().push_back({w, number});
    }
  }
  if (out.bars <= 0) return Fail(error, number, "the score needs 'bars'");
  if (out.tracks.empty()) return Fail(error, number, "the score has no track");
  int melodic = 0;
  for (const ScoreTrack& t : out.tracks) melodic += t.drums ? 0 : 1;
  // MIDI has 16 channels and WriteMidi keeps one for drums; a sixteenth melodic track would have
  // no channel of its own.
  if (melodic > 15) return Fail(error, number, "at most 15 tracks besides the drums");
  for (size_t i = 0; i < out.tracks.size(); ++i)
    if (!ReadNotes(trackTokens[i], out, out.tracks[i], error)) return false;
  return true;
}

}  // namespace Soundgen
