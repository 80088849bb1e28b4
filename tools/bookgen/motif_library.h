#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bookgen/motif.h"

namespace BookGen {

// Every motif under a folder (<category>/<name>.svg with its sidecar), in a fixed order so
// the same folder always makes the same books.
class MotifLibrary {
 public:
  MotifLibrary() = default;
  explicit MotifLibrary(std::vector<Motif> motifs);

  // Refuses the whole folder, naming the file and the key, when any motif is malformed.
  static std::optional<MotifLibrary> Load(const std::filesystem::path& folder, std::string* error);

  const std::vector<Motif>& All() const { return motifs_; }
  bool Empty() const { return motifs_.empty(); }
  // The motifs that suit a theme, stand in one of the given places and can give their numbers
  // room.
  std::vector<const Motif*> For(std::string_view theme, const std::vector<std::string>& places) const;

 private:
  std::vector<Motif> motifs_;
};

}  // namespace BookGen
