/*
 * Remembers in a tab-separated text file which outputs each book produced and from which inputs,
 * so an unchanged book need not be compiled again. Key condenses the inputs into one hash; Fresh
 * accepts an entry only if that hash and the output files on disk both still match. The
 * constructor loads the file and Save writes all entries back, so changes in between live only in
 * memory. A cache written for another output folder, or holding a line that does not parse, is
 * treated as empty and costs only a recompile.
 */
#include "build_cache.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "output_folder.h"
#include "svg_drawing.h"

namespace Bookc {
namespace {

// Ends in a tab because the output folder follows it. Changing this text makes existing cache
// files read as empty.
constexpr const char* kHeader = "bookc cache 1\t";

std::optional<std::string> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// One line per field, tab-separated; a tab or line break inside a message would split it.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return text;
}

// Empty fields are kept, and an empty line gives one empty field, so f[0] exists for every line.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  size_t at = 0;
  while (true) {
    const size_t tab = line.find('\t', at);
    fields.push_back(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
    if (tab == std::string::npos) return fields;
    at = tab + 1;
  }
}

}  // namespace

BuildCache::BuildCache(std::filesystem::path root, std::filesystem::path file)
    : root_(std::move(root)), file_(std::move(file)) {
  std::ifstream in(file_);
  std::string line;
  if (!std::getline(in, line) || line != Header()) return;
  // Points at the book whose lines are being read: the file, warning and note lines belong to the
  // last book line before them.
  Entry* entry = nullptr;
  while (std::getline(in, line)) {
    const std::vector<std::string> f = Fields(line);
    if (f[0] == "book" && f.size() == 3) {
      entry = &entries_[f[1]];
      *entry = Entry{f[2], {}, {}, {}};
    } else if (!entry) {
      entries_.clear();
      return;
    } else if (size_t size = 0; f[0] == "file" && f.size() == 4 &&
                                std::from_chars(f[2].data(), f[2].data() + f[2].size(), size).ec == std::errc()) {
      entry->files[f[1]] = {size, f[3]};
    } else if (f[0] == "warning" && f.size() == 2) {
      entry->warnings.push_back(f[1]);
    } else if (f[0] == "note" && f.size() == 2) {
      entry->notes.push_back(f[1]);
    } else {
      // One unknown line drops everything, since a partly read entry could pass for a complete
      // one.
      entries_.clear();
      return;
    }
  }
}

std::string BuildCache::Hash(std::string_view bytes) {
  char buffer[17];
  // Sixteen hex digits, padded with zeros, and the closing null fill the 17 bytes.
  std::snprintf(buffer, sizeof buffer, "%016zx", std::hash<std::string_view>{}(bytes));
  return buffer;
}

// Hashing the running executable makes a changed build alter every key. Where /proc is not
// available, only the library versions tell builds apart.
std::string BuildCache::CompilerIdentity() {
  const auto self = ReadBytes("/proc/self/exe");
  return (self ? Hash(*self) : std::string("unknown")) + " " + SvgDrawing::LibraryVersions();
}

std::string BuildCache::Key(const std::string& compiler, const BookSource& source) {
  std::string all = compiler + "\n";
  // Where a page's fit is told decides whether it warns, so it is part of what was compiled.
  if (source.fitAsNote) all += "fit told as a note\n";
  // These are the sidecar and all the drawings it names. A file that cannot be read enters the key
  // as "missing", so its appearing later changes the key.
  std::vector<std::string> files{"book.json", source.drawing};
  for (const NestedSource& nested : source.nested) files.push_back(nested.drawing);
  for (const std::string& file : files) {
    const auto bytes = ReadBytes(source.folder / file);
    all += file + " " + (bytes ? Hash(*bytes) : std::string("missing")) + "\n";
  }
  return Hash(all);
}

const BuildCache::Entry* BuildCache::Fresh(const std::string& book, const std::string& key) const {
  const auto found = entries_.find(book);
  if (found == entries_.end() || found->second.key != key) return nullptr;
  for (const auto& [path, written] : found->second.files) {
    // Outputs are read back and compared, so one deleted or edited since the last run makes the
    // book compile again.
    const auto bytes = ReadBytes(root_ / path);
    if (!bytes || bytes->size() != written.first || Hash(*bytes) != written.second) return nullptr;
  }
  return &found->second;
}

void BuildCache::KeepOnly(const std::set<std::string>& books) {
  std::erase_if(entries_, [&](const auto& entry) { return !books.contains(entry.first); });
}

std::string BuildCache::Header() const {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(root_, ec);
  // Made absolute so that runs from different working directories agree on the same folder.
  return kHeader + OneLine((ec ? root_ : absolute).lexically_normal().generic_string());
}

void BuildCache::Save() const {
  std::string text = Header() + "\n";
  for (const auto& [book, entry] : entries_) {
    // The book line must come first, as the constructor attaches the lines after it to this book.
    text += "book\t" + OneLine(book) + "\t" + entry.key + "\n";
    for (const auto& [path, written] : entry.files)
      text += "file\t" + OneLine(path) + "\t" + std::to_string(written.first) + "\t" + written.second + "\n";
    for (const std::string& warning : entry.warnings) text += "warning\t" + OneLine(warning) + "\n";
    for (const std::string& note : entry.notes) text += "note\t" + OneLine(note) + "\n";
  }
  OutputFolder(file_.parent_path()).Write(file_.filename().string(), text);
}

}  // namespace Bookc
