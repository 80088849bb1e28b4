#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "bookgen/motif.h"

namespace BookGen {

// Reads one motif: its drawing and the sidecar beside it. A malformed motif is refused with a
// message naming the file and the key (or the group) at fault.
class MotifReader {
 public:
  static std::optional<Motif> Read(const std::filesystem::path& svgPath, std::string* error);
  // The same from text, for motifs that are not files; `file` names them in messages.
  static std::optional<Motif> Parse(std::string_view svg, std::string_view json, const std::string& file,
                                    const std::string& folder, std::string* error);

  static constexpr int kMaxParts = 8;
};

}  // namespace BookGen
