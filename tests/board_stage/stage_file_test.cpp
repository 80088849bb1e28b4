/*
 * Pins the binary stage format from both ends: records written by WriteStageFile must read back
 * equal, and hand-made bytes show which input the reader takes or refuses. A record is a template
 * name, an id, ten floats, an entry count and key/value strings, and records follow one another
 * without a file header. ReadStageFile gives all records or an error, while StageReader hands them
 * out one by one and tells a clean end from a failure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "board/stage/stage_file.h"

using Larrow::ReadStageFile;
using Larrow::StageReader;
using Larrow::StageRecord;
using Larrow::WriteStageFile;

namespace {

// One record has a full transform and two entries, the other an empty id and an untouched
// transform, so both filled and default fields are written.
std::vector<StageRecord> TwoBooks() {
  StageRecord main;
  main.templateName = "Premium_cosy_house";
  main.id = "main";
  main.position = {1.5f, -2.25f, 40.0f};
  main.rotation = {0.0f, 0.0f, 0.70710677f, 0.70710677f};
  main.scale = {2.0f, 2.0f, 1.0f};
  main.entries = {{"Sticker.Items.Book", R"({"bookData":{"borderWidth":0.08}})"},
                  {"Sticker.Items.LevelOptions", R"({"reverse":true})"}};
  StageRecord nested;
  nested.templateName = "Premium_cosy_house_window";
  nested.id = "";
  nested.entries = {{"Sticker.Items.Book", "{}"}};
  return {main, nested};
}

std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  // Appends byte by byte, because a zero byte would end an ordinary string literal.
  for (int v : values) out += static_cast<char>(v);
  return out;
}

// Template "T", id "", zero transform; the caller appends the entry count and entries.
std::string RecordHead() {
  std::string out = Bytes({1, 'T', 0});
  // Ten floats of four bytes: three for position, four for rotation and three for scale.
  out.append(10 * 4, '\0');
  return out;
}

}  // namespace

TEST(StageFile, RoundTripKeepsEveryFieldBitForBit) {
  std::vector<StageRecord> records = TwoBooks();
  // Negative zero, the smallest denormal and the largest float are values that a conversion or a
  // flush to zero would change.
  records[1].position = {-0.0f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max()};
  const std::string bytes = WriteStageFile(records);
  std::string error;
  const auto back = ReadStageFile(bytes, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, records);
  // 0 and -0 compare equal as floats, so the check above cannot see a lost sign.
  EXPECT_TRUE(std::signbit((*back)[1].position[0]));
  EXPECT_EQ(WriteStageFile(*back), bytes);
}

TEST(StageFile, LayoutIsLittleEndianWithLengthPrefixedStrings) {
  StageRecord record;
  record.templateName = "AB";
  record.id = "x";
  record.position = {1.0f, 0.0f, 0.0f};
  record.entries = {{"K", "V"}};
  const std::string bytes = WriteStageFile({record});
  // "AB", "x", then 1.0f = 0x3F800000 stored low byte first.
  EXPECT_EQ(bytes.substr(0, 9), Bytes({2, 'A', 'B', 1, 'x', 0x00, 0x00, 0x80, 0x3F}));
  // Entry count 1 as four bytes after the 10 floats, then the entry strings.
  EXPECT_EQ(bytes.substr(5 + 40), Bytes({1, 0, 0, 0, 1, 'K', 1, 'V'}));
}

TEST(StageFile, EmptyFileHasNoRecords) {
  StageReader reader("");
  EXPECT_FALSE(reader.Next());
  // Next also returns nothing after an error, so atEnd and failed are needed to tell the two
  // apart.
  EXPECT_TRUE(reader.atEnd());
  EXPECT_FALSE(reader.failed());
}

TEST(StageFile, NegativeOrZeroEntryCountMeansNoEntries) {
  for (int count : {-1, 0, std::numeric_limits<int>::min()}) {
    std::string bytes = RecordHead();
    // The conversion to unsigned keeps the bit pattern, so -1 becomes four bytes of 0xFF.
    const auto u = static_cast<uint32_t>(count);
    bytes += Bytes({static_cast<int>(u & 0xFF), static_cast<int>((u >> 8) & 0xFF), static_cast<int>((u >> 16) & 0xFF),
                    static_cast<int>(u >> 24)});
    bytes += RecordHead() + Bytes({0, 0, 0, 0});  // a second record follows directly
    std::string error;
    const auto records = ReadStageFile(bytes, &error);
    ASSERT_TRUE(records) << count << ": " << error;
    // Two records prove that just the four count bytes were consumed before the next record began.
    ASSERT_EQ(records->size(), 2u) << count;
    EXPECT_TRUE((*records)[0].entries.empty()) << count;
  }
}

TEST(StageFile, EveryTruncationIsAnErrorAndKeepsEarlierRecords) {
  const std::vector<StageRecord> records = TwoBooks();
  const std::string bytes = WriteStageFile(records);
  const size_t firstSize = WriteStageFile({records[0]}).size();
  // Starts at 1 because zero bytes are a valid, empty file.
  for (size_t cut = 1; cut < bytes.size(); ++cut) {
    if (cut == firstSize) continue;  // a clean record boundary: one whole record
    // A copy of exactly `cut` bytes, so reading past it is caught by the address sanitizer.
    const std::string prefix = bytes.substr(0, cut);
    StageReader reader(prefix);
    std::vector<StageRecord> got;
    while (auto record = reader.Next()) got.push_back(*record);
    ASSERT_TRUE(reader.failed()) << "cut at " << cut;
    EXPECT_FALSE(reader.error().empty());
    // A cut inside the second record still yields the first. The offset then stays at the start of
    // the record that failed, not at the byte where the data ran out.
    EXPECT_EQ(got.size(), cut > firstSize ? 1u : 0u) << "cut at " << cut;
    EXPECT_EQ(reader.offset(), cut > firstSize ? firstSize : 0u);
    EXPECT_FALSE(reader.Next()) << "a failed reader stays failed";
  }
  const auto one = ReadStageFile(bytes.substr(0, firstSize));
  ASSERT_TRUE(one);
  EXPECT_EQ(one->size(), 1u);
}

TEST(StageFile, LengthVarints) {
  struct Case {
    const char* name;
    std::string prefix;  // the template name's length bytes
    size_t payload;      // bytes of name that follow
    bool ok;
  };
  // Lengths come in groups of seven bits, lowest first, and the high bit announces another byte:
  // 0xC8 0x01 is 72 + 128 = 200. Four bytes carry 28 bits, so the fifth may add only four more;
  // 0x0F still fits and 0x10 does not. Padding with empty groups is accepted.
  const std::vector<Case> cases = {
      {"five bytes, padded", Bytes({0x81, 0x80, 0x80, 0x80, 0x00}), 1, true},
      {"two bytes, 200", Bytes({0xC8, 0x01}), 200, true},
      {"sixth byte", Bytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}), 0, false},
      {"fifth byte too big", Bytes({0x80, 0x80, 0x80, 0x80, 0x10}), 0, false},
      {"past the end", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}), 3, false},
      {"just past the end", Bytes({5}), 4, false},
  };
  for (const Case& c : cases) {
    // Completes a record around the name: an empty id, ten zero floats and a zero entry count. A
    // length of 5 with four bytes of name swallows the id's length byte, which leaves the whole
    // record one byte short at its end.
    std::string bytes = c.prefix + std::string(c.payload, 'n') + Bytes({0});
    bytes.append(40, '\0');
    bytes += Bytes({0, 0, 0, 0});
    std::string error;
    const auto records = ReadStageFile(bytes, &error);
    EXPECT_EQ(records.has_value(), c.ok) << c.name << ": " << error;
    if (records) {
      EXPECT_EQ((*records)[0].templateName.size(), c.payload) << c.name;
    }
  }

  StageRecord longName;
  longName.templateName = std::string(300, 'a');
  const std::string bytes = WriteStageFile({longName});
  EXPECT_EQ(bytes.substr(0, 2), Bytes({0xAC, 0x02}));  // 300 = 0b10_0101100
}

TEST(StageFile, Utf8NamesAreKeptAsBytes) {
  StageRecord record;
  record.templateName = "Vip_caf\xC3\xA9_\xE6\xA3\xAE";  // "Vip_café_森"
  record.id = "\xF0\x9F\x8F\xA0";                       // a house emoji
  record.entries = {{"Sticker.Items.Book", "{\"title\":\"\xC3\x9C\"}"}};
  const auto back = ReadStageFile(WriteStageFile({record}));
  ASSERT_TRUE(back);
  EXPECT_EQ((*back)[0], record);
  // The prefix counts bytes, not characters: the ten characters of this name take 13 bytes.
  EXPECT_EQ(WriteStageFile({record})[0], static_cast<char>(record.templateName.size()));
}
