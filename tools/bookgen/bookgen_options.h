#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace BookGen {

// bookgen --out DIR [--motifs DIR] [--mode MODE] [--from N] [--to N] [--seed N] [--key-price N]
struct BookgenOptions {
  std::string out;
  std::string motifs;  // the motif library's folder; none: mosaics only
  std::string mode = "main";
  int from = 7;
  int to = 30;
  uint64_t seed = 1;
  int keyPrice = 0;

  // Levels default to 7..30 in the main mode (1..6 are drawn by hand) and 1..24 elsewhere.
  static std::optional<BookgenOptions> Parse(const std::vector<std::string>& args, std::string* error);
  static const char* Usage();
};

}  // namespace BookGen
