/*
 * Checks reading whole files from the StreamingAssets folder under the content root. Names here
 * keep their extension, and both a missing file and a refused name give no value and a log line.
 */
#include <gtest/gtest.h>

#include <optional>

#include "content_folder.h"
#include "engine/assets/streaming_assets.h"
#include "engine/core/log.h"

using namespace Engine;

namespace {

TEST(StreamingAssets, ReadsFilesByRelativeNameUnderTheRoot) {
  ContentFolder content;
  EXPECT_EQ(StreamingAssets::Path(), content.root() / "StreamingAssets");
  content.Write("StreamingAssets/catalog/index.json", "{\"bundles\":[]}");
  EXPECT_EQ(StreamingAssets::ReadText("catalog/index.json"), "{\"bundles\":[]}");

  Log::Capture log;
  EXPECT_EQ(StreamingAssets::ReadText("catalog/missing.json"), std::nullopt);
  EXPECT_TRUE(log.Contains("no file 'catalog/missing.json'"));
}

TEST(StreamingAssets, IsConfinedLikeResources) {
  ContentFolder content;
  content.Write("level.json", "{}");  // beside StreamingAssets, not inside it
  // "../level.json" names the file just written, so an empty result must come from the refusal.
  for (const char* path : {"../level.json", "/etc/passwd", "a/../../level.json", "a\\b"}) {
    Log::Capture log;
    EXPECT_EQ(StreamingAssets::ReadText(path), std::nullopt) << path;
    EXPECT_TRUE(log.Contains("StreamingAssets: refused content path")) << path;
  }
}

}  // namespace
