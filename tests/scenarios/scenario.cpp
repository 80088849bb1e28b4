/*
 * Turns the text of a scenario file into a Scenario, or into one message that says where the file
 * is wrong. Load reads the file and hands its text to Parse, which parses the JSON and walks it
 * with a Reader. The Reader's methods go down the tree, passing along the path of the value at
 * hand, and return false as soon as something does not fit. The fault they share decides the
 * result: if it is set, the partly filled Scenario is dropped, so a caller gets a whole scenario
 * or none.
 */
#include "scenario.h"

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string_view>

namespace Scenarios {

using Engine::Json;

namespace {

// Reading stops at the first fault; `fault` names it by its path in the file.
struct Reader {
  // Empty means no fault so far; Parse tests this and not only the returned flags.
  std::string fault;

  // The first fault is kept and later ones are ignored. It returns false so that a check can
  // report and leave in one statement.
  bool Fail(const std::string& path, const std::string& what) {
    if (fault.empty()) fault = path + ": " + what;
    return false;
  }

  // Also checks that the value is an object, so callers may look up keys after it. An absent key
  // is no fault here: callers test optional ones with Contains. A key such as "about" is listed so
  // that it is accepted, though nothing reads it.
  bool OnlyKeys(const Json& object, const std::string& path, std::initializer_list<std::string_view> known) {
    if (!object.IsObject()) return Fail(path, "expected an object");
    for (const auto& [key, value] : object.Items()) {
      bool found = false;
      for (std::string_view k : known) found = found || k == key;
      if (!found) return Fail(path, "unknown key \"" + key + "\"");
    }
    return true;
  }

  bool Int(const Json& value, const std::string& path, int& out) {
    if (!value.IsInt()) return Fail(path, "expected an integer");
    out = value.AsInt();
    return true;
  }

  // An empty text is refused like a value of another type. The comparer relies on this, as its
  // search for a stderr text would not end on an empty one.
  bool String(const Json& value, const std::string& path, std::string& out) {
    if (!value.IsString() || value.AsString().empty()) return Fail(path, "expected a text");
    out = value.AsString();
    return true;
  }

  bool Array(const Json& value, const std::string& path) { return value.IsArray() || Fail(path, "expected an array"); }

  // Appends to `out`, so entries before a bad one stay in it; that does no harm, since a fault
  // discards the whole scenario.
  bool Texts(const Json& value, const std::string& path, std::vector<std::string>& out) {
    if (!Array(value, path)) return false;
    for (size_t i = 0; i < value.Size(); ++i) {
      std::string text;
      if (!String(value[i], path + "[" + std::to_string(i) + "]", text)) return false;
      out.push_back(text);
    }
    return true;
  }

  // `out` must have room for `n` numbers. The count has to match exactly: a colour of two or four
  // channels is refused.
  bool Numbers(const Json& value, const std::string& path, size_t n, double* out) {
    if (!value.IsArray() || value.Size() != n) return Fail(path, "expected " + std::to_string(n) + " numbers");
    for (size_t i = 0; i < n; ++i) {
      if (!value[i].IsNumber()) return Fail(path, "expected " + std::to_string(n) + " numbers");
      out[i] = value[i].AsDouble();
    }
    return true;
  }

  bool Probe(const Json& json, const std::string& path, Scenario::Probe& out) {
    if (!OnlyKeys(json, path, {"at", "min", "max"})) return false;
    double at[2];
    if (!Numbers(json.Get("at"), path + ".at", 2, at) || !Numbers(json.Get("min"), path + ".min", 3, out.min.data()) ||
        !Numbers(json.Get("max"), path + ".max", 3, out.max.data()))
      return false;
    // Coordinates are read as doubles and cut towards zero, so 415.9 becomes 415. Whether the
    // point lies in the picture is not known until the comparer has loaded it.
    out.x = static_cast<int>(at[0]);
    out.y = static_cast<int>(at[1]);
    return true;
  }

  // The object's keys are the file names, which the path shows in quotes, as in
  // launches[0].screenshots["result.png"].pixels[0].at. An empty object for a file still makes the
  // comparer demand that the picture loads.
  bool Screenshots(const Json& json, const std::string& path, std::vector<Scenario::Screenshot>& out) {
    if (!json.IsObject()) return Fail(path, "expected an object of file names");
    for (const auto& [file, expect] : json.Items()) {
      const std::string at = path + "[\"" + file + "\"]";
      Scenario::Screenshot shot{file, std::nullopt, {}};
      if (!OnlyKeys(expect, at, {"size", "pixels"})) return false;
      // Without the key the size stays unset and the comparer accepts any size.
      if (expect.Contains("size")) {
        double size[2];
        if (!Numbers(expect.Get("size"), at + ".size", 2, size)) return false;
        shot.size = std::pair{static_cast<int>(size[0]), static_cast<int>(size[1])};
      }
      if (expect.Contains("pixels")) {
        const Json& pixels = expect.Get("pixels");
        if (!Array(pixels, at + ".pixels")) return false;
        for (size_t i = 0; i < pixels.Size(); ++i) {
          Scenario::Probe probe;
          if (!Probe(pixels[i], at + ".pixels[" + std::to_string(i) + "]", probe)) return false;
          shot.pixels.push_back(probe);
        }
      }
      out.push_back(std::move(shot));
    }
    return true;
  }

