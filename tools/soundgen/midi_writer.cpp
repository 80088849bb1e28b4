/*
 * Turns a score into the bytes of a one-track MIDI file. Events are first collected with absolute
 * ticks, track by track, then sorted into a single timeline and written with the delta times the
 * format wants. The track body is built before the file header because its length has to precede
 * it.
 */
#include "midi_writer.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace Soundgen {

namespace {

struct Event {
  uint32_t tick;
  int order;  // at one tick: set-up first, then note-offs, then note-ons
  std::vector<uint8_t> bytes;
};

// Seven bits per byte, highest group first, with the top bit set on each byte but the last: 480
// becomes 83 60 in hex.
void PutVarLen(std::vector<uint8_t>& out, uint32_t v) {
  uint8_t stack[5];
  int n = 0;
  stack[n++] = v & 0x7F;
  while (v >>= 7) stack[n++] = static_cast<uint8_t>(0x80 | (v & 0x7F));
  while (n) out.push_back(stack[--n]);
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

uint32_t Ticks(double beats) { return static_cast<uint32_t>(std::lround(beats * kTicksPerBeat)); }

// Data bytes must stay below 128, since a set top bit marks a status byte.
uint8_t Byte(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 127)); }

}  // namespace

std::vector<uint8_t> WriteMidi(const Score& score) {
  std::vector<Event> events;
  // Tempo is stored as microseconds per beat in three bytes: 100 beats per minute gives 600000, or
  // 09 27 C0.
  const uint32_t microsPerBeat = static_cast<uint32_t>(std::lround(60'000'000.0 / score.tempo));
  events.push_back({0, 0, {0xFF, 0x51, 0x03, static_cast<uint8_t>(microsPerBeat >> 16),
                           static_cast<uint8_t>(microsPerBeat >> 8), static_cast<uint8_t>(microsPerBeat)}});
  int nextChannel = 0;
  for (const ScoreTrack& track : score.tracks) {
    int channel = 9;
    if (!track.drums) {
      // Channel 9, counted from zero, is kept for drums, so the tenth melodic track moves on to
      // 10. Drum tracks all share 9.
      if (nextChannel == 9) ++nextChannel;
      channel = nextChannel++;
    }
    const uint8_t ch = static_cast<uint8_t>(channel);
    if (!track.drums) events.push_back({0, 0, {static_cast<uint8_t>(0xC0 | ch), Byte(track.program)}});
    for (auto [cc, value] : {std::pair{7, track.volume}, {10, track.pan}, {91, track.reverb}, {93, track.chorus}})
      events.push_back({0, 0, {static_cast<uint8_t>(0xB0 | ch), Byte(cc), Byte(value)}});
    for (const ScoreNote& n : track.notes) {
      events.push_back({Ticks(n.beat), 2, {static_cast<uint8_t>(0x90 | ch), Byte(n.note), Byte(n.velocity)}});
      // Rounding the absolute end keeps errors from adding up. At an equal tick this note-off
      // sorts before the next note-on, so a repeated note isn't cut off as it starts.
      events.push_back({Ticks(n.beat + n.beats), 1, {static_cast<uint8_t>(0x80 | ch), Byte(n.note), 0}});
    }
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& a, const Event& b) { return std::tie(a.tick, a.order) < std::tie(b.tick, b.order); });
  // The tail is in seconds: 3 s at tempo 100 adds 5 beats, or 2400 ticks.
  const uint32_t end = Ticks(score.LoopBeats() + score.tail * score.tempo / 60);

  std::vector<uint8_t> body;
  uint32_t last = 0;
  for (const Event& e : events) {
    PutVarLen(body, e.tick - last);
    last = e.tick;
    body.insert(body.end(), e.bytes.begin(), e.bytes.end());
  }
  PutVarLen(body, std::max(end, last) - last);
  body.insert(body.end(), {0xFF, 0x2F, 0x00});

  std::vector<uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1};
  file.push_back(static_cast<uint8_t>(kTicksPerBeat >> 8));
  file.push_back(static_cast<uint8_t>(kTicksPerBeat & 0xFF));
  file.insert(file.end(), {'M', 'T', 'r', 'k'});
  Put32(file, static_cast<uint32_t>(body.size()));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

}  // namespace Soundgen
