// Scores as the music files write them, and the MIDI files made from them.
#include "score.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "midi_writer.h"

namespace {

using Soundgen::ParseScore;
using Soundgen::Score;

constexpr const char* kHeader = "tempo 120\nmeter 4\nbars 2\n";

Score Parsed(const std::string& text) {
  Score score;
  std::string error;
  EXPECT_TRUE(ParseScore(text, score, &error)) << error;
  return score;
}

TEST(Score, NotesChordsRestsAndRepeatsLandOnTheirBeats) {
  // The chord fills beats 0 to 2, the rest moves on to 3, and F#4 ends at the bar line on 4. The
  // group puts A#4 at 4 and, one beat later, at 5. The velocity set inside the group still holds
  // after it, so Bb3 at beat 6 has 40 as well.
  Score score = Parsed(std::string(kHeader) +
                       "track keys program 12 volume 90\n"
                       "  v100 C4+E4+G4/2 r/1 F#4/1 |   # a chord, a rest and a sharp\n"
                       "  [ v40 A#4/0.5 r/0.5 ]*2 Bb3/2 |\n");
  ASSERT_EQ(score.tracks.size(), 1u);
  std::vector<std::tuple<double, double, int, int>> notes;
  for (const auto& n : score.tracks[0].notes) notes.emplace_back(n.beat, n.beats, n.note, n.velocity);
  EXPECT_EQ(notes, (std::vector<std::tuple<double, double, int, int>>{{0, 2, 60, 100},
                                                                      {0, 2, 64, 100},
                                                                      {0, 2, 67, 100},
                                                                      {3, 1, 66, 100},
                                                                      {4, 0.5, 70, 40},
                                                                      {5, 0.5, 70, 40},
                                                                      {6, 2, 58, 40}}));
  EXPECT_EQ(score.tracks[0].program, 12);
  EXPECT_DOUBLE_EQ(score.LoopSeconds(), 4.0);
}

// The text is a std::string because most rows are joined to kHeader at run time.
struct BadScore {
  const char* name;
  std::string text;
  std::string message;
};

class ScoreRefuses : public ::testing::TestWithParam<BadScore> {};

TEST_P(ScoreRefuses, WithTheLineAndTheReason) {
  Score score;
  std::string error;
  EXPECT_FALSE(ParseScore(GetParam().text, score, &error));
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScoreRefuses,
    ::testing::Values(
        BadScore{"BarLineOffTheBar", std::string(kHeader) + "track a\n C4/3 | C4/5 |\n", "line 5: a bar line at beat 3"},
        BadScore{"TrackShorterThanTheLoop", std::string(kHeader) + "track a\n C4/4 |\n C4/3\n",
                 "line 6: track 'a' lasts 7"},
        BadScore{"NotAPitch", std::string(kHeader) + "track a\n H4/8\n", "'H4' is not a note name"},
        BadScore{"NoDuration", std::string(kHeader) + "track a\n C4 C4/7\n", "'C4' is not NOTE/BEATS"},
        BadScore{"GroupNotClosed", std::string(kHeader) + "track a\n [ C4/1 C4/1\n", "a '[' group is not closed"},
        BadScore{"GroupWithoutCount", std::string(kHeader) + "track a\n [ C4/4 ] C4/4\n", "ends with ']*N'"},
        BadScore{"UnknownTrackSetting", std::string(kHeader) + "track a loudness 3\n C4/8\n",
                 "line 4: a track has no setting 'loudness'"},
        BadScore{"NotesBeforeATrack", std::string(kHeader) + "C4/8\n", "line 4: notes before the first 'track'"},
        BadScore{"VelocityOutOfRange", std::string(kHeader) + "track a\n v200 C4/8\n", "velocity is v1 to v127"},
        BadScore{"NoBars", "tempo 100\ntrack a\n C4/4\n", "needs 'bars'"}),
    [](const ::testing::TestParamInfo<BadScore>& info) { return info.param.name; });

// A small reader of the writer's format-0 files: absolute tick, status byte, two data bytes.
struct MidiEvent {
  uint32_t tick;
  int status, a, b;
  bool operator==(const MidiEvent&) const = default;
};

// Writes tempo and endTick only when their events turn up, so the caller sets them beforehand. It
// expects a status byte on every event and does not handle running status.
std::vector<MidiEvent> ReadEvents(const std::vector<uint8_t>& file, uint32_t* tempo, uint32_t* endTick) {
  std::vector<MidiEvent> events;
  EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "MThd");
  EXPECT_EQ(file[9], 0) << "format 0";
  EXPECT_EQ(file[12] << 8 | file[13], Soundgen::kTicksPerBeat);
  // The header chunk takes 14 bytes and the track chunk's id and length another 8, so the first
  // event starts at 22.
  size_t at = 22;
  uint32_t tick = 0;
  while (at < file.size()) {
    uint32_t delta = 0;
    // A delta time holds seven bits a byte, highest first, and a set top bit means another byte
    // follows. The bytes 0x87 0x40 give 7 * 128 + 64 = 960. The loop condition is what steps past
    // each byte.
    do delta = delta << 7 | (file[at] & 0x7F);
    while (file[at++] & 0x80);
    tick += delta;
    const int status = file[at++];
    // Meta events carry their own length, so unknown types can be skipped. The length is read as
    // one byte, which holds for payloads under 128 bytes.
    if (status == 0xFF) {
      const int type = file[at++], length = file[at++];
      if (type == 0x51) *tempo = file[at] << 16 | file[at + 1] << 8 | file[at + 2];
      if (type == 0x2F) *endTick = tick;
      at += length;
    } else if ((status & 0xF0) == 0xC0) {
      // A program change has one data byte; reading two would throw off every event after it.
      events.push_back({tick, status, file[at++], 0});
    } else {
      events.push_back({tick, status, file[at], file[at + 1]});
      at += 2;
    }
  }
  return events;
}

