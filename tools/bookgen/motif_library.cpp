/*
 * Collects the drawings below a folder into a list of motifs and picks from it those a scene can
 * use. Load finds, sorts and reads the drawings, and one failure leaves no library at all. For
 * hands out pointers into that list, so they are valid only while its vector lives.
 */
#include "bookgen/motif_library.h"

#include <algorithm>

#include "bookgen/motif_reader.h"

namespace BookGen {

MotifLibrary::MotifLibrary(std::vector<Motif> motifs) : motifs_(std::move(motifs)) {}

std::optional<MotifLibrary> MotifLibrary::Load(const std::filesystem::path& folder, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    if (error) *error = folder.string() + ": not a folder of motifs";
    return std::nullopt;
  }
  std::vector<std::filesystem::path> drawings;
  // A failed step sets ec and ends the loop, so the check after it can tell a broken walk from a
  // finished one.
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec); !ec && it != std::filesystem::end(it);
       it.increment(ec)) {
    if (it->is_regular_file() && it->path().extension() == ".svg") drawings.push_back(it->path());
  }
  if (ec) {
    if (error) *error = folder.string() + ": " + ec.message();
    return std::nullopt;
  }
  // Directory iteration has no specified order.
  std::sort(drawings.begin(), drawings.end());
  std::vector<Motif> motifs;
  for (const std::filesystem::path& drawing : drawings) {
    auto motif = MotifReader::Read(drawing, error);
    if (!motif) return std::nullopt;
    motifs.push_back(std::move(*motif));
  }
  return MotifLibrary(std::move(motifs));
}

std::vector<const Motif*> MotifLibrary::For(std::string_view theme, const std::vector<std::string>& places) const {
  std::vector<const Motif*> found;
  for (const Motif& m : motifs_)
    if (m.Suits(std::string(theme)) && m.ShowsItsNumbers() && std::find(places.begin(), places.end(), m.place) != places.end())
      found.push_back(&m);
  return found;
}

}  // namespace BookGen
