/*
 * Turns an SVG drawing and its JSON sidecar into a checked Motif, or into one error message and no
 * motif. Read loads the two texts and passes them to Parse, which checks the sidecar first and
 * then walks the scanned elements twice. The first walk settles inherited style, transforms and
 * group membership; the second turns shapes into bounds and silhouettes. The first walk needs a
 * parent to come before its children in the element list, because each element starts from its
 * parent's finished state.
 */
#include "bookgen/motif_reader.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "bookgen/svg_shape_reader.h"
#include "bookgen/xml_scanner.h"
#include "engine/json/json.h"

namespace BookGen {
namespace {

constexpr const char* kPlaces[] = {"ground", "sky", "water", "underwater", "wall", "table", "floor", "space"};
constexpr const char* kRefused[] = {"text", "image", "filter", "foreignObject", "script"};

// Returns nullopt only when the file cannot be opened; an empty file gives an empty string and is
// left for Parse to judge.
std::optional<std::string> ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A presentation property from the element's attribute or its style="" declarations.
std::optional<std::string> Property(const XmlElement& e, std::string_view key) {
  // The style text is searched before the attribute because in SVG it overrides presentation
  // attributes: style="fill:red" beside fill="blue" gives red.
  if (const std::string* style = e.Attribute("style")) {
    std::string_view rest = *style;
    while (!rest.empty()) {
      const size_t semi = rest.find(';');
      std::string_view declaration = rest.substr(0, semi);
      // The last declaration may lack a semicolon; rest then becomes empty, which ends the loop.
      rest = semi == std::string_view::npos ? std::string_view() : rest.substr(semi + 1);
      const size_t colon = declaration.find(':');
      if (colon == std::string_view::npos) continue;
      const auto trim = [](std::string_view s) {
        while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
        while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
        return s;
      };
      if (trim(declaration.substr(0, colon)) == key) return std::string(trim(declaration.substr(colon + 1)));
    }
  }
  if (const std::string* value = e.Attribute(key)) return *value;
  return std::nullopt;
}

// What an element passes on to its children. The starting values are SVG's own defaults, so a
// shape without any style counts as filled and has no outline width.
struct Inherited {
  Affine transform;
  std::string fill = "black";
  std::string stroke = "none";
  double strokeWidth = 1;
};

// Rebuilds the opening tag without its id and copies the content as it stands, so contentStart and
// contentEnd must be offsets into this same svg text.
std::string Markup(const XmlElement& group, std::string_view svg) {
  std::string markup = "<g";
  for (const auto& [key, value] : group.attributes) {
    if (key == "id") continue;
    std::string quoted;
    // The value is written back between double quotes, so a double quote inside it would end the
    // attribute early.
    for (char c : value) quoted += c == '"' ? std::string("&quot;") : std::string(1, c);
    markup += ' ' + key + "=\"" + quoted + '"';
  }
  markup += '>';
  markup += svg.substr(group.contentStart, group.contentEnd - group.contentStart);
  return markup + "</g>";
}

bool IsNumberPair(const Engine::Json& value) {
  return value.IsArray() && value.Size() == 2 && value[0].IsNumber() && value[1].IsNumber();
}

}  // namespace

std::optional<Motif> MotifReader::Read(const std::filesystem::path& svgPath, std::string* error) {
  std::filesystem::path jsonPath = svgPath;
  jsonPath.replace_extension(".json");
  const auto svg = ReadText(svgPath);
  if (!svg) {
    if (error) *error = svgPath.string() + ": cannot be read";
    return std::nullopt;
  }
  const auto json = ReadText(jsonPath);
  if (!json) {
    if (error) *error = jsonPath.string() + ": missing (every motif drawing has a sidecar beside it)";
    return std::nullopt;
  }
  // The parent folder's name goes along so that Parse can compare the category with it.
  return Parse(*svg, *json, svgPath.string(), svgPath.parent_path().filename().string(), error);
}

std::optional<Motif> MotifReader::Parse(std::string_view svg, std::string_view json, const std::string& file,
                                        const std::string& folder, std::string* error) {
  // Sidecar faults are reported under the sidecar's name: "cat.svg" becomes "cat.json". A name
  // without that ending is used unchanged.
  std::string jsonFile = file;
  if (jsonFile.ends_with(".svg")) jsonFile.replace(jsonFile.size() - 4, 4, ".json");
  const auto refuse = [&](const std::string& where, const std::string& what) -> std::optional<Motif> {
    if (error) *error = where + ": " + what;
    return std::nullopt;
  };
  const auto refuseKey = [&](const std::string& key, const std::string& what) {
    return refuse(jsonFile, "key \"" + key + "\" " + what);
  };

  std::string why;
  const auto sidecar = Engine::Json::Parse(json, &why);
  if (!sidecar) return refuse(jsonFile, why);
  if (!sidecar->IsObject()) return refuse(jsonFile, "is not a JSON object");

  Motif motif;
  motif.file = file;
  std::string stem = std::filesystem::path(file).stem().string();
  for (const char* key : {"name", "title", "plural", "category", "place"}) {
    const Engine::Json& value = sidecar->Get(key);
    if (!value.IsString() || value.AsString().empty()) return refuseKey(key, "must be a non-empty string");
  }
  motif.name = sidecar->GetString("name");
  if (motif.name != stem) return refuseKey("name", "is \"" + motif.name + "\", not the file's name \"" + stem + "\"");
  motif.title = sidecar->GetString("title");
  motif.plural = sidecar->GetString("plural");
  motif.category = sidecar->GetString("category");
  // An empty folder name skips this check, so a motif given as text can carry any category.
  if (!folder.empty() && motif.category != folder)
    return refuseKey("category", "is \"" + motif.category + "\", not its folder \"" + folder + "\"");
  motif.place = sidecar->GetString("place");
  if (std::none_of(std::begin(kPlaces), std::end(kPlaces), [&](const char* p) { return motif.place == p; }))
    return refuseKey("place", "\"" + motif.place + "\" is not a place a scene has");
  const Engine::Json& themes = sidecar->Get("themes");
  if (!themes.IsArray() || themes.Empty()) return refuseKey("themes", "must be a non-empty array of theme names");
  for (const Engine::Json& theme : themes) {
    if (!theme.IsString() || theme.AsString().empty()) return refuseKey("themes", "must hold only theme names");
    motif.themes.push_back(theme.AsString());
  }
  const Engine::Json& flip = sidecar->Get("flip");
  if (!flip.IsNull() && !flip.IsBool()) return refuseKey("flip", "must be true or false");
  motif.flip = flip.AsBool(false);
  const Engine::Json& once = sidecar->Get("once");
  if (!once.IsNull() && !once.IsBool()) return refuseKey("once", "must be true or false");
  motif.once = once.AsBool(false);
  const Engine::Json& lights = sidecar->Get("lights");
  // Null leaves the list empty, which ShowsIn takes as any light; an empty array is refused
  // instead.
  if (!lights.IsNull()) {
    if (!lights.IsArray() || lights.Empty()) return refuseKey("lights", "must be a non-empty array of \"day\", \"dawn\", \"dusk\" or \"night\"");
    for (const Engine::Json& light : lights) {
      // An entry that is not a string becomes an empty name and fails the same test as an unknown
      // light.
      const std::string name = light.IsString() ? light.AsString() : std::string();
      if (name != "day" && name != "dawn" && name != "dusk" && name != "night")
        return refuseKey("lights", "must hold only \"day\", \"dawn\", \"dusk\" or \"night\"");
      motif.lights.push_back(name);
    }
  }
  const Engine::Json& height = sidecar->Get("height");
  // The pair test runs first, so both indexes exist. [80, 80] is accepted as a single fixed
  // height, while [0, 80] and [90, 80] are refused.
  if (!IsNumberPair(height) || height[0].AsDouble() <= 0 || height[1].AsDouble() < height[0].AsDouble())
    return refuseKey("height", "must be [smallest, largest] pixels, 0 < smallest <= largest");
  motif.minHeight = height[0].AsDouble();
  motif.maxHeight = height[1].AsDouble();
  const Engine::Json& anchor = sidecar->Get("anchor");
  if (!IsNumberPair(anchor)) return refuseKey("anchor", "must be [x, y] in the drawing's pixels");
  motif.anchor = {anchor[0].AsDouble(), anchor[1].AsDouble()};

  const auto elements = XmlScanner::Scan(svg, &why);
  if (!elements) return refuse(file, why);
  const XmlElement& root = elements->front();
  if (root.name != "svg") return refuse(file, "the root element is <" + root.name + ">, not <svg>");
  double box[4] = {0, 0, 0, 0};
  {
    const std::string* viewBox = root.Attribute("viewBox");
    if (!viewBox) return refuse(file, "viewBox is missing");
    std::string text = *viewBox;
    // SVG allows commas or spaces between the numbers, while the stream splits only on whitespace:
    // "0,0,120,80" reads as 0 0 120 80.
    std::replace(text.begin(), text.end(), ',', ' ');
    std::istringstream in(text);
    if (!(in >> box[0] >> box[1] >> box[2] >> box[3]) || box[2] <= 0 || box[3] <= 0)
      return refuse(file, "viewBox \"" + *viewBox + "\" is not four numbers with a positive size");
  }
  // The anchor is measured from the viewBox's corner, not from the drawing's origin. With viewBox
  // "10 10 100 50", x may run from 0 to 100, and anchor (0, 0) is the drawing's point (10, 10).
  if (motif.anchor.x < 0 || motif.anchor.y < 0 || motif.anchor.x > box[2] || motif.anchor.y > box[3])
    return refuseKey("anchor", "lies outside the drawing's viewBox");

  std::vector<Inherited> state(elements->size());
  std::vector<int> groupOf(elements->size(), -1);  // index of the part (or base: kMaxParts) it is in
  // For each slot, the index of the element that fills it, or -1 while none has been met. The
  // extra last slot is the base.
  std::vector<int> groupElement(kMaxParts + 1, -1);
  for (size_t i = 0; i < elements->size(); ++i) {
    const XmlElement& e = (*elements)[i];
    // This runs for every element, so a refused one fails the drawing even outside the parts.
    if (std::any_of(std::begin(kRefused), std::end(kRefused), [&](const char* n) { return e.name == n; }))
      return refuse(file, "<" + e.name + "> is not allowed in a motif (plain shapes only)");
    Inherited& s = state[i];
    if (e.parent >= 0) {
      s = state[static_cast<size_t>(e.parent)];
      groupOf[i] = groupOf[static_cast<size_t>(e.parent)];
    } else {
      // Moves the viewBox's corner to the origin, so outlines and the anchor share the same
      // pixels.
      s.transform = Affine::Translate(-box[0], -box[1]);
    }
    if (const std::string* transform = e.Attribute("transform")) {
      const auto own = Affine::Parse(*transform);
      if (!own) return refuse(file, "transform=\"" + *transform + "\" cannot be read");
      // Joined with the inherited transform, so one Apply later takes a point through all the
      // groups around it.
      s.transform = s.transform.Then(*own);
    }
    if (auto fill = Property(e, "fill")) s.fill = *fill;
    if (auto stroke = Property(e, "stroke")) s.stroke = *stroke;
    if (auto width = Property(e, "stroke-width")) {
      double w = 0;
      // Reading stops at the first character that is not part of the number, so "2px" gives 2.
      // Unreadable text keeps the inherited width.
      const auto result = std::from_chars(width->data(), width->data() + width->size(), w);
      if (result.ec == std::errc()) s.strokeWidth = w;
    }
    const std::string* id = e.Attribute("id");
    if (!id) continue;
    // part-1 to part-8 become slots 0 to 7 and base becomes 8. Any other id stays at -1 and is
    // ignored.
    int slot = -1;
    if (*id == "base") {
      slot = kMaxParts;
    } else if (id->starts_with("part-")) {
      int n = 0;
      const char* first = id->data() + 5;
      const auto result = std::from_chars(first, id->data() + id->size(), n);
      // The whole rest of the id must be a number without a leading zero, so "part-1a" is refused
      // and "part-01" cannot stand for part-1.
      if (result.ec != std::errc() || result.ptr != id->data() + id->size() || *first == '0')
        return refuse(file, "group \"" + *id + "\" is not part-1 to part-" + std::to_string(kMaxParts));
      if (n < 1 || n > kMaxParts) return refuse(file, "group \"" + *id + "\": a motif has at most " + std::to_string(kMaxParts) + " parts");
      slot = n - 1;
    }
    if (slot < 0) continue;
    if (e.name != "g") return refuse(file, "\"" + *id + "\" is a <" + e.name + ">, not a group");
    // groupOf was copied from the parent, so a value here means an enclosing part or base.
    // Refusing it keeps each shape in at most one group.
    if (groupOf[i] >= 0) return refuse(file, "group \"" + *id + "\" lies inside another part or the base");
    if (groupElement[static_cast<size_t>(slot)] >= 0) return refuse(file, "group \"" + *id + "\" appears twice");
    groupElement[static_cast<size_t>(slot)] = static_cast<int>(i);
    groupOf[i] = slot;
  }
  // Counts the unbroken run from part-1. With part-1, part-2 and part-4 it stops at 2, and the
  // loop below refuses part-4 for following a missing part-3.
  int parts = 0;
  while (parts < kMaxParts && groupElement[static_cast<size_t>(parts)] >= 0) ++parts;
  if (parts == 0) return refuse(file, "group \"part-1\" is missing");
  for (int n = parts; n < kMaxParts; ++n)
    if (groupElement[static_cast<size_t>(n)] >= 0)
      return refuse(file, "group \"part-" + std::to_string(n + 1) + "\" follows a missing \"part-" + std::to_string(parts + 1) + "\"");

  std::vector<MotifGroup> groups(kMaxParts + 1);
  for (int slot = 0; slot <= kMaxParts; ++slot) {
    const int at = groupElement[static_cast<size_t>(slot)];
    if (at < 0) continue;
    const XmlElement& g = (*elements)[static_cast<size_t>(at)];
    groups[static_cast<size_t>(slot)].markup = Markup(g, svg);
    // The markup still carries the group's own transform, so the frame takes the parent's; the
    // group's own state would apply that transform twice.
    groups[static_cast<size_t>(slot)].frame = g.parent >= 0 ? state[static_cast<size_t>(g.parent)].transform : Affine();
  }
  for (size_t i = 0; i < elements->size(); ++i) {
    const XmlElement& e = (*elements)[i];
    // Shapes outside the parts and the base add nothing to any outline or size.
    if (groupOf[i] < 0 || !SvgShapeReader::IsShape(e.name)) continue;
    const auto outline = SvgShapeReader::Element(e, &why);
    const std::string where = groupOf[i] == kMaxParts ? "base" : "part-" + std::to_string(groupOf[i] + 1);
    if (!outline) return refuse(file, "group \"" + where + "\": " + why);
    MotifGroup& group = groups[static_cast<size_t>(groupOf[i])];
    const Inherited& s = state[i];
    // Half of a stroke lies outside the shape's edge. A width of 3 under a stretch of 2 adds 3
    // pixels on each side.
    const double halfStroke = s.stroke == "none" ? 0.0 : s.strokeWidth * s.transform.Stretch() / 2;
    // Lines and polylines never join the silhouette, whatever their fill, but they still count
    // towards bounds and ink.
    const bool filled = s.fill != "none" && e.name != "line" && e.name != "polyline";
    for (const Polygon& piece : *outline) {
      Polygon mapped;
      for (Vec2 p : piece) mapped.push_back(s.transform.Apply(p));
      // Measured after mapping, so a rotated or scaled shape gets its bounds in the motif's
      // pixels.
      const Bounds b = BoundsOf(mapped);
      group.bounds.Add(b);
      group.ink.Add(b.Grown(halfStroke));
      if (filled && mapped.size() >= 3) group.silhouette.push_back(std::move(mapped));
    }
  }
  for (int n = 0; n < parts; ++n) {
    MotifGroup& part = groups[static_cast<size_t>(n)];
    // A part without a silhouette would have no open room, which would bring smallestRoom to 0 and
    // keep the motif out of every scene.
    if (part.silhouette.empty()) return refuse(file, "group \"part-" + std::to_string(n + 1) + "\" has no filled shape");
    motif.bounds.Add(part.bounds);
    motif.parts.push_back(std::move(part));
  }
  // The base is optional, and its size is left out of motif.bounds, which covers the parts alone.
  if (groupElement[kMaxParts] >= 0) motif.base.push_back(std::move(groups[kMaxParts]));
  // Has to come after the parts are in place and in order, since later parts take room from
  // earlier ones.
  motif.smallestRoom = motif.SmallestOpenRoom();
  return motif;
}

}  // namespace BookGen
