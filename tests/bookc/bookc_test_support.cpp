/*
 * Implements the file, folder and compiler helpers the tests share. Read problems are recorded as
 * test failures where content is parsed or decoded, and the caller then gets an empty value
 * instead of a crash on a missing result.
 */
#include "bookc_test_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "bookc_command.h"

namespace BookcTest {

ScratchFolder::ScratchFolder(const std::string& name) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // The process id keeps test processes running at the same time apart, and the test name
  // separates tests within one process. Outside a running test there is no test info, so that part
  // is left out.
  path_ = std::filesystem::temp_directory_path() /
          ("bookc_" + std::to_string(::getpid()) + "_" + (test ? std::string(test->name()) + "_" : "") + name);
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
  // The error code overload keeps a failed removal from throwing out of the destructor, which
  // would end the process.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  // The temporary stream is flushed and closed at the end of this statement, so the file is
  // complete before a caller reads it.
  std::ofstream(path, std::ios::binary) << bytes;
}

Engine::Json ReadJson(const std::filesystem::path& path) {
  std::string error;
  auto json = Engine::Json::Parse(ReadBytes(path), &error);
  EXPECT_TRUE(json) << path << ": " << error;
  return json ? *json : Engine::Json();
}

Bookc::Image ReadPng(const std::filesystem::path& path) {
  auto image = Bookc::DecodePng(ReadBytes(path));
  EXPECT_TRUE(image) << path;
  return image ? *image : Bookc::Image();
}

std::vector<std::string> ListFiles(const std::filesystem::path& root) {
  std::vector<std::string> files;
  if (!std::filesystem::exists(root)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), root).generic_string());
  // Directory iteration has no fixed order, so sorting is what lets two lists be compared
  // directly.
  std::sort(files.begin(), files.end());
  return files;
}

int RunBookc(const std::vector<std::string>& args, std::string* err) {
  std::ostringstream out, errors;
  const int status = Bookc::RunBookc(args, out, errors);
  if (err) *err = errors.str();
  return status;
}

}  // namespace BookcTest