  bool StderrTexts(const Json& json, const std::string& path, std::vector<Scenario::StderrText>& out) {
    if (!Array(json, path)) return false;
    for (size_t i = 0; i < json.Size(); ++i) {
      const std::string at = path + "[" + std::to_string(i) + "]";
      Scenario::StderrText t;
      if (!OnlyKeys(json[i], at, {"text", "count"}) || !String(json[i].Get("text"), at + ".text", t.text)) return false;
      // A count of 0 differs from no count: 0 demands that the text never appears, none that it
      // appears at least once.
      if (json[i].Contains("count")) {
        int count = 0;
        if (!Int(json[i].Get("count"), at + ".count", count)) return false;
        t.count = count;
      }
      out.push_back(std::move(t));
    }
    return true;
  }

  // Keys that are absent leave the defaults of Scenario::Launch, for instance status 0 and no
  // settings, seed store or expected store.
  bool Launch(const Json& json, const std::string& path, Scenario::Launch& out) {
    if (!OnlyKeys(json, path,
                  {"about", "damage", "folders", "args", "settings", "seed_store", "script", "status", "states",
                   "stderr", "screenshots", "data_files", "store"}))
      return false;
    if (json.Contains("damage")) {
      const Json& damage = json.Get("damage");
      if (!Array(damage, path + ".damage")) return false;
      for (size_t i = 0; i < damage.Size(); ++i) {
        const std::string at = path + ".damage[" + std::to_string(i) + "]";
        Scenario::Damage d;
        if (!OnlyKeys(damage[i], at, {"file", "byte"}) || !String(damage[i].Get("file"), at + ".file", d.file) ||
            !Int(damage[i].Get("byte"), at + ".byte", d.byte))
          return false;
        out.damage.push_back(std::move(d));
      }
    }
    if (json.Contains("folders") && !Texts(json.Get("folders"), path + ".folders", out.folders)) return false;
    // The script is the one key a launch must have, so no Contains test guards it. An array of
    // steps is written back to JSON text and a string is taken as it stands, so the launch holds
    // text either way.
    const Json& script = json.Get("script");
    if (script.IsArray())
      out.script = script.Dump();
    else if (script.IsString() && !script.AsString().empty())
      out.script = script.AsString();
    else
      return Fail(path + ".script", "expected an array of steps or the text of a script");
    if (json.Contains("args") && !Texts(json.Get("args"), path + ".args", out.args)) return false;
    if (json.Contains("settings")) {
      if (!json.Get("settings").IsObject()) return Fail(path + ".settings", "expected an object");
      out.settings = json.Get("settings");
    }
    if (json.Contains("seed_store")) {
      if (!json.Get("seed_store").IsObject()) return Fail(path + ".seed_store", "expected an object");
      out.seedStore = json.Get("seed_store");
    }
    if (json.Contains("status") && !Int(json.Get("status"), path + ".status", out.status)) return false;
    if (json.Contains("states")) {
      const Json& states = json.Get("states");
      if (!Array(states, path + ".states")) return false;
      // Only the outer shape of a state is checked, as its fields are free; a misspelt one shows
      // up later as missing from the printed line.
      for (size_t i = 0; i < states.Size(); ++i) {
        if (!states[i].IsObject()) return Fail(path + ".states[" + std::to_string(i) + "]", "expected an object");
        out.states.push_back(states[i]);
      }
    }
    if (json.Contains("stderr") && !StderrTexts(json.Get("stderr"), path + ".stderr", out.stderrTexts)) return false;
    if (json.Contains("screenshots") && !Screenshots(json.Get("screenshots"), path + ".screenshots", out.screenshots))
      return false;
    if (json.Contains("data_files") && !Texts(json.Get("data_files"), path + ".data_files", out.dataFiles))
      return false;
    if (json.Contains("store")) {
      if (!json.Get("store").IsObject()) return Fail(path + ".store", "expected an object");
      out.store = json.Get("store");
    }
    return true;
  }
};

}  // namespace

// `why` must not be null; it is written on failure and left alone on success. The scenario's name
// is the file name without its extension, and Parse adds ".json" again for its messages.
std::optional<Scenario> Scenario::Load(const std::filesystem::path& file, std::string* why) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    *why = file.filename().string() + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(file.stem().string(), text.str(), why);
}

std::optional<Scenario> Scenario::Parse(const std::string& name, const std::string& text, std::string* why) {
  const std::string file = name + ".json";
  std::string jsonError;
  auto json = Json::Parse(text, &jsonError);
  if (!json) {
    *why = file + ": not valid JSON: " + jsonError;
    return std::nullopt;
  }
  Reader read;
  Scenario s;
  s.name_ = name;
  if (read.OnlyKeys(*json, "the file", {"about", "needs_content", "launches"})) {
    const Json& needs = json->Get("needs_content");
    if (json->Contains("needs_content") && !needs.IsBool()) read.Fail("needs_content", "expected true or false");
    // An absent key gives true, so a scenario needs the content unless it says otherwise.
    s.needsContent_ = needs.AsBool(true);
    const Json& launches = json->Get("launches");
    // An empty list is refused too, since a scenario without launches would pass without checking
    // anything.
    if (read.fault.empty() && (!launches.IsArray() || launches.Empty()))
      read.Fail("launches", "expected an array of at least one launch");
    // The loop ends at the first fault, and a launch is added only once it has been read in full.
    for (size_t i = 0; read.fault.empty() && i < launches.Size(); ++i) {
      Launch launch;
      if (read.Launch(launches[i], "launches[" + std::to_string(i) + "]", launch)) s.launches_.push_back(launch);
    }
  }
  if (!read.fault.empty()) {
    *why = file + ": " + read.fault;
    return std::nullopt;
  }
  return s;
}

}  // namespace Scenarios
