/*
 * Turns a book folder's book.json into a BookSource, throwing a BookError at the first problem
 * that makes the book unusable. Load reads the sidecar and hands its text to Read, which parses
 * it, fills the fields through the typed Sidecar helpers and ends with the checks in CheckNames
 * that span several fields. A missing optional key takes its fallback, a value of the wrong type
 * throws, and an unknown key only adds a warning. The folder path counts as input too: it gives
 * the slug, decides which main drawing is used and is compared with the mode.
 */
#include "book_source.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>

#include "book_error.h"
#include "engine/json/json.h"

namespace Bookc {
namespace {

using Engine::Json;

// The ranges are spelled out so the answer does not depend on the locale, as std::isalnum would.
// Dots, slashes and spaces fail, and so does an empty text, so a name that passes is a single path
// component.
bool IsNameText(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

// INT64_MIN goes to AsInt64 as the fallback and so marks a failed read; it lies outside the int
// range, so no usable value is lost. The range test comes before the cast: 2147483648 is refused
// instead of being narrowed to another number.
std::optional<int> WholeNumber(const Json& v) {
  if (!v.IsNumber()) return std::nullopt;
  const int64_t x = v.AsInt64(INT64_MIN);
  if (x == INT64_MIN || x < INT32_MIN || x > INT32_MAX) return std::nullopt;
  return static_cast<int>(x);
}

// Typed reads of sidecar keys; each throws BookError naming the key when its type is wrong.
namespace Sidecar {

// The path is the enclosing key and is empty at the top level: "camera" and "x" give "key
// 'camera.x' ...", while "" and "level" give "key 'level' ...". Because it never returns, callers
// may use the value right after their check.
[[noreturn]] void Fail(std::string_view path, std::string_view key, const std::string& what) {
  throw BookError("key '" + (path.empty() ? "" : std::string(path) + ".") + std::string(key) + "' " + what);
}

// The fallback stands in for an absent key only; a key that is present with another type throws
// instead of being replaced quietly. The other readers below follow the same rule.
std::string String(const Json& object, std::string_view key, std::string_view path, std::string fallback) {
  const Json* v = object.Find(key);
  if (!v) return fallback;
  if (!v->IsString()) Fail(path, key, "must be a string");
  return v->AsString();
}

// Lets through the whole int range, negatives included. Callers that need a lower bound test it
// themselves, as Read does for level and keyPrice.
int Int(const Json& object, std::string_view key, std::string_view path, int fallback) {
  const Json* v = object.Find(key);
  if (!v) return fallback;
  const auto whole = WholeNumber(*v);
  if (!whole) Fail(path, key, "must be a whole number");
  return *whole;
}

double Number(const Json& object, std::string_view key, std::string_view path, double fallback) {
  const Json* v = object.Find(key);
  if (!v) return fallback;
  if (!v->IsNumber()) Fail(path, key, "must be a number");
  return v->AsDouble();
}

bool Bool(const Json& object, std::string_view key, std::string_view path, bool fallback) {
  const Json* v = object.Find(key);
  if (!v) return fallback;
  if (!v->IsBool()) Fail(path, key, "must be true or false");
  return v->AsBool();
}

// Takes the path before the key, the reverse of the readers above. One bad element refuses the
// whole list; an empty list is fine, and order and duplicates are kept as written.
std::vector<int> Numbers(const Json& value, std::string_view path, std::string_view key) {
  if (!value.IsArray()) Fail(path, key, "must be a list of sticker numbers");
  std::vector<int> out;
  for (const Json& e : value) {
    const auto whole = WholeNumber(e);
    if (!whole) Fail(path, key, "must be a list of sticker numbers");
    out.push_back(*whole);
  }
  return out;
}

// For top-level keys, hence the empty path. A missing key and an empty list give the same result.
std::vector<int> Numbers(const Json& object, std::string_view key) {
  const Json* v = object.Find(key);
  return v ? Numbers(*v, "", key) : std::vector<int>{};
}

// Null means the key is absent, so callers can test and use the result in one if. The pointer
// leads into the parsed document and must not outlive it.
const Json* Object(const Json& object, std::string_view key, std::string_view path) {
  const Json* v = object.Find(key);
  if (v && !v->IsObject()) Fail(path, key, "must be an object");
  return v;
}

const Json* Array(const Json& object, std::string_view key, std::string_view path) {
  const Json* v = object.Find(key);
  if (v && !v->IsArray()) Fail(path, key, "must be a list");
  return v;
}

// JSON object keys are text, so sticker numbers used as keys have to be parsed. from_chars skips
// no blanks and accepts no plus sign, and the test on ptr demands that the whole key was used:
// "12" gives 12, while "12a", " 12" and "+12" are refused.
int StickerKey(const std::string& key, std::string_view path) {
  int value = 0;
  const auto [ptr, ec] = std::from_chars(key.data(), key.data() + key.size(), value);
  if (ec != std::errc() || ptr != key.data() + key.size() || key.empty())
    throw BookError("key '" + std::string(path) + "." + key + "' must be a sticker number");
  return value;
}

// Looks at this object's own keys, not at those of objects inside it, so each level needs its own
// call. The list must be kept in step with the keys Read asks for, or a key that is in use gets
// reported as ignored.
void Known(const Json& object, std::string_view path, std::initializer_list<std::string_view> keys,
           std::vector<std::string>& warnings) {
  for (const auto& [key, value] : object.Items())
    if (std::find(keys.begin(), keys.end(), key) == keys.end())
      warnings.push_back("unknown key '" + (path.empty() ? "" : std::string(path) + ".") + key + "' is ignored");
}

}  // namespace Sidecar

// Names that end up in file names, item ids and template names.
void CheckNames(const BookSource& book) {
  // The parent folder has a say only when its name is itself a mode id: a book in "daily/x" must
  // have mode daily, while one in "drafts/x" may have any.
  const std::string parent = book.folder.parent_path().filename().string();
  if (BookMode::Find(parent) && parent != book.mode.id)
    throw BookError("mode '" + std::string(book.mode.id) + "' but the book lies in the folder for '" + parent + "'");
  // With an empty prefix templateName() is the bare slug, so the slug is searched for the other
  // modes' prefixes at any position, not just at its start.
  if (book.mode.templatePrefix.empty()) {
    // The game reads a book's mode back from these prefixes in its template name.
    for (const BookMode& other : BookMode::All())
      if (!other.templatePrefix.empty() && book.slug.find(other.templatePrefix) != std::string::npos)
        throw BookError("a main book's folder name must not contain '" + std::string(other.templatePrefix) + "'");
  }
  // Both sets start with what the main book already uses, so a nested book can take neither the id
  // "main" nor the main drawing.
  std::set<std::string> ids{"main"}, drawings{book.drawing};
  for (const NestedSource& nested : book.nested) {
    if (!IsNameText(nested.id)) throw BookError("nested id '" + nested.id + "' may only use letters, digits, '_' and '-'");
    if (!ids.insert(nested.id).second) throw BookError("nested id '" + nested.id + "' is used twice");
    // Keeps the drawing a plain file name: no separator of either kind, and no leading dot, which
    // also rules out "..". The test for empty stands before the look at the first character.
    if (nested.drawing.find('/') != std::string::npos || nested.drawing.find('\\') != std::string::npos ||
        nested.drawing.empty() || nested.drawing[0] == '.')
      throw BookError("nested book '" + nested.id + "': drawing '" + nested.drawing + "' must be a file in the book folder");
    if (!drawings.insert(nested.drawing).second)
      throw BookError("nested book '" + nested.id + "': drawing '" + nested.drawing + "' is used twice");
  }
}

}  // namespace

BookSource BookSource::Load(const std::filesystem::path& given) {
  std::filesystem::path folder = given.lexically_normal();
  // A trailing slash leaves filename() empty, and Read takes the slug from it; parent_path() drops
  // just that slash. The path is normalised as text only, so "." stays "." and Read refuses it as
  // a folder name.
  if (folder.filename().empty()) folder = folder.parent_path();  // "books/main/x/"
  const std::filesystem::path file = folder / "book.json";
  std::ifstream in(file, std::ios::binary);
  if (!in) throw BookError("missing sidecar book.json");
  std::stringstream text;
  text << in.rdbuf();
  return Read(text.str(), folder);
}

// Works from the text alone except for one look into the folder to choose the main drawing, so the
// sidecar need not exist as a file.
BookSource BookSource::Read(std::string_view text, const std::filesystem::path& folder) {
  std::string error;
  const auto parsed = Json::Parse(text, &error);
  if (!parsed) throw BookError("book.json is not valid JSON: " + error);
  if (!parsed->IsObject()) throw BookError("book.json must hold one JSON object");
  const Json& root = *parsed;
  
  BookSource book;
  book.folder = folder;
  book.slug = folder.filename().string();
  if (!IsNameText(book.slug)) throw BookError("folder name '" + book.slug + "' may only use letters, digits, '_' and '-'");
  std::error_code ec;
  // The compressed drawing is used only when the plain one is absent. With neither there the
  // default name stays and nothing is reported here. The error_code overloads keep a failing
  // lookup from throwing something other than BookError.
  if (!std::filesystem::exists(folder / book.drawing, ec) && std::filesystem::exists(folder / "book.svgz", ec))
    book.drawing = "book.svgz";

  // Checked before the reads below, so the "" and 0 passed there as fallbacks are never used for
  // these three keys.
  for (const char* key : {"title", "mode", "level"})
    if (!root.Contains(key)) throw BookError("key '" + std::string(key) + "' is required");
  book.title = Sidecar::String(root, "title", "", "");
  if (book.title.empty()) throw BookError("key 'title' must not be empty");
  const std::string mode = Sidecar::String(root, "mode", "", "");
  const auto found = BookMode::Find(mode);
  if (!found) throw BookError("unknown mode '" + mode + "' (main, premium, collection, daily, hard or vip)");
  book.mode = *found;
  // Level 0 is accepted; only negative numbers are refused.
  book.level = Sidecar::Int(root, "level", "", 0);
  if (book.level < 0) throw BookError("key 'level' must not be negative");
  book.keyPrice = Sidecar::Int(root, "keyPrice", "", 0);
  if (book.keyPrice < 0) throw BookError("key 'keyPrice' must not be negative");
  book.remoteTemplateName = Sidecar::String(root, "remoteTemplateName", "", "");
  book.secretGifts = Sidecar::Numbers(root, "secretGifts");
  if (const Json* camera = Sidecar::Object(root, "camera", "")) {
    book.cameraX = Sidecar::Number(*camera, "x", "camera", 0);
    book.cameraY = Sidecar::Number(*camera, "y", "camera", 0);
    book.orthoSize = Sidecar::Number(*camera, "orthoSize", "camera", 0);
    book.customZoom = Sidecar::Bool(*camera, "customZoom", "camera", false);
    book.zoomOutMax = Sidecar::Number(*camera, "zoomOutMax", "camera", 0);
    Sidecar::Known(*camera, "camera", {"x", "y", "orthoSize", "customZoom", "zoomOutMax"}, book.warnings);
  }
  book.buildStickers = Sidecar::Numbers(root, "buildStickers");
  // The keys are parsed to int, so the map runs in numeric order, with 9 before 10, whatever order
  // the sidecar has.
  if (const Json* reveal = Sidecar::Object(root, "reveal", "")) {
    for (const auto& [key, value] : reveal->Items()) {
      const int sticker = Sidecar::StickerKey(key, "reveal");
      book.reveal[sticker] = Sidecar::Numbers(value, "reveal", key);
    }
  }
  // Entries are only type-checked here; CheckNames tests ids and drawing names once the whole list
  // is there, since duplicates show only then.
  if (const Json* nested = Sidecar::Array(root, "nested", "")) {
    for (const Json& entry : *nested) {
      if (!entry.IsObject()) throw BookError("every entry of 'nested' must be an object");
      NestedSource n;
      if (!entry.Contains("trigger") || !entry.Contains("drawing") || !entry.Contains("id"))
        throw BookError("every entry of 'nested' needs 'trigger', 'drawing' and 'id'");
      n.trigger = Sidecar::Int(entry, "trigger", "nested", 0);
      n.drawing = Sidecar::String(entry, "drawing", "nested", "");
      n.id = Sidecar::String(entry, "id", "nested", "");
      n.customComplete = Sidecar::Bool(entry, "customComplete", "nested", false);
      Sidecar::Known(entry, "nested", {"trigger", "drawing", "id", "customComplete"}, book.warnings);
      book.nested.push_back(std::move(n));
    }
  }
  book.snapMode = Sidecar::String(root, "snapMode", "", "collision");
  if (book.snapMode != "collision" && book.snapMode != "distance")
    throw BookError("key 'snapMode' must be \"collision\" or \"distance\"");
  book.reverse = Sidecar::Bool(root, "reverse", "", false);
  book.borderWidthPx = Sidecar::Number(root, "borderWidth", "", 0);
  // A vector of pairs keeps the sections in the order Items() gives them, where a map would sort
  // them by name.
  if (const Json* sections = Sidecar::Object(root, "sections", ""))
    for (const auto& [name, value] : sections->Items()) book.sections.emplace_back(name, Sidecar::Numbers(value, "sections", name));
  // A strip may be a bare section name or an object. "intro" means the same as {"section":
  // "intro"}: it opens at 0 placements and has no panel.
  if (const Json* strips = Sidecar::Array(root, "comicStrips", "")) {
    for (const Json& strip : *strips) {
      ComicStripSource s;
      if (strip.IsString()) {
        s.section = strip.AsString();
      } else if (strip.IsObject() && strip.Contains("section")) {
        s.section = Sidecar::String(strip, "section", "comicStrips", "");
        s.unlockAt = Sidecar::Int(strip, "unlockAt", "comicStrips", 0);
        if (s.unlockAt < 0) Sidecar::Fail("comicStrips", "unlockAt", "must not be negative");
        if (const Json* panel = Sidecar::Array(strip, "panel", "comicStrips")) {
          std::array<double, 4> rect{};
          // The size is checked before the loop indexes four elements.
          if (panel->Size() != 4) Sidecar::Fail("comicStrips", "panel", "must be [x, y, width, height]");
          for (size_t i = 0; i < 4; ++i) {
            if (!(*panel)[i].IsNumber()) Sidecar::Fail("comicStrips", "panel", "must be [x, y, width, height]");
            rect[i] = (*panel)[i].AsDouble();
          }
          // Only the size is bounded: [-10, 0, 400, 300] passes, while [0, 0, 400, 0] is refused
          // for its height.
          if (rect[2] <= 0 || rect[3] <= 0) Sidecar::Fail("comicStrips", "panel", "must have a width and height above 0");
          s.panel = rect;
        }
        Sidecar::Known(strip, "comicStrips", {"section", "unlockAt", "panel"}, book.warnings);
      } else {
        throw BookError("key 'comicStrips' must be a list of section names or {\"section\", \"unlockAt\", \"panel\"}");
      }
      book.comicStrips.push_back(std::move(s));
    }
  }
  // Left unset when the key is absent, so that "not given" stays distinct from a written 0.
  if (root.Contains("stickerCount")) book.stickerCount = Sidecar::Int(root, "stickerCount", "", 0);
  if (const Json* arrows = Sidecar::Object(root, "arrowOffsets", "")) {
    for (const auto& [key, value] : arrows->Items()) {
      const int sticker = Sidecar::StickerKey(key, "arrowOffsets");
      // The order matters: the elements are looked at only once the value is known to be a list of
      // two.
      if (!value.IsArray() || value.Size() != 2 || !value[0].IsNumber() || !value[1].IsNumber())
        Sidecar::Fail("arrowOffsets", key, "must be [x, y]");
      book.arrowOffsets[sticker] = {value[0].AsDouble(), value[1].AsDouble()};
    }
  }
  Sidecar::Known(root, "",
             {"title", "mode", "level", "keyPrice", "remoteTemplateName", "secretGifts", "camera", "buildStickers", "reveal",
              "nested", "snapMode", "reverse", "borderWidth", "sections", "comicStrips", "stickerCount", "arrowOffsets"},
             book.warnings);
  // Comes last because it needs the slug, mode, main drawing and nested books all filled in.
  CheckNames(book);
  return book;
}

}  // namespace Bookc
