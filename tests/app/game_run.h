/*
 * Launches the built game as a child process and turns its standard output into JSON states that a
 * test can check. Each test gets a fresh folder, named from the process id and the test name, and
 * it is deleted afterwards. Run writes the script there and hands over to RunGame, which both
 * paths share. The data folder outlives a single launch, so a second call within one test sees
 * what the first one saved, while stderr.txt is rewritten by each launch.
 */
#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/json/json.h"

// Runs the built game headless on a script, in a temporary folder of its own, and collects
// its state lines.
class GameRun : public ::testing::Test {
 protected:
  struct Result {
    int status = -1;
    std::vector<Engine::Json> states;
  };

  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("stickerbook_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  Result Run(const std::string& script, const std::string& args) {
    std::filesystem::path scriptFile = dir / "script.json";
    std::ofstream(scriptFile) << script;
    return RunGame("--headless --script " + scriptFile.string() + " --out " + (dir / "out").string() + " " + args);
  }

  // The game with these arguments and this test's data folder; stdout lines that are JSON.
  Result RunGame(const std::string& args) {
    // popen passes this line to a shell, so args may hold several options separated by spaces.
    std::string cmd = std::string(STICKER_BINARY_DIR) + "/stickerbook --data " + (dir / "data").string() + " " +
                      args + " 2>" + (dir / "stderr.txt").string();
    Result r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    std::string all;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) all.append(buf.data(), n);
    int st = ::pclose(p);
    // -1 stands for a game that did not exit normally, and also for one that could not be started.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    size_t start = 0;
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i] == '\n') {
        // Lines that do not parse as JSON are dropped, and so is a last line without a newline.
        if (auto j = Engine::Json::Parse(all.substr(start, i - start))) r.states.push_back(*j);
        start = i + 1;
      }
    return r;
  }

  std::string Stderr() const {
    std::ifstream in(dir / "stderr.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  bool ContentBuilt() const {
    return std::filesystem::exists(std::string(STICKER_BINARY_DIR) + "/content/StreamingAssets/Levels/main/level_1.txt");
  }

  std::filesystem::path dir;
};
