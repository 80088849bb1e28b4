/*
 * Checks how Resources finds, shares, refuses and forgets content, using real files in a scratch
 * folder. The fixture's ContentFolder becomes the resources root before a test body runs; the test
 * writes files there, loads them by name without an extension, and compares objects, or log lines
 * caught by Log::Capture. The root and the loaded objects are shared by the whole process, so each
 * test relies on the folder setting a new root first and clearing it afterwards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "content_folder.h"
#include "engine/assets/resources.h"
#include "engine/assets/text_asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/render/texture.h"

using namespace Engine;

namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  // Built before the test body and destroyed after it, so the root is set for exactly as long as
  // the test needs it.
  ContentFolder content;
};

TEST_F(ResourcesTest, TheSameNameGivesTheSameObjectUntilNobodyHoldsIt) {
  content.Write("Metadata/main/level_1.json", "{\"v\":1}");
  auto a = Resources::LoadText("Metadata/main/level_1");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->name(), "Metadata/main/level_1");
  EXPECT_EQ(Resources::LoadText("Metadata//main/./level_1"), a) << "another spelling of the same name";

  content.Write("Metadata/main/level_1.json", "{\"v\":2}");
  // Unloading drops only what nobody else holds. `a` still holds the text, so the rewritten file
  // goes unnoticed and the old "v" of 1 is served.
  Resources::UnloadUnused();
  EXPECT_EQ(Resources::LoadText("Metadata/main/level_1"), a) << "still held, so kept";
  EXPECT_EQ(a->text(), "{\"v\":1}");

  a.reset();
  Resources::UnloadUnused();
  // Letting go of `a` is followed by UnloadUnused before the count is taken; the zero also shows
  // that nothing from an earlier root is still counted.
  EXPECT_EQ(Resources::loadedCount(), 0u);
  EXPECT_EQ(Resources::LoadText("Metadata/main/level_1")->text(), "{\"v\":2}") << "read afresh";
}

TEST_F(ResourcesTest, TextPrefersJsonThenTxt) {
  content.Write("a.txt", "plain");
  EXPECT_EQ(Resources::LoadText("a")->text(), "plain");
  // Both files answer to the name "b", and the .json one wins.
  content.Write("b.json", "[1]");
  content.Write("b.txt", "ignored");
  EXPECT_EQ(Resources::LoadText("b")->text(), "[1]");
}

TEST_F(ResourcesTest, JsonIsParsedOnceAndBadJsonIsReported) {
  content.Write("Metadata/settings.json", "{\"music\": 0.5, \"names\": [\"a\", \"b\"]}");
  auto json = Resources::LoadJson("Metadata/settings");
  ASSERT_TRUE(json);
  EXPECT_FLOAT_EQ(json->GetFloat("music"), 0.5f);
  EXPECT_EQ(json->Get("names").Size(), 2u);
  // The same pointer comes back, so the second call did not parse again.
  EXPECT_EQ(Resources::LoadJson("Metadata/settings"), json);

  content.Write("broken.json", "{\"music\": ");
  Log::Capture log;
  EXPECT_EQ(Resources::LoadJson("broken"), nullptr);
  EXPECT_TRUE(log.Contains("'broken' is not valid JSON"));
}

TEST_F(ResourcesTest, MissingResourcesGiveNullAndOneLogLineEach) {
  struct Case {
    const char* kind;
    // A plain function pointer is enough because the lambdas below capture nothing.
    bool (*load)(std::string_view);
  };
  const Case cases[] = {
      {"texture", [](std::string_view p) { return Resources::LoadTexture(p) != nullptr; }},
      {"text", [](std::string_view p) { return Resources::LoadText(p) != nullptr; }},
      {"json", [](std::string_view p) { return Resources::LoadJson(p) != nullptr; }},
      {"audio clip", [](std::string_view p) { return Resources::LoadAudioClip(p) != nullptr; }},
  };
  for (const Case& c : cases) {
    // A new capture for each kind keeps the count of one line from including the kinds before it.
    Log::Capture log;
    EXPECT_FALSE(c.load("Items/house/nothing_here")) << c.kind;
    ASSERT_EQ(log.lines().size(), 1u) << c.kind;
    EXPECT_TRUE(log.Contains(std::string("no ") + c.kind + " 'Items/house/nothing_here'")) << log.lines()[0].text;
  }
  content.Write("Items/house/nothing_here.json", "{}");
  EXPECT_TRUE(Resources::LoadText("Items/house/nothing_here")) << "a miss is not remembered";
}

TEST_F(ResourcesTest, NamesThatLeaveTheContentFolderAreRefused) {
  // These files really exist one level above the root, so a null result for "../secret" means the
  // name was refused, not that nothing was there.
  ContentFolder::WriteAt(content.outside() / "secret.json", "{}");
  ContentFolder::WriteAt(content.outside() / "x.json", "{}");
  // "content/../../secret" begins with a harmless folder but still climbs to the level above the
  // root. "a\b" has no dots at all and is refused for its backslash.
  const char* cases[] = {"../secret", "../x", "/etc/passwd", "a/../../b", "a\\b", "content/../../secret"};
  for (const char* path : cases) {
    Log::Capture log;
    EXPECT_EQ(Resources::LoadText(path), nullptr) << path;
    EXPECT_EQ(Resources::LoadJson(path), nullptr) << path;
    EXPECT_FALSE(Resources::Exists(path)) << path;
    // LoadText, LoadJson and Exists each report the refusal once, which makes three.
    EXPECT_EQ(log.Count("Resources: refused content path"), 3u) << path;
  }
}

TEST_F(ResourcesTest, TexturesLoadFromPngAndShareOneObject) {
  Texture image(3, 2);
  // The marked pixel is in a corner of an image that is not square, so a flip or swapped axes
  // would put it elsewhere: upside down, it would be at (2, 0).
  image.SetPixel(2, 1, Color(1, 0, 0, 1));
  std::string error;
  std::filesystem::create_directories(content.root() / "Items/house");
  ASSERT_TRUE(image.SavePNG(content.root() / "Items/house/slot_3.png", &error)) << error;

  auto texture = Resources::LoadTexture("Items/house/slot_3");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 3);
  EXPECT_EQ(texture->height(), 2);
  EXPECT_EQ(texture->GetPixel(2, 1), Color(1, 0, 0, 1));
  EXPECT_EQ(Resources::LoadTexture("Items/house/slot_3"), texture);

  content.Write("Items/house/torn.png", "not a png");
  Log::Capture log;
  EXPECT_EQ(Resources::LoadTexture("Items/house/torn"), nullptr);
  EXPECT_TRUE(log.Contains("texture 'Items/house/torn' did not load"));
}

// The start of a PNG file: its signature and an IHDR chunk declaring this size; no pixels follow.
std::string PngHeaderOnly(uint32_t width, uint32_t height) {
  // The length is given because the literal contains zero bytes, which would otherwise end the
  // string early. The 16 bytes are 8 of signature, 4 of chunk length and 4 of chunk name.
  std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((v >> shift) & 0xFF));
  // With the 8 bytes of width and height, these 5 make up the 13 that the chunk length declares.
  // PNG stores numbers high byte first, so 4097 was written as 00 00 10 01.
  bytes.append("\x08\x06\0\0\0", 5);
  return bytes;
}

TEST_F(ResourcesTest, TexturesLargerThanTheLimitAreRefusedFromTheirHeader) {
  std::string error;
  std::filesystem::create_directories(content.root() / "Items");
  // Each side is tried at 4096 by itself, so a check that looked at only one of them would show.
  for (auto [w, h] : {std::pair{4096, 1}, std::pair{1, 4096}}) {
    const std::string name = "Items/edge_" + std::to_string(w) + "x" + std::to_string(h);
    ASSERT_TRUE(Texture(w, h).SavePNG(content.root() / (name + ".png"), &error)) << error;
    auto texture = Resources::LoadTexture(name);
    ASSERT_TRUE(texture) << name << " is at the limit, not past it";
    EXPECT_EQ(texture->width(), w);
  }

  Texture wide(4097, 1);
  // Saving has no such limit: the picture is written without trouble and is refused only on
  // loading.
  ASSERT_TRUE(wide.SavePNG(content.root() / "Items/wide.png", &error)) << error;
  content.Write("Items/tall.png", PngHeaderOnly(1, 4097));
  // Sixteen thousand pixels on a side would take gigabytes to decode: only its header is there,
  // so it can only be refused from the header.
  content.Write("Items/huge.png", PngHeaderOnly(16000, 16000));
  for (const auto& [name, size] : {std::pair{"wide", "4097x1"}, std::pair{"tall", "1x4097"}, std::pair{"huge", "16000x16000"}}) {
    Log::Capture log;
    EXPECT_EQ(Resources::LoadTexture(std::string("Items/") + name), nullptr) << name;
    const std::string line = std::string("texture 'Items/") + name + "' refused, " +
                             (content.root() / "Items" / (std::string(name) + ".png")).generic_string() + " is " + size +
                             " pixels, more than the 4096 a texture may have on a side";
    EXPECT_TRUE(log.Contains(line)) << line;
    // A refusal for size must not also be reported as a failed decode, the message a torn file
    // gets.
    EXPECT_FALSE(log.Contains("did not load")) << name;
  }
  // Loading the file directly, without Resources, is refused as well and gives the size in its
  // error.
  EXPECT_EQ(Texture::LoadPNG(content.root() / "Items/huge.png", &error), nullptr);
  EXPECT_NE(error.find("16000x16000 pixels"), std::string::npos) << error;
}

TEST_F(ResourcesTest, AudioClipsLoadFromWavThenOgg) {
  // 0.5 s of 8-bit mono silence at 8 kHz.
  std::string wav = "RIFF";
  // WAV stores numbers low byte first, so 8000 goes in as 40 1F 00 00.
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) wav.push_back(static_cast<char>(v >> (8 * i)));
  };
  // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36, then come the 4000 samples.
  u32(36 + 4000);
  wav += "WAVEfmt ";
  u32(16);
  wav += std::string("\x01\x00\x01\x00", 4);
  u32(8000);
  u32(8000);
  wav += std::string("\x01\x00\x08\x00", 4);
  wav += "data";
  u32(4000);
  wav += std::string(4000, '\x80');
  content.Write("Audio/pop.wav", wav);

  auto clip = Resources::LoadAudioClip("Audio/pop");
  ASSERT_TRUE(clip);
  // 4000 samples of one byte at 8000 a second last 0.5 s.
  EXPECT_NEAR(clip->length(), 0.5, 1e-9);
  EXPECT_EQ(Resources::LoadAudioClip("Audio/pop"), clip);
  EXPECT_TRUE(Resources::Exists("Audio/pop"));
}

TEST_F(ResourcesTest, ExistsLooksForEveryKindByName) {
  // The bytes are not a real picture, and need not be: Exists goes by the file alone and decodes
  // nothing.
  content.Write("Items/a.png", "x");
  content.Write("Metadata/b.txt", "x");
  EXPECT_TRUE(Resources::Exists("Items/a"));
  EXPECT_TRUE(Resources::Exists("Metadata/b"));
  EXPECT_FALSE(Resources::Exists("Items/b"));
  EXPECT_FALSE(Resources::Exists("Items")) << "a folder is not a resource";
}

TEST_F(ResourcesTest, ANewRootForgetsTheOldContent) {
  content.Write("a.txt", "old");
  // `old` is held across the change of root, so the new text cannot be explained by the old object
  // having been unloaded.
  auto old = Resources::LoadText("a");
  ContentFolder other;
  other.Write("a.txt", "new");
  EXPECT_EQ(Resources::LoadText("a")->text(), "new");
}

TEST(ResourcesWithoutRoot, LoadingBeforeSetRootIsAnError) {
  // There is no fixture here, so the root is cleared by hand; the test then does not depend on
  // what ran before it.
  Resources::SetRoot({});
  Log::Capture log;
  EXPECT_EQ(Resources::LoadText("a"), nullptr);
  EXPECT_TRUE(log.Contains("no content folder set"));
}

}  // namespace
