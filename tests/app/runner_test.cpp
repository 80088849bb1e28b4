#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include "engine/json/json.h"
#include "engine/render/texture.h"

namespace {

namespace fs = std::filesystem;

struct RunResult {
  int status = -1;
  std::vector<std::string> lines;
};

class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("stickerbook_runner_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  RunResult Run(const std::string& script, const std::string& extra = "") {
    fs::path scriptFile = dir / "script.json";
    std::ofstream(scriptFile) << script;
    std::string cmd = std::string(STICKER_BINARY_DIR) + "/stickerbook --headless --script " + scriptFile.string() +
                      " --out " + (dir / "out").string() + " --data " + (dir / "data").string() + " --demo " + extra +
                      " 2>" + (dir / "stderr.txt").string();
    RunResult r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    std::string all;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) all.append(buf.data(), n);
    int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    size_t start = 0;
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i] == '\n') {
        r.lines.push_back(all.substr(start, i - start));
        start = i + 1;
      }
    return r;
  }
  std::string Stderr() {
    std::ifstream in(dir / "stderr.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path dir;
};

TEST_F(RunnerTest, DemoButtonClicksCountAndScreenshotShowsTheButton) {
  RunResult r = Run(R"([{"op":"wait","s":0.2},{"op":"click","name":"DemoButton"},{"op":"tap","at":[270,960]},
                        {"op":"state"},{"op":"screenshot","file":"demo.png"}])");
  ASSERT_EQ(r.status, 0) << Stderr();
  ASSERT_EQ(r.lines.size(), 1u);
  auto state = Engine::Json::Parse(r.lines[0]);
  ASSERT_TRUE(state);
  EXPECT_EQ(state->GetString("scene"), "Demo");
  EXPECT_EQ(state->GetInt("demoPresses"), 2);
  EXPECT_TRUE(state->Get("level").IsNull()) << "fields the game does not fill yet read null";
  std::string why;
  auto png = Engine::Texture::LoadPNG(dir / "out" / "demo.png", &why);
  ASSERT_TRUE(png) << why;
  EXPECT_EQ(png->width(), 540);
  EXPECT_EQ(png->height(), 1170);
  Engine::Color button = png->GetPixel(160, 960);
  EXPECT_LT(button.r, 0.5f);  // the teal button, not the cream background
  EXPECT_GT(button.g, 0.5f);
}

TEST_F(RunnerTest, FailingStepsNameTheStepAndExitNonZero) {
  struct Case {
    const char* script;
    const char* fragment;
  } cases[] = {
      {R"([{"op":"wait","s":0.1},{"op":"click","name":"NoSuchButton"}])", "step 2 (click)"},
      {R"([{"op":"jump"}])", "step 1 (jump)"},
      {R"([{"op":"tap"}])", "step 1 (tap)"},
      {R"([{"op":"screenshot","file":"../escape.png"}])", "step 1 (screenshot)"},
  };
  for (const auto& c : cases) {
    RunResult r = Run(c.script);
    EXPECT_NE(r.status, 0) << c.script;
    EXPECT_NE(Stderr().find(c.fragment), std::string::npos) << Stderr();
  }
  EXPECT_FALSE(fs::exists(dir / "escape.png"));
}

TEST_F(RunnerTest, BadCommandLinesAreRefusedWithTheReason) {
  RunResult r = Run("[]", "--size 12by3");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(Stderr().find("--size"), std::string::npos);
  r = Run("not json");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(Stderr().find("not valid JSON"), std::string::npos);
}

TEST_F(RunnerTest, KillEndsAtOnceAndStateBeforeItIsKept) {
  RunResult r = Run(R"([{"op":"state"},{"op":"kill"},{"op":"state"}])");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.lines.size(), 1u);
}

}  // namespace
