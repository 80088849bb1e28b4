/*
 * Holds the fixed table of play modes and finds them by exact, case-sensitive id. The string views
 * point at literals, so copies handed out stay valid for the whole run.
 */
#include "book_mode.h"

#include <array>

namespace Bookc {
namespace {

constexpr std::array<BookMode, 6> kModes = {{
    {"main", "", "Metadata/"},
    {"premium", "Premium_", "Metadata/Premiums/"},
    {"collection", "Collection_", "Metadata/Collections/"},
    {"daily", "Daily_", "Metadata/Dailies/"},
    {"hard", "Hard_", "Metadata/Hards/"},
    {"vip", "Vip_", "Metadata/Vips/"},
}};

}  // namespace

std::optional<BookMode> BookMode::Find(std::string_view id) {
  for (const BookMode& mode : kModes)
    if (mode.id == id) return mode;
  return std::nullopt;
}

std::span<const BookMode> BookMode::All() { return kModes; }

}  // namespace Bookc