TEST(MidiWriter, ChannelsInstrumentsAndNotesInTimeWithTheTailAfterTheLoop) {
  Score score = Parsed(
      "tempo 100\nmeter 2\nbars 1\ntail 1.2\n"
      "track lead program 10 volume 90 pan 30 reverb 70 chorus 5\n C5/1 C5/1\n"
      "track beat drums volume 50\n A#4/2\n");
  uint32_t tempo = 0, end = 0;
  std::vector<MidiEvent> events = ReadEvents(Soundgen::WriteMidi(score), &tempo, &end);
  EXPECT_EQ(tempo, 600000u) << "microseconds per beat at 100 bpm";
  EXPECT_EQ(end, 960u + 960u) << "two beats of loop, then 1.2 s = two beats of tail";
  // Settings left out of the drum track show their defaults here: pan 64, reverb 40, chorus 0, and
  // velocity 80 for notes without a "v". The low half of a status byte is the channel counted from
  // 0, so 9 is channel 10. At tick 480 the 0x80 must come before the 0x90, or the note off would
  // cut the repeated note.
  EXPECT_EQ(events, (std::vector<MidiEvent>{{0, 0xC0, 10, 0},
                                            {0, 0xB0, 7, 90},
                                            {0, 0xB0, 10, 30},
                                            {0, 0xB0, 91, 70},
                                            {0, 0xB0, 93, 5},
                                            {0, 0xB9, 7, 50},
                                            {0, 0xB9, 10, 64},
                                            {0, 0xB9, 91, 40},
                                            {0, 0xB9, 93, 0},
                                            {0, 0x90, 72, 80},
                                            {0, 0x99, 70, 80},
                                            {480, 0x80, 72, 0},
                                            {480, 0x90, 72, 80},
                                            {960, 0x80, 72, 0},
                                            {960, 0x89, 70, 0}}))
      << "the drums on channel 10 with no instrument; a repeated note ends before it sounds again";
}

}  // namespace
