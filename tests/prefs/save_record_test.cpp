/*
 * Checks the record kept beside a save file, which holds two checksums: one for the contents about
 * to be written and one for those they replace. Either version then passes if the program ends
 * between writing the record and the file. The tests also make sure that the checksum reacts to
 * single changed bits and to added length.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "prefs_test_support.h"
#include "services/save_record.h"

namespace {

using Orvo::SaveRecord;

TEST(SaveRecordTest, TheRecordAcceptsTheNewContentsAndTheOnesTheyReplace) {
  PrefsTest::TempFolder temp;
  const auto file = temp.path() / "save.dat";
  const std::string old = std::string(32, 'a'), fresh = std::string(32, 'b');
  EXPECT_EQ(SaveRecord::Check(file, SaveRecord::Checksum(old)), SaveRecord::Verdict::NoRecord);
  // Written before its file: a kill between the two leaves the old contents, still accepted.
  ASSERT_TRUE(SaveRecord::Write(file, SaveRecord::Checksum(fresh), SaveRecord::Checksum(old)));
  EXPECT_EQ(SaveRecord::Check(file, SaveRecord::Checksum(old)), SaveRecord::Verdict::Matches);
  EXPECT_EQ(SaveRecord::Check(file, SaveRecord::Checksum(fresh)), SaveRecord::Verdict::Matches);
  std::string flipped = fresh;
  flipped[17] = 'c';
  EXPECT_EQ(SaveRecord::Check(file, SaveRecord::Checksum(flipped)), SaveRecord::Verdict::Mismatch);
  // The next save forgets the oldest.
  ASSERT_TRUE(SaveRecord::Write(file, SaveRecord::Checksum(flipped), SaveRecord::Checksum(fresh)));
  EXPECT_EQ(SaveRecord::Check(file, SaveRecord::Checksum(old)), SaveRecord::Verdict::Mismatch);
  SaveRecord::Remove(file);
  EXPECT_EQ(SaveRecord::Check(file, SaveRecord::Checksum(old)), SaveRecord::Verdict::NoRecord);
}

TEST(SaveRecordTest, EveryFlippedBitChangesTheChecksum) {
  const std::string bytes(64, '\x37');
  const std::string sum = SaveRecord::Checksum(bytes);
  // Tries 64 x 8 = 512 copies, each differing from the original in one bit.
  for (size_t at = 0; at < bytes.size(); ++at)
    for (int bit = 0; bit < 8; ++bit) {
      std::string damaged = bytes;
      damaged[at] = static_cast<char>(damaged[at] ^ (1 << bit));
      EXPECT_NE(SaveRecord::Checksum(damaged), sum) << at << ":" << bit;
    }
  // Added zero bytes change no existing byte, so only the length and the extra zeros can alter the
  // sum.
  EXPECT_NE(SaveRecord::Checksum(bytes + std::string(16, '\0')), sum) << "length counts";
}

}  // namespace
