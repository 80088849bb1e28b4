#pragma once
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/json/json.h"
#include "image.h"
#include "png_codec.h"

namespace BookcTest {

inline std::filesystem::path FixtureBooks() { return std::filesystem::path(STICKER_SOURCE_DIR) / "tests/bookc/fixtures/books"; }
inline std::filesystem::path TinyHouse() { return FixtureBooks() / "main/tiny_house"; }

// A fresh folder for one test, removed when it goes out of scope.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
Engine::Json ReadJson(const std::filesystem::path& path);
Bookc::Image ReadPng(const std::filesystem::path& path);
// Every file below `root`, as paths relative to it.
std::vector<std::string> ListFiles(const std::filesystem::path& root);

// Runs the compiler in-process; `err` gets what it printed there.
int RunBookc(const std::vector<std::string>& args, std::string* err = nullptr);

}  // namespace BookcTest
