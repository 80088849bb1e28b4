#pragma once
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace AppTest {

// What a shell command printed and how it ended.
struct ProgramRun {
  int status = -1;
  std::string output;
};

// The game's program in the build folder, quoted for a shell command.
inline std::string QuotedProgram() {
  return "'" + (std::filesystem::path(STICKER_BINARY_DIR) / "stickerbook").string() + "'";
}

// The build made the books' content, which a launch of a level needs.
inline bool BooksBuilt() {
  return std::filesystem::exists(std::filesystem::path(STICKER_BINARY_DIR) /
                                 "content/StreamingAssets/Levels/main/level_1.txt");
}

// Runs the command to its end and keeps its standard output (redirect stderr into it with
// "2>&1" where the run's log matters); status -1 when it did not exit normally.
inline ProgramRun RunCommand(const std::string& command) {
  ProgramRun run;
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return run;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) run.output.append(buf.data(), n);
  const int st = ::pclose(p);
  run.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return run;
}

}  // namespace AppTest
