#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Sticker {

// What the player earned or spent, in the shape the analytics reports take it.
struct AnalyticsAmount {
  std::string name;
  std::string kind;
  int64_t amount = 0;
  bool operator==(const AnalyticsAmount&) const = default;
};

struct AnalyticsProducts {
  std::vector<AnalyticsAmount> virtualCurrencies;
  std::vector<AnalyticsAmount> items;
};

struct AnalyticsReward {
  std::string name;
  AnalyticsProducts products;
};

}  // namespace Sticker
