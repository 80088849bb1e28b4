/*
 * Turns the command line into checked options. Parse reads the arguments as flag and value pairs,
 * stops at the first problem with a message, and only after the loop fills in the level range and
 * checks it. A repeated flag overrides the earlier one.
 */
#include "bookgen/bookgen_options.h"

#include <charconv>

namespace BookGen {
namespace {

constexpr const char* kModes[] = {"main", "premium", "collection", "daily", "hard", "vip"};

// The whole text must be the number, so "12x", an empty string and an out-of-range value are
// refused, as is "-1" for the unsigned seed.
template <typename T>
bool ParseNumber(const std::string& text, T& value) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace

const char* BookgenOptions::Usage() {
  return "usage: bookgen --out DIR [--motifs DIR] [--mode main|premium|collection|daily|hard|vip] [--from N] [--to N] [--seed N] "
         "[--key-price N]";
}

std::optional<BookgenOptions> BookgenOptions::Parse(const std::vector<std::string>& args, std::string* error) {
  BookgenOptions o;
  bool fromSet = false;
  bool toSet = false;
  auto fail = [&](std::string message) -> std::optional<BookgenOptions> {
    if (error) *error = std::move(message);
    return std::nullopt;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // Every flag takes a value, so this check comes before the name is looked at.
    if (i + 1 >= args.size()) return fail("missing value after " + flag);
    const std::string& value = args[++i];
    bool ok = true;
    if (flag == "--out") {
      o.out = value;
    } else if (flag == "--motifs") {
      o.motifs = value;
    } else if (flag == "--mode") {
      o.mode = value;
    } else if (flag == "--from") {
      ok = ParseNumber(value, o.from);
      fromSet = true;
    } else if (flag == "--to") {
      ok = ParseNumber(value, o.to);
      toSet = true;
    } else if (flag == "--seed") {
      ok = ParseNumber(value, o.seed);
    } else if (flag == "--key-price") {
      ok = ParseNumber(value, o.keyPrice) && o.keyPrice >= 0;
    } else {
      return fail("unknown option " + flag);
    }
    if (!ok) return fail("bad value for " + flag + ": " + value);
  }
  if (o.out.empty()) return fail("--out is required");
  bool known = false;
  for (const char* m : kModes) known = known || o.mode == m;
  if (!known) return fail("unknown mode " + o.mode);
  // Defaults wait until here because they depend on the mode, which may come after other flags.
  // The end follows the start, giving 24 levels: --from 10 alone means 10 to 33.
  if (!fromSet) o.from = o.mode == "main" ? 7 : 1;
  if (!toSet) o.to = o.from + 23;
  if (o.from < 1 || o.to < o.from) return fail("level range must be 1 <= from <= to");
  return o;
}

}  // namespace BookGen
