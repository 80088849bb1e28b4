// The picture download through the real program: with XDG_PICTURES_DIR at a fresh folder,
// the result screen's download and the HUD's download on a finished picture each write
// exactly one upright PNG of the picture into the game's album there, and nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../platform/temp_folder.h"
#include "program_run.h"
#include "engine/render/texture.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kAlbum = "Sticker Book";

// A launch of the headless game on `script`, its pictures folder and data folder inside `home`.
int Play(const TempFolder& home, const std::string& args, const std::string& script, std::string* output) {
  const fs::path scriptFile = home.path() / "script.json";
  std::ofstream(scriptFile) << script;
  std::ofstream(home.path() / "settings.json") << R"({"ads": {"latency_s": 0.1, "duration_s": 1}})";
  const std::string h = home.path().string();
  const AppTest::ProgramRun run = AppTest::RunCommand(
      "XDG_PICTURES_DIR='" + h + "/pictures' " + AppTest::QuotedProgram() + " --headless --size 720x1280 --data '" + h +
      "/data' --out '" + h + "/out' --settings '" + h + "/settings.json' --script '" + scriptFile.string() + "' " + args +
      " 2>&1");
  output->append(run.output);
  return run.status;
}

std::string WinTheFirstBook() {
  std::string s = R"([{"op":"wait","s":0.5})";
  for (int i = 0; i < 9; ++i) s += R"(,{"op":"drag_tile","tile":0,"to":"slot"},{"op":"wait","s":0.6})";
  return s + R"(,{"op":"until","state":{"popup":"result"},"s":15},{"op":"wait","s":3})";
}

// Presses the button, watches the ad through and waits for the picture.
std::string Download(const char* button) {
  return std::string(R"(,{"op":"click","name":")") + button +
         R"("},{"op":"wait","s":1.3},{"op":"click","name":"AdCloseButton"},{"op":"wait","s":1.5})";
}

std::vector<fs::path> AlbumFiles(const TempFolder& home) {
  std::vector<fs::path> files;
  const fs::path album = home.path() / "pictures" / kAlbum;
  if (fs::is_directory(album))
    for (const auto& entry : fs::directory_iterator(album)) files.push_back(entry.path());
  return files;
}

// The first book's house stands under a blue sky on green grass: a picture upright has the
// sky along its top and the grass at its bottom corners, and the picture's 16:23 shape.
void ExpectTheHouseUpright(const fs::path& file) {
  std::string why;
  auto image = Engine::Texture::LoadPNG(file, &why);
  ASSERT_TRUE(image) << why;
  EXPECT_EQ(image->width() * 23, image->height() * 16) << image->width() << "x" << image->height();
  const int w = image->width(), h = image->height();
  for (int x : {w / 10, w / 2}) {
    const Engine::Color sky = image->GetPixel(x, h / 50 + 2);
    EXPECT_GT(sky.b, sky.r) << "sky at " << x;
  }
  const Engine::Color grass = image->GetPixel(w / 20, h - h / 20);
  EXPECT_GT(grass.g, grass.r);
  EXPECT_GT(grass.g, grass.b);
}

TEST(GalleryDownload, TheResultScreensDownloadSavesOneUprightPicture) {
  if (!AppTest::BooksBuilt()) GTEST_SKIP() << "the books were not built";
  TempFolder home;
  std::string output;
  const std::string script = WinTheFirstBook() + Download("ResultDownloadButton") + R"(,{"op":"state"}])";
  ASSERT_EQ(Play(home, "--level main:1 --now 2026-12-23T10:00:00Z", script, &output), 0) << output;
  EXPECT_NE(output.find(R"("download":"Saved to Gallery")"), std::string::npos) << output;
  const std::vector<fs::path> files = AlbumFiles(home);
  ASSERT_EQ(files.size(), 1u) << output;
  EXPECT_EQ(files[0].filename().string().rfind("Cosy House_2026-12-23_10-0", 0), 0u) << files[0];
  EXPECT_EQ(files[0].extension(), ".png");
  ExpectTheHouseUpright(files[0]);
}

TEST(GalleryDownload, TheHudsDownloadOnAFinishedPictureSavesOneUprightPicture) {
  if (!AppTest::BooksBuilt()) GTEST_SKIP() << "the books were not built";
  TempFolder home;
  std::string output;
  ASSERT_EQ(Play(home, "--level main:1", WinTheFirstBook() + "]", &output), 0) << output;
  ASSERT_TRUE(AlbumFiles(home).empty());
  const std::string reopen = R"([{"op":"wait","s":1.5},{"op":"state"})" + Download("ButtonDownload") + "]";
  output.clear();
  ASSERT_EQ(Play(home, "--level main:1", reopen, &output), 0) << output;
  EXPECT_NE(output.find(R"("finished":true)"), std::string::npos) << output;
  const std::vector<fs::path> files = AlbumFiles(home);
  ASSERT_EQ(files.size(), 1u) << output;
  ExpectTheHouseUpright(files[0]);
}

}  // namespace
